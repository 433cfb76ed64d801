// The serial port on Linux: termios, poll() and an epoll watcher thread.
//
// The port is one process-wide record guarded by a mutex. Every call that
// uses the descriptor (read, write, the watcher's wait) takes a "use" of it
// for the length of its system calls and includes the port's "closed" event
// in its poll set. Closing marks the port closed, sets that event (so every
// user wakes and lets go) and closes the descriptor only when no use is
// left. This is what lets the watcher close the port under a reading
// protocol thread, and the link close and reopen it under the watcher,
// without a descriptor number ever being reused while someone polls it.
//
// The descriptor is opened non-blocking: reads never block (poll() does the
// waiting, with a time-out), and a write that the port does not take is
// waited for at most 200 ms.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/clock.h"
#include "platform/hook_slot.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "platform/port_lock.h"
#include "platform/serial.h"
#include "platform/serial_internal.h"
#include "platform/thread_stack.h"

namespace {

// ---- the port record ----------------------------------------------------------

struct PortRecord {
  std::mutex mu;
  std::condition_variable cv;  // users dropped to 0, a close ended, a port opened
  int fd = -1;
  LpEvent closed;  // set when the port is closed; every user polls it
  int users = 0;
  bool closing = false;
  std::string path;
  PortLock lock;  // held against other programs while the port is open
};

PortRecord gPort;

// Bytes written but not yet taken by the port, oldest first. Only the
// writing thread adds to them; reads and writes of that thread push them
// out as the port takes them, so a write left pending completes later, as
// an overlapped write does, instead of losing the rest of its frame.
std::mutex gPendingMu;
std::vector<uint8_t> gPending;

// One use of the open port: the descriptor and its "closed" event stay
// valid (not closed, not reused) until the use is released.
class PortUse {
 public:
  PortUse() {
    std::lock_guard<std::mutex> lock(gPort.mu);
    if (gPort.fd >= 0 && !gPort.closing) {
      fd_ = gPort.fd;
      closed_ = gPort.closed;
      ++gPort.users;
    }
  }
  ~PortUse() { release(); }
  PortUse(const PortUse&) = delete;
  PortUse& operator=(const PortUse&) = delete;

  void release() {
    if (fd_ < 0) return;
    std::lock_guard<std::mutex> lock(gPort.mu);
    fd_ = -1;
    closed_ = LpEvent{};
    if (--gPort.users == 0) gPort.cv.notify_all();
  }
  explicit operator bool() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  LpEvent closed() const { return closed_; }

 private:
  int fd_ = -1;
  LpEvent closed_;
};

// Closes the port. When `onlyIf` is given, only the port whose "closed"
// event has that descriptor (so a watcher that saw its port hang up does not
// close the port that replaced it). Returns 0 or an errno value.
int closePort(int onlyIf = -1) {
  std::unique_lock<std::mutex> lock(gPort.mu);
  gPort.cv.wait(lock, [] { return !gPort.closing; });
  if (gPort.fd < 0) return EBADF;
  if (onlyIf >= 0 && gPort.closed.fd != onlyIf) return EBADF;
  gPort.closing = true;
  const int fd = gPort.fd;
  LpEvent closed = gPort.closed;
  PortLock held = std::move(gPort.lock);
  gPort.lock = PortLock{};
  eventSet(closed);
  gPort.cv.wait(lock, [] { return gPort.users == 0; });
  lock.unlock();
  // The record goes before the descriptor (and with it the flock): a
  // program that finds the flock free then finds no record of ours.
  portLockRelease(held);
  // Give up exclusive use first: the flag belongs to the tty, not to our
  // descriptor, and the simulator keeps its pty's slave open, so the flag
  // would outlive our close and refuse our own reopen after a link reset.
  ioctl(fd, TIOCNXCL);
  // Closed outside the lock (a tty close may wait for its output to drain),
  // but still "closing", so a new open waits until the device is free.
  const int rc = close(fd) == 0 ? 0 : errno;
  eventClose(closed);
  {
    // What the old port did not take is not for a new one.
    std::lock_guard<std::mutex> pending(gPendingMu);
    gPending.clear();
  }
  lock.lock();
  gPort.fd = -1;
  gPort.path.clear();
  gPort.closing = false;
  gPort.cv.notify_all();
  return rc;
}

// ---- process-wide link state -------------------------------------------------

std::atomic<bool> gRunning{false};
std::atomic<unsigned> gTurnaround{kTurnaroundMinMs};

// RxRdyEvent and QueuedEvent are made once and kept for the life of the
// process; "absent" only switches reads to probe mode. Closing them would
// let the message layer or the watcher set a descriptor number that has
// been reused for something else.
std::mutex gEventsMu;
LpEvent gRxRdy;
LpEvent gQueued;
std::atomic<bool> gEventsPresent{false};

HookSlot<SerialSimStarter> gSimStarter;
HookSlot<SerialNoticeHook> gNotice;


// ---- helpers ---------------------------------------------------------------------

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    const char y = (b[i] >= 'A' && b[i] <= 'Z') ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

// Bytes waiting in the driver's input queue; 0 when the port cannot say
// (a hung-up tty refuses the question).
int bytesWaiting(int fd) {
  int n = 0;
  if (ioctl(fd, FIONREAD, &n) != 0) return 0;
  return n;
}

int readOne(int fd, uint8_t* byte) {
  for (;;) {
    const ssize_t n = read(fd, byte, 1);
    if (n == 1) return 1;
    if (n < 0 && errno == EINTR) continue;
    serialTrace("rcv: no read erc %08X", n < 0 ? static_cast<unsigned>(errno) : 0u);
    return 0;
  }
}

void showOpenFailure(const std::string& path, int err) {
  if (const auto [hook, context] = gNotice.get(); hook != nullptr) {
    hook(context, SerialNotice::OpenFailed, path.c_str(), err);
    return;
  }
  char text[512];
  if (err == ENODEV && serialIsSimName(path)) {
    std::snprintf(text, sizeof text,
                  "Cannot open the port \"sim\": the box simulator is not available in this "
                  "program.");
  } else {
    std::snprintf(text, sizeof text, "Cannot open the serial port %s: %s (error %d).",
                  path.c_str(), std::strerror(err), err);
  }
  msgBoxShow(text, "Serial port", kMbOk | kMbIconError);
}

// Another program holds the port: say who, in the words every program of
// ours uses.
void showInUse(std::string_view name, const std::string& holderText) {
  const std::string text = portInUseText(name, holderText);
  serialTrace("open %.*s refused: %s", static_cast<int>(name.size()), name.data(), text.c_str());
  msgBoxShow(text.c_str(), "Serial port", kMbOk | kMbIconError);
}

SerialResult applySettings(int fd, int* err) {
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) {
    *err = errno;
    return SerialResult::SystemError;
  }
  cfmakeraw(&tio);
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK | IGNPAR | PARMRK | ISTRIP);
  tio.c_iflag |= IGNBRK;
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
  tio.c_cflag |= CS8 | CREAD | CLOCAL;
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (cfsetispeed(&tio, B57600) != 0 || cfsetospeed(&tio, B57600) != 0 ||
      tcsetattr(fd, TCSANOW, &tio) != 0) {
    *err = errno;
    return SerialResult::SystemError;
  }
  // The box must see DTR and RTS inactive. A pseudo-terminal has no modem
  // lines and refuses the request; that is harmless.
  int lines = TIOCM_DTR | TIOCM_RTS;
  if (ioctl(fd, TIOCMBIC, &lines) != 0) serialTrace("modem lines not cleared, erc %d", errno);
  return SerialResult::Ok;
}

// ---- the watcher -------------------------------------------------------------------

struct WatchRecord {
  std::mutex mu;
  std::condition_variable cv;
  bool alive = false;       // the current generation's thread runs
  uint64_t generation = 0;  // bumped by each start and by a stop that gave up
};

WatchRecord gWatch;

bool watcherCurrent(uint64_t generation) {
  std::lock_guard<std::mutex> lock(gWatch.mu);
  return gWatch.generation == generation;
}

// Waits up to `ms` for a port to be open (after a close under the watcher)
// or for the running flag to be cleared.
void waitForPort(unsigned ms) {
  std::unique_lock<std::mutex> lock(gPort.mu);
  gPort.cv.wait_for(lock, std::chrono::milliseconds(ms), [] {
    return !gRunning.load() || (gPort.fd >= 0 && !gPort.closing);
  });
}

void setRxRdy() {
  std::lock_guard<std::mutex> lock(gEventsMu);
  if (gEventsPresent.load()) eventSet(gRxRdy);
}

void watchBox(const char* text) { msgBoxShow(text, "Watch Error", kMbOk | kMbIconWarning); }

void* commWatchProc(void* arg) {
  const auto generation = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(arg));
  pthread_setname_np(pthread_self(), "CommWatchProc");
  int exitCode = 1;
  const int ep = epoll_create1(EPOLL_CLOEXEC);
  if (ep < 0) {
    watchBox("Failed to create event for thread!");
    exitCode = 0;
  }
  bool firstPort = true;
  while (exitCode == 1 && gRunning.load() && watcherCurrent(generation)) {
    PortUse use;
    if (!use) {
      // The port was closed under us (a link reset reopens it at once) or
      // has not been opened yet: give the new port a second.
      waitForPort(firstPort ? 0u : 1000u);
      if (!gRunning.load() || !watcherCurrent(generation)) break;
      if (!serialIsOpen()) {
        watchBox(firstPort ? "Failed to set comm mask!" : "Failed to set comm mask #2!");
        exitCode = 0;
      }
      firstPort = false;
      continue;
    }
    firstPort = false;
    epoll_event portEv{};
    portEv.events = EPOLLIN | EPOLLET | EPOLLRDHUP;
    portEv.data.fd = use.fd();
    epoll_event closedEv{};
    closedEv.events = EPOLLIN;
    closedEv.data.fd = use.closed().fd;
    if (epoll_ctl(ep, EPOLL_CTL_ADD, use.fd(), &portEv) != 0 ||
        epoll_ctl(ep, EPOLL_CTL_ADD, use.closed().fd, &closedEv) != 0) {
      serialTrace("watcher: epoll_ctl failed %d", errno);
      use.release();
      watchBox("Failed to set comm mask!");
      exitCode = 0;
      break;
    }
    bool lost = false;
    bool replaced = false;
    while (!lost && !replaced && gRunning.load() && watcherCurrent(generation)) {
      epoll_event events[2];
      // The bounded wait lets the watcher notice a cleared running flag
      // even when nobody closes the port.
      const int n = epoll_wait(ep, events, 2, 250);
      if (n < 0 && errno != EINTR) {
        serialTrace("watcher: epoll_wait failed %d", errno);
        replaced = true;
      }
      for (int i = 0; i < n; ++i) {
        if (events[i].data.fd == use.closed().fd) {
          replaced = true;
        } else if ((events[i].events & (EPOLLHUP | EPOLLERR | EPOLLRDHUP)) != 0) {
          // A USB serial adapter that is unplugged hangs its tty up; so
          // does a pty whose other side closed.
          lost = true;
        } else if ((events[i].events & EPOLLIN) != 0) {
          setRxRdy();
        }
      }
    }
    epoll_ctl(ep, EPOLL_CTL_DEL, use.fd(), nullptr);
    epoll_ctl(ep, EPOLL_CTL_DEL, use.closed().fd, nullptr);
    const int watchedClosed = use.closed().fd;
    use.release();
    if (lost) {
      char path[256];
      std::snprintf(path, sizeof path, "%s", serialOpenPath().c_str());
      serialTrace("watcher: port %s hung up; closing it", path);
      closePort(watchedClosed);
      if (const auto [hook, context] = gNotice.get(); hook != nullptr) {
        hook(context, SerialNotice::PortLost, path, 0);
      } else {
        char text[512];
        std::snprintf(text, sizeof text,
                      "The connection to the box was lost: the serial port %s went away "
                      "(was the USB adapter unplugged?).",
                      path);
        msgBoxShow(text, "Box connection", kMbOk | kMbIconError);
      }
      exitCode = 0;
    }
  }
  if (ep >= 0) close(ep);
  std::lock_guard<std::mutex> lock(gWatch.mu);
  if (gWatch.generation == generation) {
    gWatch.alive = false;
    gWatch.cv.notify_all();
  }
  return reinterpret_cast<void*>(static_cast<uintptr_t>(exitCode));
}

constexpr size_t kWatcherStack = kThreadStackSize;

}  // namespace

// ---- trace ----------------------------------------------------------------------

void serialTrace(const char* format, ...) {
  va_list args;
  va_start(args, format);
  DebugTraceLineV("serial", format, args);
  va_end(args);
}

// ---- names --------------------------------------------------------------------------

const char* serialResultName(SerialResult r) {
  switch (r) {
    case SerialResult::Ok: return "Ok";
    case SerialResult::BadArgument: return "BadArgument";
    case SerialResult::InUse: return "InUse";
    case SerialResult::NotATerminal: return "NotATerminal";
    case SerialResult::SimUnavailable: return "SimUnavailable";
    case SerialResult::SystemError: return "SystemError";
    case SerialResult::Locked: return "Locked";
  }
  return "?";
}

bool serialIsSimName(std::string_view name) { return equalsNoCase(name, "sim"); }

std::string serialDevicePath(std::string_view name) {
  if (serialIsSimName(name)) return "sim";
  if (name.empty()) return "/dev/ttyS0";
  if (name.find('/') != std::string_view::npos) return std::string(name);
  return "/dev/" + std::string(name);
}

SerialSimStarter serialSetSimStarter(SerialSimStarter starter, void* context) {
  return gSimStarter.set(starter, context);
}

SerialNoticeHook serialSetNoticeHook(SerialNoticeHook hook, void* context) { return gNotice.set(hook, context); }

// ---- open / close -------------------------------------------------------------------

SerialResult serialOpen(std::string_view name, int* sysError) {
  int scratch = 0;
  int* err = sysError != nullptr ? sysError : &scratch;
  *err = 0;
  std::string path = serialDevicePath(name);
  if (name.find('\0') != std::string_view::npos) {
    *err = EINVAL;
    return SerialResult::BadArgument;
  }
  if (path == "sim") {
    const auto [starter, context] = gSimStarter.get();
    if (starter == nullptr) {
      *err = ENODEV;
      serialTrace("open %s failed %d", path.c_str(), *err);
      showOpenFailure(path, *err);
      return SerialResult::SimUnavailable;
    }
    char slave[256] = {};
    const int rc = starter(context, slave, sizeof slave);
    slave[sizeof slave - 1] = '\0';
    if (rc == EBUSY) {
      *err = EBUSY;
      showInUse(name, slave[0] != '\0' ? slave : "another program");
      return SerialResult::Locked;
    }
    if (rc != 0 || slave[0] == '\0') {
      *err = rc != 0 ? rc : ENODEV;
      serialTrace("open %s failed %d", path.c_str(), *err);
      showOpenFailure(path, *err);
      return SerialResult::SimUnavailable;
    }
    path = slave;
  }

  {
    std::unique_lock<std::mutex> lock(gPort.mu);
    gPort.cv.wait(lock, [] { return !gPort.closing; });
    if (gPort.fd >= 0) {
      *err = EBUSY;
      serialTrace("open %s failed %d", path.c_str(), *err);
      return SerialResult::InUse;
    }
  }

  // The name the user gave, for the refusal: "sim" stays "sim".
  const std::string shown = name.empty() || serialIsSimName(name) ? serialDevicePath(name) : std::string(name);
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *err = errno;
    serialTrace("open %s failed %d", path.c_str(), *err);
    PortHolder holder;
    if (*err == EBUSY && portLockFindHolder(path, holder)) {
      // Refused by the holder's exclusive use (TIOCEXCL): name it.
      showInUse(shown, portHolderText(holder));
      return SerialResult::Locked;
    }
    showOpenFailure(path, *err);
    return SerialResult::SystemError;
  }
  // Only a terminal is a port: never change settings of, or write to, a
  // file or a FIFO that a mistyped name happened to reach.
  if (!isatty(fd)) {
    close(fd);
    *err = ENOTTY;
    serialTrace("open %s failed %d", path.c_str(), *err);
    showOpenFailure(path, *err);
    return SerialResult::NotATerminal;
  }
  // One program per port, root's too: a second program on the line would
  // take the box's answers meant for us, and we its.
  PortLock portLock;
  PortHolder holder;
  if (portLockDevice(fd, path, portLock, &holder) == PortLockResult::Busy) {
    close(fd);
    *err = EBUSY;
    showInUse(shown, portHolderText(holder));
    return SerialResult::Locked;
  }
  // Not shared: other programs (except root's) cannot even open the port
  // while we hold it, lock or not.
  if (ioctl(fd, TIOCEXCL) != 0) serialTrace("TIOCEXCL refused %d", errno);
  SerialResult r = applySettings(fd, err);
  LpEvent closed;
  if (r == SerialResult::Ok) {
    closed = eventCreate();
    if (!closed) {
      *err = errno;
      r = SerialResult::SystemError;
    }
  }
  if (r != SerialResult::Ok) {
    portLockRelease(portLock);
    close(fd);
    serialTrace("open %s failed %d", path.c_str(), *err);
    showOpenFailure(path, *err);
    return r;
  }

  std::lock_guard<std::mutex> lock(gPort.mu);
  if (gPort.fd >= 0 || gPort.closing) {  // another thread won the race
    portLockRelease(portLock);
    close(fd);
    eventClose(closed);
    *err = EBUSY;
    return SerialResult::InUse;
  }
  gPort.fd = fd;
  gPort.closed = closed;
  gPort.path = path;
  gPort.lock = std::move(portLock);
  gPort.cv.notify_all();
  return SerialResult::Ok;
}

bool serialIsOpen() {
  std::lock_guard<std::mutex> lock(gPort.mu);
  return gPort.fd >= 0 && !gPort.closing;
}

int serialHandle() {
  std::lock_guard<std::mutex> lock(gPort.mu);
  return gPort.closing ? -1 : gPort.fd;
}

std::string serialOpenPath() {
  std::lock_guard<std::mutex> lock(gPort.mu);
  return gPort.path;
}

int serialClose() { return closePort(); }

// ---- write ---------------------------------------------------------------------------

namespace {

// Writes as much of the pending bytes as the port takes now. Returns 0, or
// the errno value of a failed write (EAGAIN is no failure: the rest waits).
int pushPendingLocked(int fd) {
  size_t done = 0;
  int err = 0;
  while (done < gPending.size()) {
    const ssize_t n = write(fd, gPending.data() + done, gPending.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) err = errno;
    break;
  }
  gPending.erase(gPending.begin(), gPending.begin() + static_cast<std::ptrdiff_t>(done));
  return err;
}

// For reads: pushes what waits without waiting; a failure is left for the
// next write to report.
void pushPending(int fd) {
  std::lock_guard<std::mutex> lock(gPendingMu);
  if (!gPending.empty() && pushPendingLocked(fd) != 0) serialTrace("pending write failed %d", errno);
}

bool hasPending() {
  std::lock_guard<std::mutex> lock(gPendingMu);
  return !gPending.empty();
}

}  // namespace

uint32_t serialWrite(std::span<const uint8_t> bytes) {
  int err = 0;
  bool waited = false;
  {
    PortUse use;
    if (!use) {
      err = EBADF;
    } else {
      std::lock_guard<std::mutex> lock(gPendingMu);
      // Behind whatever an earlier write left pending, so that the bytes
      // reach the box in the order they were written.
      size_t take = bytes.size();
      if (gPending.size() + take > kSerialPendingMax) {
        take = gPending.size() < kSerialPendingMax ? kSerialPendingMax - gPending.size() : 0;
        serialTrace("write queue full, %zu bytes dropped", bytes.size() - take);
      }
      gPending.insert(gPending.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(take));
      const Deadline end = deadlineIn(200);
      for (;;) {
        err = pushPendingLocked(use.fd());
        if (err != 0 || gPending.empty()) break;
        // The driver's output queue is full: wait for room, at most 200 ms
        // for the whole write.
        pollfd p[2] = {{use.fd(), POLLOUT, 0}, {use.closed().fd, POLLIN, 0}};
        const int r = poll(p, 2, static_cast<int>(deadlineRemainingMs(end)));
        if (r < 0 && errno == EINTR) continue;
        if (r == 0) {
          serialTrace("timeout during write (%zu bytes left pending)", gPending.size());
          return 0;
        }
        if (r < 0) {
          err = errno;
          break;
        }
        if ((p[1].revents & POLLIN) != 0) {  // closed under us
          err = EBADF;
          break;
        }
        if ((p[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 && (p[0].revents & POLLOUT) == 0) {
          err = EIO;
          break;
        }
        waited = true;
      }
      if (err == 0) return 0;
    }
  }

  // The port is closed here in both cases: left open, it would keep the
  // device busy and the next start could not open it.
  // The ending thread traces a failure after waiting ("overlapped write
  // failed"), together with its exit.
  if (waited) {
    closePort();
    return kSerialWriteFailedLate + static_cast<uint32_t>(err);
  }
  serialTrace("WriteFile failed %d", err);
  const int rc = closePort();
  if (rc != 0 && err != EBADF) serialTrace("WriteFile CloseHandle failed %d", rc);
  return kSerialWriteFailed + static_cast<uint32_t>(err);
}

size_t serialPendingBytes() {
  std::lock_guard<std::mutex> lock(gPendingMu);
  return gPending.size();
}

// ---- read ------------------------------------------------------------------------------

int serialRead(uint8_t* byte, unsigned timeoutMs) {
  if (byte == nullptr) return 0;
  PortUse use;
  if (use) pushPending(use.fd());
  if (use && bytesWaiting(use.fd()) > 0) return readOne(use.fd(), byte);

  if (!gEventsPresent.load()) {
    // Probe mode: look every 10 ms, counting 20 ms per look.
    long left = static_cast<long>(timeoutMs);
    for (;;) {
      if (left <= 0) return 0;
      clockSleepMs(10);
      left -= 20;
      if (use) pushPending(use.fd());
      if (use && bytesWaiting(use.fd()) > 0) return readOne(use.fd(), byte);
    }
  }

  LpEvent rxRdy;
  LpEvent queued;
  {
    std::lock_guard<std::mutex> lock(gEventsMu);
    rxRdy = gRxRdy;
    queued = gQueued;
  }
  // A byte that arrived between the first look and now is read at once, so
  // that no arrival is lost between the question and the wait.
  eventReset(rxRdy);
  if (use && bytesWaiting(use.fd()) > 0) return readOne(use.fd(), byte);

  const Deadline end = deadlineIn(timeoutMs);
  for (;;) {
    pollfd p[3];
    nfds_t n = 0;
    p[n++] = {queued.fd, POLLIN, 0};
    // While bytes of an earlier write wait, room in the port's output
    // queue wakes the read too, to hand them on.
    const bool pending = use && hasPending();
    if (use) {
      p[n++] = {use.fd(), static_cast<short>(POLLIN | (pending ? POLLOUT : 0)), 0};
      p[n++] = {use.closed().fd, POLLIN, 0};
    }
    const int r = poll(p, n, static_cast<int>(deadlineRemainingMs(end)));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return 0;
    if (pending && (p[1].revents & (POLLOUT | POLLIN | POLLERR | POLLHUP | POLLNVAL)) == POLLOUT &&
        (p[0].revents & POLLIN) == 0 && (p[2].revents & POLLIN) == 0) {
      pushPending(use.fd());
      continue;
    }
    if (use && (p[1].revents & POLLIN) != 0) {
      eventReset(rxRdy);
      if (bytesWaiting(use.fd()) == 0) return 0;
      return readOne(use.fd(), byte);
    }
    if ((p[0].revents & POLLIN) != 0) {
      eventReset(queued);
      return 0;
    }
    // Hang-up, error or closed under us: the watcher deals with the port;
    // the link sees a missing byte.
    return 0;
  }
}

void serialDrain() {
  uint8_t byte = 0;
  while (serialRead(&byte, 50) == 1) {
  }
}

// ---- events and running flag -------------------------------------------------------

SerialResult serialCreateLinkEvents(int* sysError) {
  std::lock_guard<std::mutex> lock(gEventsMu);
  if (!gRxRdy) gRxRdy = eventCreate();
  if (!gQueued) gQueued = eventCreate();
  if (!gRxRdy || !gQueued) {
    if (sysError != nullptr) *sysError = errno;
    return SerialResult::SystemError;
  }
  eventReset(gRxRdy);
  eventReset(gQueued);
  gEventsPresent.store(true);
  return SerialResult::Ok;
}

void serialCloseLinkEvents() {
  std::lock_guard<std::mutex> lock(gEventsMu);
  gEventsPresent.store(false);
  eventReset(gRxRdy);
  eventReset(gQueued);
}

LpEvent serialQueuedEvent() {
  std::lock_guard<std::mutex> lock(gEventsMu);
  return gEventsPresent.load() ? gQueued : LpEvent{};
}

LpEvent serialRxRdyEvent() {
  std::lock_guard<std::mutex> lock(gEventsMu);
  return gEventsPresent.load() ? gRxRdy : LpEvent{};
}

void serialSetRunning(bool running) {
  gRunning.store(running);
  if (!running) {
    std::lock_guard<std::mutex> lock(gPort.mu);
    gPort.cv.notify_all();
  }
}

bool serialRunning() { return gRunning.load(); }

// ---- watcher start / stop -----------------------------------------------------------

SerialResult serialStartWatcher(int* sysError) {
  std::lock_guard<std::mutex> lock(gWatch.mu);
  if (gWatch.alive) {
    if (sysError != nullptr) *sysError = EBUSY;
    return SerialResult::InUse;
  }
  const uint64_t generation = ++gWatch.generation;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kWatcherStack);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  const int rc = pthread_create(&thread, &attr, commWatchProc,
                                reinterpret_cast<void*>(static_cast<uintptr_t>(generation)));
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    if (sysError != nullptr) *sysError = rc;
    return SerialResult::SystemError;
  }
  gWatch.alive = true;
  return SerialResult::Ok;
}

bool serialStopWatcher(unsigned waitMs) {
  std::unique_lock<std::mutex> lock(gWatch.mu);
  if (gWatch.cv.wait_for(lock, std::chrono::milliseconds(waitMs), [] { return !gWatch.alive; })) {
    return true;
  }
  // Give up on it: the old thread sees that it is no longer current and
  // ends at its next look, without touching the port again.
  ++gWatch.generation;
  gWatch.alive = false;
  return false;
}

bool serialWatcherRunning() {
  std::lock_guard<std::mutex> lock(gWatch.mu);
  return gWatch.alive;
}

// ---- turnaround -----------------------------------------------------------------------

unsigned serialTurnaroundMs() { return gTurnaround.load(); }

void serialSetTurnaroundMs(unsigned ms) { gTurnaround.store(ms < kTurnaroundMinMs ? kTurnaroundMinMs : ms); }

unsigned serialTurnaroundFrom(uint64_t t1, uint64_t t2) {
  const uint64_t d = t2 > t1 ? t2 - t1 : 0;
  return d <= kTurnaroundMinMs ? kTurnaroundMinMs : static_cast<unsigned>(d > 0xFFFFFFFFu ? 0xFFFFFFFFu : d);
}
