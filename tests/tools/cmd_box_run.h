// Runs lptool in a scratch home of its own and collects what it printed.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// lptool with `args` in the home folder `home` (its config and cache
// folders inside); standard output and error go to `out`. The exit code, or
// -1 when it did not run to an exit.
inline int runLptool(const std::string& home, const std::vector<std::string>& args, std::string& out) {
  const std::string tool = std::string(LP_BINARY_DIR) + "/tools/lptool";
  const std::string outPath = home + "/out.txt";
  std::vector<std::string> all = {tool};
  all.insert(all.end(), args.begin(), args.end());
  const std::vector<std::string> env = {"HOME=" + home, "XDG_CACHE_HOME=" + home + "/cache",
                                        "XDG_CONFIG_HOME=" + home + "/config"};
  std::vector<char*> argv, envp;
  for (const std::string& a : all) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  pid_t pid = 0;
  const int e = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  if (e != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  std::ifstream f(outPath);
  std::stringstream s;
  s << f.rdbuf();
  out = s.str();
  return WEXITSTATUS(status);
}
