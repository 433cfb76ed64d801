#include "platform/hook_slot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

int hookA(void*) { return 1; }
int hookB(void*) { return 2; }
using Hook = int (*)(void*);

TEST(HookSlot, SetAndExchangeGiveBackWhatWasInstalled) {
  HookSlot<Hook> slot;
  EXPECT_EQ(slot.get(), (std::pair<Hook, void*>{nullptr, nullptr}));
  int a = 0, b = 0;
  EXPECT_EQ(slot.set(hookA, &a), nullptr);
  EXPECT_EQ(slot.get(), (std::pair<Hook, void*>{hookA, &a}));
  // exchange hands back the context too, so a caller can put both back.
  const auto old = slot.exchange(hookB, &b);
  EXPECT_EQ(old, (std::pair<Hook, void*>{hookA, &a}));
  EXPECT_EQ(slot.set(old.first, old.second), hookB);
  EXPECT_EQ(slot.get(), (std::pair<Hook, void*>{hookA, &a}));
  EXPECT_EQ(slot.set(nullptr, nullptr), hookA);
  EXPECT_EQ(slot.get(), (std::pair<Hook, void*>{nullptr, nullptr}));
}

// A record of hooks sharing one context starts out empty and travels whole.
struct TwoHooks {
  Hook first = nullptr;
  Hook second = nullptr;
};

TEST(HookSlot, KeepsARecordOfHooks) {
  HookSlot<TwoHooks> slot;
  EXPECT_EQ(slot.get().first.first, nullptr);
  EXPECT_EQ(slot.get().first.second, nullptr);
  int c = 0;
  (void)slot.set({hookA, hookB}, &c);
  const auto [old, context] = slot.exchange({}, nullptr);
  EXPECT_EQ(old.first, hookA);
  EXPECT_EQ(old.second, hookB);
  EXPECT_EQ(context, &c);
  EXPECT_EQ(slot.get().first.first, nullptr);
}

// While two installers alternate, a reader always sees a hook with its own
// context, never one with the other's.
TEST(HookSlot, ReaderNeverSeesAMixedPair) {
  HookSlot<Hook> slot;
  int a = 0, b = 0;
  (void)slot.set(hookA, &a);
  std::atomic<bool> stop{false};
  std::vector<std::thread> installers;
  for (int i = 0; i < 2; ++i) {
    installers.emplace_back([&, i] {
      while (!stop.load()) (void)slot.set(i == 0 ? hookA : hookB, i == 0 ? &a : &b);
    });
  }
  int mixed = 0;
  for (int n = 0; n < 20000; ++n) {
    const auto [hook, context] = slot.get();
    if ((hook == hookA) != (context == &a)) ++mixed;
  }
  stop.store(true);
  for (std::thread& t : installers) t.join();
  EXPECT_EQ(mixed, 0);
}

}  // namespace
