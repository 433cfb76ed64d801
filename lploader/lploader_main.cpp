// lploader: writes a firmware image into the box through its boot loader.
// See lploader_run.h for the command line and the result codes.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lploader/lploader_run.h"
#include "platform/paths.h"
#include "tools/cli.h"
#include "version.h"

int main(int argc, char** argv) {
  // Stopping halfway through programming leaves the box without firmware:
  // Ctrl+C and Ctrl+\ from the console are ignored while lploader runs.
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGQUIT, SIG_IGN);

  CliCommand cli("lploader",
                 "usage: lploader [--force-test-image] [lp-23 | lp-1-131 | FILE.hex] [PORT] [REOPEN] [READ-MS] [WRITE-MS]\n"
                 "  writes a firmware image into the box through its boot loader; without PORT the serial\n"
                 "  ports are scanned. The result code (0 = done) is the exit code and is written to\n"
                 "  lploader.ret ($APPDATA, else the cache folder).\n"
                 "  --force-test-image  write a built-in test image to a real box (it holds no firmware)\n"
                 "  -V, --version       print the version\n"
                 "  --                  what follows is positional even when it starts with '-'\n"
                 "  LPLOADER_RESTART_TICK_MS  shortens the 4 x 1000 ms restart wait (for the simulator)\n"
                 "  LPLOADER_SCAN_DIR         scans this folder instead of /dev\n"
                 "An unknown option is refused with result 2 before the box is touched.\n");
  LoaderRunOptions o;
  bool version = false;
  cliFlag(cli, "--force-test-image", o.forceTestImage);
  cliFlag(cli, "-V,--version", version);
  cliPositionals(cli, "args", o.args);
  if (const int rc = cliParse(cli, argc - 1, argv + 1); rc != kCliGoOn) {
    // A refusal is a run's result too: the caller reads it from the result
    // file, which must not keep an earlier run's.
    std::string path;
    if (rc == kCliExitUsage && pathLoaderResultFile(path) == PathResult::Ok) {
      if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fprintf(f, "%d\n", rc);
        std::fclose(f);
      }
    }
    return rc;
  }
  if (version) {
    std::printf("lploader %s\n", LP_VERSION_TEXT);
    return 0;
  }
  o.images = loaderEmbeddedImages();
  o.imagesAreTest = loaderImagesAreTestImages();
  if (const char* tick = std::getenv("LPLOADER_RESTART_TICK_MS")) {
    const long v = loaderParseNumber(tick);
    if (v >= 0 && v <= 1000) o.restartTickMs = static_cast<unsigned>(v);
  }
  if (const char* dir = std::getenv("LPLOADER_SCAN_DIR"); dir && dir[0] == '/') o.scanDir = dir;
  if (pathLoaderResultFile(o.resultPath) != PathResult::Ok) {
    std::fprintf(stderr, "lploader: no folder for lploader.ret (set APPDATA or HOME)\n");
    o.resultPath.clear();
  }
  return lploaderRun(o);
}
