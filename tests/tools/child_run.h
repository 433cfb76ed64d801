// Runs our programs (lptool, lploader, tn7sim) as child processes for the
// tests: an argument vector and never a shell, so a path with blanks or
// quotes reaches the program as one argument; and a scratch home of the
// test's own, so that nothing a child does reaches the user's real config,
// cache or data folders, whoever runs the test and from where (ctest sets
// HOME into the build folder, a test binary started by hand does not).
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace childtest {

// The variables that decide where our programs keep their files. A child
// never inherits them from the test: they come from its scratch home.
inline constexpr const char* kHomeVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                                                  "APPDATA"};

// A private temporary folder standing for the user's home, with config,
// cache and data folders inside; removed with everything in it at the end.
class ScratchHome {
 public:
  explicit ScratchHome(const char* tag = "lp-test") {
    std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(tag) + ".XXXXXX")).string();
    if (::mkdtemp(tmpl.data()) != nullptr) root_ = tmpl;
  }
  ~ScratchHome() {
    std::error_code ec;
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
  }
  ScratchHome(const ScratchHome&) = delete;
  ScratchHome& operator=(const ScratchHome&) = delete;

  bool ok() const { return !root_.empty(); }
  std::string path() const { return root_.string(); }
  std::string file(std::string_view name) const { return (root_ / name).string(); }
  std::string config() const { return file("config"); }
  std::string cache() const { return file("cache"); }
  std::string data() const { return file("data"); }

  // NAME=value entries pointing HOME and the XDG folders here (APPDATA
  // stays unset: the result file then lands in the cache folder).
  std::vector<std::string> env() const {
    return {"HOME=" + path(), "XDG_CONFIG_HOME=" + config(), "XDG_CACHE_HOME=" + cache(),
            "XDG_DATA_HOME=" + data()};
  }

 private:
  std::filesystem::path root_;
};

// Points this process's HOME and XDG folders at `home` while it lives and
// puts the old values back at the end: for code under test that starts a
// child itself (the firmware update starts lploader), or that computes a
// path a child must agree on. Create it before any thread starts.
class ScopedHome {
 public:
  explicit ScopedHome(const ScratchHome& home) {
    for (const char* name : kHomeVariables) {
      const char* old = std::getenv(name);
      saved_.push_back({name, old != nullptr, old != nullptr ? old : ""});
      ::unsetenv(name);
    }
    for (const std::string& e : home.env()) {
      const size_t eq = e.find('=');
      ::setenv(e.substr(0, eq).c_str(), e.c_str() + eq + 1, 1);
    }
  }
  ~ScopedHome() {
    for (const Saved& s : saved_) {
      if (s.set) {
        ::setenv(s.name, s.value.c_str(), 1);
      } else {
        ::unsetenv(s.name);
      }
    }
  }
  ScopedHome(const ScopedHome&) = delete;
  ScopedHome& operator=(const ScopedHome&) = delete;

 private:
  struct Saved {
    const char* name;
    bool set;
    std::string value;
  };
  std::vector<Saved> saved_;
};

// The child's environment: this process's (sanitizer options, PATH, the
// test's own settings) without the home variables, then the scratch home's,
// then `extra` (NAME=value, overriding what came before).
inline std::vector<std::string> childEnv(const ScratchHome& home, const std::vector<std::string>& extra) {
  auto nameOf = [](std::string_view e) { return e.substr(0, e.find('=')); };
  auto inExtra = [&](std::string_view name) {
    for (const std::string& e : extra)
      if (nameOf(e) == name) return true;
    return false;
  };
  auto isHomeVariable = [](std::string_view name) {
    for (const char* h : kHomeVariables)
      if (name == h) return true;
    return false;
  };
  std::vector<std::string> env;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e)
    if (!isHomeVariable(nameOf(*e)) && !inExtra(nameOf(*e))) env.emplace_back(*e);
  for (const std::string& e : home.env())
    if (!inExtra(nameOf(e))) env.push_back(e);
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

// What happens to the child's standard error.
enum class Stderr {
  Merge,    // into the collected output, as `2>&1`
  Discard,  // to /dev/null, as `2>/dev/null`
};

// Starts argv[0] (a full path) with the arguments in `home`, `extra` added
// to its environment. Standard output goes to `outFd` (-1: /dev/null),
// standard error as `err` says (Merge: to the same place). The process id,
// or -1 when it could not be started.
inline pid_t spawnChild(const std::vector<std::string>& args, const ScratchHome& home,
                        const std::vector<std::string>& extra = {}, int outFd = -1,
                        Stderr err = Stderr::Merge) {
  if (args.empty()) return -1;
  const std::vector<std::string> env = childEnv(home, extra);
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (outFd >= 0) {
    posix_spawn_file_actions_adddup2(&fa, outFd, 1);
  } else {
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  }
  if (err == Stderr::Merge) {
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
  } else {
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = -1;
  const int e = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  return e == 0 ? pid : -1;
}

// Waits for the child: its exit code, or -1 when it ended by a signal.
inline int waitChild(pid_t pid) {
  if (pid <= 0) return -1;
  int status = 0;
  pid_t r = 0;
  do {
    r = ::waitpid(pid, &status, 0);
  } while (r < 0 && errno == EINTR);
  if (r != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

struct ChildRun {
  int exit = -1;    // the exit code; -1 when it did not run to an exit
  std::string out;  // what it wrote (standard error too with Stderr::Merge)
};

// Runs the program to its end and collects its output.
inline ChildRun runChild(const std::vector<std::string>& args, const ScratchHome& home,
                         const std::vector<std::string>& extra = {}, Stderr err = Stderr::Merge) {
  ChildRun r;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return r;
  const pid_t pid = spawnChild(args, home, extra, fds[1], err);
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return r;
  }
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n > 0) {
      r.out.append(buf, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(fds[0]);
  r.exit = waitChild(pid);
  return r;
}

// What a child wrote to each of its two outputs, kept apart: for the
// conventions of results on standard output and errors on standard error.
struct ChildRunSplit {
  int exit = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs the program to its end with its standard error in a file of the
// scratch home (read back afterwards, so neither output can block the other).
inline ChildRunSplit runChildSplit(const std::vector<std::string>& args, const ScratchHome& home,
                                   const std::vector<std::string>& extra = {}) {
  ChildRunSplit r;
  std::string errPath = home.file("stderr.XXXXXX");
  const int errFd = ::mkstemp(errPath.data());
  if (errFd < 0) return r;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    ::close(errFd);
    return r;
  }
  const std::vector<std::string> env = childEnv(home, extra);
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  posix_spawn_file_actions_adddup2(&fa, errFd, 2);
  pid_t pid = -1;
  const int e = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  ::close(fds[1]);
  char buf[4096];
  for (;;) {
    if (e != 0) break;
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n > 0) {
      r.out.append(buf, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(fds[0]);
  if (e == 0) r.exit = waitChild(pid);
  ::lseek(errFd, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(errFd, buf, sizeof buf)) > 0;) r.err.append(buf, static_cast<size_t>(n));
  ::close(errFd);
  ::unlink(errPath.c_str());
  return r;
}

// The lptool under test: $LP_TEST_TOOLS/tools/lptool (ctest sets it), else
// the one of this build.
inline std::string lptoolPath() {
  const char* dir = std::getenv("LP_TEST_TOOLS");
  return std::string(dir != nullptr ? dir : LP_BINARY_DIR) + "/tools/lptool";
}

inline ChildRun runLptool(const ScratchHome& home, const std::vector<std::string>& args, Stderr err = Stderr::Merge,
                          const std::vector<std::string>& extra = {}) {
  std::vector<std::string> all = {lptoolPath()};
  all.insert(all.end(), args.begin(), args.end());
  return runChild(all, home, extra, err);
}

}  // namespace childtest
