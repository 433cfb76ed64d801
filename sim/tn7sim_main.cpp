// tn7sim: the box simulator as a program. It opens a pseudo-terminal, prints
// the slave's path (and links it to --link PATH), and answers as the box
// until it is interrupted.
#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "sim/sim.h"
#include "version.h"

namespace {

void usage(FILE* f) {
  std::fputs(
      "usage: tn7sim [options]\n"
      "  --link PATH           make PATH a symbolic link to the simulator's pty\n"
      "  --firmware MAJ.MIN    firmware version the box reports (default 2.3)\n"
      "  --serial N            serial number, 0..9999 (default 1234)\n"
      "  --date YY-MM          date of manufacture (default 24-11)\n"
      "  --memory TYPE         24C1024, 24C512 or 24C128 (default 24C1024)\n"
      "  --chips N             memory chips, 1..255 (default 1)\n"
      "  --carriage-ms N       time of one carriage pass (default 1500)\n"
      "  --pace                send no faster than the line's baud rate\n"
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
      "  --version, --help\n",
      f);
}

bool number(const char* s, unsigned long max, unsigned long& out) {
  if (!s || !*s) return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long v = std::strtoul(s, &end, 10);
  if (*end != '\0' || errno != 0 || v > max || s[0] == '-') return false;
  out = v;
  return true;
}

int bad(const char* opt, const char* val) {
  std::fprintf(stderr, "tn7sim: bad value for %s: %s\n", opt, val ? val : "(missing)");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  SimOptions o;
  uint64_t seed = 1;
  bool seedGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    unsigned long n = 0;
    if (a == "--help" || a == "-h") {
      usage(stdout);
      return 0;
    } else if (a == "--version") {
      std::printf("tn7sim %s\n", LP_VERSION_TEXT);
      return 0;
    } else if (a == "--pace") {
      o.pace = true;
    } else if (a == "--no-state") {
      o.keepState = false;
    } else if (a == "--link") {
      if (!v) return bad("--link", v);
      o.linkPath = v;
      ++i;
    } else if (a == "--firmware") {
      if (!v || simParseFirmware(v, o.firmwareMajor, o.firmwareMinor) != SimResult::Ok) return bad("--firmware", v);
      ++i;
    } else if (a == "--serial") {
      if (!number(v, 9999, n)) return bad("--serial", v);
      o.serial = static_cast<uint16_t>(n);
      ++i;
    } else if (a == "--date") {
      unsigned yy = 0, mm = 0;
      char tail = 0;
      if (!v || std::sscanf(v, "%2u-%2u%c", &yy, &mm, &tail) != 2 || mm < 1 || mm > 12) return bad("--date", v);
      o.year = static_cast<uint8_t>(yy);
      o.month = static_cast<uint8_t>(mm);
      ++i;
    } else if (a == "--memory") {
      if (!v) return bad("--memory", v);
      if (std::strcmp(v, "24C1024") == 0) o.memoryType = 8;
      else if (std::strcmp(v, "24C512") == 0) o.memoryType = 4;
      else if (std::strcmp(v, "24C128") == 0) o.memoryType = 2;
      else return bad("--memory", v);
      ++i;
    } else if (a == "--chips") {
      if (!number(v, 255, n) || n == 0) return bad("--chips", v);
      o.chips = static_cast<uint8_t>(n);
      ++i;
    } else if (a == "--carriage-ms") {
      if (!number(v, 600000, n)) return bad("--carriage-ms", v);
      o.carriageMs = static_cast<uint32_t>(n);
      ++i;
    } else if (a == "--fault") {
      if (!v || simParseFaults(v, o.faults) != SimResult::Ok) return bad("--fault", v);
      ++i;
    } else if (a == "--seed") {
      if (!number(v, ~0ul, n)) return bad("--seed", v);
      seed = n;
      seedGiven = true;
      ++i;
    } else if (a == "--state") {
      if (!v) return bad("--state", v);
      o.statePath = v;
      ++i;
    } else if (a == "--log") {
      if (!v) return bad("--log", v);
      o.logPath = v;
      ++i;
    } else {
      std::fprintf(stderr, "tn7sim: unknown option %s\n", argv[i]);
      usage(stderr);
      return 2;
    }
  }
  if (seedGiven) o.faults.seed = seed;

  // The signals are taken synchronously below; block them before the
  // simulator's thread starts so that it inherits the mask.
  sigset_t sigs;
  sigemptyset(&sigs);
  sigaddset(&sigs, SIGINT);
  sigaddset(&sigs, SIGTERM);
  sigaddset(&sigs, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &sigs, nullptr);

  SimHandle* h = nullptr;
  std::string slave;
  const SimResult r = simStart(o, &h, slave);
  if (r != SimResult::Ok) {
    std::fprintf(stderr, "tn7sim: cannot start: %s (%s)\n", simResultName(r),
                 r == SimResult::SystemError ? std::strerror(errno) : "check the options");
    return 1;
  }
  std::printf("%s\n", slave.c_str());
  std::fflush(stdout);

  int code = 0;
  for (;;) {
    const timespec tick{0, 200 * 1000 * 1000};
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
