// tn7sim: the box simulator as a program. It opens a pseudo-terminal, prints
// the slave's path (and links it to --link PATH), and answers as the box
// until it is interrupted.
#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "sim/sim.h"
#include "tools/cli.h"
#include "version.h"

namespace {

// The defaults quoted in this text are typed in by hand, while the values in force come from
// SimOptions, so a default changed there has to be changed here as well.
constexpr const char* kUsage =
      "usage: tn7sim [options]\n"
      "  --link PATH           make PATH a symbolic link to the simulator's pty\n"
      "  --firmware MAJ.MIN    firmware version the box reports (default 2.3)\n"
      "  --serial N            serial number, 0..9999 (default 1234)\n"
      "  --date YY-MM          date of manufacture (default 24-11)\n"
      "  --memory TYPE         24C1024, 24C512 or 24C128 (default 24C1024)\n"
      "  --chips N             memory chips, 1..255 (default 1)\n"
      "  --carriage-ms N       time of one carriage pass (default 1500)\n"
      "  --pace                the line's own speed both ways: 10 bits per byte at the\n"
      "                        baud rate the program set, the PC's bytes as the box's\n"
      "  --fault SPEC          faults of the box, KEY=VALUE[,KEY=VALUE...], F a chance 0..1:\n"
      "                          bcc=F         reply frames with a wrong block check\n"
      "                          drop=F        reply bytes lost\n"
      "                          nak=F         selections refused\n"
      "                          garbage=F     polls answered with stray bytes\n"
      "                          silent=N[@K]  N polls unanswered, after K polls; @rowK: from\n"
      "                                        the box taking knit row K, @reportK: from\n"
      "                                        the PC answering its report, @camset:\n"
      "                                        from the box taking a cam set\n"
      "                          unplug=N      the line goes away after N frames; rowK: once\n"
      "                                        the box took knit row K, reportK: once the\n"
      "                                        PC answered its report\n"
      "                          repeat=F      the PC's answer to a reply frame is lost: the\n"
      "                                        frame comes again, late (once at most)\n"
      "                          resend=F      a reply frame the PC answered with NAK is sent\n"
      "                                        again at the next POL\n"
      "                          eeprom=F      a stored pattern row keeps a flipped bit: the\n"
      "                                        box's checksum differs from the PC's\n"
      "                          lateack=ROW   the ACK of the request for knit row ROW comes\n"
      "                                        after the PC's turnaround wait\n"
      "                          seed=N        as --seed\n"
      "  --seed N              seed of the faults (default 1)\n"
      "  --state FILE          pattern memory file (default tn7sim.state in the cache folder)\n"
      "  --no-state            keep the memory only while running\n"
      "  --log FILE            log every byte with time and direction\n"
      "  -V, --version, -h, --help\n";

}  // namespace

// Options are gathered in o, the signals are blocked, the simulator is started, and then this
// thread only waits. The exit code is 0 after a signal or --version, 1 when the simulator cannot
// start, 3 when a fault unplugged the line, and cliParse's own code when that ends the run.
int main(int argc, char** argv) {
  CliCommand cli("tn7sim", kUsage);
  SimOptions o;
  // The 1 only gives cliNumber a variable to fill: without --seed it is not copied, and o.faults
  // keeps its own seed.
  long seed = 1;
  bool seedGiven = false, version = false, noState = false;
  // Started from the defaults in o, so an option that is not given copies its default back
  // unchanged below.
  long serial = o.serial, chips = o.chips, carriageMs = o.carriageMs;
  cliFlag(cli, "-V,--version", version);
  cliFlag(cli, "--pace", o.pace);
  cliFlag(cli, "--no-state", noState);
  cliText(cli, "--link", o.linkPath, "a path");
  cliValue(cli, "--firmware", "a version MAJ.MIN such as 2.3", [&o](const std::string& v) {
    return simParseFirmware(v.c_str(), o.firmwareMajor, o.firmwareMinor) == SimResult::Ok;
  });
  cliNumber(cli, "--serial", 0, 9999, serial);
  cliValue(cli, "--date", "a date YY-MM such as 24-11", [&o](const std::string& v) {
    unsigned yy = 0, mm = 0;
    char tail = 0;
    // The %c catches leftovers: 24-11 fills two fields and passes, while 24-111 leaves a 1 for
    // tail, returns 3 and is refused. At two digits each, both numbers fit a uint8_t.
    if (std::sscanf(v.c_str(), "%2u-%2u%c", &yy, &mm, &tail) != 2 || mm < 1 || mm > 12) return false;
    o.year = static_cast<uint8_t>(yy);
    o.month = static_cast<uint8_t>(mm);
    return true;
  });
  cliValue(cli, "--memory", "24C1024, 24C512 or 24C128", [&o](const std::string& v) {
    constexpr struct {
      const char* name;
      uint8_t type;
    } kMemories[] = {{"24C1024", 8}, {"24C512", 4}, {"24C128", 2}};
    for (const auto& m : kMemories) {
      if (v != m.name) continue;
      o.memoryType = m.type;
      return true;
    }
    return false;
  });
  cliNumber(cli, "--chips", 1, 255, chips);
  cliNumber(cli, "--carriage-ms", 0, 600000, carriageMs);
  cliValue(cli, "--fault", "faults KEY=VALUE[,KEY=VALUE...] (see tn7sim --help)",
           [&o](const std::string& v) { return simParseFaults(v.c_str(), o.faults) == SimResult::Ok; });
  cliNumber(cli, "--seed", 0, LONG_MAX, seed, &seedGiven);
  cliText(cli, "--state", o.statePath, "a file name");
  cliText(cli, "--log", o.logPath, "a file name");
  if (const int rc = cliParse(cli, argc - 1, argv + 1); rc != kCliGoOn) return rc;
  if (version) {
    std::printf("tn7sim %s\n", LP_VERSION_TEXT);
    return 0;
  }
  if (noState) o.keepState = false;
  // The casts lose nothing: the upper limits given to cliNumber, 9999, 255 and 600000, fit 16, 8
  // and 32 bits. A raised limit needs the field's width checked too.
  o.serial = static_cast<uint16_t>(serial);
  o.chips = static_cast<uint8_t>(chips);
  o.carriageMs = static_cast<uint32_t>(carriageMs);
  // Applied after parsing, so --seed wins over a seed= inside --fault, whichever came first on the
  // command line.
  if (seedGiven) o.faults.seed = seed;

  // The signals are taken synchronously below; block them before the
  // simulator's thread starts so that it inherits the mask.
  sigset_t sigs;
  // One set serves both the blocking and sigtimedwait. A signal that is waited for but not blocked
  // would take its default action and end the process before simStop runs.
  sigemptyset(&sigs);
  sigaddset(&sigs, SIGINT);
  sigaddset(&sigs, SIGTERM);
  sigaddset(&sigs, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &sigs, nullptr);

  SimHandle* h = nullptr;
  std::string slave;
  const SimResult r = simStart(o, &h, slave);
  // Handled apart from the other failures so that the message can name the holder of the state
  // file; an empty holder is reported as "another program".
  if (r == SimResult::InUse) {
    const std::string holder = simStateHolder(o.statePath);
    std::fprintf(stderr, "tn7sim: the box memory %s is in use by %s\n",
                 o.statePath.empty() ? "(tn7sim.state in the cache folder)" : o.statePath.c_str(),
                 holder.empty() ? "another program" : holder.c_str());
    return 1;
  }
  if (r != SimResult::Ok) {
    std::fprintf(stderr, "tn7sim: cannot start: %s (%s)\n", simResultName(r),
                 r == SimResult::SystemError ? std::strerror(errno) : "check the options");
    return 1;
  }
  std::printf("%s\n", slave.c_str());
  // With stdout on a pipe the path would sit in the buffer while the loop below runs, and a script
  // reading it would be kept waiting.
  std::fflush(stdout);

  int code = 0;
  for (;;) {
    const timespec tick{0, 200 * 1000 * 1000};
    // Gives the signal number, or -1 when the 200 ms pass or the wait is interrupted. Either -1
    // goes on to the unplug check, so an unplugged line is noticed within about a fifth of a
    // second. A signal is tested first and leaves code at 0.
    const int s = sigtimedwait(&sigs, nullptr, &tick);
    if (s > 0) break;
    if (simUnplugged(h)) {
      std::fprintf(stderr, "tn7sim: line unplugged (fault)\n");
      code = 3;
      break;
    }
  }
  simStop(h);
  return code;
}
