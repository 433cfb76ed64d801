// The port lock: flock on the device plus a UUCP-style record (see
// port_lock.h).
#include "platform/port_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/paths.h"

namespace {

constexpr const char* kRunLock = "/run/lock";

// The record's text: the pid as ten digits (the convention's form, which
// other programs parse), then our name.
std::string recordText() {
  char text[128];
  std::snprintf(text, sizeof text, "%10ld\n%s\n", static_cast<long>(getpid()), program_invocation_short_name);
  return text;
}

// Parses a record: the pid (leading blanks allowed), then an optional name
// line. False for anything else (an empty or torn file).
bool parseRecord(std::string_view text, PortHolder& out) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  long pid = 0;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 10) {
    pid = pid * 10 + (text[i] - '0');
    ++i;
    ++digits;
  }
  if (digits == 0 || pid <= 0) return false;
  out.pid = pid;
  out.program.clear();
  if (i < text.size() && text[i] == '\n') {
    ++i;
    while (i < text.size() && text[i] != '\n' && out.program.size() < 64) {
      const char c = text[i++];
      out.program += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
  }
  return true;
}

// Up to 256 bytes of a file; "" when it cannot be read.
std::string readSmall(int fd) {
  char buf[256];
  std::string text;
  if (lseek(fd, 0, SEEK_SET) < 0) return text;
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf - text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
    if (text.size() >= sizeof buf) break;
  }
  return text;
}

std::string readSmallPath(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return {};
  std::string text = readSmall(fd);
  close(fd);
  return text;
}

bool pidAlive(long pid) { return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

// The name the kernel keeps for a process (its main thread's name).
std::string commOf(long pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%ld/comm", pid);
  std::string name = readSmallPath(path);
  while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.pop_back();
  return name;
}

void fillProgram(PortHolder& h) {
  if (h.program.empty() && h.pid > 0) h.program = commOf(h.pid);
}

// A record that names a live process other than us: its holder. A stale
// one (its pid gone, or unreadable) is removed.
bool liveRecord(const std::string& path, PortHolder& out) {
  const std::string text = readSmallPath(path);
  PortHolder h;
  if (!parseRecord(text, h) || !pidAlive(h.pid)) {
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0) (void)unlink(path.c_str());
    return false;
  }
  out = h;
  fillProgram(out);
  return true;
}

// The holder of a flock on the file `st` names, from /proc/locks:
//   "1: FLOCK  ADVISORY  WRITE 1234 00:19:5 0 EOF"
// (the device as hex major:minor, then the inode). Lines of waiters ("->")
// are skipped.
bool flockHolder(const struct stat& st, PortHolder& out) {
  FILE* f = std::fopen("/proc/locks", "re");
  if (f == nullptr) return false;
  char line[256];
  bool found = false;
  while (!found && std::fgets(line, sizeof line, f) != nullptr) {
    if (std::strstr(line, "->") != nullptr) continue;
    char kind[16], mode[16], access[16];
    long pid = 0;
    unsigned maj = 0, min = 0;
    unsigned long long ino = 0;
    if (std::sscanf(line, "%*d: %15s %15s %15s %ld %x:%x:%llu", kind, mode, access, &pid, &maj, &min, &ino) != 7)
      continue;
    if (std::strcmp(kind, "FLOCK") != 0 || pid <= 0) continue;
    if (maj == major(st.st_dev) && min == minor(st.st_dev) && ino == st.st_ino) {
      out.pid = pid;
      out.program.clear();
      fillProgram(out);
      found = true;
    }
  }
  std::fclose(f);
  return found;
}

bool canWrite(const std::string& dir) {
  struct stat st {};
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(dir.c_str(), W_OK) == 0;
}

// Writes our record as `path`, atomically: a private file linked into
// place, so that nobody reads it half-written and an existing record is
// never overwritten. 0, EEXIST, or another errno value.
int placeRecord(const std::string& path) {
  const std::string tmp = path + ".tmp" + std::to_string(getpid());
  const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return errno;
  const std::string text = recordText();
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  const int werr = errno;
  close(fd);
  if (!written) {
    unlink(tmp.c_str());
    return werr != 0 ? werr : EIO;
  }
  const int rc = link(tmp.c_str(), path.c_str()) == 0 ? 0 : errno;
  unlink(tmp.c_str());
  return rc;
}

}  // namespace

const char* portLockResultName(PortLockResult r) {
  switch (r) {
    case PortLockResult::Ok: return "Ok";
    case PortLockResult::Busy: return "Busy";
    case PortLockResult::SystemError: return "SystemError";
  }
  return "?";
}

std::string portLockRecordName(const std::string& devicePath) {
  char real[PATH_MAX];
  std::string path = realpath(devicePath.c_str(), real) != nullptr ? std::string(real) : devicePath;
  if (path.compare(0, 5, "/dev/") == 0) path.erase(0, 5);
  while (!path.empty() && path.front() == '/') path.erase(0, 1);
  for (char& c : path)
    if (c == '/') c = '_';
  return "LCK.." + path;
}

std::vector<std::string> portLockDirs() {
  std::vector<std::string> dirs = {kRunLock};
  if (const char* rt = std::getenv("XDG_RUNTIME_DIR"); rt != nullptr && rt[0] == '/') dirs.emplace_back(rt);
  std::string cache;
  if (pathCacheDir(cache) == PathResult::Ok) dirs.push_back(cache);
  return dirs;
}

PortLockResult portLockDevice(int fd, const std::string& devicePath, PortLock& out, PortHolder* holder) {
  out = PortLock{};
  PortHolder scratch;
  PortHolder& h = holder != nullptr ? *holder : scratch;
  h = PortHolder{};
  bool locked = false;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    locked = true;
  } else if (errno == EWOULDBLOCK) {
    if (!portLockFindHolder(devicePath, h)) h = PortHolder{};
    return PortLockResult::Busy;
  }
  // A file system without flock (EINVAL, ENOLCK): the record alone guards.

  const std::string name = portLockRecordName(devicePath);
  for (const std::string& dir : portLockDirs()) {
    if (!canWrite(dir)) continue;
    const std::string path = dir + "/" + name;
    int rc = EEXIST;
    // A stale record is removed and the place tried again; a record that
    // keeps coming back belongs to someone racing us, who then holds it.
    for (int attempt = 0; attempt < 3 && rc == EEXIST; ++attempt) {
      rc = placeRecord(path);
      if (rc != EEXIST) break;
      PortHolder other;
      if (liveRecord(path, other)) {
        if (other.pid == static_cast<long>(getpid())) {
          rc = 0;  // ours already (a port opened again before its record went)
          break;
        }
        if (locked) (void)flock(fd, LOCK_UN);
        h = other;
        return PortLockResult::Busy;
      }
    }
    if (rc == 0) {
      out.record = path;
      break;
    }
    // This folder refused the record (read-only, no room): try the next.
  }
  out.fd = fd;
  return PortLockResult::Ok;
}

PortLockResult portLockFile(const std::string& lockPath, PortLock& out, PortHolder* holder) {
  out = PortLock{};
  PortHolder scratch;
  PortHolder& h = holder != nullptr ? *holder : scratch;
  h = PortHolder{};
  const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return PortLockResult::SystemError;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    if (e == EWOULDBLOCK) {
      if (!parseRecord(readSmall(fd), h)) h = PortHolder{};
      fillProgram(h);
      close(fd);
      return PortLockResult::Busy;
    }
    close(fd);
    errno = e;
    return PortLockResult::SystemError;
  }
  // The record lives in the locked file itself: rewritten, never unlinked
  // (unlinking a locked file lets a newcomer lock a fresh one beside it).
  const std::string text = recordText();
  if (ftruncate(fd, 0) != 0 || pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
    // The lock is held all the same; only the holder's name is missing.
  }
  out.fd = fd;
  out.ownsFd = true;
  return PortLockResult::Ok;
}

void portLockRelease(PortLock& lock) {
  if (!lock.record.empty()) {
    // Only our own record: after a stale-lock clean-up by someone else the
    // file may be another program's by now.
    PortHolder h;
    if (parseRecord(readSmallPath(lock.record), h) && h.pid == static_cast<long>(getpid()))
      (void)unlink(lock.record.c_str());
  }
  if (lock.ownsFd && lock.fd >= 0) {
    if (ftruncate(lock.fd, 0) != 0) { /* a stale name in a free lock file is harmless */ }
    close(lock.fd);
  }
  lock = PortLock{};
}

bool portLockFindHolder(const std::string& devicePath, PortHolder& out) {
  const std::string name = portLockRecordName(devicePath);
  for (const std::string& dir : portLockDirs()) {
    PortHolder h;
    if (liveRecord(dir + "/" + name, h) && h.pid != static_cast<long>(getpid())) {
      out = h;
      return true;
    }
  }
  struct stat st {};
  if (stat(devicePath.c_str(), &st) != 0) return false;
  return flockHolder(st, out);
}

bool portLockFileHolder(const std::string& lockPath, PortHolder& out) {
  const int fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  // Only a held lock has a holder: a record left by a program that crashed
  // names nobody.
  if (flock(fd, LOCK_SH | LOCK_NB) == 0) {
    close(fd);
    return false;
  }
  PortHolder h;
  const bool ok = parseRecord(readSmall(fd), h);
  close(fd);
  if (!ok) return false;
  fillProgram(h);
  out = h;
  return true;
}

std::string portHolderText(const PortHolder& h) {
  if (h.pid <= 0) return "another program";
  return (h.program.empty() ? std::string("a program") : h.program) + " (pid " + std::to_string(h.pid) + ")";
}

std::string portInUseText(std::string_view port, std::string_view holderText) {
  return "the port " + std::string(port) + " is in use by " + std::string(holderText);
}

std::string portInUseText(std::string_view port, const PortHolder& h) { return portInUseText(port, portHolderText(h)); }
