// lptool knit: knits the pattern stored in the box, row by row, with one
// line per knitted row (row number, carriage side, cams). It runs the same
// preparation and knit thread as the knit dialog; Ctrl+C clears "Knitting",
// which stops the thread before its next row. Every row knitted is saved as
// the run's position, so "--resume" goes on where a run was cut short.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "LpUtil/box/knit.h"
#include "LpUtil/box/knit_position.h"
#include "LpUtil/box/status.h"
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

// The firmware gate: only firmware that knits under the computer's control
// may be asked to. False (said why) when the box cannot knit or not answer.
bool boxCanKnit(Coll* coll) {
  if (statusRequest(coll, RQ_INFO, true) != 0) {
    std::fprintf(stderr, "lptool knit: the box does not tell its firmware version\n");
    return false;
  }
  const int32_t major = collGetNumeric(coll, kItemMajorVersion), minor = collGetNumeric(coll, kItemMinorVersion);
  if (knitSupported(major, minor)) return true;
  std::fprintf(stderr,
               "lptool knit: the box's firmware %d.%d cannot knit under the computer's control; update the "
               "firmware first (lptool update)\n",
               major, minor);
  return false;
}

// --resume: the saved position must be the pattern the box holds and leave
// a row to knit; its cams become the run's, and the run goes on after its row.
bool resumeFrom(Coll* coll, const KnitPosition& saved, const BoxPatternStatus& box) {
  char sum[17] = "";
  (void)collGetString(coll, kItemPChecksum, sum, sizeof sum);
  if (saved.checksum != sum) {
    std::fprintf(stderr,
                 "lptool knit: the saved position (after row %u) belongs to another pattern (checksum %s); the "
                 "box holds \"%s\" (checksum %s)\n",
                 saved.row, saved.checksum.c_str(), box.name.data(), sum);
    return false;
  }
  if (knitPositionNextRow(saved.row, box.rows, collGetNumeric(coll, kItemWrap) != 0) == 0) {
    std::fprintf(stderr, "lptool knit: \"%s\" was knitted to its last row; there is nothing to resume\n",
                 box.name.data());
    return false;
  }
  collSetNumeric(coll, kItemPCamLeft, saved.camLeft);
  collSetNumeric(coll, kItemPCamRight, saved.camRight);
  collSetNumeric(coll, kItemPnStitches, saved.camRight - saved.camLeft);
  collSetNumeric(coll, kItemKnitResume, saved.row);
  std::printf("resuming after row %u (carriage %s)\n", saved.row, saved.side == kBoxSideLeft ? "left" : "right");
  return true;
}

constexpr const char* kUsage =
    "usage: lptool knit [--start-row N | --resume] [--rows N] [--port P]\n"
    "Knits the pattern stored in the box row by row, printing a line per row\n"
    "(row number, carriage side, cams). Stops after N rows, at the last row\n"
    "(or goes on with row 1 when the pattern was converted with Wrap), or on\n"
    "Ctrl+C. The box is the one on port P, by default the Port setting, else\n"
    "the built-in simulated box 'sim'.\n"
    "\n"
    "After every row the position (pattern checksum, row, cams, carriage side)\n"
    "is saved in the cache folder. --resume goes on at the row after the last\n"
    "one knitted, with its cams, when the box still holds that pattern; a row\n"
    "the box knitted but never reported is counted, not knitted twice.\n"
    "\n"
    "Exit status: 0 when the run ended or N rows were knitted, 2 for a wrong\n"
    "command line, 1 otherwise; after a lost connection the message names the\n"
    "last row knitted.\n";

}  // namespace

int cmdKnit(int argc, char** argv) {
  CliCommand cli("lptool knit", kUsage);
  long startRow = 1, rows = 0;
  bool resume = false, startGiven = false;
  std::string port;
  cliNumber(cli, "--start-row", 1, 65535, startRow, &startGiven);
  cliFlag(cli, "--resume", resume);
  cliNumber(cli, "--rows", 1, 65535, rows);
  cliText(cli, "--port", port, "a port name");
  if (const int rc = cliParse(cli, argc, argv); rc != kCliGoOn) return rc;
  if (resume && startGiven) return cliRefuse(cli, "--resume and --start-row cannot be given together");
  KnitPosition saved;
  if (resume) {
    const KnitPositionResult r = knitPositionLoad(saved);
    if (r != KnitPositionResult::Ok) {
      std::string path;
      (void)knitPositionPath(path);
      if (r == KnitPositionResult::NoFile)
        std::fprintf(stderr, "lptool knit: there is no knitting to resume (no position saved in %s)\n", path.c_str());
      else
        std::fprintf(stderr, "lptool knit: the saved position %s cannot be used: %s\n", path.c_str(),
                     knitPositionResultName(r));
      return kExitFailure;
    }
  }
  Coll* coll = lptoolBoxOpen(lptoolBoxPort(port.c_str()));
  if (!lptoolBoxStartLink(coll, "knit")) {
    lptoolBoxClose(coll);
    return kExitFailure;
  }

  int exitCode = kExitFailure;
  bool ready = false;
  BoxPatternStatus box;
  const int prepared = boxCanKnit(coll) ? KnitPrepare(coll, &ready, &box) : -1;
  if (prepared == 1 && ready && resume && !resumeFrom(coll, saved, box)) ready = false;
  if (prepared == 1 && ready) {
    char sum[17] = "";
    (void)collGetString(coll, kItemPChecksum, sum, sizeof sum);
    std::printf("pattern \"%s\": %u rows, %u stitches, checksum %s, cams %d %d\n", box.name.data(), box.rows,
                static_cast<unsigned>(collGetNumeric(coll, kItemPnStitches)), sum,
                collGetNumeric(coll, kItemPCamLeft), collGetNumeric(coll, kItemPCamRight));
    std::fflush(stdout);  // seen at once through a pipe, before the first row
    if (!resume) collSetNumeric(coll, kItemPiStartRow, static_cast<int32_t>(startRow));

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
      std::fflush(stdout);
      exitCode = result == 1 && gInterrupted.load() == 0 ? kExitOk : kExitFailure;
      if (result == kKnitLinkLost) {
        const int32_t last = collGetNumeric(coll, kItemKnitLastRow);
        if (last > 0)
          std::fprintf(stderr,
                       "lptool knit: the connection to the box was lost after row %d; connect it again and run "
                       "'lptool knit --resume' to go on at the next row\n",
                       last);
        else
          std::fprintf(stderr,
                       "lptool knit: the connection to the box was lost before a row was knitted; connect it "
                       "again and run 'lptool knit --resume' or start again\n");
      }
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
