// AVR109 boot-loader client for the box (see bootloader_client.h).
//
// Each step sends a command and checks its answer; a failing step prints
// its error line with a number of its own (the numbers below), so a report
// from a user names the exact command that went wrong.
#include "lploader/bootloader_client.h"

#include <dirent.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

const LoaderOps kLoaderTermiosOps = {loaderPortOpen, loaderPortSetup, loaderPortRead, loaderPortWrite,
                                     loaderPortClose};

namespace {

constexpr uint8_t ESC = 0x1B, CR = 0x0D, SOH = 0x01, EOT = 0x04, ACK = 0x06;
constexpr uint8_t kPol[] = {0x04, 0x70, 0x05};
constexpr uint8_t kEnterBoot[] = {0x04, '?'};
constexpr unsigned kOpenTries = 5;
constexpr unsigned kOpenPauseMs = 100;
constexpr unsigned kRetryPauseMs = 50;
constexpr size_t kFrameRest = 127;
constexpr size_t kDeviceListMax = 32;

// Step numbers printed in error lines.
enum Step : int {
  kStepOpen = 1,
  kStepWakeSetup = 2,
  kStepWakePol = 3,
  kStepWakeAck = 4,
  kStepWakeEnter = 5,
  kStepReopen = 6,
  kStepBootSetup = 7,
  kStepEscape = 8,
  kStepSignOn = 9,
  kStepNoData = 19,
  kStepAutoIncrement = 20,
  kStepDeviceList = 21,
  kStepSelectDevice = 22,
  kStepLed = 23,
  kStepEnterProg = 24,
  kStepErase = 25,
  kStepFuse = 26,
  kStepReenterProg = 27,
  kStepPageAddress = 28,
  kStepWordLow = 29,
  kStepWordHigh = 30,
  kStepPageWrite = 31,
  kStepLeaveProg = 32,
  kStepReadEnter = 40,
  kStepReadAddress = 41,
  kStepReadWord = 42,
  kStepReadLeave = 43,
  kStepClose = 50,
};

void sleepMs(unsigned ms) {
  timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

void say(LoaderLink& l, const char* text) {
  if (l.console) {
    l.console(l.consoleContext, text);
  } else {
    std::fputs(text, stdout);
    std::fflush(stdout);
  }
}

bool fail(LoaderLink& l, int step) {
  char line[96];
  std::snprintf(line, sizeof line, "%s at line %d, error = %d\n", "", step, l.lastError);
  say(l, line);
  return false;
}

bool put(LoaderLink& l, const uint8_t* b, size_t n) {
  const int e = l.ops->write(l.port, b, n);
  if (e != 0) l.lastError = e;
  return e == 0;
}

bool put(LoaderLink& l, std::initializer_list<uint8_t> b) { return put(l, b.begin(), b.size()); }

// Reads n bytes with one retry after 50 ms for the rest. Returns the count
// (fewer than n when the box stayed silent), -1 when the line failed.
long get(LoaderLink& l, uint8_t* buf, size_t n) {
  long got = l.ops->read(l.port, buf, n);
  if (got < 0) {
    l.lastError = errno;
    return -1;
  }
  if (static_cast<size_t>(got) < n) {
    sleepMs(kRetryPauseMs);
    const long more = l.ops->read(l.port, buf + got, n - static_cast<size_t>(got));
    if (more < 0) {
      l.lastError = errno;
      return -1;
    }
    got += more;
    if (static_cast<size_t>(got) < n) l.lastError = ETIMEDOUT;
  }
  return got;
}

// A command whose answer is one CR.
bool command(LoaderLink& l, std::initializer_list<uint8_t> cmd) {
  if (!put(l, cmd)) return false;
  uint8_t a = 0;
  if (get(l, &a, 1) != 1) return false;
  if (a != CR) {
    l.lastError = EPROTO;
    return false;
  }
  return true;
}

int openWithTries(LoaderLink& l, const std::string& path) {
  int e = 0;
  for (unsigned i = 0; i < kOpenTries; ++i) {
    if (i != 0) sleepMs(kOpenPauseMs);
    e = l.ops->open(l.port, path);
    if (e == 0) return 0;
    if (e == EBUSY && !l.port.refusal.empty()) break;  // another program: asking again will not help
  }
  return e;
}

// The normal firmware answers POL with a frame (SOH ...) or a bare EOT; both
// mean it runs and is told to start its boot loader. Anything else, or
// silence, may be a boot loader that already runs: the caller goes on.
bool wake(LoaderLink& l) {
  if (int e = l.ops->setup(l.port, kLoaderWakeBaud); e != 0) {
    l.lastError = e;
    return fail(l, kStepWakeSetup);
  }
  if (!put(l, kPol, sizeof kPol)) return fail(l, kStepWakePol);
  uint8_t first = 0;
  const long n = get(l, &first, 1);
  if (n < 0) return fail(l, kStepWakePol);
  if (n == 1 && first == SOH) {
    uint8_t rest[kFrameRest];
    if (get(l, rest, sizeof rest) < 0) return fail(l, kStepWakeAck);
    if (!put(l, {ACK})) return fail(l, kStepWakeAck);
  }
  if (n == 1 && (first == SOH || first == EOT)) {
    l.bootOrdered = true;  // even a failed write may have reached the box
    if (!put(l, kEnterBoot, sizeof kEnterBoot)) return fail(l, kStepWakeEnter);
  }
  return true;
}

}  // namespace

bool loaderConnect(LoaderLink& l, const std::string& path) {
  l.path.clear();
  l.bootOrdered = false;
  l.flashTouched = false;
  if (int e = openWithTries(l, path); e != 0) {
    l.lastError = e;
    if (e == EBUSY && !l.port.refusal.empty()) say(l, ("lploader: " + l.port.refusal + "\n").c_str());
    return fail(l, kStepOpen);
  }
  const bool woke = wake(l);
  sleepMs(50);
  l.ops->close(l.port);
  if (!woke) return false;

  // The box restarts: a fixed wait, then as many further tries to reopen as
  // the reopen count allows (an adapter that re-enumerates takes longer).
  for (unsigned i = 0; i < kLoaderRestartTicks; ++i) {
    say(l, "+");
    sleepMs(l.restartTickMs);
  }
  int e = ENODEV;
  unsigned attempts = 0;
  if (l.reopenCount > kLoaderRestartTicks) {
    e = l.ops->open(l.port, path);
    ++attempts;
    while (e != 0 && attempts < l.reopenCount - kLoaderRestartTicks) {
      say(l, "+");
      sleepMs(l.restartTickMs);
      e = l.ops->open(l.port, path);
      ++attempts;
    }
  }
  say(l, "\n");
  if (e != 0) {
    l.lastError = e;
    return fail(l, kStepReopen);
  }

  if (int se = l.ops->setup(l.port, kLoaderBootBaud); se != 0) {
    l.lastError = se;
    l.ops->close(l.port);
    return fail(l, kStepBootSetup);
  }
  // A box told to start its boot loader that then does not sign on is told
  // to leave it again before the port is closed.
  auto giveUp = [&l](int step) {
    const int why = l.lastError;
    if (l.bootOrdered) (void)put(l, {'!', CR});
    l.lastError = why;
    l.ops->close(l.port);
    return fail(l, step);
  };
  uint8_t junk[8];
  if (!put(l, {ESC, ESC, ESC, ESC}) || get(l, junk, sizeof junk) < 0) return giveUp(kStepEscape);
  uint8_t sign[7];
  if (!put(l, {'S'})) return giveUp(kStepSignOn);
  const long n = get(l, sign, sizeof sign);
  if (n != 7 || std::memcmp(sign, "AVRBOOT", 7) != 0) {
    if (n >= 0) l.lastError = n == 7 ? EPROTO : ETIMEDOUT;
    return giveUp(kStepSignOn);
  }
  l.path = path;
  return true;
}

std::vector<std::string> loaderScanCandidates(const std::string& devDir) {
  static constexpr const char* kFamilies[] = {"ttyUSB", "ttyACM", "ttyS"};
  struct Found {
    size_t family;
    unsigned number;
    std::string name;
  };
  std::vector<Found> found;
  if (DIR* d = ::opendir(devDir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      for (size_t f = 0; f < std::size(kFamilies); ++f) {
        const size_t len = std::strlen(kFamilies[f]);
        if (name.size() <= len || name.size() > len + 5 || name.compare(0, len, kFamilies[f]) != 0) continue;
        unsigned number = 0;
        bool digits = true;
        for (size_t i = len; i < name.size(); ++i) {
          if (name[i] < '0' || name[i] > '9') digits = false;
          else number = number * 10 + static_cast<unsigned>(name[i] - '0');
        }
        if (digits) found.push_back({f, number, name});
        break;
      }
    }
    ::closedir(d);
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.family != b.family ? a.family < b.family : a.number > b.number;
  });
  std::vector<std::string> out;
  for (const Found& f : found) out.push_back(devDir + "/" + f.name);
  return out;
}

bool loaderScan(LoaderLink& l, const std::string& devDir, LoaderPortFilter filter) {
  for (const std::string& path : loaderScanCandidates(devDir)) {
    if (filter && !filter(path)) continue;
    if (l.ops->open(l.port, path) != 0) continue;
    l.ops->close(l.port);
    if (loaderConnect(l, path)) return true;
  }
  return false;
}

bool loaderProgram(LoaderLink& l, const FlashImage& image) {
  if (flashImageCheckData(image) != HexResult::Ok) {
    l.lastError = ENODATA;
    return fail(l, kStepNoData);
  }
  uint8_t a = 0;
  if (!put(l, {'a'}) || get(l, &a, 1) != 1 || (a != 'Y' && a != 'y')) return fail(l, kStepAutoIncrement);

  // The device list ends with a zero byte; 0x77 must come before the last
  // byte read (a list cut short after 0x77 is not trusted).
  uint8_t list[kDeviceListMax];
  if (!put(l, {'t'})) return fail(l, kStepDeviceList);
  const long n = get(l, list, sizeof list);
  bool found = false;
  for (long i = 0; i + 1 < n; ++i) found = found || list[i] == kLoaderDeviceCode;
  if (!found) {
    if (n >= 0) l.lastError = ENODEV;
    return fail(l, kStepDeviceList);
  }
  if (!command(l, {ESC, ESC, ESC, 'T', kLoaderDeviceCode})) return fail(l, kStepSelectDevice);
  if (!command(l, {'y', 1}) || !command(l, {'y', 2}) || !command(l, {'y', 0}) || !command(l, {'x', 2}))
    return fail(l, kStepLed);
  if (!command(l, {'P'})) return fail(l, kStepEnterProg);

  // Chip erase takes the box a while: up to 5 reads for its CR. From here
  // on the old firmware may be gone.
  l.flashTouched = true;
  if (!put(l, {'e'})) return fail(l, kStepErase);
  bool erased = false;
  for (int i = 0; i < 5 && !erased; ++i) {
    uint8_t c = 0;
    const long got = get(l, &c, 1);
    if (got < 0) return fail(l, kStepErase);
    erased = got == 1 && c == CR;
  }
  if (!erased) return fail(l, kStepErase);

  uint8_t fuse = 0;
  if (!put(l, {'N'}) || get(l, &fuse, 1) != 1) return fail(l, kStepFuse);
  if (!command(l, {'L'}) || !command(l, {'P'})) return fail(l, kStepReenterProg);

  for (size_t page = 0; page < kFlashPages; ++page) {
    say(l, ".");
    if (flashPageBlank(image, page)) continue;
    const size_t word = page * kFlashPageSize / 2;
    const uint8_t hi = static_cast<uint8_t>(word >> 8), lo = static_cast<uint8_t>(word & 0xFF);
    if (!command(l, {'A', hi, lo})) return fail(l, kStepPageAddress);
    for (size_t i = 0; i < kFlashPageSize; i += 2) {
      const size_t at = page * kFlashPageSize + i;
      if (!command(l, {'c', image[at]})) return fail(l, kStepWordLow);
      if (!command(l, {'C', image[at + 1]})) return fail(l, kStepWordHigh);
    }
    if (!command(l, {'A', hi, lo}) || !command(l, {'m'})) return fail(l, kStepPageWrite);
  }
  if (!command(l, {'L'})) return fail(l, kStepLeaveProg);
  return true;
}

bool loaderReadBack(LoaderLink& l, FlashImage& out) {
  if (!command(l, {'P'})) return fail(l, kStepReadEnter);
  if (!command(l, {'A', 0, 0})) return fail(l, kStepReadAddress);
  say(l, "\n");
  for (size_t at = 0; at < kFlashSize; at += 2) {
    if (at % kFlashPageSize == 0) say(l, "*");
    uint8_t w[2];
    if (!put(l, {'R'}) || get(l, w, 2) != 2) return fail(l, kStepReadWord);
    out[at] = w[1];  // the boot loader sends the high byte first
    out[at + 1] = w[0];
  }
  if (!command(l, {'L'}) || !command(l, {'y', 1}) || !command(l, {'y', 2}) || !command(l, {'y', 0}) ||
      !command(l, {'x', 1}))
    return fail(l, kStepReadLeave);
  return true;
}

size_t loaderCompare(const FlashImage& image, const FlashImage& readBack, size_t lastPage) {
  const size_t end = std::min(kFlashSize, (lastPage + 1) * kFlashPageSize);
  for (size_t i = 0; i < end; ++i)
    if (image[i] != readBack[i]) return i;
  return kFlashSize;
}

bool loaderCloseCommand(LoaderLink& l) {
  if (!put(l, {'!', CR})) return fail(l, kStepClose);
  return true;
}

void loaderClose(LoaderLink& l) { l.ops->close(l.port); }
