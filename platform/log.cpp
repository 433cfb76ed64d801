// The diagnostic log, debugger traces and thread names.
//
// Several instances of the program may share one log file. Within a process
// a mutex orders the threads; between processes flock() on "<log>.lock"
// does it. flock alone would not do within a process: two threads using the
// same descriptor both "hold" the lock.
#include "platform/log.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/msgbox.h"

namespace {

constexpr int kLogLockTimeoutMs = 60000;
constexpr size_t kTraceBufferSize = 1024;
constexpr const char* kLogBoxText = "WriteLogFileInt";

std::atomic<int> gLockTimeoutMs{kLogLockTimeoutMs};
std::timed_mutex gLogMutex;

// The lock file of each log this process has written to: opened on the
// first write, -1 when that failed (not retried).
struct LockFile {
  std::string path;
  int fd;
};
std::mutex gLockFilesMutex;
std::vector<LockFile>& lockFiles() {
  static auto* files = new std::vector<LockFile>();  // lives to process end
  return *files;
}

int lockFileFor(const std::string& logPath) {
  std::string path = logPath + ".lock";
  std::lock_guard<std::mutex> guard(gLockFilesMutex);
  for (const LockFile& f : lockFiles()) {
    if (f.path == path) return f.fd;
  }
  // Every instance on the machine must be able to open it; one that may
  // not write it can still lock it through a read-only descriptor.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  lockFiles().push_back(LockFile{path, fd});
  return fd;
}

// Takes the file lock by polling until `deadline`: flock has no time-out.
bool lockUntil(int fd, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return false;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // a full disk loses the entry, as an unopenable file does
    }
    done += static_cast<size_t>(n);
  }
}

std::atomic<int> gTraceOverride{-1};

struct ThreadNameSlot {
  uint8_t* record = nullptr;
  // A thread that ends without releasing its name does not leak it.
  ~ThreadNameSlot() { std::free(record); }
};
thread_local ThreadNameSlot tNameSlot;

}  // namespace

int WriteLogFileInt(const char* fileName, const char* text, int enabled) {
  if (enabled == 0 || fileName == nullptr || fileName[0] == '\0') return 0;
  int lockFd = lockFileFor(fileName);
  if (lockFd < 0) {
    msgBoxShow(kLogBoxText, "Failed to allocate log handle", kMbOk);
    return 0;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(gLockTimeoutMs.load());
  // The mutex wait is given on the system clock: that is the timed lock
  // every pthread library and sanitizer knows (the steady-clock variant is
  // not intercepted by ThreadSanitizer and shows up as a false report).
  auto wallDeadline = std::chrono::system_clock::now() + std::chrono::milliseconds(gLockTimeoutMs.load());
  if (!gLogMutex.try_lock_until(wallDeadline)) {
    msgBoxShow(kLogBoxText, "Failed to wait for log handle", kMbOk);
    return 0;
  }
  if (!lockUntil(lockFd, deadline)) {
    gLogMutex.unlock();
    msgBoxShow(kLogBoxText, "Failed to wait for log handle", kMbOk);
    return 0;
  }
  int fd = ::open(fileName, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd >= 0) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct tm utc {};
    ::gmtime_r(&now.tv_sec, &utc);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d.%03d ", utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(now.tv_nsec / 1000000));
    std::string entry = stamp;
    if (text != nullptr) entry += text;
    writeAll(fd, entry);  // one write: even a reader without the lock sees whole entries
    ::close(fd);
  }
  ::flock(lockFd, LOCK_UN);
  gLogMutex.unlock();
  return 1;
}

void logSetLockTimeoutForTest(int milliseconds) {
  gLockTimeoutMs.store(milliseconds > 0 ? milliseconds : kLogLockTimeoutMs);
}

void debugTraceSetEnabled(int enabled) { gTraceOverride.store(enabled < 0 ? -1 : (enabled != 0 ? 1 : 0)); }

bool debugTraceEnabled() {
  int o = gTraceOverride.load();
  if (o >= 0) return o != 0;
  static const bool fromEnvironment = [] {
    const char* v = std::getenv("LP_TRACE");
    return v != nullptr && v[0] != '\0' && std::strcmp(v, "0") != 0;
  }();
  return fromEnvironment;
}

int DebugTrace(const char* format, ...) {
  if (format == nullptr || !debugTraceEnabled()) return 0;
  char buffer[kTraceBufferSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  std::fputs(buffer, stderr);
  return 0;
}

void DebugTraceLineV(const char* prefix, const char* format, va_list args) {
  if (format == nullptr || !debugTraceEnabled()) return;
  char line[kTraceBufferSize];
  std::vsnprintf(line, sizeof line, format, args);
  std::fprintf(stderr, "%s: %s\n", prefix != nullptr ? prefix : "", line);
}

void DebugTraceBytes(const char* label, const void* data, int dumpCount, int shownCount) {
  if (!debugTraceEnabled()) return;
  char head[256];
  std::snprintf(head, sizeof head, "%s %d bytes direct: ", label != nullptr ? label : "", shownCount);
  std::string line = head;
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (int i = 0; bytes != nullptr && i < dumpCount; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x ", bytes[i]);
    line += hex;
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

int SetThreadName(const char* name) {
  if (name == nullptr || name[0] == '\0' || tNameSlot.record != nullptr) return 0;
  size_t length = std::strlen(name) + 1;
  uint8_t l = static_cast<uint8_t>(length > 255 ? 255 : length);
  auto* record = static_cast<uint8_t*>(std::malloc(6u + l));
  if (record == nullptr) return 0;
  std::memcpy(record, "name=", 5);
  record[5] = l;
  std::memcpy(record + 6, name, l);  // cut names keep no terminator
  tNameSlot.record = record;
  char kernelName[16];  // the kernel keeps 15 characters
  std::snprintf(kernelName, sizeof kernelName, "%s", name);
  ::pthread_setname_np(::pthread_self(), kernelName);
  return 1;
}

int ReleaseThreadName() {
  uint8_t* record = tNameSlot.record;
  if (record == nullptr || std::memcmp(record, "name=", 5) != 0) return 0;
  std::free(record);
  tNameSlot.record = nullptr;
  return 1;
}

const uint8_t* threadNameRecord() { return tNameSlot.record; }
