/*
 * Keeps an event's state in a kernel counter that waiting polls but does not read, so a set stays
 * visible to later waiters until a reset.
 */
#include "platform/event.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/clock.h"

LpEvent eventCreate() { return LpEvent{eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)}; }

void eventSet(LpEvent e) {
  if (!e) return;
  const uint64_t one = 1;
  // A full counter (2^64 - 2 sets without a reset) is still "set"; the
  // EAGAIN that write then gives changes nothing.
  while (write(e.fd, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

void eventReset(LpEvent e) {
  if (!e) return;
  uint64_t value = 0;
  // One read clears any number of sets; on an unset event EAGAIN ends the loop.
  while (read(e.fd, &value, sizeof value) < 0 && errno == EINTR) {
  }
}

bool eventIsSet(LpEvent e) { return eventWait(e, 0); }

bool eventWait(LpEvent e, int timeoutMs) {
  if (!e) return false;
  // Fixed once, so a signal does not restart the wait: 100 ms interrupted after 40 polls again for
  // about 60.
  const Deadline end = deadlineIn(timeoutMs < 0 ? 0u : static_cast<unsigned>(timeoutMs));
  for (;;) {
    pollfd p{e.fd, POLLIN, 0};
    const int wait = timeoutMs < 0 ? -1 : static_cast<int>(deadlineRemainingMs(end));
    const int n = poll(&p, 1, wait);
    if (n > 0) return (p.revents & POLLIN) != 0;
    if (n == 0) return false;
    if (errno != EINTR) return false;
  }
}

void eventClose(LpEvent& e) {
  if (e.fd >= 0) close(e.fd);
  // Closing this handle again then does nothing; copies keep the old number.
  e.fd = -1;
}
