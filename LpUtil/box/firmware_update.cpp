// The firmware update from the utility (see firmware_update.h).
#include "LpUtil/box/firmware_update.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "LpUtil/items.h"
#include "platform/clock.h"
#include "platform/coll.h"
#include "platform/paths.h"

extern char** environ;

namespace {

constexpr unsigned kPumpMs = 100;

// lploader beside the running program (an installed pair), else the name
// alone for a PATH search.
std::string defaultLoader() {
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    std::string p(self, static_cast<size_t>(n));
    const size_t slash = p.rfind('/');
    if (slash != std::string::npos) {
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
  return n >= 1 ? b[0] : '?';
}

}  // namespace

FirmwareOffer firmwareUpdateOffer(uint8_t major, uint8_t minor) {
  FirmwareOffer o;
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
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const bool search = program.find('/') == std::string::npos;
  const int e = search ? posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
                       : posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (e == 0) {
    for (;;) {
      int status = 0;
      const pid_t w = ::waitpid(pid, &status, WNOHANG);
      if (w == pid || (w < 0 && errno != EINTR)) break;
      clockSleepMs(kPumpMs);
      if (setup.pump) setup.pump(setup.context);
    }
  }
  return readResult(resultPath);
}

int firmwareUpdateProcedure(Coll* coll, std::string_view argument, const FirmwareUpdateSetup& setup) {
  const char result[2] = {firmwareUpdateRun(argument, setup), '\0'};
  if (coll) collSetString(coll, kItemFirmwareUpdateResult, result);
  return 1;
}
