// lptool update: writes a firmware image into the box through lploader, as
// the utility's firmware update does, and reports the outcome.
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "LpUtil/box/firmware_update.h"
#include "sim/sim.h"
#include "tools/lptool.h"

namespace {

void printHelp(FILE* to) {
  std::fprintf(to,
               "usage: lptool update [--image NAME|FILE] --port PORT [--loader PATH] [--force-test-image]\n"
               "Runs lploader to write a firmware image into the box on PORT (a device path such\n"
               "as /dev/ttyUSB0, or 'sim' for the built-in simulated box) and reports its result.\n"
               "  --image NAME|FILE  lp-23 or lp-1-131 (built in), or a HEX file (default lp-1-131)\n"
               "  --loader PATH      the lploader program (default: beside lptool, else on PATH)\n"
               "  --force-test-image write a built-in test image to a real box (it holds no firmware)\n");
}

}  // namespace

int cmdUpdate(int argc, char** argv) {
  if (lptoolWantsHelp(argc, argv)) {
    printHelp(stdout);
    return kExitOk;
  }
  std::string image = "lp-1-131", port;
  FirmwareUpdateSetup setup;
  for (int i = 0; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--image") == 0 && hasValue) {
      image = argv[++i];
    } else if (std::strcmp(argv[i], "--port") == 0 && hasValue) {
      port = argv[++i];
    } else if (std::strcmp(argv[i], "--loader") == 0 && hasValue) {
      setup.loaderPath = argv[++i];
    } else if (std::strcmp(argv[i], "--force-test-image") == 0) {
      setup.options.push_back("--force-test-image");
    } else {
      std::fprintf(stderr, "lptool update: unexpected '%s' (see lptool update --help)\n", argv[i]);
      return kExitUsage;
    }
  }
  if (port.empty() || image.empty()) {
    printHelp(stderr);
    return kExitUsage;
  }
  // The simulated box runs inside lptool for as long as lploader needs it.
  if (strcasecmp(port.c_str(), "sim") == 0) {
    const SimResult r = simShared(port);
    if (r != SimResult::Ok) {
      std::fprintf(stderr, "lptool update: cannot start the simulated box: %s\n", simResultName(r));
      return kExitFailure;
    }
  }
  setup.extraArgs.push_back(port);
  const char result = firmwareUpdateRun(image, setup);
  std::printf("firmware update: %c (%s)\n", result, firmwareResultMeaning(result));
  return result == '0' ? kExitOk : kExitFailure;
}
