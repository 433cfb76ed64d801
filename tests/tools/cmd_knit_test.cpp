// lptool knit against a simulated box on a pseudo-terminal: the pattern is
// stored in the box (header, rows, end) and its converted image written to
// the cache folder as a send leaves them, then lptool knits it as a child
// process on the box's port.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include "LpUtil/box/knit_position.h"
#include "LpUtil/convert/convert.h"
#include "LpUtil/convert/row_image.h"
#include "LpUtil/items.h"
#include "LpUtil/link/box_messages.h"
#include "LpUtil/link/msg.h"
#include "LpUtil/link/protocol_thread.h"
#include "platform/coll.h"
#include "sim/sim.h"
#include "tests/tools/child_run.h"

namespace {

// A 4-row, 30-stitch pattern: index 0 is the main colour, 1 a yarn.
std::vector<uint8_t> pattern() {
  size_t size = 0;
  Sti* s = stiAlloc(4, 30, 0, &size);
  for (unsigned y = 0; y < 4; ++y) stiRow(s, y)[y * 3] = 1;
  s->palette[0].flags = kStiEntryUsedMain;
  s->palette[1].flags = kStiEntryUsed;
  std::vector<uint8_t> b(reinterpret_cast<uint8_t*>(s), reinterpret_cast<uint8_t*>(s) + size);
  POOL_FREE(s);
  return b;
}

void request(Coll* coll, const BoxRequest& rq) {
  Msg* reply = nullptr;
  ASSERT_EQ(ProtoRequest(coll, rq.bytes.data(), static_cast<int32_t>(rq.size), &reply, 20), kMsgOk);
  EXPECT_EQ(reply->data[1], 0);
  msgFree(reply);
}

// The test stores the converted image in the cache folder where the lptool
// child looks for it: both use the scratch home.
// The box is reached by a link in the scratch home, as a by-id device name
// would be: a box plugged in again (simReplug) is found by the same name.
class LptoolKnit : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.ok());
    SimOptions o;
    o.carriageMs = carriageMs_;
    o.keepState = false;
    o.linkPath = home_.file("box");
    if (!faults_.empty()) {
      ASSERT_EQ(simParseFaults(faults_, o.faults), SimResult::Ok);
    }
    std::string pty;
    ASSERT_EQ(simStart(o, &sim_, pty), SimResult::Ok);
    slave_ = o.linkPath;
    Coll* coll = collOpen("store");
    collSetString(coll, kItemPort1, slave_.c_str());
    ASSERT_EQ(EnsureProtocolThread(coll, nullptr, nullptr), 1);
    const std::vector<uint8_t> img = pattern();
    const auto* s = reinterpret_cast<const Sti*>(img.data());
    uint16_t padded = 0;
    size_t bytes = 0;
    ASSERT_TRUE(rowImageSize(s->rows, s->stitches, padded, bytes));
    std::vector<uint8_t> bits(bytes);
    ASSERT_TRUE(rowImageBuild(s, bits));
    const PatternChecksum sum = patternChecksum(bits, s->rows, padded, 2);
    BoxRequest rq;
    ASSERT_EQ(boxBuildPatternHeader(rq, s->rows, padded, sum, "tool.pat"), BoxResult::Ok);
    request(coll, rq);
    for (uint16_t r = 1; r <= s->rows; ++r) {
      ASSERT_EQ(boxBuildPatternRow(rq, r, padded, sum, std::span<const uint8_t>(bits).subspan((r - 1) * 4u, 4)),
                BoxResult::Ok);
      request(coll, rq);
    }
    ASSERT_EQ(boxBuildPatternEnd(rq, 2, s->rows, padded, sum), BoxResult::Ok);
    request(coll, rq);
    ProtocolThreadShutdown(coll);  // the port is lptool's from here on
    collClose(coll);
    std::string path;
    ASSERT_EQ(convStiFilePath("tool.pat", path), PathResult::Ok);
    ASSERT_EQ(stiWriteBytes(path.c_str(), img.data(), img.size()), 0);
  }
  void TearDown() override { simStop(sim_); }

  // lptool ARGS..., standard output and error together.
  int run(const std::vector<std::string>& args, std::string& out) {
    const childtest::ChildRun r = childtest::runLptool(home_, args);
    out = r.out;
    return r.exit;
  }

  childtest::ScratchHome home_{"lptool_knit"};
  childtest::ScopedHome scoped_{home_};

  SimHandle* sim_ = nullptr;
  std::string slave_;
  std::string faults_;       // set by a derived fixture's constructor
  uint32_t carriageMs_ = 2;
};

std::vector<uint16_t> rowsUpTo(uint16_t last) {
  std::vector<uint16_t> rows;
  for (uint16_t r = 1; r <= last; ++r) rows.push_back(r);
  return rows;
}

TEST_F(LptoolKnit, LinePerRowAndStopAfterRows) {
  std::string out;
  ASSERT_EQ(run({"knit", "--rows", "2", "--port", slave_}, out), 0) << out;
  EXPECT_NE(out.find("pattern \"tool.pat\": 4 rows, 30 stitches"), std::string::npos) << out;
  EXPECT_NE(out.find("cams -15 15"), std::string::npos) << out;
  // The box's carriage starts on the left and crosses once per row.
  EXPECT_NE(out.find("row 1  carriage right  cams -15 15\nrow 2  carriage left   cams -15 15\n"), std::string::npos)
      << out;
  EXPECT_EQ(out.find("row 3"), std::string::npos) << out;
  EXPECT_NE(out.find(">>Knitting finished (2 rows)"), std::string::npos) << out;

  ASSERT_EQ(run({"knit", "--start-row", "3", "--port", slave_}, out), 0) << out;
  EXPECT_NE(out.find("row 3 "), std::string::npos) << out;
  EXPECT_NE(out.find("row 4 "), std::string::npos) << out;
  EXPECT_NE(out.find("(2 rows)"), std::string::npos) << out;
}

TEST_F(LptoolKnit, RefusesBadArguments) {
  std::string out;
  EXPECT_EQ(run({"knit", "--rows", "0", "--port", slave_}, out), 2) << out;
  EXPECT_EQ(run({"knit", "--start-row", "x"}, out), 2) << out;
  EXPECT_EQ(run({"knit", "--bogus"}, out), 2) << out;
}

}  // namespace

namespace {

// The adapter goes once the box took knit row 3: the box knits it, but its
// report never leaves the box.
class LptoolKnitUnplug : public LptoolKnit {
 protected:
  LptoolKnitUnplug() { faults_ = "unplug=row3"; }
};

TEST_F(LptoolKnitUnplug, ALostConnectionSaysTheRowReachedAndResumeKnitsEachRowOnce) {
  std::string out;
  EXPECT_EQ(run({"knit", "--port", slave_}, out), 1) << out;
  EXPECT_NE(out.find("row 2  carriage left"), std::string::npos) << out;
  EXPECT_NE(out.find("the connection to the box was lost after row 2;"), std::string::npos) << out;
  EXPECT_NE(out.find("lptool knit --resume"), std::string::npos) << out;

  std::string pty;
  ASSERT_EQ(simReplug(sim_, pty), SimResult::Ok);
  ASSERT_EQ(run({"knit", "--resume", "--port", slave_}, out), 0) << out;
  EXPECT_NE(out.find("resuming after row 2"), std::string::npos) << out;
  // Row 3 was knitted before the line went: counted, not asked for again.
  EXPECT_NE(out.find("row 3  carriage right"), std::string::npos) << out;
  EXPECT_NE(out.find("row 4  carriage left"), std::string::npos) << out;
  EXPECT_EQ(simKnitRows(sim_), rowsUpTo(4)) << "every row knitted exactly once";

  // The pattern is done: nothing is left to resume.
  EXPECT_EQ(run({"knit", "--resume", "--port", slave_}, out), 1) << out;
  EXPECT_NE(out.find("there is no knitting to resume"), std::string::npos) << out;
}

// Slow carriage passes, so that the program can be killed in the middle of
// the run.
class LptoolKnitSlow : public LptoolKnit {
 protected:
  LptoolKnitSlow() { carriageMs_ = 300; }
};

TEST_F(LptoolKnitSlow, AKilledRunGoesOnWithResumeWithoutARowTwice) {
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  const pid_t pid =
      childtest::spawnChild({childtest::lptoolPath(), "knit", "--port", slave_}, home_, {}, fds[1]);
  ::close(fds[1]);
  ASSERT_GT(pid, 0);
  // Killed as soon as it printed row 1: the box already has the request
  // for row 2, or gets it a moment later.
  std::string out;
  char buf[256];
  while (out.find("row 1 ") == std::string::npos) {
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::kill(pid, SIGKILL);
  (void)childtest::waitChild(pid);
  ::close(fds[0]);
  ASSERT_NE(out.find("row 1 "), std::string::npos) << out;
  // The box finishes the row it took while nobody listens.
  ::usleep(400 * 1000);

  ASSERT_EQ(run({"knit", "--resume", "--port", slave_}, out), 0) << out;
  EXPECT_NE(out.find("resuming after row 1"), std::string::npos) << out;
  EXPECT_NE(out.find("row 4 "), std::string::npos) << out;
  EXPECT_EQ(simKnitRows(sim_), rowsUpTo(4)) << "every row knitted exactly once";
}

TEST_F(LptoolKnit, ResumeRefusesAnotherPatternAndAMissingPosition) {
  std::string out;
  EXPECT_EQ(run({"knit", "--resume", "--port", slave_}, out), 1) << out;
  EXPECT_NE(out.find("there is no knitting to resume"), std::string::npos) << out;
  KnitPosition p;
  p.checksum = "0123456789ABCDEF";
  p.row = 2;
  p.camLeft = -15;
  p.camRight = 15;
  ASSERT_EQ(knitPositionSave(p), KnitPositionResult::Ok);
  EXPECT_EQ(run({"knit", "--resume", "--port", slave_}, out), 1) << out;
  EXPECT_NE(out.find("belongs to another pattern (checksum 0123456789ABCDEF)"), std::string::npos) << out;
  EXPECT_EQ(run({"knit", "--resume", "--start-row", "2", "--port", slave_}, out), 2) << out;
  EXPECT_TRUE(simKnitRows(sim_).empty()) << "the box was never asked to knit";
}

class LptoolKnitOldFirmware : public ::testing::Test {};

TEST_F(LptoolKnitOldFirmware, FirmwareThatCannotKnitIsRefusedBeforeARowIsAsked) {
  childtest::ScratchHome home("lptool_knit_fw");
  childtest::ScopedHome scoped(home);
  SimOptions o;
  o.firmwareMajor = 2;
  o.firmwareMinor = 1;
  o.keepState = false;
  SimHandle* sim = nullptr;
  std::string pty;
  ASSERT_EQ(simStart(o, &sim, pty), SimResult::Ok);
  const childtest::ChildRun r = childtest::runLptool(home, {"knit", "--port", pty});
  EXPECT_EQ(r.exit, 1) << r.out;
  EXPECT_NE(r.out.find("the box's firmware 2.1 cannot knit under the computer's control"), std::string::npos)
      << r.out;
  EXPECT_TRUE(simKnitRows(sim).empty());
  simStop(sim);
}

}  // namespace

namespace {

// The box takes the cam set and then answers nothing for a long while.
class LptoolKnitSilentCams : public LptoolKnit {
 protected:
  LptoolKnitSilentCams() { faults_ = "silent=100000@camset"; }
};

TEST_F(LptoolKnitSilentCams, CtrlCWhileTheCamSetIsUnansweredEndsTheRun) {
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  const pid_t pid =
      childtest::spawnChild({childtest::lptoolPath(), "knit", "--port", slave_}, home_, {}, fds[1]);
  ::close(fds[1]);
  ASSERT_GT(pid, 0);
  // Reads what lptool prints until `text` shows or `ms` have passed.
  std::string out;
  auto readUntil = [&](const char* text, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    char buf[256];
    while (out.find(text) == std::string::npos && std::chrono::steady_clock::now() < end) {
      pollfd p{fds[0], POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const ssize_t n = ::read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out.find(text) != std::string::npos;
  };
  ASSERT_TRUE(readUntil("pattern \"", 20000)) << out;
  ::usleep(300 * 1000);  // the cam set is out, its answer held back
  ::kill(pid, SIGINT);
  // The run ends at once; the link's own farewell to a silent box is
  // another matter, so the program is not waited for.
  EXPECT_TRUE(readUntil(">>Knitting finished (0 rows)", 2000)) << out;
  ::kill(pid, SIGKILL);
  (void)childtest::waitChild(pid);
  ::close(fds[0]);
  EXPECT_TRUE(simKnitRows(sim_).empty());
}

// The same Ctrl+C ends the program too: its farewell RQ_STOP would wait in
// vain for the silent box to answer a POL (the link takes it only then),
// until a link reset some 13 s on.
TEST_F(LptoolKnitSilentCams, CtrlCWhileTheBoxIsSilentEndsTheProgramWithinASecond) {
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  const pid_t pid =
      childtest::spawnChild({childtest::lptoolPath(), "knit", "--port", slave_}, home_, {}, fds[1]);
  ::close(fds[1]);
  ASSERT_GT(pid, 0);
  std::string out;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  char buf[256];
  while (out.find("pattern \"") == std::string::npos && std::chrono::steady_clock::now() < until) {
    pollfd p{fds[0], POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ASSERT_NE(out.find("pattern \""), std::string::npos) << out;
  ::usleep(1500 * 1000);  // the cam set is out and the box has gone silent
  const auto t0 = std::chrono::steady_clock::now();
  ::kill(pid, SIGINT);
  int status = 0;
  pid_t r = 0;
  while ((r = ::waitpid(pid, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() - t0 < std::chrono::seconds(10))
    ::usleep(10 * 1000);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  if (r == 0) {
    ::kill(pid, SIGKILL);
    (void)childtest::waitChild(pid);
  }
  ::close(fds[0]);
  ASSERT_EQ(r, pid) << "still running 10 s after Ctrl+C";
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "a run stopped by the user is no success";
  // One second is the rule; the rest is room for the instrumented build.
  EXPECT_LT(ms, 2000) << "ended " << ms << " ms after Ctrl+C";
}

// Reads what a child prints on `fd` into `out` until `text` shows or `ms`
// have passed.
bool readUntil(int fd, std::string& out, const char* text, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  char buf[256];
  while (out.find(text) == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  return out.find(text) != std::string::npos;
}

// A child that must end by itself within `ms`: killed after that (the test
// then fails on its exit code instead of hanging).
childtest::ChildRun runWithin(const std::vector<std::string>& args, const childtest::ScratchHome& home, int ms) {
  childtest::ChildRun r;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return r;
  const pid_t pid = childtest::spawnChild(args, home, {}, fds[1]);
  ::close(fds[1]);
  if (pid <= 0) {
    ::close(fds[0]);
    return r;
  }
  (void)readUntil(fds[0], r.out, "\x01never", ms);
  ::close(fds[0]);
  ::kill(pid, SIGKILL);  // a no-op for a child that ended
  r.exit = childtest::waitChild(pid);
  return r;
}

class LptoolKnitHeldPort : public LptoolKnit {
 protected:
  LptoolKnitHeldPort() { carriageMs_ = 700; }
};

// Two programs on one port hang each other (each takes bytes the other
// waits for), whoever runs them, root too. The second is refused at once,
// naming the first, and the first knits on undisturbed.
TEST_F(LptoolKnitHeldPort, ASecondProgramOnTheKnittingPortIsRefusedAtOnceNamingIt) {
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  const pid_t knit =
      childtest::spawnChild({childtest::lptoolPath(), "knit", "--rows", "3", "--port", slave_}, home_, {}, fds[1]);
  ::close(fds[1]);
  ASSERT_GT(knit, 0);
  std::string knitOut;
  ASSERT_TRUE(readUntil(fds[0], knitOut, "pattern \"", 20000)) << knitOut;
  const std::string refusal = "the port " + slave_ + " is in use by lptool (pid " + std::to_string(knit) + ")";

  const childtest::ChildRun status = runWithin({childtest::lptoolPath(), "status", "--port", slave_}, home_, 10000);
  EXPECT_EQ(status.exit, 1) << status.out;
  EXPECT_NE(status.out.find("lptool status: " + refusal + "\n"), std::string::npos) << status.out;

  const std::string lploader = std::string(std::getenv("LP_TEST_TOOLS") != nullptr ? std::getenv("LP_TEST_TOOLS")
                                                                                   : LP_BINARY_DIR) +
                               "/lploader/lploader";
  const childtest::ChildRun loader = runWithin({lploader, "lp-23", slave_}, home_, 10000);
  EXPECT_NE(loader.exit, 0) << loader.out;
  EXPECT_NE(loader.out.find("lploader: " + refusal + "\n"), std::string::npos) << loader.out;

  EXPECT_EQ(::waitpid(knit, nullptr, WNOHANG), 0) << "both refusals came while the knit still ran";
  EXPECT_TRUE(readUntil(fds[0], knitOut, "(3 rows)", 20000)) << knitOut;
  EXPECT_EQ(childtest::waitChild(knit), 0) << knitOut;
  ::close(fds[0]);
  EXPECT_EQ(simKnitRows(sim_), rowsUpTo(3)) << "the knit went on undisturbed";

  const childtest::ChildRun after = runWithin({childtest::lptoolPath(), "status", "--port", slave_}, home_, 10000);
  EXPECT_EQ(after.exit, 0) << "the port is free once its program ended\n" << after.out;
}

}  // namespace

namespace {

// ---- sends and knits under line faults, checked on the simulator's byte log ----

// One frame on the line, from the box's byte log: who sent it, its data,
// whether it arrived whole with a good block check, and the first byte the
// other side answered with (0 when none).
struct LoggedFrame {
  bool fromPc = false;
  std::vector<uint8_t> data;
  bool good = false;
  uint8_t answer = 0;
};

// Reads the log lines "SECONDS DIR HEX" (DIR pc>box or box>pc) and picks
// out the frames: SOH, len1, len2, STX, data, ETX, BCC. A box frame that
// the PC gave up on (it polls again before the frame is whole) ends there.
std::vector<LoggedFrame> loggedFrames(const std::string& path) {
  struct Byte {
    bool fromPc;
    uint8_t b;
  };
  std::vector<Byte> bytes;
  std::ifstream in(path);
  double t = 0;
  std::string dir;
  unsigned v = 0;
  while (in >> t >> dir >> std::hex >> v >> std::dec) bytes.push_back({dir == "pc>box", static_cast<uint8_t>(v)});
  std::vector<LoggedFrame> frames;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i].b != 0x01) continue;
    const bool pc = bytes[i].fromPc;
    std::vector<uint8_t> f;
    size_t j = i + 1;
    size_t need = 3;
    for (; j < bytes.size() && f.size() < need; ++j) {
      if (bytes[j].fromPc != pc) {
        if (!pc && bytes[j].b == 0x04) break;  // the PC polls again: this copy is over
        continue;
      }
      f.push_back(bytes[j].b);
      if (f.size() == 1) need = f[0] + 5u;
    }
    LoggedFrame lf;
    lf.fromPc = pc;
    uint8_t x = 0;
    for (uint8_t c : f) x ^= c;
    lf.good = f.size() == need && x == 0;
    if (f.size() > 3) lf.data.assign(f.begin() + 3, f.begin() + static_cast<long>(std::min(f.size() - 2, need - 2)));
    for (size_t k = j; k < bytes.size(); ++k) {
      if (bytes[k].fromPc != pc) {
        lf.answer = bytes[k].b;
        break;
      }
    }
    frames.push_back(std::move(lf));
    i = j - 1;
  }
  return frames;
}

// The rows of the requests with code `code` that the box accepted, in order.
std::vector<uint16_t> rowsAsked(const std::vector<LoggedFrame>& frames, uint8_t code) {
  std::vector<uint16_t> rows;
  for (const LoggedFrame& f : frames)
    if (f.fromPc && f.good && f.answer == 0x06 && f.data.size() >= 5 && f.data[0] == code)
      rows.push_back(static_cast<uint16_t>(f.data[3] | f.data[4] << 8));
  return rows;
}

// Requests the box accepted while the reply to the one before had not come
// (no reply frame that the PC answered with ACK or NAK in between).
int requestsBeforeReply(const std::vector<LoggedFrame>& frames) {
  int early = 0;
  bool waiting = false;
  for (const LoggedFrame& f : frames) {
    if (f.fromPc && f.good && f.answer == 0x06) {
      if (waiting) ++early;
      waiting = true;
    } else if (!f.fromPc && (f.answer == 0x06 || f.answer == 0x15)) {
      waiting = false;
    }
  }
  return early;
}

struct FaultRun {
  std::string faults;
  childtest::ChildRun send, knit;
  std::string log;
};

// A 500-row, 64-stitch pattern (made by ImageMagick) sent and knitted by
// lptool on a box whose replies come with a wrong block check (5 %), lose
// bytes (1 %), that refuses selections (10 %), answers polls with stray
// bytes (1 %), falls silent for a while during the knitting and, half of
// the time, sends a reply it got a NAK for again. Three seeds, each with
// its own box and folders, side by side. The box's own log must show every
// row asked for once and in order, for the send and for the knitting, and
// no request before the reply to the one before.
TEST(LptoolFaults, EveryRowIsAskedOnceInOrderUnderLineFaults) {
  const std::vector<std::string> faults = {
      "bcc=0.05,drop=0.01,nak=0.1,garbage=0.01,resend=0.5,silent=6@report127,seed=1",
      "bcc=0.05,drop=0.01,nak=0.1,garbage=0.01,resend=0.5,silent=6@report138,seed=2",
      "bcc=0.05,drop=0.01,nak=0.1,garbage=0.01,resend=0.5,silent=6@row229,seed=3",
  };
  std::vector<std::unique_ptr<childtest::ScratchHome>> homes;
  std::vector<SimHandle*> sims(faults.size(), nullptr);
  std::vector<FaultRun> runs(faults.size());
  for (size_t i = 0; i < faults.size(); ++i) {
    homes.push_back(std::make_unique<childtest::ScratchHome>("lptool_faults"));
    ASSERT_TRUE(homes[i]->ok());
    runs[i].faults = faults[i];
    runs[i].log = homes[i]->file("box.log");
    SimOptions o;
    o.keepState = false;
    o.carriageMs = 2;
    o.logPath = runs[i].log;
    o.linkPath = homes[i]->file("box");
    ASSERT_EQ(simParseFaults(faults[i], o.faults), SimResult::Ok);
    std::string pty;
    ASSERT_EQ(simStart(o, &sims[i], pty), SimResult::Ok);
  }
  const std::string picture = homes[0]->file("p500.bmp");
  ASSERT_EQ(childtest::runChild({"/usr/bin/convert", "-size", "64x500", "xc:white", "-fill", "black", "-draw",
                                 "line 0,0 63,499", "-draw", "circle 32,250 32,270", "-monochrome",
                                 "BMP3:" + picture},
                                *homes[0])
                .exit,
            0);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < faults.size(); ++i) {
    threads.emplace_back([&, i] {
      const std::string box = homes[i]->file("box");
      runs[i].send = childtest::runLptool(*homes[i], {"send", picture, "--port", box});
      if (runs[i].send.exit == 0) runs[i].knit = childtest::runLptool(*homes[i], {"knit", "--port", box});
    });
  }
  for (std::thread& t : threads) t.join();
  for (SimHandle* h : sims) simStop(h);  // the log is complete once the box stopped

  for (const FaultRun& r : runs) {
    SCOPED_TRACE(r.faults);
    ASSERT_EQ(r.send.exit, 0) << r.send.out;
    EXPECT_NE(r.send.out.find("confirmed by the box"), std::string::npos) << r.send.out;
    ASSERT_EQ(r.knit.exit, 0) << r.knit.out;
    EXPECT_NE(r.knit.out.find(">>Knitting finished (500 rows)"), std::string::npos) << r.knit.out;
    const std::vector<LoggedFrame> frames = loggedFrames(r.log);
    EXPECT_EQ(rowsAsked(frames, 0x03), rowsUpTo(500)) << "every pattern row sent once, in order";
    EXPECT_EQ(rowsAsked(frames, 0x12), rowsUpTo(500)) << "every row knitted once, in order";
    EXPECT_EQ(requestsBeforeReply(frames), 0);
  }
}

}  // namespace
