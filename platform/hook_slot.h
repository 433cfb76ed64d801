// A hook (a plain function pointer) and its context, installed by the
// program at start-up and read by whichever thread has something to hand
// it. Both are set and read together under one lock, so a reader never sees
// a new hook with an old context.
#pragma once

#include <mutex>
#include <utility>

template <typename Hook>
struct HookSlot {
  std::mutex mu;
  Hook hook = nullptr;
  void* context = nullptr;

  // Installs `h` with `c` (null restores the default); returns the previous hook.
  Hook set(Hook h, void* c) {
    std::lock_guard<std::mutex> lock(mu);
    Hook old = hook;
    hook = h;
    context = c;
    return old;
  }
  // The hook and its context as one pair.
  std::pair<Hook, void*> get() {
    std::lock_guard<std::mutex> lock(mu);
    return {hook, context};
  }
};
