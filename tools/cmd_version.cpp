/*
 * Prints the version text from version.h, both for the version command and for main's own -V and
 * --version flag.
 */
#include <cstdio>

#include "tools/cli.h"
#include "tools/lptool.h"
#include "version.h"

int cmdVersion(int argc, char** argv) {
  CliCommand cli("lptool version", "usage: lptool version   (or lptool --version, lptool -V)\nPrints the version of lptool.\n");
  if (const int rc = cliParse(cli, argc, argv); rc != kCliGoOn) return rc;
  std::printf("lptool %s\n", LP_VERSION_TEXT);
  return kExitOk;
}
