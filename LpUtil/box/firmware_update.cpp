// The firmware update from the utility (see firmware_update.h).
#include "LpUtil/box/firmware_update.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "LpUtil/items.h"
#include "LpUtil/strings.h"
#include "platform/clock.h"
#include "platform/coll.h"
#include "platform/paths.h"

// Runs lploader as a child process and turns its result file and console text into something a
// caller can show. firmwareUpdateRun deletes the old result file, spawns the program, then
// alternates between passing on its output and calling the pump until the child ends, and reads
// the new result file. It blocks its caller for that time. The console text reaches the output
// callback raw; fed to firmwareProgressFeed in order, it builds the state from which
// firmwareProgressPercent works out a percentage.
extern char** environ;

namespace {

constexpr unsigned kPumpMs = 100;

// lploader beside the running program (an installed pair), else the name
// alone for a PATH search.
std::string defaultLoader() {
  char self[4096];
  // readlink does not terminate its text, so the string is built from the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    std::string p(self, static_cast<size_t>(n));
    const size_t slash = p.rfind('/');
    if (slash != std::string::npos) {
      // Keeping the slash makes "/opt/lp/tool" into "/opt/lp/lploader"; a path with a slash is
      // later spawned without a PATH search.
      p = p.substr(0, slash + 1) + "lploader";
      if (::access(p.c_str(), X_OK) == 0) return p;
    }
  }
  return "lploader";
}

char readResult(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return '?';
  char b[2] = {0, 0};
  const size_t n = std::fread(b, 1, 2, f);
  std::fclose(f);
  // An empty file counts as no result, just as one that cannot be opened.
  return n >= 1 ? b[0] : '?';
}

}  // namespace

FirmwareOffer firmwareUpdateOffer(uint8_t major, uint8_t minor) {
  FirmwareOffer o;
  // 2.3 is accepted with no image to offer; 2.1 is not accepted.
  if (major >= 2 && minor >= 2) {
    o.firmwareOk = true;
    if (major == 2 && minor == 2) o.image = "lp-23";
  } else if (major == 1 && minor >= 0x82) {
    o.firmwareOk = true;
    if (minor == 0x82) o.image = "lp-1-131";
  }
  return o;
}

char firmwareUpdateRun(std::string_view image, const FirmwareUpdateSetup& setup) {
  if (setup.stopProtocol) setup.stopProtocol(setup.context);

  std::string resultPath;
  if (pathLoaderResultFile(resultPath) != PathResult::Ok) return '?';
  // ENOENT is the normal case that no earlier run left a file.
  if (std::remove(resultPath.c_str()) != 0 && errno != ENOENT) {
    // A result file that cannot be removed could be read as this run's.
    return '?';
  }

  const std::string program = setup.loaderPath.empty() ? defaultLoader() : setup.loaderPath;
  std::vector<std::string> args = {program};
  for (const std::string& o : setup.options) args.push_back(o);
  // An image that looks like an option is still the image.
  if (!image.empty() && image[0] == '-') args.push_back("--");
  args.emplace_back(image);
  for (const std::string& a : setup.extraArgs) args.push_back(a);
  std::vector<char*> argv;
  // The pointers lead into the strings of `args`, so they are taken only once it is complete: a
  // later push_back could move the strings.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  // With an output reader, lploader's standard output comes through a pipe.
  int pipeFds[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Close-on-exec keeps both pipe ends out of the child, except for the copy dup2 makes as its
  // standard output. If the pipe cannot be made, the run goes on without the reader.
  if (setup.output != nullptr && ::pipe2(pipeFds, O_CLOEXEC) == 0) {
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  }
  pid_t pid = 0;
  const bool search = program.find('/') == std::string::npos;
  const int e = search ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
                       : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held the write end, read would never report the end of the output and the
  // last drain loop would not finish.
  if (pipeFds[1] >= 0) ::close(pipeFds[1]);  // the child keeps its copy
  // Passes on at most 512 bytes a call. Without an open pipe it sleeps instead, so that the
  // waiting loop keeps its pace; with output ready it returns early, and the pump is called
  // sooner.
  auto drain = [&](int waitMs) {
    if (pipeFds[0] < 0) {
      if (waitMs > 0) clockSleepMs(static_cast<unsigned>(waitMs));
      return;
    }
    pollfd pfd{pipeFds[0], POLLIN, 0};
    if (::poll(&pfd, 1, waitMs) <= 0) return;
    char buf[512];
    const ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
    if (n > 0) {
      setup.output(setup.context, buf, static_cast<size_t>(n));
    } else if (n == 0) {
      ::close(pipeFds[0]);  // the child closed its end
      pipeFds[0] = -1;
    }
  };
  if (e == 0) {
    for (;;) {
      int status = 0;
      const pid_t w = ::waitpid(pid, &status, WNOHANG);
      // waitpid gives 0 while the child runs. The exit status is not used, since the outcome comes
      // from the result file.
      if (w == pid || (w < 0 && errno != EINTR)) break;
      drain(static_cast<int>(kPumpMs));
      if (setup.pump) setup.pump(setup.context);
    }
    // What the child wrote before it ended.
    while (pipeFds[0] >= 0) drain(0);
  }
  // Still open here when the spawn failed.
  if (pipeFds[0] >= 0) ::close(pipeFds[0]);
  return readResult(resultPath);
}

const char* firmwareResultMeaning(char r) {
  switch (r) {
    case '0': return LP_TRANSLATE_NOOP("Firmware", "firmware updated");
    case '1': return LP_TRANSLATE_NOOP("Firmware", "no image chosen");
    case '2': return LP_TRANSLATE_NOOP("Firmware", "the HEX file cannot be opened");
    case '3': return LP_TRANSLATE_NOOP("Firmware", "the HEX text is invalid");
    case '4': return LP_TRANSLATE_NOOP("Firmware", "no box in boot-loader mode was reached");
    case '5': return LP_TRANSLATE_NOOP("Firmware", "programming failed");
    case '6': return LP_TRANSLATE_NOOP("Firmware", "reading back failed");
    case '7': return LP_TRANSLATE_NOOP("Firmware", "the flash differs from the image");
    case '8': return LP_TRANSLATE_NOOP("Firmware", "the closing command could not be written");
    case '?': return LP_TRANSLATE_NOOP("Firmware", "lploader did not run or left no result");
  }
  // The file's first byte is passed on unchecked, so other characters can arrive here.
  return LP_TRANSLATE_NOOP("Firmware", "unknown result");
}

// The state lives in `p`, so the output may be cut anywhere between calls. In the switch,
// `continue` consumes the character, while `break` lets it join the message line.
void firmwareProgressFeed(FirmwareProgress& p, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '+':
        p.phase = FirmwarePhase::Restarting;
        ++p.restartTicks;
        continue;
      case '.':
        // Only a dot at the start of a line is a page; the one in "version 2.2" belongs to the
        // message.
        if (p.line.empty()) {
          p.phase = FirmwarePhase::Writing;
          // The cap keeps the percentage within its phase however many dots come.
          if (p.written < kFirmwarePages) ++p.written;
          continue;
        }
        break;
      case '*':
        if (p.line.empty()) {
          p.phase = FirmwarePhase::Verifying;
          if (p.verified < kFirmwarePages) ++p.verified;
          continue;
        }
        break;
      case '\n':
        if (!p.line.empty()) {
          p.lastMessage = p.line;
          p.line.clear();
        } else if (p.phase == FirmwarePhase::Restarting) {
          // The restart ends with a line end; the erase follows, silently.
          p.phase = FirmwarePhase::Erasing;
        }
        continue;
      default:
        break;
    }
    // Dropped so that a line of "\r\n" still counts as empty.
    if (c == '\r') continue;
    // A message line; kept short, since it is only shown.
    if (p.line.size() < 200) p.line += c;
  }
}

int firmwareProgressPercent(const FirmwareProgress& p) {
  switch (p.phase) {
    case FirmwarePhase::Starting: return 0;
    case FirmwarePhase::Restarting: return static_cast<int>(std::min(10u, p.restartTicks * 2));
    case FirmwarePhase::Erasing: return 15;
    // Multiplied before dividing, as whole numbers: 48 of 96 pages give 15 + 22 = 37.
    case FirmwarePhase::Writing: return 15 + static_cast<int>(45 * p.written / kFirmwarePages);
    case FirmwarePhase::Verifying: return 60 + static_cast<int>(40 * p.verified / kFirmwarePages);
  }
  return 0;
}

int firmwareUpdateProcedure(Coll* coll, std::string_view argument, const FirmwareUpdateSetup& setup) {
  // Without a collection the update still runs, but its result is dropped; the return value is 1
  // even after a failure.
  const char result[2] = {firmwareUpdateRun(argument, setup), '\0'};
  if (coll) collSetString(coll, kItemFirmwareUpdateResult, result);
  return 1;
}
