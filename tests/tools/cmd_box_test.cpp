// Runs the built lptool's box commands against the built-in simulated box
// ("sim"), whose memory persists in the cache folder between runs as a real
// box keeps it: send a pattern, then read it back through status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <regex>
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
  EXPECT_NE(status.out.find("\"Dir\": 1"), std::string::npos) << status.out;  // the raw side byte: the
                                                                              // carriage starts on the left

  // The text names the fields in words, the side too.
  const ChildRun words = lptool({"status", "--port", "sim"});
  ASSERT_EQ(words.exit, 0) << words.out;
  for (const char* line : {"name: +heart.txt\n", "rows: +20\n", "stitches: +[0-9]+\n", "carriage side: left\n",
                           "checksum: +[0-9A-F]{16}\n"})
    EXPECT_TRUE(std::regex_search(words.out, std::regex(std::string("(^|\n)") + line))) << line << "\n" << words.out;
  EXPECT_EQ(words.out.find("nRows"), std::string::npos) << words.out;
}

TEST_F(LptoolBox, IdentityKnitStatusAndRefusals) {
  const ChildRun info = lptool({"info", "--json"});
  ASSERT_EQ(info.exit, 0) << info.out;
  EXPECT_NE(info.out.find("\"MajorVersion\": 2"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("\"Serial\": \"01234\""), std::string::npos) << info.out;
  const ChildRun knit = lptool({"knit-status"});
  ASSERT_EQ(knit.exit, 0);
  EXPECT_NE(knit.out.find("\ntemperature:   23\n"), std::string::npos) << knit.out;
  const ChildRun identity = lptool({"info"});
  ASSERT_EQ(identity.exit, 0);
  EXPECT_NE(identity.out.find("\nserial number: 01234\n"), std::string::npos) << identity.out;
  EXPECT_NE(identity.out.find("\nmajor version: 2\n"), std::string::npos) << identity.out;

  struct Case {
    std::vector<std::string> args;
    int exit;
  } cases[] = {
      {{"status", "--bogus"}, 2},
      {{"info", "--port", "/dev/lp-test-no-such-port"}, 1},
      {{"send"}, 2},
      {{"send", "/nonexistent/pattern.txt"}, 3},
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

namespace {

using Clock = std::chrono::steady_clock;

// A port where nothing answers: a pty whose other side the test holds open
// and never reads or writes.
class LptoolDeadPort : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.ok());
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(::grantpt(master_), 0);
    ASSERT_EQ(::unlockpt(master_), 0);
    port_ = ::ptsname(master_);
  }
  void TearDown() override {
    if (master_ >= 0) ::close(master_);
  }
  childtest::ScratchHome home_{"lptool_dead"};
  int master_ = -1;
  std::string port_;
};

// Waits up to `ms` for the child to end: its exit code, -1 for a signal,
// -2 when it still runs.
int waitFor(pid_t pid, int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (Clock::now() >= end) return -2;
    ::usleep(10 * 1000);
  }
}

// What the user reads: that the box on that port did not answer, not the
// link's own 0xA6 0x8F taken for a reply of the box, nor a failed stop of
// the link at the end.
TEST_F(LptoolDeadPort, InfoSaysInPlainWordsThatNoBoxAnswers) {
  const ChildRun r = childtest::runLptool(home_, {"info", "--port", port_});
  EXPECT_EQ(r.exit, 1) << r.out;
  EXPECT_NE(r.out.find("No box answers on port " + port_), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("reply 166"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("3017"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Failed to stop"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("0x000"), std::string::npos) << r.out;
}

// A port that cannot be opened is told with the port and the reason; the
// link's internal code line never reaches the user.
TEST_F(LptoolDeadPort, APortThatCannotBeOpenedIsNamedWithItsReason) {
  const ChildRun r = childtest::runLptool(home_, {"status", "--port", "/dev/lp-test-no-such-port"});
  EXPECT_EQ(r.exit, 1) << r.out;
  EXPECT_NE(r.out.find("error 3016: The port /dev/lp-test-no-such-port cannot be opened (system error 2)"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("mainx"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("0x0003000+erc"), std::string::npos) << r.out;
}

// Ctrl+C ends every command within a second wherever it waits for a box that
// does not answer: in its request, and in the farewell to the link at its
// end.
TEST_F(LptoolDeadPort, CtrlCEndsEachCommandWithinASecond) {
  const std::string sample = std::string(LP_SOURCE_DIR) + "/resources/samples/heart.txt";
  const std::vector<std::vector<std::string>> commands = {
      {"info", "--port", port_},     {"status", "--port", port_},    {"knit-status", "--port", port_},
      {"send", sample, "--port", port_}, {"retrieve", "--port", port_}, {"calibrate", "--port", port_},
      {"knit", "--port", port_},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(args[0]);
    std::vector<std::string> all = {childtest::lptoolPath()};
    all.insert(all.end(), args.begin(), args.end());
    const pid_t pid = childtest::spawnChild(all, home_);
    ASSERT_GT(pid, 0);
    // Well inside the wait for the box: the link has started and polled.
    ::usleep(1500 * 1000);
    ASSERT_EQ(waitFor(pid, 0), -2) << "ended before Ctrl+C";
    const auto t0 = Clock::now();
    ::kill(pid, SIGINT);
    const int exit = waitFor(pid, 10000);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
    if (exit == -2) {
      ::kill(pid, SIGKILL);
      (void)childtest::waitChild(pid);
    }
    EXPECT_NE(exit, -2) << "still running 10 s after Ctrl+C";
    // One second is the rule; the rest is room for the instrumented build
    // on a busy machine. Without the fix the command waited out the link's
    // eleven unanswered polls, some 13 s.
    EXPECT_LT(ms, 2000) << "ended " << ms << " ms after Ctrl+C";
  }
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
  EXPECT_NE(status.out.find("rows:          3500"), std::string::npos) << status.out;
  EXPECT_NE(status.out.find("stored:        incomplete"), std::string::npos) << status.out;
  EXPECT_NE(status.out.find("the stored pattern is incomplete"), std::string::npos) << status.out;
  ChildRun knit = childtest::runLptool(home_, {"knit", "--start-row", "1590", "--rows", "1", "--port", "sim"});
  EXPECT_EQ(knit.exit, 1) << knit.out;
  EXPECT_NE(knit.out.find("error 3125: "), std::string::npos) << knit.out;
  EXPECT_EQ(knit.out.find("row 1590"), std::string::npos) << knit.out;

  const ChildRun send = lptool({"send", tall, "--port", "sim"});
  ASSERT_EQ(send.exit, 0) << send.out;
  status = childtest::runLptool(home_, {"status", "--port", "sim"});
  EXPECT_NE(status.out.find("stored:        complete"), std::string::npos) << status.out;
  EXPECT_EQ(status.out.find("incomplete"), std::string::npos) << status.out;
  knit = childtest::runLptool(home_, {"knit", "--start-row", "1590", "--rows", "1", "--port", "sim"});
  EXPECT_EQ(knit.exit, 0) << knit.out;
  EXPECT_NE(knit.out.find("row 1590 "), std::string::npos) << knit.out;
}

}  // namespace
