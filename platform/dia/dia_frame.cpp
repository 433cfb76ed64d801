// The frame around the dialogs: the base window, the application's name and
// icon, the script procedure run for every dialog, remembered positions and
// the show hook.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QIcon>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <set>
#include <string>

#include "platform/coll.h"
#include "platform/dia/dia.h"
#include "platform/dia/dia_internal.h"
#include "platform/dia/dia_package.h"
#include "platform/hook_slot.h"
#include "platform/ini.h"
#include "platform/settings.h"

namespace {

// Carries dialog positions between dia.ini, the presentation collection and the windows, and holds
// the script procedure and show hook in force for the whole process. diaLoadPositions copies the
// ini section into the collection, and has to come first for saved places to count when
// diaRestorePosition looks a dialog up there. diaRememberPosition writes a window's current place
// back and notes the dialog's name; diaSavePositions then sends just the noted names to the file.
// The base window, title and icon functions go straight to Qt and share none of this state.
constexpr const char* kPositionsSection = "Dialog Positions";

DiaScriptProc gScript = nullptr;
std::set<std::string>& shownDialogs() {
  static std::set<std::string> s;
  return s;
}
HookSlot<DiaShowHook>& showHook() {
  static HookSlot<DiaShowHook> h;
  return h;
}

// Used for the collection only; the ini file has the bare name, so the entry "Find" becomes the
// item "Pos:Find".
std::string positionKey(const std::string& dialog) { return "Pos:" + dialog; }

}  // namespace

void* diaCreateBaseWnd(int, int, Coll*) {
  if (qApp == nullptr) return nullptr;
  auto* w = new QWidget(nullptr);
  w->setObjectName(QStringLiteral("diaBase"));
  return w;
}

void diaDestroyBaseWnd(void* window) { delete static_cast<QWidget*>(window); }

void diaSetBaseWndText(void* window, const char* text) {
  const QString t = QString::fromUtf8(text != nullptr ? text : "");
  QGuiApplication::setApplicationDisplayName(t);
  if (window != nullptr) static_cast<QWidget*>(window)->setWindowTitle(t);
}

void diaSetIcon(void*, int, const char* iconName) {
  if (iconName == nullptr || qApp == nullptr) return;
  const QString base = QString::fromUtf8(diaOwnResourceRoot()) + QStringLiteral("/icons/") + QString::fromUtf8(iconName);
  QIcon icon;
  if (QFile::exists(base + QStringLiteral(".svg"))) icon.addFile(base + QStringLiteral(".svg"));
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString png = base + QStringLiteral("-%1.png").arg(size);
    if (QFile::exists(png)) icon.addFile(png, QSize(size, size));
  }
  // When no file was found the icon is still null, and the application keeps the one it has.
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

int diaSetScriptProc(const char* name) {
  if (name == nullptr || *name == '\0') {
    gScript = nullptr;
    return 1;
  }
  const char* bare = *name == '=' ? name + 1 : name;
  DiaScriptProc proc = diaFindScript(bare);
  // An unknown name leaves the procedure in force untouched.
  if (proc == nullptr) return 0;
  gScript = proc;
  return 1;
}

DiaScriptProc diaCurrentScript() { return gScript; }

void diaLoadPositions(Coll* pres) {
  if (pres == nullptr) return;
  IniDoc doc;
  if (iniLoad(settingsFilePath(kDiaIniFile).c_str(), doc) != IniResult::Ok) return;
  for (const auto& [key, value] : iniSectionEntries(doc, kPositionsSection)) {
    collSetString(pres, positionKey(key).c_str(), value.c_str());
  }
}

void diaSavePositions(Coll* pres) {
  if (pres == nullptr) return;
  // Entries of dialogs not remembered in this run are not rewritten, so their lines in the file
  // stay.
  for (const std::string& name : shownDialogs()) {
    char value[64];
    if (collGetString(pres, positionKey(name).c_str(), value, sizeof value) > 1)
      (void)settingsWriteProfileString(kDiaIniFile, kPositionsSection, name.c_str(), value);
  }
}

void diaRestorePosition(DiaDialog* d) {
  if (d->pres == nullptr || d->window == nullptr) return;
  // A place asked for by the procedure that opens the dialog ("_X0",
  // "_Y0") counts for this dialog only and comes before the remembered one.
  if (collGetType(d->pres, "_X0") != 0 || collGetType(d->pres, "_Y0") != 0) {
    d->window->move(collGetNumeric(d->pres, "_X0"), collGetNumeric(d->pres, "_Y0"));
    // Cleared once used, so that the next dialog on this collection is not moved there too. The
    // return also skips the remembered size.
    collSetItem(d->pres, "_X0", nullptr, 0);
    collSetItem(d->pres, "_Y0", nullptr, 0);
    return;
  }
  char value[64];
  if (collGetString(d->pres, positionKey(d->name).c_str(), value, sizeof value) <= 1) return;
  int x = 0, y = 0, w = 0, h = 0;
  // "100 80 400 300" passes; three numbers, or a width of 0 or 20001, leave the dialog as it is. x
  // and y may be negative, as on a screen left of the main one.
  if (std::sscanf(value, "%d %d %d %d", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0 || w > 20000 || h > 20000) return;
  // Only where the dialog can be seen now: screens come and go.
  const QRect wanted(x, y, w, h);
  bool visible = false;
  for (QScreen* s : QGuiApplication::screens()) {
    if (s->availableGeometry().intersects(wanted)) visible = true;
  }
  const QSize minimum = d->window->minimumSizeHint();
  // The size is restored even when the place is off screen. A saved 200 by 100 with a minimum of
  // 320 by 90 gives 320 by 100.
  d->window->resize(std::max(w, minimum.width()), std::max(h, minimum.height()));
  if (visible) d->window->move(x, y);
}

void diaRememberPosition(DiaDialog* d) {
  if (d->pres == nullptr || d->window == nullptr) return;
  // pos() counts the window frame and size() does not, which matches move() and resize() in
  // diaRestorePosition.
  const QPoint p = d->window->pos();
  const QSize s = d->window->size();
  char value[64];
  std::snprintf(value, sizeof value, "%d %d %d %d", p.x(), p.y(), s.width(), s.height());
  collSetString(d->pres, positionKey(d->name).c_str(), value);
  shownDialogs().insert(d->name);
}

void diaSetShowHook(DiaShowHook hook, void* context) { showHook().set(hook, context); }

void diaCallShowHook(const char* name, QWidget* dialog, bool shown) {
  const auto [hook, context] = showHook().get();
  if (hook != nullptr) hook(context, name, dialog, shown);
}
