// The tn7sim program: options on the command line, the link it makes, and
// its end on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "LpUtil/link/box_messages.h"
#include "tests/sim/sim_client.h"
#include "tests/tools/child_run.h"

namespace {

std::string program() { return std::string(LP_BINARY_DIR) + "/sim/tn7sim"; }

// tn7sim with `args` in the scratch home, its output thrown away.
pid_t spawn(const childtest::ScratchHome& home, std::vector<std::string> args) {
  args.insert(args.begin(), program());
  return childtest::spawnChild(args, home);
}

TEST(Tn7sim, RunsWithItsOptionsAndEndsOnSigterm) {
  const childtest::ScratchHome home("tn7sim_prog");
  ASSERT_TRUE(home.ok());
  const std::string link = home.file("box");
  const pid_t pid = spawn(home, {"--link", link, "--firmware", "1.131", "--serial", "42", "--date", "23-07", "--memory",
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
  EXPECT_EQ(childtest::waitChild(pid), 0);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST(Tn7sim, RefusesBadOptions) {
  const childtest::ScratchHome home("tn7sim_bad");
  ASSERT_TRUE(home.ok());
  for (const char* bad : {"--firmware=2", "--carriage-ms", "--serial", "--memory"}) {
    std::vector<std::string> args = {bad};
    if (std::string(bad) == "--serial") args.push_back("10000");
    if (std::string(bad) == "--memory") args.push_back("24C999");
    const pid_t pid = spawn(home, args);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(childtest::waitChild(pid), 2) << bad;
  }
}

}  // namespace
