/*
 * Checks events and deadlines against the real clock: an event stays set through waits until it is
 * reset, a waiter wakes when another thread sets it, and a deadline counts down to 0.
 */
#include "platform/event.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/clock.h"

namespace {

TEST(Event, StaysSetUntilResetAndWakesAWaiterInAnotherThread) {
  LpEvent e = eventCreate();
  ASSERT_TRUE(e);
  EXPECT_FALSE(eventIsSet(e));
  eventSet(e);
  eventSet(e);
  EXPECT_TRUE(eventIsSet(e));
  EXPECT_TRUE(eventWait(e, 0));  // a wait does not reset it
  eventReset(e);
  EXPECT_FALSE(eventIsSet(e));

  const uint64_t start = clockNowMs();
  EXPECT_FALSE(eventWait(e, 100));
  // The 10 ms of slack keep a coarse clock from failing the test.
  EXPECT_GE(clockNowMs() - start, 90u);

  std::thread setter([e] {
    clockSleepMs(50);
    eventSet(e);
  });
  EXPECT_TRUE(eventWait(e, 5000));
  setter.join();
  eventClose(e);
  EXPECT_FALSE(e);
  eventSet(e);  // a closed event is ignored, not a crash
  EXPECT_FALSE(eventWait(e, 0));
}

TEST(Clock, DeadlinesCountDown) {
  const Deadline d = deadlineIn(100);
  EXPECT_FALSE(deadlineExpired(d));
  EXPECT_LE(deadlineRemainingMs(d), 100u);
  clockSleepMs(120);
  EXPECT_TRUE(deadlineExpired(d));
  EXPECT_EQ(deadlineRemainingMs(d), 0u);
}

}  // namespace
