// Runs the built lptool's box commands against the built-in simulated box
// ("sim"), whose memory persists in the cache folder between runs as a real
// box keeps it: send a pattern, then read it back through status.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "sim/sim.h"
#include "tests/tools/child_run.h"

namespace {

using childtest::ChildRun;

class LptoolBox : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(home_.ok()); }

  // Standard output only.
  ChildRun lptool(const std::vector<std::string>& args) {
    return childtest::runLptool(home_, args, childtest::Stderr::Discard);
  }
  childtest::ScratchHome home_{"lptool_box"};
};

const std::string kSample = std::string(LP_SOURCE_DIR) + "/resources/samples/heart.txt";

TEST_F(LptoolBox, SendThenStatusShowsThePatternAndItsChecksum) {
  const ChildRun convert = lptool({"convert", kSample});
  ASSERT_EQ(convert.exit, 0) << convert.out;
  const size_t at = convert.out.find("checksum ");
  ASSERT_NE(at, std::string::npos);
  const std::string sum = convert.out.substr(at + 9, 16);

  const ChildRun send = lptool({"send", kSample, "--port", "sim"});
  ASSERT_EQ(send.exit, 0) << send.out;
  EXPECT_NE(send.out.find("checksum " + sum + " confirmed by the box"), std::string::npos) << send.out;

  const ChildRun status = lptool({"status", "--port", "sim", "--json"});
  ASSERT_EQ(status.exit, 0) << status.out;
  EXPECT_NE(status.out.find("\"Name\": \"heart.txt\""), std::string::npos) << status.out;
  EXPECT_NE(status.out.find("\"nRows\": 20"), std::string::npos) << status.out;
  EXPECT_NE(status.out.find("\"Checksum\": \"" + sum + "\""), std::string::npos) << status.out;
}

TEST_F(LptoolBox, IdentityKnitStatusAndRefusals) {
  const ChildRun info = lptool({"info", "--json"});
  ASSERT_EQ(info.exit, 0) << info.out;
  EXPECT_NE(info.out.find("\"MajorVersion\": 2"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("\"Serial\": \"01234\""), std::string::npos) << info.out;
  const ChildRun knit = lptool({"knit-status"});
  ASSERT_EQ(knit.exit, 0);
  EXPECT_NE(knit.out.find("Temperature   23"), std::string::npos) << knit.out;

  struct Case {
    std::vector<std::string> args;
    int exit;
  } cases[] = {
      {{"status", "--bogus"}, 2},
      {{"info", "--port", "/dev/lp-test-no-such-port"}, 1},
      {{"send"}, 2},
      {{"send", "/nonexistent/pattern.txt"}, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(lptool(c.args).exit, c.exit) << c.args.back();
}

// The simulated box is one box: its memory lives in the cache folder, and
// while one program runs it no other may, or a status in one program would
// answer from a memory that a send in the other has since changed (and the
// last to end would save its stale memory over the other's).
TEST_F(LptoolBox, OneSimulatedBoxAtATimeAcrossPrograms) {
  ASSERT_EQ(lptool({"send", kSample, "--port", "sim"}).exit, 0);
  {
    const childtest::ScopedHome scoped(home_);
    std::string slave;
    ASSERT_EQ(simShared(slave), SimResult::Ok) << "this program runs the box now";
    const std::string holder =
        std::string(program_invocation_short_name) + " (pid " + std::to_string(getpid()) + ")";
    const ChildRun held = childtest::runLptool(home_, {"status", "--port", "sim"});
    EXPECT_EQ(held.exit, 1) << held.out;
    EXPECT_NE(held.out.find("lptool status: the port sim is in use by " + holder + "\n"), std::string::npos)
        << held.out;
    const std::string tn7sim =
        std::string(std::getenv("LP_TEST_TOOLS") != nullptr ? std::getenv("LP_TEST_TOOLS") : LP_BINARY_DIR) +
        "/sim/tn7sim";
    const ChildRun sim = childtest::runChild({tn7sim}, home_);
    EXPECT_EQ(sim.exit, 1) << sim.out;
    EXPECT_NE(sim.out.find("is in use by " + holder), std::string::npos) << sim.out;
    simSharedStop();
  }
  const ChildRun status = lptool({"status", "--port", "sim", "--json"});
  ASSERT_EQ(status.exit, 0) << status.out;
  EXPECT_NE(status.out.find("\"Name\": \"heart.txt\""), std::string::npos) << "the memory the send left\n"
                                                                           << status.out;
}

}  // namespace
