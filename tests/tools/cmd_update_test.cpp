// lptool update against the simulated box of the port name "sim": lploader
// runs as a child, and the box's flash file then carries the new version.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/sim_bootloader.h"

namespace {

const std::string kBin = LP_BINARY_DIR;
const std::string kDir = kBin + "/test-home/cmd_update_test";

int run(const std::vector<std::string>& args, const std::vector<std::string>& env, std::string& out) {
  const std::string outPath = kDir + "/out.txt";
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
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

TEST(LptoolUpdate, UpdatesTheSimulatedBox) {
  std::system(("rm -rf '" + kDir + "' && mkdir -p '" + kDir + "'").c_str());
  const std::vector<std::string> env = {"HOME=" + kDir, "XDG_CACHE_HOME=" + kDir + "/cache",
                                        "XDG_CONFIG_HOME=" + kDir + "/config", "APPDATA=" + kDir,
                                        "TN7SIM_FIRMWARE=2.2", "LPLOADER_RESTART_TICK_MS=5"};
  std::string out;
  EXPECT_EQ(run({kBin + "/tools/lptool", "update", "--image", "lp-23", "--port", "sim", "--loader",
                 kBin + "/lploader/lploader"},
                env, out),
            0)
      << out;
  EXPECT_NE(out.find("firmware update: 0 (firmware updated)"), std::string::npos) << out;
  SimFlash flash;
  ASSERT_EQ(simFlashLoad(kDir + "/cache/Quenvale/tn7sim.state.flash", flash), SimFlashResult::Ok);
  uint8_t major = 0, minor = 0;
  ASSERT_TRUE(simFlashVersion(flash, major, minor));
  EXPECT_EQ(major, 2);
  EXPECT_EQ(minor, 3);

  // No port: usage. A port with no box: lploader's code 4 is reported.
  EXPECT_EQ(run({kBin + "/tools/lptool", "update", "--image", "lp-23"}, env, out), 2);
  EXPECT_EQ(run({kBin + "/tools/lptool", "update", "--port", "/dev/null", "--loader", kBin + "/lploader/lploader"},
                env, out),
            1);
  EXPECT_NE(out.find("firmware update: 4"), std::string::npos) << out;
  std::system(("rm -rf '" + kDir + "'").c_str());
}

}  // namespace
