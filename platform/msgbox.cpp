#include "platform/msgbox.h"

#include <atomic>
#include <cstdio>

namespace {

struct HookSlot {
  MsgBoxHook hook;
  void* context;
};

std::atomic<HookSlot*> gHook{nullptr};
HookSlot gSlots[2];
std::atomic<unsigned> gNext{0};

}  // namespace

MsgBoxHook msgBoxSetHook(MsgBoxHook hook, void* context) {
  HookSlot* old = gHook.load();
  MsgBoxHook previous = old != nullptr ? old->hook : nullptr;
  if (hook == nullptr) {
    gHook.store(nullptr);
    return previous;
  }
  // Two slots alternate so that a reader of the old slot never sees it torn;
  // hooks are installed at start-up, not while boxes are being shown.
  HookSlot* slot = &gSlots[gNext.fetch_add(1) & 1u];
  slot->hook = hook;
  slot->context = context;
  gHook.store(slot);
  return previous;
}

int msgBoxShow(const char* text, const char* title, unsigned style) {
  HookSlot* slot = gHook.load();
  if (slot != nullptr && slot->hook != nullptr) {
    return slot->hook(slot->context, text != nullptr ? text : "", title != nullptr ? title : "", style);
  }
  std::fprintf(stderr, "%s: %s\n", title != nullptr ? title : "", text != nullptr ? text : "");
  return (style & 0x0Fu) == kMbYesNo ? kIdNo : kIdOk;
}
