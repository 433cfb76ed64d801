// lptool send: converts a pattern file with convert's knit options and sends
// it to the box through the same send thread the Download button starts,
// with a progress line. Ctrl+C asks the thread to stop through "Cancelling"
// (it stops before its next row). The exit code is 0 only when the box
// confirmed the pattern's checksum.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "LpUtil/box/send.h"
#include "LpUtil/convert/convert.h"
#include "LpUtil/convert/row_image.h"
#include "LpUtil/items.h"
#include "LpUtil/link/protocol_thread.h"
#include "platform/clock.h"
#include "platform/coll.h"
#include "tools/box_cli.h"
#include "tools/lptool.h"

namespace {

volatile std::sig_atomic_t gInterrupted = 0;

void onInterrupt(int) { gInterrupted = 1; }

constexpr const char* kUsage =
    "usage: lptool send FILE [knit options of lptool convert] [--port P] [--dump]\n"
    "Converts FILE as 'lptool convert' does and sends it to the box, showing the\n"
    "rows sent and the checksum. Ctrl+C cancels before the next row. Exits with 0\n"
    "only when the box confirmed the pattern's checksum (see lptool --help for the\n"
    "other exit codes).\n"
    "  --port P   the box's port (default: the Port setting, else 'sim')\n"
    "  --dump     also write every row request to pattern_out.txt in the cache folder\n";

// On a terminal the progress line is redrawn in place. Into a log or a pipe
// the redraws would pile up on one endless line, so there it is written as
// whole lines, one per tenth of the rows and one at the end.
struct ProgressLine {
  bool terminal = isatty(STDERR_FILENO) != 0;
  int lastTenth = -1;
};

void progress(ProgressLine& line, Coll* coll, uint16_t rows, bool last) {
  const int row = collGetNumeric(coll, kItemPiRow);
  if (!line.terminal) {
    const int tenth = rows == 0 ? 0 : row * 10 / rows;
    if (!last && tenth == line.lastTenth) return;
    line.lastTenth = tenth;
  }
  constexpr int kWidth = 30;
  const int filled = rows == 0 ? 0 : row * kWidth / rows;
  char sum[17] = "";
  (void)collGetString(coll, kItemPChecksum, sum, sizeof sum);
  std::fprintf(stderr, "%srow %5d/%-5u [%-*.*s] checksum %-16s%s", line.terminal ? "\r" : "", row, rows,
               kWidth, filled, "##############################", sum, line.terminal && !last ? "" : "\n");
}

}  // namespace

int cmdSend(int argc, char** argv) {
  CliCommand cli("lptool send", kUsage);
  LptoolKnitArgs knit;
  std::string port;
  bool dump = false;
  lptoolKnitOptions(cli, knit);
  cliText(cli, "--port", port, "a port name");
  cliFlag(cli, "--dump", dump);
  if (const int rc = cliParse(cli, argc, argv); rc != kCliGoOn) return rc;
  port = lptoolBoxPort(port.c_str());

  ConvOutput out;
  const std::string& file = knit.file;
  const int conv = lptoolConvertForSend(knit, out);
  if (conv != kExitOk) return conv;

  Coll* coll = lptoolBoxOpen(port, BoxMessages::AfterProgressLine);
  collSetNumeric(coll, kItemPatternDump, dump ? 1 : 0);
  collSetNumeric(coll, kItemInProgress, 1);
  collSetNumeric(coll, kItemXfrComplete, 0);

  SendRecord rec;
  rec.path = file;
  rec.rowImage = out.rowImage;
  rec.rows = out.rows;
  rec.paddedWidth = out.paddedWidth;
  rec.startPos = out.startPos;
  rec.coll = coll;

  // The link is started here rather than by the send thread, whose
  // ensure-running procedure then skips its settle wait (a third of a
  // 200-row send here, bench/lptool_send.sh).
  if (!lptoolBoxStartLink(coll, "send")) {
    lptoolBoxClose(coll);
    return kExitFailure;
  }
  if (const int fw = PatternSendFirmwareCheck(coll); fw != 0) {
    if (fw == kSendFirmwareTooOld) {
      std::fprintf(stderr, "lptool send: the box's firmware %d.%d does not take patterns; update it first (lptool update)\n",
                   collGetNumeric(coll, kItemMajorVersion), collGetNumeric(coll, kItemMinorVersion));
    } else {
      std::fprintf(stderr, "lptool send: the box does not tell its firmware version, so nothing was sent\n");
    }
    lptoolBoxClose(coll);
    return kExitFailure;
  }

  struct sigaction sa {};
  struct sigaction old {};
  sa.sa_handler = onInterrupt;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, &old);

  ProgressLine line;
  int result = kSendFailed;
  std::thread sender([&] { result = PatternSendRun(rec); });
  bool asked = false;
  uint64_t shown = 0;
  while (collGetNumeric(coll, kItemInProgress) != 0) {
    if (gInterrupted != 0 && !asked) {
      collSetNumeric(coll, kItemCancelling, 1);
      asked = true;
    }
    // The line is redrawn ten times a second, but the end is seen within a
    // few milliseconds: the command should not outlast its send.
    const uint64_t now = clockNowMs();
    if (now - shown >= 100) {
      progress(line, coll, rec.rows, false);
      shown = now;
    }
    clockSleepMs(5);
  }
  sender.join();
  sigaction(SIGINT, &old, nullptr);
  progress(line, coll, rec.rows, true);

  char status[64] = "";
  (void)collGetString(coll, kItemStatus, status, sizeof status);
  if (result == kSendConfirmed) {
    // What the Download button keeps after a confirmed transfer.
    collSetItem(coll, kItemSti, out.image.data(), static_cast<int32_t>(out.image.size()));
    std::printf("sent %s: rows %u stitches %u checksum %s confirmed by the box\n", file.c_str(), out.rows,
                out.paddedWidth, patternChecksumText(out.checksum).c_str());
  } else {
    std::fprintf(stderr, "lptool send: %s\n", status[0] != '\0' ? status : "not sent");
  }
  lptoolBoxClose(coll);
  if (result == kSendConfirmed) return kExitOk;
  return kExitFailure;
}
