/*
 * Reads the monotonic clock in milliseconds; a deadline stores an absolute end time, so repeated
 * checks share one limit.
 */
#include "platform/clock.h"

#include <sched.h>
#include <time.h>

#include <cerrno>

uint64_t clockNowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

void clockSleepMs(unsigned ms) {
  if (ms == 0) {
    sched_yield();
    return;
  }
  timespec left{static_cast<time_t>(ms / 1000u), static_cast<long>(ms % 1000u) * 1000000L};
  // An interrupted nanosleep leaves the unslept rest in `left`, so a retry sleeps only that.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

Deadline deadlineIn(unsigned ms) { return Deadline{clockNowMs() + ms}; }

unsigned deadlineRemainingMs(Deadline d) {
  const uint64_t now = clockNowMs();
  // Testing first keeps the unsigned subtraction from wrapping.
  return now >= d.endMs ? 0u : static_cast<unsigned>(d.endMs - now);
}

bool deadlineExpired(Deadline d) { return clockNowMs() >= d.endMs; }
