// peak_rss [--runs N] COMMAND [ARGS...]: runs the command with its output
// discarded and prints its peak resident memory in kilobytes (getrusage of
// the child). With --runs it runs the command N times and prints the
// fastest wall time in milliseconds (fork to end, 3 decimals), then the
// peak memory of the last run.
//
// A small program of its own because the child's peak includes whatever
// the process that forked it had resident before the exec: measured from a
// Python or shell wrapper it would report the wrapper's size for a small
// command. The time is taken here for a like reason: timed from a shell
// with `date`, each run also carried the start of a `date` process, a few
// milliseconds that weigh on a fast command far more than on a slow one.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Runs the command once; false when it could not run or failed.
bool runOnce(char** command, double* ms, long* peakKb) {
  const double start = nowMs();
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    execv(command[0], command);
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  *ms = nowMs() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "peak_rss: %s failed\n", command[0]);
    return false;
  }
  *peakKb = usage.ru_maxrss;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  long runs = 0;
  if (argc > 2 && std::strcmp(argv[1], "--runs") == 0) {
    char* end = nullptr;
    runs = std::strtol(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0' || runs < 1 || runs > 1000) {
      std::fprintf(stderr, "peak_rss: --runs needs a number from 1 to 1000\n");
      return 2;
    }
    first = 3;
  }
  if (argc <= first) {
    std::fprintf(stderr, "usage: peak_rss [--runs N] COMMAND [ARGS...]\n");
    return 2;
  }
  double fastest = 0;
  long peakKb = 0;
  for (long i = 0; i < (runs == 0 ? 1 : runs); ++i) {
    double ms = 0;
    if (!runOnce(argv + first, &ms, &peakKb)) return 1;
    if (i == 0 || ms < fastest) fastest = ms;
  }
  if (runs == 0) {
    std::printf("%ld\n", peakKb);
  } else {
    std::printf("%.3f %ld\n", fastest, peakKb);
  }
  return 0;
}
