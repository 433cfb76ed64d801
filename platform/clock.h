// Time for waits and deadlines: one monotonic millisecond clock.
//
// Everything that waits with a time-out (the serial port, the port probe,
// the message layer's timers) measures through these few functions, so that
// a jump of the wall clock never stretches or cuts a wait.
#pragma once

#include <cstdint>

// Milliseconds of the monotonic clock (CLOCK_MONOTONIC); only differences
// mean anything.
uint64_t clockNowMs();

// Sleeps `ms` milliseconds (0 yields the processor), resuming after signals.
void clockSleepMs(unsigned ms);

// A point in time by which a wait must end.
struct Deadline {
  uint64_t endMs = 0;
};

// The deadline `ms` milliseconds from now.
Deadline deadlineIn(unsigned ms);

// Milliseconds left until `d` (0 once it has passed).
unsigned deadlineRemainingMs(Deadline d);

// True once `d` has passed.
bool deadlineExpired(Deadline d);
