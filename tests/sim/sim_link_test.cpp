// The PC's link machine against the simulated box over a real pty: both
// sides of the protocol, written separately, must agree. A small driver
// carries out the machine's actions on the slave descriptor; "VT" and the
// reply mailboxes are plain queues here.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <thread>

#include "LpUtil/link/box_messages.h"
#include "LpUtil/link/link_protocol.h"
#include "sim/sim.h"
#include "tests/sim/sim_client.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

struct Msg {
  Bytes data;
  std::string sender;
};

// Machine, queue, deliveries and counters last as long as the Driver, so a test can call run again
// after queueing more; delivered and conts then carry on from the run before.
struct Driver {
  std::string path;
  std::unique_ptr<simtest::Client> port;
  LinkMachine m;
  std::deque<Msg> vt;
  std::vector<Msg> delivered;  // sender field = the mailbox it went to
  int conts = 0;
  uint32_t exitCode = 0;
  bool ended = false;

  // The port opens from the member path, since p has been moved from by then; path must therefore
  // stay declared before port.
  explicit Driver(std::string p) : path(std::move(p)), port(std::make_unique<simtest::Client>(path)) {
    linkInit(m, 200, "");
  }

  // Runs the machine until `done` holds, the loop ends or `ms` pass.
  void run(const std::function<bool()>& done, int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    // Each run enters the same machine through linkStart. As done is asked before an action is
    // carried out, the action following the awaited delivery is dropped. The time limit is checked
    // only there too, so a Read or Sleep under way can overrun it.
    LinkAction a = linkStart(m);
    while (!done() && Clock::now() < end) {
      // The answer for actions with no result of their own; Read, Peek and Reopen replace it.
      LinkInput in = linkDone();
      switch (a.op) {
        case LinkOp::Write:
          if (a.bytes.size() == 2 && a.bytes[0] == kLinkEot && a.bytes[1] == kLinkBel) ++conts;
          port->write(Bytes(a.bytes.begin(), a.bytes.end()));
          break;
        case LinkOp::Read: {
          // A time-out (-1) and a lost line (-2) both reach the machine as a time-out.
          const int b = port->byte(static_cast<int>(a.ms));
          in = b >= 0 ? linkByte(static_cast<uint8_t>(b)) : linkTimeout();
          break;
        }
        case LinkOp::Sleep: std::this_thread::sleep_for(std::chrono::milliseconds(a.ms)); break;
        // Peek leaves the request in the queue; Remove or Reject takes it off later, and both need
        // a non-empty vt.
        case LinkOp::Peek:
          in = vt.empty() ? linkNoRequest() : linkRequest(vt.front().data, vt.front().sender);
          break;
        case LinkOp::Remove: vt.pop_front(); break;
        case LinkOp::Reject:
          // The sender must be read before pop_front destroys the message.
          delivered.push_back({Bytes(a.bytes.begin(), a.bytes.end()), vt.front().sender});
          vt.pop_front();
          break;
        case LinkOp::Deliver:
          // The request may have left vt by now, so the address comes from the machine, before the
          // next linkStep.
          delivered.push_back({Bytes(a.bytes.begin(), a.bytes.end()), std::string(linkReplyTo(m))});
          break;
        case LinkOp::ResetQueued:
        case LinkOp::ArmQueued: break;
        // port is null from here until Reopen, so no Write or Read may come in between.
        case LinkOp::ClosePort: port.reset(); break;
        case LinkOp::AnswerQueued:
          // Every waiting sender gets the same bytes, in queue order.
          for (const Msg& q : vt) delivered.push_back({Bytes(a.bytes.begin(), a.bytes.end()), q.sender});
          vt.clear();
          break;
        case LinkOp::Reopen:
          // After a failed open the Client constructor returns at once, so with the old port
          // already closed errno still holds the reason.
          port = std::make_unique<simtest::Client>(path);
          in = port->ok() ? linkReopened() : linkReopenFailed(errno);
          break;
        case LinkOp::Exit:
          exitCode = a.code;
          ended = true;
          return;
        case LinkOp::BadInput: ADD_FAILURE() << "driver fed a wrong input in " << linkStateName(m.state); return;
      }
      a = linkStep(m, in);
    }
  }
};

class SimLink : public ::testing::Test {
 protected:
  void SetUp() override {
    opt.keepState = false;
    // The time bounds in the knit row test rest on this value.
    opt.carriageMs = 1200;
    ASSERT_EQ(simStart(opt, &h, slave), SimResult::Ok);
  }
  void TearDown() override { simStop(h); }
  SimOptions opt;
  SimHandle* h = nullptr;
  std::string slave;
};

// Copies the bytes out, so the same BoxRequest can be built anew while the earlier message waits
// in the queue.
Bytes bytesOf(const BoxRequest& r) { return Bytes(r.span().begin(), r.span().end()); }

TEST_F(SimLink, RequestsAreAnsweredToTheirSenderAndStopEndsTheLoop) {
  Driver d(slave);
  d.vt.push_back({{RQ_INFO, 0}, "Identity"});
  d.run([&] { return !d.delivered.empty(); }, 5000);
  ASSERT_EQ(d.delivered.size(), 1u);
  EXPECT_EQ(d.delivered[0].sender, "Identity");
  BoxInfo i;
  ASSERT_EQ(boxReadInfo(d.delivered[0].data, i), BoxResult::Ok);
  EXPECT_EQ(i.major, 2);
  EXPECT_EQ(i.minor, 3);
  EXPECT_EQ(boxReplyCheck(RQ_INFO, d.delivered[0].data).messageCount, 0);

  d.vt.push_back({{RQ_STOP, 0}, "VTKnit"});
  // With done never true, only Exit or the time limit ends this run; ended tells which.
  d.run([] { return false; }, 3000);
  EXPECT_TRUE(d.ended);
  EXPECT_EQ(d.exitCode, kLinkExitStopped);
}

TEST_F(SimLink, PatternSendThenKnitRowWakesTheLink) {
  Driver d(slave);
  const Bytes rowBits = {0xF0, 0x0F, 0xAA, 0x55};  // 32 stitches
  BoxRequest r;
  const BoxChecksum none{};
  ASSERT_EQ(boxBuildPatternHeader(r, 1, 32, none, "wave.txt"), BoxResult::Ok);
  d.vt.push_back({bytesOf(r), "VTKnit"});
  ASSERT_EQ(boxBuildPatternRow(r, 1, 32, none, rowBits), BoxResult::Ok);
  d.vt.push_back({bytesOf(r), "VTKnit"});
  ASSERT_EQ(boxBuildPatternEnd(r, 2, 1, 32, none), BoxResult::Ok);
  d.vt.push_back({bytesOf(r), "VTKnit"});
  d.run([&] { return d.delivered.size() == 3; }, 8000);
  ASSERT_EQ(d.delivered.size(), 3u);
  BoxPatternEnd end;
  // Replies come in request order, so index 2 answers the pattern end. Its checksum is the box's
  // own, and the knit row below is built with it instead of the zeros in none.
  ASSERT_EQ(boxReadPatternEnd(d.delivered[2].data, end), BoxResult::Ok);
  // 2 ^ 0xF0 is 0xF2. For one row the count's high byte is 0, so 0 ^ 0x55 stays 0x55 in the next
  // check.
  EXPECT_EQ(end.checksum[0], 2 ^ 0xF0) << "start position and the first row byte";
  EXPECT_EQ(end.checksum[3], 0x55) << "row count high byte and the fourth row byte";

  // A knit row takes a carriage pass; the idle link invites the box with
  // CONT and the box answers as soon as the row is done.
  ASSERT_EQ(boxBuildKnitRow(r, 1, 1, end.checksum), BoxResult::Ok);
  d.vt.push_back({bytesOf(r), "Knitter"});
  const auto t0 = Clock::now();
  d.run([&] { return d.delivered.size() == 4; }, 6000);
  ASSERT_EQ(d.delivered.size(), 4u);
  const auto took = Clock::now() - t0;
  EXPECT_EQ(d.delivered[3].sender, "Knitter");
  BoxKnitRow k;
  ASSERT_EQ(boxReadKnitRow(d.delivered[3].data, k), BoxResult::Ok);
  EXPECT_EQ(k.row, 1);
  EXPECT_GE(d.conts, 1) << "the wake-up phase ran";
  // 100 ms of slack below the 1200 ms carriage time, and a wide margin above it.
  EXPECT_GE(took, std::chrono::milliseconds(1100));
  EXPECT_LT(took, std::chrono::milliseconds(4000));
}

TEST_F(SimLink, FaultyBoxStillGetsEveryRequestThrough) {
  // SetUp started a box without faults; the new one gets its own slave path, so the Driver is
  // built only after this start.
  simStop(h);
  opt.faults.badBcc = 0.2;
  opt.faults.drop = 0.02;
  opt.faults.nakSelect = 0.3;
  opt.faults.garbage = 0.1;
  opt.faults.seed = 11;
  ASSERT_EQ(simStart(opt, &h, slave), SimResult::Ok);
  Driver d(slave);
  for (int i = 0; i < 8; ++i) d.vt.push_back({{RQ_PATTERN_STATUS, 0}, "VTKnit"});
  d.run([&] { return d.delivered.size() >= 8; }, 20000);
  // Every request is answered; a reply whose frame broke may come twice
  // (the box sends it again when the PC did not acknowledge it).
  EXPECT_TRUE(d.vt.empty());
  EXPECT_GE(d.delivered.size(), 8u);
  // Eight whole replies need eight frames, so a ninth means one was sent again.
  EXPECT_TRUE(d.m.badFrames > 0 || simGetStats(h).framesOut > 8) << "faults did happen";
}

}  // namespace
