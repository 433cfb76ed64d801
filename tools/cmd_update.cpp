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

constexpr const char* kUsage =
               "usage: lptool update [--image NAME|FILE] --port PORT [--loader PATH] [--force-test-image]\n"
               "Runs lploader to write a firmware image into the box on PORT (a device path such\n"
               "as /dev/ttyUSB0, or 'sim' for the built-in simulated box) and reports its result.\n"
               "  --image NAME|FILE  lp-23 or lp-1-131 (built in), or a HEX file (default lp-1-131)\n"
               "  --loader PATH      the lploader program (default: beside lptool, else on PATH)\n"
               "  --force-test-image write a built-in test image to a real box (it holds no firmware)\n";

}  // namespace

int cmdUpdate(int argc, char** argv) {
  CliCommand cli("lptool update", kUsage);
  std::string image = "lp-1-131", port;
  FirmwareUpdateSetup setup;
  bool forceTestImage = false;
  cliText(cli, "--image", image, "an image name (lp-23, lp-1-131) or a HEX file");
  cliText(cli, "--port", port, "a port name");
  cliText(cli, "--loader", setup.loaderPath, "the path of lploader");
  cliFlag(cli, "--force-test-image", forceTestImage);
  if (const int rc = cliParse(cli, argc, argv); rc != kCliGoOn) return rc;
  if (forceTestImage) setup.options.push_back("--force-test-image");
  if (port.empty()) return cliRefuse(cli, "no port given (--port PORT; 'sim' is the simulated box)");
  if (image.empty()) return cliRefuse(cli, "--image needs an image name (lp-23, lp-1-131) or a HEX file");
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
  std::fprintf(result == '0' ? stdout : stderr, "firmware update: %c (%s)\n", result,
               firmwareResultMeaning(result));
  if (result == '0') return kExitOk;
  // lploader's 2 and 3: the HEX file named by --image cannot be opened or read.
  return result == '2' || result == '3' ? kExitFile : kExitFailure;
}
