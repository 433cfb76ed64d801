// lptool knit: knits the pattern stored in the box, row by row, with one
// line per knitted row (row number, carriage side, cams). It runs the same
// preparation and knit thread as the knit dialog; Ctrl+C clears "Knitting",
// which stops the thread before its next row.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "LpUtil/box/knit.h"
#include "LpUtil/items.h"
#include "platform/coll.h"
#include "tools/box_cli.h"
#include "tools/lptool.h"

namespace {

std::atomic<int> gInterrupted{0};
void onInterrupt(int) { gInterrupted.store(1); }

struct RowLimit {
  Coll* coll = nullptr;
  long limit = 0;  // 0 = to the end
  std::atomic<long> done{0};
};

// Told on the knit thread after each row, before the next is asked for: a
// line for the row, and the stop once the asked number of rows is knitted.
void onRowDone(void* context, uint16_t row, uint8_t side, int32_t camLeft, int32_t camRight) {
  auto* r = static_cast<RowLimit*>(context);
  const long n = r->done.fetch_add(1) + 1;
  std::printf("row %u  carriage %s  cams %d %d\n", row, side == kBoxSideLeft ? "left " : "right", camLeft,
              camRight);
  std::fflush(stdout);
  if (r->limit > 0 && n >= r->limit) KnitStop(r->coll);
}

bool parseCount(const char* text, long min, long& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < min || v > 65535) return false;
  out = v;
  return true;
}

}  // namespace

int cmdKnit(int argc, char** argv) {
  if (lptoolWantsHelp(argc, argv)) {
    std::printf(
        "usage: lptool knit [--start-row N] [--rows N] [--port P]\n"
        "Knits the pattern stored in the box row by row, printing a line per row\n"
        "(row number, carriage side, cams). Stops after N rows, at the last row\n"
        "(or goes on with row 1 when the pattern was converted with Wrap), or on\n"
        "Ctrl+C. The box is the one on port P, by default the Port setting, else\n"
        "the built-in simulated box 'sim'.\n");
    return kExitOk;
  }
  long startRow = 1, rows = 0;
  std::string port;
  for (int i = 0; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--start-row") == 0 && hasValue) {
      if (!parseCount(argv[++i], 1, startRow)) {
        std::fprintf(stderr, "lptool knit: --start-row must be a number from 1 to 65535\n");
        return kExitUsage;
      }
    } else if (std::strcmp(argv[i], "--rows") == 0 && hasValue) {
      if (!parseCount(argv[++i], 1, rows)) {
        std::fprintf(stderr, "lptool knit: --rows must be a number from 1 to 65535\n");
        return kExitUsage;
      }
    } else if (std::strcmp(argv[i], "--port") == 0 && hasValue) {
      port = argv[++i];
    } else {
      std::fprintf(stderr, "lptool knit: unexpected argument '%s' (see lptool knit --help)\n", argv[i]);
      return kExitUsage;
    }
  }
  Coll* coll = lptoolBoxOpen(lptoolBoxPort(port.c_str()));

  int exitCode = kExitFailure;
  bool ready = false;
  BoxPatternStatus box;
  const int prepared = KnitPrepare(coll, &ready, &box);
  if (prepared == 1 && ready) {
    char sum[17] = "";
    (void)collGetString(coll, kItemPChecksum, sum, sizeof sum);
    std::printf("pattern \"%s\": %u rows, %u stitches, checksum %s, cams %d %d\n", box.name.data(), box.rows,
                static_cast<unsigned>(collGetNumeric(coll, kItemPnStitches)), sum,
                collGetNumeric(coll, kItemPCamLeft), collGetNumeric(coll, kItemPCamRight));
    collSetNumeric(coll, kItemPiStartRow, static_cast<int32_t>(startRow));

    RowLimit limit;
    limit.coll = coll;
    limit.limit = rows;
    KnitHooks hooks;
    hooks.rowDone = onRowDone;
    hooks.context = &limit;
    const KnitHooks old = knitSetHooks(hooks);
    struct sigaction sa {};
    sa.sa_handler = onInterrupt;
    struct sigaction oldInt {};
    sigaction(SIGINT, &sa, &oldInt);

    const int32_t thread = KnitThreadStart(coll);
    if (thread != 0) {
      // The knit thread stops within 100 ms of "Knitting" being cleared.
      while (!KnitThreadWait(thread, 50)) {
        if (gInterrupted.load() != 0) KnitStop(coll);
      }
      const int result = KnitThreadRelease(thread);
      char status[128] = "";
      (void)collGetString(coll, kItemStatus, status, sizeof status);
      std::printf("%s (%ld rows)\n", status, limit.done.load());
      exitCode = result == 1 && gInterrupted.load() == 0 ? kExitOk : kExitFailure;
    } else {
      std::fprintf(stderr, "lptool knit: the knit thread cannot be started\n");
    }
    sigaction(SIGINT, &oldInt, nullptr);
    knitSetHooks(old);
  }
  KnitEnd(coll);
  lptoolBoxClose(coll);
  return exitCode;
}
