// The protocol thread over a real pty with the simulated box on the other
// end: requests from several threads, under the box's fault options, each
// answered once to its own sender; the thread's exit codes; the loss of the
// port; the ensure-running procedure and the reply wait's report.
#include "LpUtil/link/protocol_thread.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LpUtil/items.h"
#include "LpUtil/link/box_messages.h"
#include "LpUtil/link/link_protocol.h"
#include "LpUtil/link/lp_message.h"
#include "LpUtil/link/msg.h"
#include "platform/coll.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "sim/sim.h"

namespace {

using Clock = std::chrono::steady_clock;

// Numbered messages and boxes shown meanwhile.
struct Shown {
  std::mutex mu;
  std::vector<int> ids;
  std::vector<std::string> texts;  // of the numbered messages
  std::vector<std::string> boxes;
};
Shown gShown;

void recordMessage(void*, int id, const char*, const char* text, unsigned) {
  std::lock_guard<std::mutex> lock(gShown.mu);
  gShown.ids.push_back(id);
  gShown.texts.emplace_back(text != nullptr ? text : "");
}
int recordBox(void*, const char* text, const char*, unsigned) {
  std::lock_guard<std::mutex> lock(gShown.mu);
  gShown.boxes.push_back(text);
  return kIdOk;
}

class ProtocolThread : public ::testing::Test {
 protected:
  void SetUp() override {
    lpSetMessageHook(recordMessage, nullptr);
    msgBoxSetHook(recordBox, nullptr);
    {
      std::lock_guard<std::mutex> lock(gShown.mu);
      gShown.ids.clear();
      gShown.texts.clear();
      gShown.boxes.clear();
    }
    coll = collOpen("test");
    opt.keepState = false;
  }
  void TearDown() override {
    if (coll != nullptr) {
      ProtocolThreadShutdown(coll);
      collClose(coll);
    }
    simStop(h);
    lpSetMessageHook(nullptr, nullptr);
    msgBoxSetHook(nullptr, nullptr);
  }
  void startSim() {
    ASSERT_EQ(simStart(opt, &h, slave), SimResult::Ok);
    collSetString(coll, kItemPort1, slave.c_str());
  }
  std::vector<int> shownIds() {
    std::lock_guard<std::mutex> lock(gShown.mu);
    return gShown.ids;
  }
  std::vector<std::string> shownBoxes() {
    std::lock_guard<std::mutex> lock(gShown.mu);
    return gShown.boxes;
  }

  Coll* coll = nullptr;
  SimOptions opt;
  SimHandle* h = nullptr;
  std::string slave;
};

// Sends `req` from "VTKnit" and waits for the reply.
int request(Coll* c, const BoxRequest& req, Msg** reply) {
  protoFlush();
  EXPECT_EQ(mymsgSend(kVtMailbox, kVtKnitMailbox, req.bytes.data(), static_cast<int32_t>(req.size)), kMsgOk);
  return ProtoReplyWait(c, reply);
}

struct FaultCase {
  const char* name;
  const char* faults;
  bool damagesReplies;  // replies may arrive marked untrusted
};

// Three threads send rows of a stored pattern, each from its own mailbox and
// each waiting for its reply before the next request. Every row must be
// taken by the box exactly once and its reply (which names the row) must
// reach the thread that sent it.
TEST_F(ProtocolThread, RequestsFromManyThreadsAreAnsweredOnceToTheirSender) {
  const FaultCase cases[] = {
      {"clean", "", false},
      {"bad block checks", "bcc=0.2,seed=3", true},
      {"dropped bytes", "drop=0.02,seed=4", true},
      {"refused selections", "nak=0.3,seed=5", false},
      {"garbage answers", "garbage=0.1,seed=6", false},
      {"silent burst", "silent=6@30,seed=7", false},
  };
  for (const FaultCase& fc : cases) {
    SCOPED_TRACE(fc.name);
    opt = SimOptions{};
    opt.keepState = false;
    ASSERT_EQ(simParseFaults(fc.faults, opt.faults), SimResult::Ok);
    startSim();
    ASSERT_EQ(EnsureProtocolThread(coll, nullptr, nullptr), 1);

    constexpr int kSenders = 3, kRowsEach = 6;
    constexpr uint16_t kStitches = 32;
    const BoxChecksum sum{};
    BoxRequest head;
    ASSERT_EQ(boxBuildPatternHeader(head, kSenders * kRowsEach, kStitches, sum, "many.txt"), BoxResult::Ok);
    Msg* reply = nullptr;
    ASSERT_EQ(request(coll, head, &reply), 0);
    msgFree(reply);
    const uint32_t before = simGetStats(h).requests;

    std::atomic<int> wrong{0}, untrusted{0};
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s) {
      senders.emplace_back([&, s] {
        char box[16];
        std::snprintf(box, sizeof box, "Sender%d", s);
        for (int i = 0; i < kRowsEach; ++i) {
          const auto row = static_cast<uint16_t>(s * kRowsEach + i + 1);
          const uint8_t bits[4] = {static_cast<uint8_t>(row), 0, 0, 0};
          BoxRequest r;
          if (boxBuildPatternRow(r, row, kStitches, sum, bits) != BoxResult::Ok) ++wrong;
          if (mymsgSend(kVtMailbox, box, r.bytes.data(), static_cast<int32_t>(r.size)) != kMsgOk) ++wrong;
          Msg* m = nullptr;
          if (msgReceive(box, 20000, 1, &m) != kMsgOk) {
            ++wrong;
            return;
          }
          // A frame that failed its block check (or lost a byte so that
          // the rest was misread) comes marked; its data must not be
          // believed, whatever they say.
          if (!protoReplyTrusted(m)) {
            ++untrusted;
            msgFree(m);
            continue;
          }
          BoxRowTaken t;
          if (boxReadRowTaken(std::span<const uint8_t>(m->data, static_cast<size_t>(m->length)), t) !=
                  BoxResult::Ok ||
              t.status != 0 || t.row != row)
            ++wrong;
          msgFree(m);
        }
      });
    }
    for (auto& t : senders) t.join();
    EXPECT_EQ(wrong.load(), 0) << "every trusted reply names its own row";
    if (!fc.damagesReplies) {
      EXPECT_EQ(untrusted.load(), 0);
    }
    EXPECT_EQ(simGetStats(h).requests - before, static_cast<uint32_t>(kSenders * kRowsEach))
        << "each request reached the box once";
    for (int s = 0; s < kSenders; ++s) {
      char box[16];
      std::snprintf(box, sizeof box, "Sender%d", s);
      EXPECT_EQ(msgQueued(box), 0u) << "no second reply for " << box;
    }

    ProtocolThreadShutdown(coll);
    EXPECT_EQ(msgQueued(kVtMailbox), 0u);
    protoFlush();
    simStop(h);
    h = nullptr;
  }
  EXPECT_TRUE(shownIds().empty());
}

// A link reset gives every waiting request back once. Senders that ask
// again the moment theirs comes back (as the knit thread does) get their
// second request carried to the reopened port, not given back in the same
// reset again and again until they give up.
TEST_F(ProtocolThread, ALinkResetGivesEachWaitingRequestBackOnce) {
  ASSERT_EQ(simParseFaults("silent=12", opt.faults), SimResult::Ok);  // one reset, from the first POL
  startSim();
  ASSERT_EQ(EnsureProtocolThread(coll, nullptr, nullptr), 1);
  const uint32_t before = simGetStats(h).requests;
  constexpr int kSenders = 4;
  std::atomic<int> givenBack{0}, answered{0}, wrong{0};
  std::vector<std::thread> senders;
  for (int s = 0; s < kSenders; ++s) {
    senders.emplace_back([&, s] {
      char box[16];
      std::snprintf(box, sizeof box, "Asker%d", s);
      BoxRequest r;
      if (boxBuildShort(r, RQ_INFO) != BoxResult::Ok) ++wrong;
      for (int attempt = 0; attempt < 20; ++attempt) {
        if (mymsgSend(kVtMailbox, box, r.bytes.data(), static_cast<int32_t>(r.size)) != kMsgOk) ++wrong;
        Msg* m = nullptr;
        if (msgReceive(box, 30000, 1, &m) != kMsgOk) {
          ++wrong;
          return;
        }
        const bool back = m->length >= 2 && m->data[0] == kBoxStopReply && m->data[1] == kBoxStatusGaveUp;
        const bool info = m->length >= 2 && m->data[0] == boxReplyCode(RQ_INFO) && m->data[1] == 0;
        msgFree(m);
        if (info) {
          ++answered;
          return;
        }
        if (back) {
          ++givenBack;
        } else {
          ++wrong;
        }
      }
    });
  }
  for (auto& t : senders) t.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(givenBack.load(), kSenders) << "each given back once, by the one reset";
  EXPECT_EQ(answered.load(), kSenders);
  EXPECT_EQ(simGetStats(h).requests - before, static_cast<uint32_t>(kSenders));
}

TEST_F(ProtocolThread, BadBlockCheckRepliesComeFromTheUntrustedSender) {
  ASSERT_EQ(simParseFaults("bcc=1", opt.faults), SimResult::Ok);
  startSim();
  ASSERT_EQ(EnsureProtocolThread(coll, nullptr, nullptr), 1);
  BoxRequest r;
  ASSERT_EQ(boxBuildShort(r, RQ_INFO), BoxResult::Ok);
  Msg* reply = nullptr;
  ASSERT_EQ(request(coll, r, &reply), 0);
  ASSERT_NE(reply, nullptr);
  EXPECT_FALSE(protoReplyTrusted(reply));
  EXPECT_STREQ(reply->from, kVtUntrusted);
  msgFree(reply);

  simStop(h);
  h = nullptr;
  ProtocolThreadShutdown(coll);
  opt.faults = SimFaults{};
  startSim();
  ASSERT_EQ(EnsureProtocolThread(coll, nullptr, nullptr), 1);
  ASSERT_EQ(request(coll, r, &reply), 0);
  EXPECT_TRUE(protoReplyTrusted(reply));
  msgFree(reply);
}

TEST_F(ProtocolThread, StopEndsWithE0000AndTheNextWaitReportsNothing) {
  startSim();
  ASSERT_EQ(EnsureProtocolThread(coll, nullptr, nullptr), 1);
  const int32_t handle = collGetNumeric(coll, kItemProtocolThread);
  ASSERT_GT(handle, 0);
  const char* words[] = {"StopProtocolThread"};
  EXPECT_EQ(StopProtocolThread(nullptr, 1, words, nullptr, coll), 1);
  ASSERT_TRUE(ProtocolThreadWait(handle, 3000));
  uint32_t code = 0;
  ASSERT_TRUE(ProtocolThreadExitCode(handle, &code, nullptr));
  EXPECT_EQ(code, kLinkExitStopped);
  Msg* reply = nullptr;
  EXPECT_EQ(ProtoReplyWait(coll, &reply), static_cast<int>(kLinkExitStopped));
  EXPECT_EQ(reply, nullptr);
  EXPECT_TRUE(shownIds().empty()) << "the normal end is never shown";
}

TEST_F(ProtocolThread, ExitCodesOfAFailedStart) {
  struct Case {
    const char* name;
    const char* port;
    uint32_t code;
  };
  const Case cases[] = {
      {"missing port", "/dev/lp-test-no-such-port", kLinkExitOpen + ENOENT},
      {"not a terminal", "/dev/null", kLinkExitOpen + ENOTTY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gShown.ids.clear();
    collSetString(coll, kItemPort1, c.port);
    collSetItem(coll, kItemProtocolThread, nullptr, 0);
    ASSERT_EQ(EnsureProtocolThread(coll, nullptr, nullptr), 1) << "the thread starts, then ends";
    EXPECT_EQ(msgQueued(kVtMailbox), 0u) << "requests left from an ended thread are not sent by a new one";
    BoxRequest r;
    ASSERT_EQ(boxBuildShort(r, RQ_INFO), BoxResult::Ok);
    Msg* reply = nullptr;
    EXPECT_EQ(static_cast<uint32_t>(request(coll, r, &reply)), c.code);
    EXPECT_EQ(reply, nullptr);
    // The open says in words which port and why; the reply wait gives the
    // code. The bare "0x0003000+erc" box never shows.
    EXPECT_EQ(shownIds(), (std::vector<int>{kMsgPortOpenFailed, kMsgThreadEnded}));
    {
      std::lock_guard<std::mutex> lock(gShown.mu);
      ASSERT_FALSE(gShown.texts.empty());
      EXPECT_NE(gShown.texts[0].find(c.port), std::string::npos) << gShown.texts[0];
      EXPECT_NE(gShown.texts[0].find(std::to_string(c.code & 0xFFFF)), std::string::npos) << gShown.texts[0];
      gShown.texts.clear();
    }
    EXPECT_TRUE(shownBoxes().empty());
    protoFlush();
  }
}

TEST_F(ProtocolThread, AnEndedThreadIsNoticedAndReplaced) {
  startSim();
  ASSERT_EQ(EnsureProtocolThread(coll, nullptr, nullptr), 1);
  const int32_t first = collGetNumeric(coll, kItemProtocolThread);
  const char* words[] = {"StopProtocolThread"};
  StopProtocolThread(nullptr, 1, words, nullptr, coll);
  ASSERT_TRUE(ProtocolThreadWait(first, 3000));

  ASSERT_EQ(EnsureProtocolThread(coll, "Info", "Protocol Thread Terminated"), 1);
  const int32_t second = collGetNumeric(coll, kItemProtocolThread);
  EXPECT_NE(second, first);
  {
    std::lock_guard<std::mutex> lock(gShown.mu);
    EXPECT_EQ(gShown.boxes, std::vector<std::string>{"Protocol Thread Terminated"});
  }
  BoxRequest r;
  ASSERT_EQ(boxBuildShort(r, RQ_INFO), BoxResult::Ok);
  Msg* reply = nullptr;
  ASSERT_EQ(request(coll, r, &reply), 0);
  EXPECT_EQ(reply->data[0], boxReplyCode(RQ_INFO));
  msgFree(reply);
}

TEST_F(ProtocolThread, LosingThePortEndsTheThreadWithoutAHang) {
  ASSERT_EQ(simParseFaults("unplug=3", opt.faults), SimResult::Ok);
  startSim();
  ASSERT_EQ(EnsureProtocolThread(coll, nullptr, nullptr), 1);
  BoxRequest r;
  ASSERT_EQ(boxBuildShort(r, RQ_PATTERN_STATUS), BoxResult::Ok);
  const auto t0 = Clock::now();
  int code = 0;
  for (int i = 0; i < 10 && code == 0; ++i) {
    Msg* reply = nullptr;
    code = request(coll, r, &reply);
    msgFree(reply);
  }
  EXPECT_TRUE(simUnplugged(h));
  const auto took = Clock::now() - t0;
  EXPECT_GE(static_cast<uint32_t>(code), kLinkExitWrite);
  EXPECT_LT(static_cast<uint32_t>(code), kLinkExitReopen + 0x10000);
  EXPECT_LT(took, std::chrono::seconds(30));
  const auto ids = shownIds();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgThreadEnded), 1);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgPortLost), 1) << "the loss is told with its numbered text";
  EXPECT_TRUE(shownBoxes().empty());
}

// Standard error into a file while it lives (the traces go there).
class StderrCapture {
 public:
  StderrCapture() {
    char name[] = "/tmp/lp-trace.XXXXXX";
    fd_ = ::mkstemp(name);
    if (fd_ < 0) return;
    ::unlink(name);
    std::fflush(stderr);
    saved_ = ::dup(2);
    ::dup2(fd_, 2);
  }
  ~StderrCapture() { restore(); }
  // Restores standard error and returns what was written meanwhile.
  std::string restore() {
    if (saved_ < 0) return text_;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
    ::lseek(fd_, 0, SEEK_SET);
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd_, buf, sizeof buf)) > 0) text_.append(buf, static_cast<size_t>(n));
    ::close(fd_);
    return text_;
  }

 private:
  int fd_ = -1;
  int saved_ = -1;
  std::string text_;
};

size_t countOf(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A write that fails ends the thread once: one exit trace, one set of
// pauses, not one from the port and another from the link.
TEST_F(ProtocolThread, AFailedWriteEndsTheThreadWithOneExitTrace) {
  ASSERT_EQ(simParseFaults("unplug=3", opt.faults), SimResult::Ok);
  startSim();
  StderrCapture capture;
  debugTraceSetEnabled(1);
  ASSERT_EQ(EnsureProtocolThread(coll, nullptr, nullptr), 1);
  const int32_t handle = collGetNumeric(coll, kItemProtocolThread);
  BoxRequest r;
  ASSERT_EQ(boxBuildShort(r, RQ_PATTERN_STATUS), BoxResult::Ok);
  int code = 0;
  for (int i = 0; i < 10 && code == 0; ++i) {
    Msg* reply = nullptr;
    code = request(coll, r, &reply);
    msgFree(reply);
  }
  ASSERT_TRUE(ProtocolThreadWait(handle, 5000));
  debugTraceSetEnabled(0);
  const std::string traces = capture.restore();
  EXPECT_EQ(static_cast<uint32_t>(code) & 0xFFFF0000u, kLinkExitWrite) << std::hex << code;
  EXPECT_EQ(countOf(traces, "Exit Protocol Thread, erc"), 1u) << traces.substr(traces.size() > 4000 ? traces.size() - 4000 : 0);
  EXPECT_EQ(countOf(traces, "WriteFile failed"), 1u);
}

// A pty whose other side is open but never answers: a port where nothing
// answers.
struct DeadPort {
  int master = -1;
  std::string slave;
  DeadPort() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
    slave = ::ptsname(master);
  }
  ~DeadPort() {
    if (master >= 0) ::close(master);
  }
};

// The link gives up a box that never answers after eleven POLs; what the
// sender then hears is that the box did not answer, not a reply of code
// 166. And the shutdown does not wait another eleven POLs for the box to
// take RQ_STOP: it ends the thread at once, without "Failed to stop".
TEST_F(ProtocolThread, ABoxThatNeverAnswersIsReportedAsSuchAndShutDownAtOnce) {
  DeadPort dead;
  ASSERT_FALSE(dead.slave.empty());
  collSetString(coll, kItemPort1, dead.slave.c_str());
  ASSERT_EQ(EnsureProtocolThread(coll, nullptr, nullptr), 1);
  const int32_t handle = collGetNumeric(coll, kItemProtocolThread);
  BoxRequest r;
  ASSERT_EQ(boxBuildShort(r, RQ_INFO), BoxResult::Ok);
  Msg* reply = nullptr;
  ASSERT_EQ(request(coll, r, &reply), 0);
  ASSERT_NE(reply, nullptr);
  const std::span<const uint8_t> bytes(reply->data, static_cast<size_t>(reply->length));
  const BoxCheck check = boxReplyCheck(RQ_INFO, bytes);
  lpShowBoxCheck("", check);
  msgFree(reply);
  EXPECT_TRUE(check.linkGaveUp);
  EXPECT_NE(check.status, 0) << "the command stops";
  EXPECT_EQ(shownIds(), std::vector<int>{kMsgNoBoxAnswer});
  {
    std::lock_guard<std::mutex> lock(gShown.mu);
    ASSERT_EQ(gShown.texts.size(), 1u);
    EXPECT_NE(gShown.texts[0].find(dead.slave), std::string::npos) << gShown.texts[0];
  }
  EXPECT_TRUE(ProtocolThreadSilent(handle));

  const auto t0 = Clock::now();
  ProtocolThreadShutdown(coll);
  const auto took = Clock::now() - t0;
  EXPECT_TRUE(ProtocolThreadWait(handle, 0));
  EXPECT_LT(took, std::chrono::seconds(1));
  EXPECT_TRUE(shownBoxes().empty()) << shownBoxes().front();
  EXPECT_EQ(shownIds(), std::vector<int>{kMsgNoBoxAnswer});
  EXPECT_EQ(msgQueued(kVtMailbox), 0u);
}

// The flush stops at the first receive that hands over nothing, whatever
// its code: with a message layer that cannot start it used to spin for ever.
TEST_F(ProtocolThread, FlushEndsWhenTheMessageLayerCannotStart) {
  msgFailStartForTest(EAGAIN);
  auto flushed = std::async(std::launch::async, [] { protoFlush(); });
  const bool ended = flushed.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
  msgFailStartForTest(0);  // lets a spinning flush end, so the test can
  flushed.wait();
  EXPECT_TRUE(ended);
}

}  // namespace
