// Manual-reset events that poll() can wait on.
//
// The serial port's read waits at once for an arriving byte and for "a
// request was queued"; the message layer sets that event from its own
// thread. An event is an eventfd: set = add one (it stays set), reset = read
// the counter back to zero, wait = poll for readable. Its descriptor can
// therefore sit in the same poll() set as a serial port.
#pragma once

// A handle to an event; fd < 0 means "no event".
struct LpEvent {
  int fd = -1;
  explicit operator bool() const { return fd >= 0; }
};

// A new, unset event. On failure the result has fd < 0 and errno is kept.
LpEvent eventCreate();

// Sets the event (it stays set until eventReset). Safe from any thread.
void eventSet(LpEvent e);

// Resets the event. Safe from any thread.
void eventReset(LpEvent e);

// True when the event is set (does not reset it).
bool eventIsSet(LpEvent e);

// Waits up to `timeoutMs` (-1: no limit) for the event to be set. True when
// set, false on time-out or failure. Does not reset it.
bool eventWait(LpEvent e, int timeoutMs);

// Closes the event; `e` is set to "no event". Null or closed does nothing.
void eventClose(LpEvent& e);
