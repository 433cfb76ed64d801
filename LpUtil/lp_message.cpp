// Numbered user messages: the built-in English texts and the hook.
#include "LpUtil/lp_message.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "LpUtil/box_messages.h"
#include "platform/msgbox.h"

namespace {

// One row of the message table: lpMessageFormat finds it by id and lpShowMessageV passes its
// format to vsnprintf. The conversions must therefore match the types and order that callers pass;
// 3002, for example, takes a string and then an int.
struct Text {
  int id;
  const char* format;
};

// English texts of the numbered strings the commands use. The formats'
// fields are filled in the order the caller passes the values.
constexpr Text kTexts[] = {
    {3001, "Box connection"},
    {3002, "The connection thread for port %s cannot be started (system error %d)."},
    {3014, "Box connection"},
    {3015, "The connection to the box has ended (code 0x%08X)."},
    {3017, "The box answered with reply code 0x%02X to request 0x%02X."},
    {3018, "The box does not know this request."},
    {3019, "The request was too short for the box."},
    {3020, "The box refused the row number."},
    {3021, "The box holds no pattern."},
    {3022, "The pattern does not fit into the box's memory."},
    {3023, "The box found a wrong pattern checksum."},
    {3024, "The box refused the cam positions."},
    {3025, "The box refused the end of the pattern."},
    {3026, "The box reported error 0x89."},
    {3027, "The carriage is not in a valid position."},
    {3028, "The carriage is at the %s side, between %d and %d."},
    {3029, "The box reported error 0x8C."},
    {3030, "The box reported error %d."},
    {3056, "Calibration failed."},
    {3061, "left"},
    {3062, "right"},
    {3076, "The carriage is at the %s side, beyond %d and %d."},
};

// The hook and its context belong together, so both are written and read under mu; otherwise a
// caller could pair a new function with an old context.
struct Hook {
  std::mutex mu;
  LpMessageHook hook = nullptr;
  void* context = nullptr;
};
// The static is built on the first call, so a hook can be set even while other files' globals are
// still being initialised.
Hook& hookState() {
  static Hook h;
  return h;
}

}  // namespace

// Only the previous function is returned, not its context, so a caller that wants to restore the
// old hook must keep that context itself.
LpMessageHook lpSetMessageHook(LpMessageHook hook, void* context) {
  Hook& h = hookState();
  std::lock_guard<std::mutex> lock(h.mu);
  LpMessageHook old = h.hook;
  h.hook = hook;
  h.context = context;
  return old;
}

// An unknown id gives an empty string, not null; lpShowMessageV relies on this when it tests the
// first character.
const char* lpMessageFormat(int id) {
  for (const Text& t : kTexts)
    if (t.id == id) return t.format;
  return "";
}

void lpShowMessageV(const char* title, int id, unsigned style, va_list args) {
  char text[512];
  const char* format = lpMessageFormat(id);
  if (format[0] == '\0') {
    std::snprintf(text, sizeof text, "Message %d.", id);
  } else {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // A text longer than 511 characters is cut, and the result still ends with a terminator.
    std::vsnprintf(text, sizeof text, format, args);
#pragma GCC diagnostic pop
  }
  if (title == nullptr) title = "";
  Hook& h = hookState();
  LpMessageHook hook;
  void* context;
  {
    // The pair is copied here and the hook called after the lock is released, so a hook may itself
    // call lpSetMessageHook or show another message without deadlock. A hook replaced in between
    // can still get this one call, so its context must remain valid that long.
    std::lock_guard<std::mutex> lock(h.mu);
    hook = h.hook;
    context = h.context;
  }
  if (hook != nullptr) {
    hook(context, id, title, text, style);
  } else {
    msgBoxShow(text, title, style);
  }
}

void lpShowMessage(const char* title, int id, unsigned style, ...) {
  va_list args;
  va_start(args, style);
  lpShowMessageV(title, id, style, args);
  va_end(args);
}

void lpShowBoxCheck(const char* title, const BoxCheck& check) {
  // The second limit keeps the index at 0 or 1 even if messageCount is larger.
  for (int i = 0; i < check.messageCount && i < 2; ++i) {
    const BoxMessage& m = check.messages[i];
    const unsigned style = kMbOk | kMbIconWarning;
    // For these two ids the first argument is itself a text id: 3061 becomes "left" before it
    // fills the %s field.
    if (m.id == kMsgStatus8A || m.id == kMsgStatus8B) {
      lpShowMessage(title, m.id, style, lpMessageFormat(m.args[0]), m.args[1], m.args[2]);
    } else if (m.argCount == 2) {
      lpShowMessage(title, m.id, style, m.args[0], m.args[1]);
    } else if (m.argCount == 1) {
      lpShowMessage(title, m.id, style, m.args[0]);
    } else {
      lpShowMessage(title, m.id, style);
    }
  }
}

namespace {
struct DialogHook {
  std::mutex mu;
  LpDialogHook hook = nullptr;
  void* context = nullptr;
};
DialogHook& dialogState() {
  static DialogHook h;
  return h;
}
}  // namespace

LpDialogHook lpSetDialogHook(LpDialogHook hook, void* context) {
  DialogHook& h = dialogState();
  std::lock_guard<std::mutex> lock(h.mu);
  LpDialogHook old = h.hook;
  h.hook = hook;
  h.context = context;
  return old;
}

// The hook runs outside the lock, so a long dialog does not block lpSetDialogHook. With no hook
// installed the result is 1.
int lpRunDialog(void* window, const char* dialog, Coll* pres, Coll* coll) {
  DialogHook& h = dialogState();
  LpDialogHook hook;
  void* context;
  {
    std::lock_guard<std::mutex> lock(h.mu);
    hook = h.hook;
    context = h.context;
  }
  return hook != nullptr ? hook(context, window, dialog, pres, coll) : 1;
}
