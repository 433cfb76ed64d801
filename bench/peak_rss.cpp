// peak_rss COMMAND [ARGS...]: runs the command with its output discarded
// and prints its peak resident memory in kilobytes (getrusage of the child).
//
// A small program of its own because the child's peak includes whatever
// the process that forked it had resident before the exec: measured from a
// Python or shell wrapper it would report the wrapper's size for a small
// command.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: peak_rss COMMAND [ARGS...]\n");
    return 2;
  }
  pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return 2;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "peak_rss: %s failed\n", argv[1]);
    return 1;
  }
  std::printf("%ld\n", usage.ru_maxrss);
  return 0;
}
