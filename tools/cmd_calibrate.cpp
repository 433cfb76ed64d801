// lptool calibrate: measures the carriage sensors while the carriage is
// moved across the bed, printing one line per pass, as the utility's
// calibration dialog shows it.
#include <signal.h>
#include <strings.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "LpUtil/box/calibrate.h"
#include "LpUtil/box/worker.h"
#include "LpUtil/items.h"
#include "platform/coll.h"
#include "tools/box_cli.h"
#include "tools/lptool.h"

namespace {

constexpr const char* kUsage =
               "usage: lptool calibrate [--passes N] [--port PORT]\n"
               "Measures the two carriage sensors while the carriage is moved across the bed:\n"
               "one line per pass with its direction, the 'before' and 'after' counts of each\n"
               "sensor and the bars (the 'before' count out of both).\n"
               "  --passes N   stop after N passes (default: until Ctrl+C)\n"
               "  --port PORT  the box's port (default: the Port setting, else 'sim', the\n"
               "               built-in simulated box)\n";

struct Watch {
  int32_t passes = 0;          // 0: until stopped
  std::atomic<int32_t> seen{0};
};

// Runs on the calibration thread when an item of "CalibrateColl" changes;
// Bits is written last, so its change marks a whole measurement.
void onItem(void* context, Coll* coll, const char* item) {
  if (strcasecmp(item, kItemBits) != 0 || collGetType(coll, kItemBits) == 0) return;
  auto* w = static_cast<Watch*>(context);
  const CalibrateBars& bars = calibrateUpdateBars(coll);
  char direction[32] = "";
  collGetString(coll, kItemDirection, direction, sizeof direction);
  const int32_t n = ++w->seen;
  std::printf("%d  %-13s  sensor 1: %d + %d (bar %d of %d)  sensor 2: %d + %d (bar %d of %d)  bits %02X\n", n,
              direction, collGetNumeric(coll, kItemPC1Before), collGetNumeric(coll, kItemPC1After),
              collGetNumeric(coll, bars.sensor1), collGetNumeric(coll, bars.sensor1Range),
              collGetNumeric(coll, kItemPC2Before), collGetNumeric(coll, kItemPC2After),
              collGetNumeric(coll, bars.sensor2), collGetNumeric(coll, bars.sensor2Range),
              static_cast<unsigned>(collGetNumeric(coll, kItemBits)));
  std::fflush(stdout);
  // Enough passes: stop before the thread asks for another one.
  if (w->passes > 0 && n >= w->passes) collSetItem(coll, kItemCalibrating, nullptr, 0);
}

// The end of the measurement sounds the terminal's bell, as the dialog beeps.
void beep(void*) {
  if (isatty(STDERR_FILENO) != 0) std::fputs("\a", stderr);
}

}  // namespace

int cmdCalibrate(int argc, char** argv) {
  CliCommand cli("lptool calibrate", kUsage);
  Watch watch;
  std::string port;
  cliNumber(cli, "--passes", 1, 1000000, watch.passes);
  cliText(cli, "--port", port, "a port name");
  if (const int rc = cliParse(cli, argc, argv); rc != kCliGoOn) return rc;
  // Ctrl+C and SIGTERM are taken by this thread alone (every thread started
  // from here inherits the mask), so that they stop the measurement through
  // its items instead of killing the process mid-request.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  Coll* coll = lptoolBoxOpen(lptoolBoxPort(port.c_str()));
  if (coll == nullptr) {
    std::fprintf(stderr, "lptool calibrate: no memory\n");
    return kExitFailure;
  }
  calibrateSetBeepHook(beep, nullptr);
  Coll* cal = nullptr;
  int sysError = 0;
  LpWorker* worker = CalibrateStart(coll, &cal, &sysError);
  if (worker == nullptr) {
    if (sysError != 0) std::fprintf(stderr, "lptool calibrate: cannot start: %s\n", std::strerror(sysError));
    lptoolBoxClose(coll);
    return kExitFailure;
  }
  const int advice = collRequestAdvice(cal, onItem, &watch);
  if (watch.passes == 0) std::fprintf(stderr, "Move the carriage across the bed; Ctrl+C stops.\n");

  int result = 0;
  int stops = 0;
  const timespec tick = {0, 100 * 1000 * 1000};
  while (!lpWorkerWait(worker, 0, &result)) {
    const int sig = sigtimedwait(&stopSignals, nullptr, &tick);
    if (sig != SIGINT && sig != SIGTERM) continue;
    if (++stops == 1) {
      // As the close button: the thread stops after the outstanding reply.
      if (!calibrateClose(cal)) std::fprintf(stderr, "Stopping after the current pass (Ctrl+C again to quit now).\n");
    } else {
      break;
    }
  }
  collCancelAdvice(cal, advice);
  const bool ended = CalibrateFinish(worker, cal);
  lptoolBoxClose(coll);
  if (!ended) return stops > 1 ? kExitStopped : kExitFailure;
  // A stop asked for by the user is the normal end; the box's refusal or a
  // lost link is not.
  return result == 1 ? kExitOk : kExitFailure;
}
