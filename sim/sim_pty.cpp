// The simulator's line: a pseudo-terminal, the thread that moves bytes
// between it and the box, wire pacing, the byte log and the state file.
//
// A pty has no wire delay: a reply would arrive within microseconds, and
// the PC's bytes reach the box the moment they are written. With pacing on,
// both directions take the line's time: every byte the box sends is written
// no earlier than its 10 bits (start, 8 data, stop) take at the line speed
// that the program set on the slave, and every byte the PC sends reaches
// the box no earlier than 10 bit times after the one before it (the first
// 10 bit times after it was written). The speed is read from the master
// with tcgetattr, which shows the slave's settings. Without pacing (the
// tests' default) bytes go through at once.
//
// The simulator keeps its own descriptor on the slave open for its whole
// life: when the program closes the port (a link reset) the master then
// sees no hang-up, and the reopened port finds the box still there.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/paths.h"
#include "platform/port_lock.h"
#include "platform/serial.h"
#include "sim/sim.h"
#include "sim/sim_box.h"
#include "sim/sim_bootloader.h"

namespace {

uint64_t monoUs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

unsigned baudOf(speed_t s) {
  struct Speed {
    speed_t code;
    unsigned baud;
  };
  static constexpr Speed kSpeeds[] = {
      {B50, 50},       {B75, 75},       {B110, 110},     {B134, 134},     {B150, 150},       {B200, 200},
      {B300, 300},     {B600, 600},     {B1200, 1200},   {B1800, 1800},   {B2400, 2400},     {B4800, 4800},
      {B9600, 9600},   {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200}, {B230400, 230400},
      {B460800, 460800}, {B921600, 921600},
  };
  for (const Speed& k : kSpeeds)
    if (k.code == s) return k.baud;
  return 0;  // B0 or unknown: no pacing possible
}

// A byte on the wire: due when its last bit has been sent (to the PC) or
// received (by the box).
struct WireByte {
  uint8_t byte;
  uint64_t dueUs;
};

}  // namespace

struct SimHandle {
  SimOptions opt;
  std::string statePath;
  PortLock stateLock;  // the state file is ours while we run
  bool stateOnDisk = false;  // the state file holds the memory as it was last saved or loaded
  std::string slavePath;
  std::string linkPath;
  int master = -1;
  int slaveKeep = -1;
  int wake = -1;
  FILE* log = nullptr;
  uint64_t startUs = 0;

  std::mutex mu;  // guards box, flash, boot, mode, flashDirty
  SimBox box;
  SimFlash flash;
  SimBoot boot;
  SimMode mode = SimMode::Link;
  std::string flashPath;  // "" = memory only
  bool flashDirty = false;

  int plugMaster = -1;    // a line plugged in by simReplug, not yet taken by
  int plugSlave = -1;     // the loop thread; under mu

  std::deque<WireByte> pending;   // box -> PC, loop thread only
  uint64_t lastDueUs = 0;
  std::deque<WireByte> incoming;  // PC -> box, not yet taken in; loop thread only
  uint64_t lastInDueUs = 0;
  std::atomic<bool> stop{false};
  std::atomic<bool> unplugged{false};
  std::thread thread;
};

namespace {

void logBytes(SimHandle* h, const char* dir, const uint8_t* b, size_t n) {
  if (!h->log) return;
  const double t = static_cast<double>(monoUs() - h->startUs) / 1e6;
  for (size_t i = 0; i < n; ++i) std::fprintf(h->log, "%12.6f %s %02X\n", t, dir, b[i]);
}

void saveState(SimHandle* h) {
  if (!h->opt.keepState) return;
  SimMemory copy;
  {
    std::lock_guard<std::mutex> g(h->mu);
    if (!h->box.memoryDirty) return;
    h->box.memoryDirty = false;
    copy = h->box.mem;
  }
  h->stateOnDisk = simStateSave(h->statePath, copy) == SimStateResult::Ok;
  if (!h->stateOnDisk)
    std::fprintf(stderr, "tn7sim: cannot write %s: %s\n", h->statePath.c_str(), std::strerror(errno));
}

// The flash lives in its own file beside the state file, written whenever
// the boot loader changed it.
void saveFlash(SimHandle* h) {
  if (h->flashPath.empty()) return;
  SimFlash copy;
  {
    std::lock_guard<std::mutex> g(h->mu);
    if (!h->flashDirty) return;
    h->flashDirty = false;
    copy = h->flash;
  }
  if (simFlashSave(h->flashPath, copy) != SimFlashResult::Ok)
    std::fprintf(stderr, "tn7sim: cannot write %s: %s\n", h->flashPath.c_str(), std::strerror(errno));
}

unsigned lineBaud(SimHandle* h) {
  termios t{};
  if (h->master < 0 || tcgetattr(h->master, &t) != 0) return 0;
  return baudOf(cfgetospeed(&t));
}

// Under h->mu. The firmware hands over to the boot loader.
void enterBootLoader(SimHandle* h) {
  h->mode = SimMode::BootLoader;
  simBootInit(h->boot, &h->flash, h->opt.boot);
}

// Under h->mu. The box restarts into its firmware, which reports the
// version the flashed image carries; the pattern memory (EEPROM) stays.
void leaveBootLoader(SimHandle* h) {
  SimOptions o = h->box.opt;
  (void)simFlashVersion(h->flash, o.firmwareMajor, o.firmwareMinor);
  SimMemory keep = std::move(h->box.mem);
  simBoxInit(h->box, o);
  h->box.mem = std::move(keep);
  h->mode = SimMode::Link;
}

// Under h->mu: one byte from the PC to whichever program the box runs.
void feed(SimHandle* h, uint8_t c, uint64_t nowMs, std::vector<uint8_t>& out) {
  if (h->mode == SimMode::Link) {
    simBoxFeed(h->box, c, nowMs, out);
    if (h->box.bootRequested) {
      h->box.bootRequested = false;
      // The firmware hears the order only at its own line speed.
      if (lineBaud(h) == 57600) enterBootLoader(h);
    }
    return;
  }
  // The boot loader runs at 19200 alone: bytes sent at another speed reach
  // it garbled, and it ignores them.
  if (lineBaud(h) != 19200) return;
  switch (simBootFeed(h->boot, c, out)) {
    case SimBootEvent::FlashChanged: h->flashDirty = true; break;
    case SimBootEvent::Exit: leaveBootLoader(h); break;
    case SimBootEvent::HangUp: h->box.unplug = true; break;
    case SimBootEvent::None: break;
  }
}

// The time one byte takes on the line, in microseconds; 0 without pacing.
uint64_t byteUsOf(SimHandle* h) {
  if (!h->opt.pace) return 0;
  const unsigned baud = lineBaud(h);
  return baud != 0 ? 10u * 1000000u / baud : 0;
}

void enqueue(SimHandle* h, std::vector<uint8_t>& out, uint64_t nowUs) {
  if (out.empty()) return;
  const uint64_t byteUs = byteUsOf(h);
  for (uint8_t b : out) {
    uint64_t due = 0;
    if (byteUs != 0) {
      due = std::max(nowUs, h->lastDueUs) + byteUs;
      h->lastDueUs = due;
    }
    h->pending.push_back({b, due});
  }
  out.clear();
}

void flushDue(SimHandle* h, uint64_t nowUs) {
  uint8_t buf[512];
  while (!h->pending.empty() && h->master >= 0) {
    size_t n = 0;
    while (n < h->pending.size() && n < sizeof buf && h->pending[n].dueUs <= nowUs) {
      buf[n] = h->pending[n].byte;
      ++n;
    }
    if (n == 0) return;
    const ssize_t w = ::write(h->master, buf, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;  // EAGAIN: the slave's queue is full; poll for POLLOUT
    }
    logBytes(h, "box>pc", buf, static_cast<size_t>(w));
    h->pending.erase(h->pending.begin(), h->pending.begin() + w);
  }
}

// The PC's bytes just read from the pty go on the wire: each is taken in by
// the box one byte time after the one before (or after now).
void receive(SimHandle* h, const uint8_t* in, size_t n, uint64_t nowUs) {
  const uint64_t byteUs = byteUsOf(h);
  for (size_t i = 0; i < n; ++i) {
    uint64_t due = nowUs;
    if (byteUs != 0) {
      due = std::max(nowUs, h->lastInDueUs) + byteUs;
      h->lastInDueUs = due;
    }
    h->incoming.push_back({in[i], due});
  }
}

// Feeds the box the PC's bytes that have arrived by now.
void takeIn(SimHandle* h, std::vector<uint8_t>& out) {
  while (!h->incoming.empty()) {
    const uint64_t nowUs = monoUs();
    uint8_t batch[512];
    size_t n = 0;
    while (n < h->incoming.size() && n < sizeof batch && h->incoming[n].dueUs <= nowUs) {
      batch[n] = h->incoming[n].byte;
      ++n;
    }
    if (n == 0) return;
    h->incoming.erase(h->incoming.begin(), h->incoming.begin() + static_cast<long>(n));
    logBytes(h, "pc>box", batch, n);
    uint32_t stallMs = 0;
    {
      std::lock_guard<std::mutex> g(h->mu);
      for (size_t i = 0; i < n; ++i) feed(h, batch[i], nowUs / 1000, out);
      stallMs = h->box.stallMs;
      h->box.stallMs = 0;
    }
    // A busy box: its answer waits, and what the PC sends meanwhile is
    // read only afterwards, as the box would.
    if (stallMs != 0) ::usleep(stallMs * 1000u);
    enqueue(h, out, monoUs());
  }
}

void unplug(SimHandle* h) {
  // The adapter is pulled: the program's reads fail with EIO from now on.
  h->pending.clear();
  h->incoming.clear();
  h->unplugged = true;  // before the close, so that whoever sees the line gone sees the flag
  if (h->master >= 0) ::close(h->master);
  if (h->slaveKeep >= 0) ::close(h->slaveKeep);
  h->master = h->slaveKeep = -1;
}

// Under h->mu, on the loop thread: the line simReplug plugged in replaces
// the old one (closed if it was still there). What was still to be written
// went with the old line.
void takeNewLine(SimHandle* h) {
  if (h->plugMaster < 0) return;
  if (h->master >= 0) ::close(h->master);
  if (h->slaveKeep >= 0) ::close(h->slaveKeep);
  h->master = h->plugMaster;
  h->slaveKeep = h->plugSlave;
  h->plugMaster = h->plugSlave = -1;
  h->pending.clear();
  h->lastDueUs = 0;
  h->incoming.clear();
  h->lastInDueUs = 0;
  h->unplugged = false;
}

void run(SimHandle* h) {
  pthread_setname_np(pthread_self(), "tn7sim");
  // The line's timing is kept in microseconds: the kernel's default timer
  // slack (50 us) would let every paced byte reach its side up to a third
  // of a byte time late, and those delays add up over a send.
  if (h->opt.pace) (void)prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  std::vector<uint8_t> out;
  uint8_t in[512];
  while (!h->stop) {
    uint64_t nowUs = monoUs();
    uint64_t deadlineMs;
    bool doUnplug;
    {
      std::lock_guard<std::mutex> g(h->mu);
      takeNewLine(h);
      simBoxTick(h->box, nowUs / 1000, out);
      deadlineMs = simBoxDeadline(h->box);
      doUnplug = h->box.unplug && !h->unplugged;
    }
    enqueue(h, out, nowUs);
    takeIn(h, out);
    nowUs = monoUs();
    flushDue(h, nowUs);
    if (doUnplug) unplug(h);
    saveState(h);
    saveFlash(h);
    if (h->log) std::fflush(h->log);

    // Waits are kept in microseconds: paced bytes are due every 174 us at
    // 57600 baud, and a wait rounded up to whole milliseconds would add up
    // to a millisecond to every answer of the box.
    int64_t timeoutUs = -1;
    auto limit = [&timeoutUs](uint64_t waitUs) {
      const auto w = static_cast<int64_t>(std::min<uint64_t>(waitUs, 60000000));
      if (timeoutUs < 0 || w < timeoutUs) timeoutUs = w;
    };
    if (deadlineMs != UINT64_MAX) limit(deadlineMs > nowUs / 1000 ? (deadlineMs - nowUs / 1000) * 1000 : 0);
    if (!h->pending.empty()) {
      const uint64_t due = h->pending.front().dueUs;
      limit(due > nowUs ? due - nowUs : 0);
    }
    if (!h->incoming.empty()) {
      const uint64_t due = h->incoming.front().dueUs;
      limit(due > nowUs ? due - nowUs : 0);
    }

    pollfd p[2] = {{h->wake, POLLIN, 0}, {h->master, POLLIN, 0}};
    if (!h->pending.empty() && h->pending.front().dueUs <= nowUs) p[1].events |= POLLOUT;
    const nfds_t n = h->master >= 0 ? 2 : 1;
    timespec ts{};
    if (timeoutUs >= 0) {
      ts.tv_sec = static_cast<time_t>(timeoutUs / 1000000);
      ts.tv_nsec = static_cast<long>(timeoutUs % 1000000) * 1000;
    }
    const int r = ::ppoll(p, n, timeoutUs >= 0 ? &ts : nullptr, nullptr);
    if (r < 0) continue;  // EINTR
    if (p[0].revents & POLLIN) {
      uint64_t v;
      if (::read(h->wake, &v, sizeof v) < 0) { /* nothing to do: the flag says it */ }
    }
    if (n == 2 && (p[1].revents & POLLIN)) {
      const ssize_t got = ::read(h->master, in, sizeof in);
      if (got > 0) {
        receive(h, in, static_cast<size_t>(got), monoUs());
        takeIn(h, out);
      }
    } else if (n == 2 && (p[1].revents & (POLLHUP | POLLERR))) {
      // Only possible while no slave descriptor is open; ours is, so this
      // is a passing state. Do not spin on it.
      ::usleep(10000);
    }
    enqueue(h, out, monoUs());
  }
}

SimResult checkOptions(const SimOptions& o) {
  if (o.mode != SimMode::Link && o.mode != SimMode::BootLoader) return SimResult::BadArgument;
  if (o.serial > 9999 || o.year > 99 || o.month < 1 || o.month > 12 || o.chips == 0 || o.carriageMs > 600000)
    return SimResult::BadArgument;
  const SimFaults& f = o.faults;
  for (double p : {f.badBcc, f.drop, f.nakSelect, f.garbage, f.repeat, f.resend, f.eeprom})
    if (!(p >= 0 && p <= 1)) return SimResult::BadArgument;
  return SimResult::Ok;
}

SimResult fail(SimHandle* h, SimResult r) {
  const int e = errno;
  if (h->log) std::fclose(h->log);
  if (h->master >= 0) ::close(h->master);
  if (h->slaveKeep >= 0) ::close(h->slaveKeep);
  if (h->wake >= 0) ::close(h->wake);
  portLockRelease(h->stateLock);
  delete h;
  errno = e;
  return r;
}

// The lock beside the box's memory.
std::string stateLockPath(const std::string& statePath) { return statePath + ".lock"; }

// The state file as simStart finds it: the given one, or the default.
PathResult statePathOf(const std::string& given, std::string& out) {
  if (!given.empty()) {
    out = given;
    return PathResult::Ok;
  }
  return pathCacheFile("tn7sim.state", out);
}

// A fresh pty: its master, our own descriptor on its slave and the slave's
// path. On failure the caller closes what was opened (-1 stays -1).
SimResult openPtyLine(int& master, int& slaveKeep, std::string& slavePath) {
  master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return SimResult::SystemError;
  char name[128];
  if (ptsname_r(master, name, sizeof name) != 0) return SimResult::SystemError;
  slavePath = name;
  slaveKeep = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slaveKeep < 0) return SimResult::SystemError;
  // Raw 57600 8N1 as the box's line; the program sets its own settings on
  // top, and the simulator reads them back for pacing.
  termios t{};
  if (tcgetattr(slaveKeep, &t) != 0) return SimResult::SystemError;
  cfmakeraw(&t);
  t.c_cflag |= CLOCAL | CREAD;
  cfsetispeed(&t, B57600);
  cfsetospeed(&t, B57600);
  if (tcsetattr(slaveKeep, TCSANOW, &t) != 0) return SimResult::SystemError;
  const int fl = fcntl(master, F_GETFL);
  if (fl < 0 || fcntl(master, F_SETFL, fl | O_NONBLOCK) != 0) return SimResult::SystemError;
  return SimResult::Ok;
}

SimResult openPty(SimHandle* h) { return openPtyLine(h->master, h->slaveKeep, h->slavePath); }

SimResult makeLink(SimHandle* h) {
  if (h->opt.linkPath.empty()) return SimResult::Ok;
  struct stat st{};
  if (lstat(h->opt.linkPath.c_str(), &st) == 0) {
    // Replace a link left by an earlier run, but never anything else.
    if (!S_ISLNK(st.st_mode)) {
      errno = EEXIST;
      return SimResult::SystemError;
    }
    if (::unlink(h->opt.linkPath.c_str()) != 0) return SimResult::SystemError;
  }
  if (::symlink(h->slavePath.c_str(), h->opt.linkPath.c_str()) != 0) return SimResult::SystemError;
  h->linkPath = h->opt.linkPath;
  return SimResult::Ok;
}

}  // namespace

const char* simResultName(SimResult r) {
  switch (r) {
    case SimResult::Ok: return "Ok";
    case SimResult::BadArgument: return "BadArgument";
    case SimResult::SystemError: return "SystemError";
    case SimResult::NoHome: return "NoHome";
    case SimResult::InUse: return "InUse";
  }
  return "?";
}

SimResult simStart(const SimOptions& options, SimHandle** out, std::string& slavePath) {
  if (!out) return SimResult::BadArgument;
  *out = nullptr;
  if (SimResult r = checkOptions(options); r != SimResult::Ok) return r;
  auto* h = new SimHandle;
  h->opt = options;
  h->startUs = monoUs();
  simBoxInit(h->box, options);

  if (options.keepState) {
    const PathResult pr = statePathOf(options.statePath, h->statePath);
    if (pr == PathResult::NoHome) return fail(h, SimResult::NoHome);
    if (pr != PathResult::Ok) return fail(h, SimResult::SystemError);
    // Locked before it is read: what we load is then what the last holder
    // saved. A folder where no lock file can be made cannot keep the state
    // either; that is reported when saving, so go on without the lock.
    if (portLockFile(stateLockPath(h->statePath), h->stateLock, nullptr) == PortLockResult::Busy) {
      errno = EBUSY;
      return fail(h, SimResult::InUse);
    }
    const SimStateResult sr = simStateLoad(h->statePath, h->box.mem);
    h->stateOnDisk = sr == SimStateResult::Ok;
    if (sr != SimStateResult::Ok && sr != SimStateResult::Missing) {
      // Keep the unreadable file for a look rather than overwrite it.
      const std::string aside = h->statePath + ".bad";
      std::fprintf(stderr, "tn7sim: state file %s is unusable (%s); kept as %s, starting with an empty memory\n",
                   h->statePath.c_str(), simStateResultName(sr), aside.c_str());
      if (std::rename(h->statePath.c_str(), aside.c_str()) != 0) { /* reported above; go on empty */ }
      h->box.mem = SimMemory{};
    }
  }
  simFlashErase(h->flash);
  if (options.keepState) {
    h->flashPath = h->statePath + ".flash";
    const SimFlashResult fr = simFlashLoad(h->flashPath, h->flash);
    if (fr == SimFlashResult::Ok) {
      // The box runs what was flashed into it.
      (void)simFlashVersion(h->flash, h->box.opt.firmwareMajor, h->box.opt.firmwareMinor);
    } else if (fr != SimFlashResult::Missing) {
      std::fprintf(stderr, "tn7sim: flash file %s is unusable; starting with an erased flash\n", h->flashPath.c_str());
      simFlashErase(h->flash);
    }
  }
  if (options.mode == SimMode::BootLoader) enterBootLoader(h);
  if (!options.logPath.empty()) {
    h->log = std::fopen(options.logPath.c_str(), "w");
    if (!h->log) return fail(h, SimResult::SystemError);
  }
  h->wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (h->wake < 0) return fail(h, SimResult::SystemError);
  if (SimResult r = openPty(h); r != SimResult::Ok) return fail(h, r);
  if (SimResult r = makeLink(h); r != SimResult::Ok) return fail(h, r);
  try {
    h->thread = std::thread(run, h);
  } catch (...) {
    if (!h->linkPath.empty()) ::unlink(h->linkPath.c_str());
    errno = EAGAIN;
    return fail(h, SimResult::SystemError);
  }
  slavePath = h->slavePath;
  *out = h;
  return SimResult::Ok;
}

void simStop(SimHandle* h) {
  if (!h) return;
  h->stop = true;
  const uint64_t one = 1;
  if (::write(h->wake, &one, sizeof one) < 0) { /* the loop also wakes on its own time-outs */ }
  if (h->thread.joinable()) h->thread.join();
  {
    std::lock_guard<std::mutex> g(h->mu);
    // Always leave the latest memory behind, but write (and sync) the file
    // only when it does not hold it already: a program that only asked the
    // box something ends without waiting for the disk.
    if (!h->stateOnDisk) h->box.memoryDirty = true;
  }
  saveState(h);
  saveFlash(h);
  portLockRelease(h->stateLock);  // saved: the next simulator may load it
  if (!h->linkPath.empty()) ::unlink(h->linkPath.c_str());
  if (h->log) std::fclose(h->log);
  if (h->master >= 0) ::close(h->master);
  if (h->slaveKeep >= 0) ::close(h->slaveKeep);
  if (h->plugMaster >= 0) ::close(h->plugMaster);
  if (h->plugSlave >= 0) ::close(h->plugSlave);
  ::close(h->wake);
  delete h;
}

// ---- the shared simulator of the port name "sim" ----

namespace {
std::mutex gSharedMu;
SimHandle* gShared = nullptr;
std::string gSharedPath;
}  // namespace

SimResult simShared(std::string& slavePath) {
  std::lock_guard<std::mutex> g(gSharedMu);
  if (!gShared) {
    SimOptions o;
    if (const char* env = std::getenv("TN7SIM_FIRMWARE")) {
      if (simParseFirmware(env, o.firmwareMajor, o.firmwareMinor) != SimResult::Ok) return SimResult::BadArgument;
    }
    if (const char* env = std::getenv("TN7SIM_FAULTS")) {
      if (simParseFaults(env, o.faults) != SimResult::Ok) return SimResult::BadArgument;
    }
    SimResult r = simStart(o, &gShared, gSharedPath);
    if (r != SimResult::Ok) return r;
    static bool registered = false;
    if (!registered) {
      registered = std::atexit(simSharedStop) == 0;
    }
  }
  slavePath = gSharedPath;
  return SimResult::Ok;
}

void simSharedStop() {
  std::lock_guard<std::mutex> g(gSharedMu);
  simStop(gShared);
  gShared = nullptr;
  gSharedPath.clear();
}

std::string simStateHolder(const std::string& statePath) {
  std::string path;
  PortHolder h;
  if (statePathOf(statePath, path) != PathResult::Ok || !portLockFileHolder(stateLockPath(path), h)) return "";
  return portHolderText(h);
}

int simSerialStarter(void*, char* path, size_t size) {
  std::string p;
  errno = 0;
  const SimResult r = simShared(p);
  if (r == SimResult::InUse) {
    // Another program runs the box: say who, in place of the path.
    const std::string holder = simStateHolder("");
    if (path != nullptr && size != 0) std::snprintf(path, size, "%s", holder.c_str());
    return EBUSY;
  }
  if (r == SimResult::Ok) {
    // The serial layer opens ports for exclusive use. On a pty that mode
    // outlives the program's close (the master, and our own slave
    // descriptor, keep the terminal alive), so without this a user other
    // than root could not open "sim" again after the probe or a link reset:
    // EBUSY. The pty is private to this process; lift the mode before each
    // open.
    std::lock_guard<std::mutex> g(gSharedMu);
    if (gShared && gShared->slaveKeep >= 0) (void)ioctl(gShared->slaveKeep, TIOCNXCL);
  }
  if (r == SimResult::SystemError) return errno != 0 ? errno : EIO;
  if (r == SimResult::NoHome) return ENOENT;
  if (r != SimResult::Ok) return EINVAL;
  if (!path || p.size() + 1 > size) return ENAMETOOLONG;
  std::memcpy(path, p.c_str(), p.size() + 1);
  return 0;
}

void simInstallSerialStarter() { (void)serialSetSimStarter(simSerialStarter, nullptr); }

// ---- controls ----

void simSetCamDistance(SimHandle* h, int needles) {
  if (!h) return;
  std::lock_guard<std::mutex> g(h->mu);
  h->box.camDistanceOverride = needles < 0 ? -1 : std::min(needles, 255);
}

void simSetNextStatus(SimHandle* h, uint8_t requestCode, int status) {
  if (!h) return;
  std::lock_guard<std::mutex> g(h->mu);
  h->box.statusOverride[requestCode] = status < 0 || status > 255 ? -1 : status;
}

void simSetCarriageMs(SimHandle* h, uint32_t ms) {
  if (!h) return;
  std::lock_guard<std::mutex> g(h->mu);
  h->box.opt.carriageMs = ms;
}

SimMode simGetMode(SimHandle* h) {
  if (!h) return SimMode::Link;
  std::lock_guard<std::mutex> g(h->mu);
  return h->mode;
}

void simSetBootOptions(SimHandle* h, const SimBootOptions& o) {
  if (!h) return;
  std::lock_guard<std::mutex> g(h->mu);
  h->opt.boot = o;
  h->boot.opt = o;
}

std::vector<uint8_t> simGetFlash(SimHandle* h) {
  if (!h) return {};
  std::lock_guard<std::mutex> g(h->mu);
  return std::vector<uint8_t>(h->flash.app.begin(), h->flash.app.end());
}

void simGetFirmware(SimHandle* h, uint8_t& major, uint8_t& minor) {
  if (!h) return;
  std::lock_guard<std::mutex> g(h->mu);
  major = h->box.opt.firmwareMajor;
  minor = h->box.opt.firmwareMinor;
}

bool simUnplugged(SimHandle* h) { return h && h->unplugged; }

SimResult simReplug(SimHandle* h, std::string& slavePath) {
  if (!h) return SimResult::BadArgument;
  int master = -1, slave = -1;
  std::string path;
  if (openPtyLine(master, slave, path) != SimResult::Ok) {
    const int e = errno;
    if (master >= 0) ::close(master);
    if (slave >= 0) ::close(slave);
    errno = e;
    return SimResult::SystemError;
  }
  {
    std::lock_guard<std::mutex> g(h->mu);
    if (h->plugMaster >= 0) ::close(h->plugMaster);  // an earlier line never taken
    if (h->plugSlave >= 0) ::close(h->plugSlave);
    h->plugMaster = master;
    h->plugSlave = slave;
    // The box's side of the line starts afresh; the box itself is unchanged.
    h->box.unplug = false;
    h->box.unplugArmed = false;
    h->box.unplugDone = true;
    h->box.rx = SimRx::Idle;
    h->box.invited = false;
  }
  h->slavePath = path;
  if (SimResult r = makeLink(h); r != SimResult::Ok) return r;
  const uint64_t one = 1;
  if (::write(h->wake, &one, sizeof one) < 0) { /* the loop also wakes on its own time-outs */ }
  for (int i = 0; i < 5000; ++i) {
    {
      std::lock_guard<std::mutex> g(h->mu);
      if (h->plugMaster < 0) break;
    }
    ::usleep(1000);
  }
  slavePath = path;
  return SimResult::Ok;
}

std::vector<uint16_t> simKnitRows(SimHandle* h) {
  if (!h) return {};
  std::lock_guard<std::mutex> g(h->mu);
  return h->box.knitLog;
}

SimStats simGetStats(SimHandle* h) {
  SimStats s;
  if (!h) return s;
  std::lock_guard<std::mutex> g(h->mu);
  s.polls = h->box.polls;
  s.framesIn = h->box.framesIn;
  s.framesOut = h->box.framesOut;
  s.requests = h->box.requests;
  s.rows = h->box.mem.rows;
  s.currentRow = h->box.currentRow;
  s.side = h->box.mem.side;
  return s;
}

// ---- option texts ----

namespace {

bool parseUnsigned(std::string_view t, uint64_t max, uint64_t& out) {
  if (t.empty() || t.size() > 19) return false;
  uint64_t v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  if (v > max) return false;
  out = v;
  return true;
}

bool parseFraction(std::string_view t, double& out) {
  if (t.empty() || t.size() > 32) return false;
  char buf[40];
  std::memcpy(buf, t.data(), t.size());
  buf[t.size()] = '\0';
  char* end = nullptr;
  const double v = std::strtod(buf, &end);
  if (end != buf + t.size() || !(v >= 0 && v <= 1)) return false;
  out = v;
  return true;
}

}  // namespace

SimResult simParseFirmware(std::string_view text, uint8_t& major, uint8_t& minor) {
  const size_t dot = text.find('.');
  uint64_t a, b;
  if (dot == std::string_view::npos || !parseUnsigned(text.substr(0, dot), 255, a) ||
      !parseUnsigned(text.substr(dot + 1), 255, b))
    return SimResult::BadArgument;
  major = static_cast<uint8_t>(a);
  minor = static_cast<uint8_t>(b);
  return SimResult::Ok;
}

SimResult simParseFaults(std::string_view text, SimFaults& out) {
  SimFaults f = out;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    const size_t eq = item.find('=');
    if (eq == std::string_view::npos) return SimResult::BadArgument;
    const std::string_view key = item.substr(0, eq), val = item.substr(eq + 1);
    uint64_t n = 0;
    if (key == "bcc") {
      if (!parseFraction(val, f.badBcc)) return SimResult::BadArgument;
    } else if (key == "drop") {
      if (!parseFraction(val, f.drop)) return SimResult::BadArgument;
    } else if (key == "nak") {
      if (!parseFraction(val, f.nakSelect)) return SimResult::BadArgument;
    } else if (key == "garbage") {
      if (!parseFraction(val, f.garbage)) return SimResult::BadArgument;
    } else if (key == "repeat") {
      if (!parseFraction(val, f.repeat)) return SimResult::BadArgument;
    } else if (key == "resend") {
      if (!parseFraction(val, f.resend)) return SimResult::BadArgument;
    } else if (key == "eeprom") {
      if (!parseFraction(val, f.eeprom)) return SimResult::BadArgument;
    } else if (key == "silent") {
      const size_t at = val.find('@');
      uint64_t after = 0;
      SimSilentFrom from = SimSilentFrom::Poll;
      if (!parseUnsigned(val.substr(0, at), UINT32_MAX, n)) return SimResult::BadArgument;
      if (at != std::string_view::npos && val.substr(at + 1) == "camset") {
        from = SimSilentFrom::CamSet;
      } else if (at != std::string_view::npos) {
        std::string_view start = val.substr(at + 1);
        uint64_t limit = UINT32_MAX;
        if (start.substr(0, 3) == "row") {
          from = SimSilentFrom::RowTaken;
          start.remove_prefix(3);
          limit = UINT16_MAX;
        } else if (start.substr(0, 6) == "report") {
          from = SimSilentFrom::RowReported;
          start.remove_prefix(6);
          limit = UINT16_MAX;
        }
        if (!parseUnsigned(start, limit, after)) return SimResult::BadArgument;
        // Rows count from 1: row 0 would never come.
        if (from != SimSilentFrom::Poll && after == 0) return SimResult::BadArgument;
      }
      f.silentPolls = static_cast<uint32_t>(n);
      f.silentAfter = static_cast<uint32_t>(after);
      f.silentFrom = from;
    } else if (key == "lateack") {
      if (!parseUnsigned(val, UINT16_MAX, n) || n == 0) return SimResult::BadArgument;
      f.lateAckRow = static_cast<uint16_t>(n);
    } else if (key == "unplug") {
      std::string_view count = val;
      uint64_t limit = UINT32_MAX;
      SimUnplugAt at = SimUnplugAt::Frames;
      if (count.substr(0, 3) == "row") {
        at = SimUnplugAt::RowTaken;
        count.remove_prefix(3);
        limit = UINT16_MAX;
      } else if (count.substr(0, 6) == "report") {
        at = SimUnplugAt::RowReported;
        count.remove_prefix(6);
        limit = UINT16_MAX;
      }
      if (!parseUnsigned(count, limit, n)) return SimResult::BadArgument;
      if (at != SimUnplugAt::Frames && n == 0) return SimResult::BadArgument;  // rows count from 1
      f.unplugAfter = static_cast<uint32_t>(n);
      f.unplugAt = at;
    } else if (key == "seed") {
      if (!parseUnsigned(val, UINT64_MAX, n)) return SimResult::BadArgument;
      f.seed = n;
    } else {
      return SimResult::BadArgument;
    }
  }
  out = f;
  return SimResult::Ok;
}
