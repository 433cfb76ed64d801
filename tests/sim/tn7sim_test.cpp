// The tn7sim program: options on the command line, the link it makes, and
// its end on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "LpUtil/box_messages.h"
#include "tests/sim/sim_client.h"

extern char** environ;

namespace {

std::string program() { return std::string(LP_BINARY_DIR) + "/sim/tn7sim"; }

pid_t spawn(std::vector<std::string> args) {
  args.insert(args.begin(), program());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

int exitCode(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Tn7sim, RunsWithItsOptionsAndEndsOnSigterm) {
  char tmpl[] = "/tmp/tn7sim_prog_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl, link = dir + "/box";
  const pid_t pid = spawn({"--link", link, "--firmware", "1.131", "--serial", "42", "--date", "23-07", "--memory",
                           "24C128", "--no-state", "--carriage-ms", "100"});
  ASSERT_GT(pid, 0);
  for (int i = 0; i < 200 && !std::filesystem::exists(link); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  {
    simtest::Client c(link);
    ASSERT_TRUE(c.ok());
    BoxInfo info;
    ASSERT_EQ(boxReadInfo(c.ask(simtest::Bytes{0x21, 0x00}), info), BoxResult::Ok);
    EXPECT_EQ(info.major, 1);
    EXPECT_EQ(info.minor, 131);
    EXPECT_EQ(info.serial, 42);
    EXPECT_EQ(info.year, 23);
    EXPECT_EQ(info.month, 7);
    EXPECT_STREQ(boxMemoryTypeText(info.memoryType), "24C128");
  }
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(exitCode(pid), 0);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
  std::filesystem::remove_all(dir);
}

TEST(Tn7sim, RefusesBadOptions) {
  for (const char* bad : {"--firmware=2", "--carriage-ms", "--serial", "--memory"}) {
    std::vector<std::string> args = {bad};
    if (std::string(bad) == "--serial") args.push_back("10000");
    if (std::string(bad) == "--memory") args.push_back("24C999");
    const pid_t pid = spawn(args);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(exitCode(pid), 2) << bad;
  }
}

}  // namespace
