// lploader: writes a firmware image into the box through its boot loader.
// See lploader_run.h for the command line and the result codes.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lploader/lploader_run.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
  // Stopping halfway through programming leaves the box without firmware:
  // Ctrl+C and Ctrl+\ from the console are ignored while lploader runs.
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGQUIT, SIG_IGN);

  LoaderRunOptions o;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    if (!options) {
      o.args.push_back(argv[i]);
    } else if (std::strcmp(argv[i], "--") == 0) {
      options = false;  // what follows is positional even when it starts with '-'
    } else if (std::strcmp(argv[i], "--force-test-image") == 0) {
      o.forceTestImage = true;
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf(
          "usage: lploader [--force-test-image] [lp-23 | lp-1-131 | FILE.hex] [PORT] [REOPEN] [READ-MS] [WRITE-MS]\n"
          "  writes a firmware image into the box through its boot loader; without PORT the serial\n"
          "  ports are scanned. The result code (0 = done) is the exit code and is written to\n"
          "  lploader.ret ($APPDATA, else the cache folder).\n"
          "  --force-test-image  write a built-in test image to a real box (it holds no firmware)\n"
          "  LPLOADER_RESTART_TICK_MS  shortens the 4 x 1000 ms restart wait (for the simulator)\n"
          "  LPLOADER_SCAN_DIR         scans this folder instead of /dev\n");
      return 0;
    } else {
      o.args.push_back(argv[i]);
    }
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
