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

// Starts the built tn7sim as a child process and checks it from outside, through the link it
// makes, its exit code and its output. One test leaves it running, waits for the link, reads back
// as a client the values given as options and then ends it with a signal. The other runs it to its
// end with options it must refuse and compares standard error word for word.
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
  const pid_t pid = spawn(home, {"--link", link, "--firmware", "1.131", "--serial=42", "--date", "23-07", "--memory",
                           "24C128", "--no-state", "--carriage-ms", "100"});
  ASSERT_GT(pid, 0);
  // At most 200 waits of 10 ms, about two seconds; exists() follows the link, so its target must
  // be there too.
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
  // waitChild gives -1 for a child killed by the signal, so 0 means that tn7sim handled SIGTERM
  // and exited by itself.
  EXPECT_EQ(childtest::waitChild(pid), 0);
  // symlink_status looks at the link itself; a plain exists(link) would also be false for a link
  // left dangling.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST(Tn7sim, RefusesBadOptions) {
  const childtest::ScratchHome home("tn7sim_bad");
  ASSERT_TRUE(home.ok());
  // Each refusal says on standard error what the option needs.
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"--firmware=2"}, "tn7sim: --firmware needs a version MAJ.MIN such as 2.3, not '2'\n"},
      {{"--carriage-ms"}, "tn7sim: --carriage-ms needs a number from 0 to 600000\n"},
      {{"--serial", "10000"}, "tn7sim: --serial needs a number from 0 to 9999, not '10000'\n"},
      {{"--memory", "24C999"}, "tn7sim: --memory needs 24C1024, 24C512 or 24C128, not '24C999'\n"},
      {{"--bogus"}, "tn7sim: unexpected argument '--bogus' (see tn7sim --help)\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {program()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const childtest::ChildRunSplit r = childtest::runChildSplit(args, home);
    EXPECT_EQ(r.exit, 2) << c.args.front();
    EXPECT_EQ(r.err, c.err) << c.args.front();
    EXPECT_EQ(r.out, "") << c.args.front();
  }
}

}  // namespace
