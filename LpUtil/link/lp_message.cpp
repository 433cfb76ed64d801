// Numbered user messages: the built-in English texts and the hook.
#include "LpUtil/link/lp_message.h"

#include <atomic>
#include <cstdio>

#include "LpUtil/items.h"
#include "LpUtil/link/box_messages.h"
#include "LpUtil/link/protocol_thread.h"
#include "LpUtil/strings.h"
#include "platform/coll.h"
#include "platform/hook_slot.h"
#include "platform/msgbox.h"

namespace {

// Routes numbered messages and dialogs to whichever front end has installed a hook. Both hooks sit
// in function-local static slots built on first use, so a setter works even during another file's
// static initialization. lpShowBoxCheck turns check results into lpShowMessage calls, which fill
// in the text and pass it to the hook or the message box; lpRunDialog uses the other slot, and
// SetStatusText uses neither.
HookSlot<LpMessageHook>& messageHook() {
  static HookSlot<LpMessageHook> h;
  return h;
}
HookSlot<LpDialogHook>& dialogHook() {
  static HookSlot<LpDialogHook> h;
  return h;
}

}  // namespace

LpMessageHook lpSetMessageHook(LpMessageHook hook, void* context) { return messageHook().set(hook, context); }

const char* lpMessageFormat(int id) {
  const char* text = stringText(id);
  return text != nullptr ? text : "";
}

void lpShowMessage(const char* title, int id, unsigned style, std::initializer_list<std::string> values) {
  const std::string text = stringFormat(id, std::span<const std::string>(values.begin(), values.size()));
  if (title == nullptr) title = "";
  const auto [hook, context] = messageHook().get();
  if (hook != nullptr) {
    // The text is a local string that dies when this function returns, so a hook that queues the
    // message must copy it.
    hook(context, id, title, text.c_str(), style);
  } else {
    msgBoxShow(text.c_str(), title, style);
  }
}

void lpShowBoxCheck(const char* title, const BoxCheck& check) {
  // At most two messages are shown, even when messageCount is 3.
  for (int i = 0; i < check.messageCount && i < 2; ++i) {
    const BoxMessage& m = check.messages[i];
    const unsigned style = kMbOk | kMbIconWarning;
    auto num = [&m](int k) { return std::to_string(m.args[k]); };
    if (m.id == kMsgNoBoxAnswer) {
      // Under the link's title when the command has none of its own.
      lpShowMessage(title[0] != '\0' ? title : lpMessageFormat(kMsgThreadCreateTitle), m.id, style,
                    {protoPortName()});
    } else if (m.id == kMsgStatus8A || m.id == kMsgStatus8B) {
      // The first argument is itself a message number: args 3001, 5, 7 insert the text of message
      // 3001, then "5" and "7".
      lpShowMessage(title, m.id, style, {lpMessageFormat(m.args[0]), num(1), num(2)});
    } else if (m.argCount == 2) {
      lpShowMessage(title, m.id, style, {num(0), num(1)});
    } else if (m.argCount == 1) {
      lpShowMessage(title, m.id, style, {num(0)});
    } else {
      lpShowMessage(title, m.id, style);
    }
  }
}

LpDialogHook lpSetDialogHook(LpDialogHook hook, void* context) { return dialogHook().set(hook, context); }

int lpRunDialog(void* window, const char* dialog, Coll* pres, Coll* coll) {
  const auto [hook, context] = dialogHook().get();
  return hook != nullptr ? hook(context, window, dialog, pres, coll) : 1;
}

void SetStatusText(Coll* coll, int id, const char* fallback) {
  const char* text = stringText(id);
  // Asks stringText directly because lpMessageFormat turns a missing text into "", which would
  // hide the need for the fallback.
  collSetString(coll, kItemStatus, text != nullptr ? text : (fallback != nullptr ? fallback : ""));
}
