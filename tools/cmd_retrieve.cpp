// lptool retrieve: reads the pattern stored in the box, row by row, as the
// utility's "Pattern from the box" does, and optionally dumps every reply.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "LpUtil/box/retrieve.h"
#include "LpUtil/box/worker.h"
#include "LpUtil/items.h"
#include "platform/coll.h"
#include "platform/paths.h"
#include "tools/box_cli.h"
#include "tools/lptool.h"

namespace {

constexpr const char* kUsage =
               "usage: lptool retrieve [--dump] [--port PORT]\n"
               "Reads the pattern stored in the box row by row and shows its rows, stitches\n"
               "and checksum. A box without a pattern is given a 4-row test head first.\n"
               "  --dump       write every reply to pattern_in.txt in the cache folder\n"
               "               ($XDG_CACHE_HOME/Quenvale, default ~/.cache/Quenvale)\n"
               "  --port PORT  the box's port (default: the Port setting, else 'sim', the\n"
               "               built-in simulated box)\n";

}  // namespace

int cmdRetrieve(int argc, char** argv) {
  CliCommand cli("lptool retrieve", kUsage);
  bool dump = false;
  std::string port;
  cliFlag(cli, "--dump", dump);
  cliText(cli, "--port", port, "a port name");
  if (const int rc = cliParse(cli, argc, argv); rc != kCliGoOn) return rc;
  Coll* coll = lptoolBoxOpen(lptoolBoxPort(port.c_str()));
  if (coll == nullptr) {
    std::fprintf(stderr, "lptool retrieve: no memory\n");
    return kExitFailure;
  }
  // Set before the worker starts, so that the request for a dump is already in place when reading
  // begins.
  if (dump) collSetNumeric(coll, kItemPatternDump, 1);

  int sysError = 0;
  // Null means that nothing runs and there is nothing to release. The system's reason is printed
  // only if there is one, but the box is closed and the exit code is a failure either way.
  LpWorker* worker = RetrieveStart(coll, &sysError);
  if (worker == nullptr) {
    if (sysError != 0) std::fprintf(stderr, "lptool retrieve: cannot start: %s\n", std::strerror(sysError));
    lptoolBoxClose(coll);
    return kExitFailure;
  }
  // Progress on a terminal only: a log or a pipe gets the summary alone.
  const bool live = isatty(STDERR_FILENO) != 0;
  int result = 0;
  // The row last drawn. Zero also means that no progress line is on the screen, which decides
  // below whether one must be erased.
  int32_t shown = 0;
  // Each round waits for the worker's end, then looks at the row it has reached. The line is
  // redrawn only when that row has changed; the result is valid once the loop ends.
  while (!lpWorkerWait(worker, 100, &result)) {
    const int32_t row = collGetNumeric(coll, kItemPiRow);
    if (live && row != shown) {
      std::fprintf(stderr, "\rrow %d of %d", row, collGetNumeric(coll, kItemPnRows));
      shown = row;
    }
  }
  // Released only after the wait has reported the end; the items in coll outlive the worker and
  // are read below.
  lpWorkerRelease(worker);
  // Returns to the line's start and erases it, so the summary does not land on leftover progress
  // text.
  if (live && shown != 0) std::fprintf(stderr, "\r\033[K");

  // A type of 0 is taken as no row count stored, and the summary is left out. It does not depend
  // on the result, so a read that broke off can still show what was learned.
  if (collGetType(coll, kItemPnRows) != 0) {
    char sum[17] = "";
    collGetString(coll, kItemPChecksum, sum, sizeof sum);
    std::printf("Rows %d, Stitches %d, Checksum %s\n", collGetNumeric(coll, kItemPnRows),
                collGetNumeric(coll, kItemPnStitches), sum);
  }
  // Only 1 counts as a complete read; any other value gives the error text and the failure exit
  // code.
  if (result == 1) {
    std::printf("rows read: %d\n", collGetNumeric(coll, kItemPiRow));
    std::string path;
    if (dump && pathCacheFile(kRetrieveDumpFile, path) == PathResult::Ok) std::printf("dump: %s\n", path.c_str());
  } else {
    std::fprintf(stderr, "lptool retrieve: the pattern was not read to its end\n");
  }
  lptoolBoxClose(coll);
  return result == 1 ? kExitOk : kExitFailure;
}
