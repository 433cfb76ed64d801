// A hook (a plain function pointer, or a small record of function pointers
// that share one context) and its context, installed by the program at
// start-up and read by whichever thread has something to hand it. Both are
// set and read together under one lock, so a reader never sees a new hook
// with an old context.
#pragma once

#include <mutex>
#include <utility>

template <typename Hook>
struct HookSlot {
  std::mutex mu;
  Hook hook{};
  void* context = nullptr;

  // Installs `h` with `c` (null restores the default); returns the previous hook.
  Hook set(Hook h, void* c) { return exchange(h, c).first; }
  // Installs `h` with `c`; returns the previous hook and its context as one
  // pair, for a caller that puts them back later.
  std::pair<Hook, void*> exchange(Hook h, void* c) {
    std::lock_guard<std::mutex> lock(mu);
    std::pair<Hook, void*> old{hook, context};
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
