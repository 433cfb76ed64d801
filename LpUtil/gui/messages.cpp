// The program's message functions and the hooks into the core.
#include "LpUtil/gui/messages.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "LpUtil/box/calibrate.h"
#include "LpUtil/gui/box_dialogs.h"
#include "LpUtil/link/lp_message.h"
#include "LpUtil/strings.h"
#include "platform/dia/dia.h"
#include "platform/dia/dia_package.h"
#include "platform/msgbox.h"

namespace {

// Translated strings, made once per language and kept for the life of the
// program (callers keep the pointers; a language switch starts a new set).
struct StringCache {
  std::mutex mu;
  std::map<int, const char*> current;
  // A deque, because adding at its end never moves the strings already there; with a vector, the
  // pointers in current and those held by callers would dangle as it grows.
  std::deque<std::string> store;
};
StringCache& cache() {
  static StringCache c;
  return c;
}

// The printf fields of a text in order ("%s", "%02X" -> "sX"), so that a
// translation that asks for other values than the English text is refused
// instead of reaching a formatting call with the wrong values.
std::string fieldsOf(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != '%') continue;
    // A doubled percent sign prints one character and takes no value, so both signs are skipped
    // and no field is noted.
    if (p[1] == '%') {
      ++p;
      continue;
    }
    // Flags, width, precision and the length letters l and h are passed over, leaving the
    // conversion letter: "%ld of %5.1f" gives "df".
    const char* q = p + 1;
    while (*q != '\0' && std::strchr("-+ #0123456789.lh", *q) != nullptr) ++q;
    if (*q != '\0') out += *q;
    // When the text ends inside a field, p stops on the last character so that the loop's step
    // lands on the terminator and not beyond it. For "50%" that is the percent sign itself.
    p = *q != '\0' ? q : q - 1;
  }
  return out;
}

const char* translateString(void*, int id, const char* english) {
  if (english == nullptr) return nullptr;
  StringCache& c = cache();
  // Held through lookup and insertion, so two threads asking for the same new id cannot both add
  // it.
  std::lock_guard<std::mutex> lock(c.mu);
  auto it = c.current.find(id);
  if (it != c.current.end()) return it->second;
  const std::string number = std::to_string(id);
  const QString t = QCoreApplication::translate("Strings", english, number.c_str());
  std::string text8 = t.toUtf8().toStdString();
  // The order counts too: a translation with "%d %s" for an English "%s %d" gives "ds" against
  // "sd" and falls back to the English text.
  if (fieldsOf(text8.c_str()) != fieldsOf(english)) text8 = english;
  c.store.push_back(std::move(text8));
  const char* text = c.store.back().c_str();
  c.current[id] = text;
  return text;
}

int boxHook(void*, const char* text, const char* title, unsigned style) {
  // The hook receives text before title, while diaDoMessage takes the title first, hence the swap.
  return diaDoMessage(nullptr, style, title, text);
}

void messageHook(void*, int, const char* title, const char* text, unsigned style) {
  (void)diaDoMessage(nullptr, style, title, text);
}

struct DialogContext {
  Coll* pres;
};
DialogContext gDialogContext;

int dialogHook(void* context, void* window, const char* dialog, Coll* pres, Coll* coll) {
  auto* c = static_cast<DialogContext*>(context);
  // A caller without a presentation collection of its own gets the one handed to guiInstallHooks.
  return diaDoDialog(window, dialog, pres != nullptr ? pres : c->pres, coll);
}

const char* dialogString(int id) { return guiString(id); }

}  // namespace

void guiInstallHooks(Coll* pres, Coll*) {
  stringSetProvider(translateString, nullptr);
  diaSetStringSource(dialogString);
  msgBoxSetHook(boxHook, nullptr);
  lpSetMessageHook(messageHook, nullptr);
  // Filled in before the dialog hook is set, as dialogHook reads it for its fallback.
  gDialogContext.pres = pres;
  lpSetDialogHook(dialogHook, &gDialogContext);
  calibrateSetBeepHook(boxDialogsBeep, nullptr);
}

// Takes the hooks out in the reverse order of guiInstallHooks, with the string provider last.
void guiRemoveHooks() {
  calibrateSetBeepHook(nullptr, nullptr);
  lpSetDialogHook(nullptr, nullptr);
  lpSetMessageHook(nullptr, nullptr);
  msgBoxSetHook(nullptr, nullptr);
  diaSetStringSource(nullptr);
  stringSetProvider(nullptr, nullptr);
}

void guiStringsChanged() {
  StringCache& c = cache();
  std::lock_guard<std::mutex> lock(c.mu);
  // Only the lookup is emptied. The old texts stay in store, so pointers handed out earlier remain
  // valid, at the cost of memory for each language switch.
  c.current.clear();
}

const char* guiString(int id) {
  const char* s = stringText(id);
  return s != nullptr ? s : "";
}

int diaDoMessageEx(void* window, unsigned style, int titleId, int textId) {
  const char* title = stringText(titleId);
  const char* text = stringText(textId);
  // Copies into strings, so that the number made for a missing text lives until the message call
  // is over.
  const std::string t = title != nullptr ? title : std::to_string(titleId);
  const std::string x = text != nullptr ? text : std::to_string(textId);
  return diaDoMessage(window, style, t.c_str(), x.c_str());
}

int diaDoMessageEx4(void* window, unsigned style, int titleId, int text1, int text2, int text3, int text4) {
  std::string joined;
  for (int id : {text1, text2, text3, text4}) {
    if (id == 0) continue;
    const char* s = stringText(id);
    joined += s != nullptr ? s : std::to_string(id);
  }
  const char* title = stringText(titleId);
  // The temporary number string lasts until the end of the whole statement, so its pointer holds
  // during the call.
  return diaDoMessage(window, style, title != nullptr ? title : std::to_string(titleId).c_str(), joined.c_str());
}

int diaDoMessageFmtEx(void* window, unsigned style, int titleId, int formatId, ...) {
  const char* title = stringText(titleId);
  const char* format = stringText(formatId);
  va_list args;
  va_start(args, formatId);
  // Unlike the two functions above, a missing string becomes an empty text here and not its
  // number. With an empty format the values are simply not used.
  const int r = diaDoMessageVFmt(window, style, title != nullptr ? title : "", format != nullptr ? format : "", args);
  va_end(args);
  return r;
}
