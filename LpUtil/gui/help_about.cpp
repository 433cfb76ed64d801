// Help pages, the language choice, the About box and tool tips.
#include "LpUtil/gui/help_about.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QUrl>
#include <QWidget>

#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "LpUtil/gui/resource_package.h"
#include "LpUtil/items.h"
#include "LpUtil/link/lp_message.h"
#include "LpUtil/strings.h"
#include "platform/coll.h"
#include "platform/dia/dia.h"
#include "platform/log.h"
#include "version.h"

namespace {

constexpr int kMsgHelpMissing = 3011;  // args: path
constexpr int kMsgTitle = 3001;

bool openInBrowser(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}
// Never null: helpSetOpener puts the default back when given a null pointer, so help() can call it
// unchecked.
HelpOpener gOpener = openInBrowser;

Coll* collOf(DiaItem* item) { return reinterpret_cast<Coll*>(diaGetInfo(item, kDiaInfoCollection)); }

int help(DiaItem* item, int event, intptr_t v1, intptr_t v2, const char* file) {
  if (event != CB_ACTIVATE) return diaCtlDefProc(item, event, v1, v2);
  const std::string dir = guiHelpDir();
  // Without a help folder the path is relative, so it depends on the directory the program was
  // started in.
  const std::string path = (dir.empty() ? std::string("share/tn7link/help") : dir) + "/" + file;
  struct stat st {};
  // A directory of that name is turned away like a missing page. A page that exists but cannot be
  // handed on gets the same message.
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    if (!gOpener(path)) lpShowMessage(lpMessageFormat(kMsgTitle), kMsgHelpMissing, kDiaMbOk | kDiaMbIconWarning, {path});
  } else {
    lpShowMessage(lpMessageFormat(kMsgTitle), kMsgHelpMissing, kDiaMbOk | kDiaMbIconWarning, {path});
  }
  return kDiaRefuse;  // the help choice stays open
}

std::string itemText(Coll* coll, const char* name) {
  char buf[256];
  return collGetString(coll, name, buf, sizeof buf) > 1 ? std::string(buf) : std::string();
}

}  // namespace

void helpSetOpener(HelpOpener opener) { gOpener = opener != nullptr ? opener : openInBrowser; }

int CB_HelpEn(DiaItem* item, int event, intptr_t v1, intptr_t v2) { return help(item, event, v1, v2, "VTKnitEn.html"); }
int CB_HelpNl(DiaItem* item, int event, intptr_t v1, intptr_t v2) { return help(item, event, v1, v2, "VTKnitNl.html"); }
int CB_HelpFr(DiaItem* item, int event, intptr_t v1, intptr_t v2) { return help(item, event, v1, v2, "VTKnitFr.html"); }
int CB_HelpGe(DiaItem* item, int event, intptr_t v1, intptr_t v2) { return help(item, event, v1, v2, "VTKnitGe.html"); }
int CB_HelpFi(DiaItem* item, int event, intptr_t v1, intptr_t v2) { return help(item, event, v1, v2, "VTKnitFi.html"); }

int CB_Language(DiaItem* item, int event, intptr_t v1, intptr_t v2) {
  if (event != CB_ACTIVATE) return diaCtlDefProc(item, event, v1, v2);
  Coll* coll = collOf(item);
  // Both values are read before the dialog runs, since a choice in its list changes them and a
  // cancel has to bring them back.
  const std::string package = itemText(coll, kItemLpRes);
  const std::string language = itemText(coll, kItemLanguage);
  // The languages offered: one row per installed package, the one in use chosen.
  CollTable* t = tableCreate(2, 0);
  // Each name ends in a zero and the literal adds one more, so the list closes with two: 8 + 1 + 5
  // + 1 + 1 = 16 bytes, all counted by sizeof.
  const char names[] = "Language\0LpRes\0";
  tableSetRow(t, kTableRowNames, names, sizeof names);
  // Stays -1 when no installed package matches the one in use, so no row is preselected.
  int32_t selected = -1;
  for (const GuiLanguage& l : guiLanguages()) {
    std::string row = std::string(l.name) + '\0' + l.package + '\0';
    // The row has the same shape as the names. Name "ab" and package "c" make a string of 5 bytes,
    // and the + 1 takes in the zero behind c_str().
    const int32_t r = tableSetRow(t, kTableRowAppend, row.c_str(), static_cast<int32_t>(row.size() + 1));
    if (strcasecmp(l.package, package.c_str()) == 0) selected = r;
  }
  tableSetSelection(t, selected);
  collSetTable(coll, kItemLanguages, t);
  tableDestroy(t);
  const int r = diaDoDialog(reinterpret_cast<void*>(diaGetInfo(item, kDiaInfoWindow)), "LpRes|LanguageSelect", nullptr,
                            coll);
  if (r != kDiaOk) {
    // Cancelled: the choice made in the list does not count.
    collSetString(coll, kItemLpRes, package.c_str());
    // A language that was empty before is not written back.
    if (!language.empty()) collSetString(coll, kItemLanguage, language.c_str());
  }
  collSetItem(coll, kItemLanguages, nullptr, 0);
  // Runs after a cancel too, by then with the old package restored.
  return diaCtlDefProc(item, event, v1, v2);
}

int CB_TarravelleVersion(DiaItem* item, int event, intptr_t v1, intptr_t v2) {
  if (event == CB_INITIALISE) {
    Coll* coll = collOf(item);
    // The items are filled before the default handling below, so the control finds them when it
    // initialises.
    collSetString(coll, kItemTarravelleVersion, LP_VERSION_TEXT);
    collSetString(coll, kItemTarravelleCopyright, kCopyrightText);
    // Starts empty because the result of the call is ignored.
    char os[256] = "";
    (void)GetOsDescription(os, sizeof os);
    collSetString(coll, kItemWinVer, os);
  }
  return diaCtlDefProc(item, event, v1, v2);
}

std::string toolTipFromText(const std::string& text) {
  if (text.size() <= 1) return std::string();
  if (text[0] == '(') {
    const size_t close = text.find(')');
    // "(x)Open" has its bracket at 2, so the tip is the text from 3 on, "Open"; "(x)" leaves "". A
    // text such as "(abc" with no closing bracket is kept whole.
    if (close != std::string::npos) return text.substr(close + 1);
  }
  return text;
}

int ToolScript(DiaItem* dialog, intptr_t, int event, intptr_t) {
  // The script acts twice in a dialog's life: it sets the tips once the items exist and takes them
  // away when the script ends.
  if (event != kDiaScriptItemsExist && event != kDiaScriptEnded) return 0;
  const int count = static_cast<int>(diaGetInfo(dialog, kDiaInfoItemCount));
  for (int i = 0; i < count; ++i) {
    std::vector<char> buf(1024);
    if (diaGetProperty(dialog, i, kDiaPropToolText, buf.data(), static_cast<int32_t>(buf.size())) <= 1) continue;
    // At the end the tip is empty on purpose, and writing it clears what was set before.
    const std::string tip = event == kDiaScriptItemsExist ? toolTipFromText(buf.data()) : std::string();
    // A text that is only a tag leaves the control's tip untouched.
    if (event == kDiaScriptItemsExist && tip.empty()) continue;
    const QString text = QString::fromStdString(tip);
    // An item without a widget may still have an action, such as a menu entry, and gets its tip
    // there.
    if (auto* w = reinterpret_cast<QWidget*>(diaGetItemInfo(dialog, i, kDiaItemWidget))) {
      w->setToolTip(text);
    } else if (auto* a = reinterpret_cast<QAction*>(diaGetItemInfo(dialog, i, kDiaItemAction))) {
      a->setToolTip(text);
      // Menus show the tips of their entries only when asked to.
      for (QObject* o : a->associatedObjects()) {
        // The empty tip at the script's end switches the menu's tips off again.
        if (auto* menu = qobject_cast<QMenu*>(o)) menu->setToolTipsVisible(!tip.empty());
      }
    }
  }
  return 0;
}
