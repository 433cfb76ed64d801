// Sounds of a knitting run (see knit_sounds.h).
#include "LpUtil/gui/knit_sounds.h"

#include <canberra.h>

#include <mutex>

#include "LpUtil/items.h"
#include "platform/coll.h"
#include "platform/hook_slot.h"
#include "platform/log.h"
#include "version.h"

namespace {

HookSlot<KnitSoundHook>& hookSlot() {
  static HookSlot<KnitSoundHook> slot;
  return slot;
}

// One libcanberra context for the process, made on the first sound; it
// plays asynchronously and may be used from any thread.
ca_context* soundContext() {
  static std::once_flag once;
  static ca_context* context = nullptr;
  std::call_once(once, [] {
    if (ca_context_create(&context) != CA_SUCCESS) {
      context = nullptr;
      return;
    }
    (void)ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "LpUtil", CA_PROP_APPLICATION_ID,
                                  LP_APP_ID, nullptr);
  });
  return context;
}

}  // namespace

const char* knitSoundEventId(KnitSound sound) {
  switch (sound) {
    case KnitSound::Row: return "audio-volume-change";
    case KnitSound::Finished: return "complete";
    case KnitSound::Failed: return "dialog-error";
  }
  return "bell";
}

void knitSoundPlay(Coll* coll, KnitSound sound) {
  if (coll == nullptr || collGetNumeric(coll, kItemKnitSounds) != 1) return;
  const auto [hook, context] = hookSlot().get();
  if (hook != nullptr) {
    hook(context, sound);
    return;
  }
  ca_context* ca = soundContext();
  if (ca == nullptr) return;
  const int rc = ca_context_play(ca, 0, CA_PROP_EVENT_ID, knitSoundEventId(sound), CA_PROP_EVENT_DESCRIPTION,
                                 "Knitting", nullptr);
  // No sound device is no fault of the run: noted for diagnosis only.
  if (rc != CA_SUCCESS) DebugTrace("knit sound %s: %s\n", knitSoundEventId(sound), ca_strerror(rc));
}

KnitSoundHook knitSoundSetHook(KnitSoundHook hook, void* context) { return hookSlot().set(hook, context); }
