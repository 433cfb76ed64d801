// Runs the built lptool's box commands against the built-in simulated box
// ("sim"), whose memory persists in the cache folder between runs as a real
// box keeps it: send a pattern, then read it back through status.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>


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

// A send stopped half way leaves the box reporting the full row count and
// checksum (its head came first) over rows it never got. Our own record of
// the send tells: status says the stored pattern is incomplete and knit
// refuses it, until a send the box confirms.
TEST_F(LptoolBox, AStoppedSendIsIncompleteUntilASendIsConfirmed) {
  // A picture made by ImageMagick, tall enough to stop its send half way.
  const std::string tall = home_.file("tall.bmp");
  ASSERT_EQ(childtest::runChild({"/usr/bin/convert", "-size", "64x3500", "xc:white", "-fill", "black", "-draw",
                                 "line 0,0 63,3499", "-monochrome", "BMP3:" + tall},
                                home_)
                .exit,
            0);
  // Interrupted once the progress shows the first tenth of the rows sent.
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  const pid_t pid = childtest::spawnChild({childtest::lptoolPath(), "send", tall, "--port", "sim"}, home_, {},
                                          fds[1]);
  ::close(fds[1]);
  ASSERT_GT(pid, 0);
  std::string out;
  char buf[256];
  while (out.find("/3500  [###") == std::string::npos) {
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::kill(pid, SIGINT);
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  ASSERT_EQ(childtest::waitChild(pid), 1) << out;
  ASSERT_NE(out.find(">>Send cancelled"), std::string::npos) << out;

  ChildRun status = childtest::runLptool(home_, {"status", "--port", "sim"});
  ASSERT_EQ(status.exit, 0) << status.out;
  EXPECT_NE(status.out.find("nRows         3500"), std::string::npos) << status.out;
  EXPECT_NE(status.out.find("Stored        incomplete"), std::string::npos) << status.out;
  EXPECT_NE(status.out.find("the stored pattern is incomplete"), std::string::npos) << status.out;
  ChildRun knit = childtest::runLptool(home_, {"knit", "--start-row", "1590", "--rows", "1", "--port", "sim"});
  EXPECT_EQ(knit.exit, 1) << knit.out;
  EXPECT_NE(knit.out.find("error 3125: "), std::string::npos) << knit.out;
  EXPECT_EQ(knit.out.find("row 1590"), std::string::npos) << knit.out;

  const ChildRun send = lptool({"send", tall, "--port", "sim"});
  ASSERT_EQ(send.exit, 0) << send.out;
  status = childtest::runLptool(home_, {"status", "--port", "sim"});
  EXPECT_NE(status.out.find("Stored        complete"), std::string::npos) << status.out;
  EXPECT_EQ(status.out.find("incomplete"), std::string::npos) << status.out;
  knit = childtest::runLptool(home_, {"knit", "--start-row", "1590", "--rows", "1", "--port", "sim"});
  EXPECT_EQ(knit.exit, 0) << knit.out;
  EXPECT_NE(knit.out.find("row 1590 "), std::string::npos) << knit.out;
}

}  // namespace
