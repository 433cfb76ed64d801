#include <cstdio>

#include "tools/lptool.h"
#include "version.h"

int cmdVersion(int argc, char** argv) {
  if (lptoolWantsHelp(argc, argv)) {
    std::printf("usage: lptool version\nPrints the version of lptool.\n");
    return kExitOk;
  }
  std::printf("lptool %s\n", LP_VERSION_TEXT);
  return kExitOk;
}
