// The link state machine, driven by a fake protocol thread: the box's answers
// are a script of bytes and time-outs, "VT" is a queue, and every action the
// machine asks for is written to a transcript that each case compares.
#include "LpUtil/link/link_protocol.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace {

// A request waiting in the fake queue. Reject and AnswerQueued send their answer to the `sender`
// stored here, whereas Deliver asks the machine for the name through linkReplyTo.
struct Msg {
  std::vector<uint8_t> data;
  std::string sender;
};
struct Sent {
  std::string to;
  std::vector<uint8_t> data;
};

// One answer to a Read: a byte, or a time-out; `queue` is a request that
// arrives during the read (it cuts the read short, so it comes with a
// time-out).
struct Answer {
  // Values 0 to 255 are passed on as a received byte; any negative value is treated as a time-out.
  int byte;  // -1 = time-out
  // Not owned: the pointed-to request must outlive the script, so tests point at a constant of
  // namespace scope. The request is copied into `vt` when the read is played.
  const Msg* queue = nullptr;
};
constexpr int TO = -1;

std::string hex(std::span<const uint8_t> b) {
  std::string s;
  // Room for a space, two hex digits and the terminating zero, which is the longest piece written
  // per byte.
  char t[4];
  for (size_t i = 0; i < b.size(); ++i) {
    std::snprintf(t, sizeof t, i ? " %02X" : "%02X", b[i]);
    s += t;
  }
  return s;
}

// Gives the fixed line sequences a short name in the transcript. Whatever matches none of them,
// such as a request frame, comes out byte by byte, so a case can check its length and BCC as well.
std::string writeName(std::span<const uint8_t> b) {
  // The sizes are compared first because std::equal takes its count from `b` and would read past
  // the end of a shorter `seq`.
  auto eq = [&b](auto& seq) { return b.size() == seq.size() && std::equal(b.begin(), b.end(), seq.begin()); };
  if (eq(kLinkPol)) return "POL";
  if (eq(kLinkSel)) return "SEL";
  if (eq(kLinkCont)) return "CONT";
  if (b.size() == 1 && b[0] == kLinkAck) return "ACK";
  if (b.size() == 1 && b[0] == kLinkNak) return "NAK";
  return hex(b);
}

// Stands in for the protocol thread: run() carries out the action the machine asks for, logs it,
// and hands the outcome back through linkStep. Reads are answered from `script`, peeks from the
// front of `vt`. After a run, tests look at the log, the sent messages, what is left in `vt` and
// the fields of `m`.
struct FakeThread {
  LinkMachine m;
  std::vector<Answer> script;
  size_t next = 0;
  std::deque<Msg> vt;
  std::vector<Sent> sent;       // messages from "VT"
  std::vector<std::string> log;
  int reopenError = 0;          // ReopenFailed with this when not 0
  uint32_t exitCode = 0;
  bool exited = false;
  // Adds up the requested sleeps; no real time passes, so a case with eleven one-second pauses
  // still runs at once.
  uint32_t sleptMs = 0;

  explicit FakeThread(std::vector<Answer> s, uint32_t t = 200) : script(std::move(s)) { linkInit(m, t, ""); }

  // Runs until the script is used up (at the next Read) or the loop exits.
  std::string run(int maxActions = 10000) {
    // linkStart gives the first action without any input; later actions come from linkStep, which
    // needs the result of the action before it.
    LinkAction a = linkStart(m);
    bool first = true;
    // The limit ends a run in which the machine keeps asking for actions without ever reading,
    // since the end of the script is noticed at a Read and nowhere else.
    while (maxActions-- > 0) {
      char tr[80];
      // The trace belongs to the action that carries it and is logged ahead of it, so a silent POL
      // reads "[timeout on pol] S1000" and not the other way round.
      if (a.trace != LinkTrace::None) log.push_back(std::string("[") + linkTraceText(a, tr) + "]");
      LinkInput in;
      switch (a.op) {
        case LinkOp::Write: log.push_back("W(" + writeName(a.bytes) + ")"); in = linkDone(); break;
        case LinkOp::Read: {
          // Returns before the read is logged. A transcript therefore ends with the action before
          // the unanswered read, usually W(POL).
          if (next >= script.size()) return joined();
          const Answer& ans = script[next++];
          // Queued before the time-out is reported, so that the machine's next Peek already finds
          // the request that cut the read short.
          if (ans.queue) vt.push_back(*ans.queue);
          // The wait is part of the entry, so transcripts also check which time-out the machine
          // chose: R200=04 is byte 04 within 200 ms, R50=- is 50 ms of silence.
          std::string r = "R" + std::to_string(a.ms) + "=";
          if (ans.byte < 0) {
            r += "-";
            in = linkTimeout();
          } else {
            char t[3];
            std::snprintf(t, sizeof t, "%02X", ans.byte);
            r += t;
            in = linkByte(static_cast<uint8_t>(ans.byte));
          }
          // The start drain is the same for every case: leave it out.
          if (!(first && a.ms == kLinkInterByteMs && ans.byte < 0)) log.push_back(r);
          // Cleared by the first read whatever its result, so later 50 ms time-outs, such as the
          // end of a garbage drain, do appear in the log.
          first = false;
          break;
        }
        case LinkOp::Sleep: log.push_back("S" + std::to_string(a.ms)); sleptMs += a.ms; in = linkDone(); break;
        case LinkOp::Peek:
          // A peek leaves the request at the front of `vt`. It goes away with Remove, Reject or
          // AnswerQueued, which is why a refused select finds the same request again in the next
          // cycle.
          if (vt.empty()) {
            log.push_back("P=none");
            in = linkNoRequest();
          } else {
            log.push_back("P=req");
            in = linkRequest(vt.front().data, vt.front().sender);
          }
          break;
        // Remove sends nothing to the requester; it follows an accepted frame, a late ACK or a
        // stop request.
        case LinkOp::Remove: log.push_back("RM"); vt.pop_front(); in = linkDone(); break;
        case LinkOp::Reject:
          log.push_back("RJ");
          // The sender's name is read from the front entry, so this has to come before pop_front.
          sent.push_back({vt.front().sender, {a.bytes.begin(), a.bytes.end()}});
          vt.pop_front();
          in = linkDone();
          break;
        case LinkOp::Deliver:
          log.push_back("D(" + hex(a.bytes) + ")");
          // The machine names the receiver, because by now the request has left the queue.
          // linkReplyTo gives the sender of the last accepted request.
          sent.push_back({std::string(linkReplyTo(m)), {a.bytes.begin(), a.bytes.end()}});
          in = linkDone();
          break;
        // The queue's signal is not modelled: resetting and arming it are merely logged, and the
        // interruption it causes is scripted through Answer::queue.
        case LinkOp::ResetQueued: log.push_back("RQ"); in = linkDone(); break;
        case LinkOp::ArmQueued: log.push_back("ARM"); in = linkDone(); break;
        case LinkOp::ClosePort: log.push_back("CLOSE"); in = linkDone(); break;
        case LinkOp::AnswerQueued:
          log.push_back("ANSWERALL");
          // The same answer goes to each waiting sender in queue order, before the queue is
          // emptied.
          for (const Msg& q : vt) sent.push_back({q.sender, {a.bytes.begin(), a.bytes.end()}});
          vt.clear();
          in = linkDone();
          break;
        case LinkOp::Reopen:
          log.push_back("REOPEN");
          in = reopenError ? linkReopenFailed(reopenError) : linkReopened();
          break;
        // Ends the run without another linkStep, as there is no outcome to report for an exit.
        case LinkOp::Exit: {
          char t[16];
          std::snprintf(t, sizeof t, "X(%X)", a.code);
          log.push_back(t);
          exitCode = a.code;
          exited = true;
          return joined();
        }
        case LinkOp::BadInput: log.push_back("BAD"); return joined();
      }
      a = linkStep(m, in);
    }
    return joined();
  }

  std::string joined() const {
    std::string s;
    // The separator goes in front of an entry unless the string is still empty, so expected texts
    // need no space at either end.
    for (const auto& e : log) s += (s.empty() ? "" : " ") + e;
    return s;
  }
};

// Frames as the box sends them.
std::vector<Answer> frameAnswers(std::vector<uint8_t> data, bool goodBcc = true) {
  // Header of SOH, length low byte, length high byte and STX. The high byte is fixed at zero, so
  // `data` must stay below 256 bytes.
  std::vector<Answer> a{{kLinkSoh}, {static_cast<int>(data.size())}, {0}, {kLinkStx}};
  // The BCC covers everything after SOH; the zero length byte changes nothing and is left out. For
  // no data it is 00^02^03 = 01. For 81 00 it is 02^02^03^81^00 = 82.
  uint8_t x = static_cast<uint8_t>(data.size()) ^ kLinkStx ^ kLinkEtx;
  for (uint8_t b : data) {
    a.push_back({b});
    x ^= b;
  }
  a.push_back({kLinkEtx});
  // Flipping one bit is enough for a mismatch: the 82 of the data 81 00 goes out as C2.
  a.push_back({goodBcc ? x : static_cast<uint8_t>(x ^ 0x40)});
  return a;
}

// Lets scripts be written as a sum of parts in playing order; `a` is taken by value and extended,
// so neither operand changes.
std::vector<Answer> operator+(std::vector<Answer> a, const std::vector<Answer>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
std::vector<Answer> times(int n, Answer x) { return std::vector<Answer>(static_cast<size_t>(n), x); }

// ---- table of transcripts ----------------------------------------------------------

struct Case {
  // Also used as the test's name by the generator below, so it must be unique and made of letters,
  // digits and underscores.
  const char* name;
  std::vector<Answer> script;
  std::vector<Msg> queued;  // in "VT" before the start
  const char* expected;
};

// Without this, GoogleTest would print a failing parameter as raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Its frame is 01 02 00 02 21 00 03 22: the length is 2, and the BCC is 02^00^02^21^00^03 = 22.
const Msg kInfo{{0x21, 0x00}, "VTKnit"};
// The first byte, 26, makes the machine remove the request and exit with E0000 without selecting
// the box.
const Msg kStop{{0x26, 0x00}, "VTKnit"};

class LinkTranscript : public ::testing::TestWithParam<Case> {};

TEST_P(LinkTranscript, Matches) {
  const Case& c = GetParam();
  FakeThread t(c.script);
  for (const Msg& q : c.queued) t.vt.push_back(q);
  // The machine reads until the line is silent before its first POL. This time-out answers that
  // read, which run() leaves out of the log, so expected texts begin with W(POL).
  t.script.insert(t.script.begin(), Answer{TO});  // the start drain
  EXPECT_EQ(t.run(), c.expected);
}

// Reads of 200 ms wait for the first byte of an answer, 50 ms for bytes inside one, and 2000 ms
// for the wake-up answer. The wake-up cases show the idle count at work: three EOT answers with
// nothing queued each bring S50, the fourth brings ARM and W(CONT). After 70 05 the box counts as
// woken, and the next idle goes straight to W(POL) without a pause. Frame bytes are acknowledged
// before delivery, and a bad BCC changes the W(ACK) to W(NAK) but not the delivery.
INSTANTIATE_TEST_SUITE_P(
    Link, LinkTranscript,
    ::testing::Values(
        Case{"IdlePauseWhenNothingQueued", {{kLinkEot}}, {}, "W(POL) R200=04 P=none S50 W(POL)"},
        Case{"LenZeroFrameGivesEmptyAnswer", frameAnswers({}), {},
             "W(POL) R200=01 R50=00 R50=00 R50=02 R50=03 R50=01 W(ACK) D() W(POL)"},
        Case{"BadBccAnsweredNakAndStillDelivered", frameAnswers({0x81, 0x00}, false), {},
             "W(POL) R200=01 R50=02 R50=00 R50=02 R50=81 R50=00 R50=03 R50=C2 W(NAK) D(81 00) W(POL)"},
        Case{"MissingByteInFrameDrainsWithoutAckOrNak", {{kLinkSoh}, {3}, {0}, {TO}, {TO}}, {},
             "W(POL) R200=01 R50=03 R50=00 R50=- R50=- W(POL)"},
        Case{"GarbageIsDrained", {{0x55}, {0x66}, {TO}}, {}, "W(POL) R200=55 R50=66 R50=- W(POL)"},
        Case{"SilentPolSleepsOneSecond", {{TO}}, {}, "W(POL) R200=- [timeout on pol] S1000 W(POL)"},
        Case{"SelectNakLeavesRequestQueued", {{kLinkEot}, {kLinkNak}, {kLinkEot}}, {kInfo},
             "W(POL) R200=04 P=req W(SEL) R200=15 W(POL) R200=04 P=req W(SEL)"},
        Case{"SelectWrongByteTraced", {{kLinkEot}, {0x33}, {kLinkEot}}, {kInfo},
             "W(POL) R200=04 P=req W(SEL) R200=33 [select failed 33] W(POL) R200=04 P=req W(SEL)"},
        Case{"SelectUnansweredTraced", {{kLinkEot}, {TO}, {kLinkEot}}, {kInfo},
             "W(POL) R200=04 P=req W(SEL) R200=- [timeout on select] W(POL) R200=04 P=req W(SEL)"},
        Case{"FrameNakLeavesRequestQueued", {{kLinkEot}, {kLinkAck}, {kLinkNak}, {kLinkEot}}, {kInfo},
             "W(POL) R200=04 P=req W(SEL) R200=06 W(01 02 00 02 21 00 03 22) R200=15 W(POL) R200=04 "
             "P=req W(SEL)"},
        Case{"FrameUnansweredTraced", {{kLinkEot}, {kLinkAck}, {TO}}, {kInfo},
             "W(POL) R200=04 P=req W(SEL) R200=06 W(01 02 00 02 21 00 03 22) R200=- [timeout on ack] "
             "W(POL)"},
        // An ACK that comes after T is the box's answer to the frame: it has
        // the request, which must not be sent again (a row knitted twice).
        Case{"LateAckTakesTheRequest", {{kLinkEot}, {kLinkAck}, {TO}, {kLinkAck}, {kLinkEot}}, {kInfo},
             "W(POL) R200=04 P=req W(SEL) R200=06 W(01 02 00 02 21 00 03 22) R200=- [timeout on ack] "
             "W(POL) R200=06 [late ack: request taken] RM R200=04 P=none S50 W(POL)"},
        Case{"LateAckAfterSilentPolTakesTheRequest", {{kLinkEot}, {kLinkAck}, {TO}, {TO}, {kLinkAck}, {kLinkEot}},
             {kInfo},
             "W(POL) R200=04 P=req W(SEL) R200=06 W(01 02 00 02 21 00 03 22) R200=- [timeout on ack] "
             "W(POL) R200=- [timeout on pol] S1000 W(POL) R200=06 [late ack: request taken] RM R200=04 P=none S50 "
             "W(POL)"},
        Case{"LateNakLeavesRequestQueued", {{kLinkEot}, {kLinkAck}, {TO}, {kLinkNak}, {TO}, {kLinkEot}}, {kInfo},
             "W(POL) R200=04 P=req W(SEL) R200=06 W(01 02 00 02 21 00 03 22) R200=- [timeout on ack] "
             "W(POL) R200=15 R50=- W(POL) R200=04 P=req W(SEL)"},
        Case{"AckAnsweringPolOtherwiseIsGarbage", {{kLinkAck}, {TO}, {kLinkEot}}, {kInfo},
             "W(POL) R200=06 R50=- W(POL) R200=04 P=req W(SEL)"},
        Case{"AcceptedRequestIsRemoved", {{kLinkEot}, {kLinkAck}, {kLinkAck}, {kLinkEot}}, {kInfo},
             "W(POL) R200=04 P=req W(SEL) R200=06 W(01 02 00 02 21 00 03 22) R200=06 RM W(POL) R200=04 "
             "P=none S50 W(POL)"},
        Case{"StopTakenWithoutTraffic", {{kLinkEot}}, {kStop}, "W(POL) R200=04 P=req [RQ_STOP received] RM X(E0000)"},
        Case{"FourthIdleStartsWakeUp",
             times(4, {kLinkEot}) + std::vector<Answer>{{kLinkPollChar}, {kLinkEnq}, {kLinkEot}}, {},
             "W(POL) R200=04 P=none S50 W(POL) R200=04 P=none S50 W(POL) R200=04 P=none S50 "
             "W(POL) R200=04 P=none ARM W(CONT) R2000=70 R50=05 P=none W(POL) R200=04 P=none W(POL)"},
        Case{"WakeUpAnswerEotP", times(4, {kLinkEot}) + std::vector<Answer>{{kLinkEot}, {kLinkPollChar}}, {},
             "W(POL) R200=04 P=none S50 W(POL) R200=04 P=none S50 W(POL) R200=04 P=none S50 "
             "W(POL) R200=04 P=none ARM W(CONT) R2000=04 R50=70 P=none W(POL)"},
        Case{"WrongWakeUpAnswerIsDrainedAndRetried",
             times(4, {kLinkEot}) + std::vector<Answer>{{kLinkPollChar}, {0x41}, {TO}, {TO}}, {},
             "W(POL) R200=04 P=none S50 W(POL) R200=04 P=none S50 W(POL) R200=04 P=none S50 "
             "W(POL) R200=04 P=none ARM W(CONT) R2000=70 R50=41 R50=- P=none ARM W(CONT) R2000=- P=none ARM "
             "W(CONT)"}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// ---- behaviours that need more than a transcript -------------------------------------

TEST(Link, WakeUpCutShortByQueuedRequestSelectsItInTheSameCycle) {
  // After the start drain, four idles bring on the wake-up; its read ends early with kInfo queued.
  // The two ACKs then answer SEL and the frame.
  FakeThread t(std::vector<Answer>{{TO}} + times(4, {kLinkEot}) +
               std::vector<Answer>{{TO, &kInfo}, {kLinkAck}, {kLinkAck}});
  // The expected part holds two peeks around RQ: the queue is looked at again after its signal is
  // reset. SEL follows without a new POL in between.
  const std::string log = t.run();
  EXPECT_NE(log.find("W(POL) R200=04 P=none ARM W(CONT) R2000=- P=req RQ P=req W(SEL) R200=06 "
                     "W(01 02 00 02 21 00 03 22) R200=06 RM W(POL)"),
            std::string::npos)
      << log;
  EXPECT_TRUE(t.vt.empty());
}

TEST(Link, TenWakeAttemptsThenRequestHandlingWithPause) {
  std::vector<Answer> s{{TO}};
  // Four idles start the wake-up, ten time-outs use up its attempts, and the last EOT answers the
  // POL sent after giving up.
  s = s + times(4, {kLinkEot}) + times(10, {TO}) + std::vector<Answer>{{kLinkEot}};
  FakeThread t(s);
  const std::string log = t.run();
  size_t conts = 0;
  // Moving on by one character from the last hit counts the occurrences; the text cannot overlap
  // itself.
  for (size_t p = log.find("W(CONT)"); p != std::string::npos; p = log.find("W(CONT)", p + 1)) ++conts;
  EXPECT_EQ(conts, 10u);
  // Not woken: the idle pause comes back, and the idle counter starts again.
  EXPECT_NE(log.find("R2000=- P=none S50 W(POL) R200=04 P=none S50"), std::string::npos) << log;
  EXPECT_FALSE(t.m.woken);
  // The count restarted at zero when the wake-up was given up, and the final EOT made it one.
  // Three more idles would be needed for the next attempt.
  EXPECT_EQ(t.m.idles, 1);
}

TEST(Link, LaterRepliesGoToTheAcceptedSender) {
  const Msg fromOther{{0x11, 0x00}, "KnitThread2"};
  FakeThread t(std::vector<Answer>{{TO}, {kLinkEot}, {kLinkAck}, {kLinkAck}} + frameAnswers({0x91, 0x00}) +
               frameAnswers({0x91, 0x01}));
  t.vt.push_back(fromOther);
  // Before a request has been accepted, replies go to the mailbox the machine was set up with.
  EXPECT_EQ(linkReplyTo(t.m), "VTKnit");
  t.run();
  // Two frames are delivered to show that the new receiver stays in force after the first reply.
  ASSERT_EQ(t.sent.size(), 2u);
  EXPECT_EQ(t.sent[0].to, "KnitThread2");
  EXPECT_EQ(t.sent[1].to, "KnitThread2");
  EXPECT_EQ(t.sent[1].data, (std::vector<uint8_t>{0x91, 0x01}));
}

TEST(Link, LateAckSendsLaterRepliesToTheRequestsSender) {
  const Msg fromOther{{0x12, 0x00}, "KnitThread2"};
  // The time-out is the missing answer to the frame; the ACK then arrives in place of an answer to
  // the next POL. The frame bytes after it are read as that POL's answer, without a second POL.
  FakeThread t(std::vector<Answer>{{TO}, {kLinkEot}, {kLinkAck}, {TO}, {kLinkAck}} + frameAnswers({0x92, 0x00}));
  t.vt.push_back(fromOther);
  t.vt.push_back(kInfo);
  t.run();
  ASSERT_EQ(t.vt.size(), 1u);  // only the request behind it is left
  EXPECT_EQ(t.vt.front().sender, "VTKnit");
  ASSERT_EQ(t.sent.size(), 1u);
  EXPECT_EQ(t.sent[0].to, "KnitThread2");
  // Cleared once the late ACK has been used. An ACK to a POL with nothing outstanding is drained
  // as garbage, as the table shows.
  EXPECT_FALSE(t.m.ackOverdue);
}

TEST(Link, ElevenSilentPollsAnswerEveryQueuedRequestAndReopen) {
  const Msg a{{0x01, 0x00}, "VTKnit"};
  const Msg b{{0x21, 0x00}, "Other"};
  // Twelve time-outs in all: one for the start drain and eleven for POLs, the last of which causes
  // the reset.
  FakeThread t(std::vector<Answer>{{TO}} + times(11, {TO}));
  t.vt.push_back(a);
  t.vt.push_back(b);
  const std::string log = t.run();
  // Ten plain silent cycles, then the reset on the eleventh.
  EXPECT_NE(log.find("R200=- [timeout on pol] CLOSE ANSWERALL REOPEN S1000 W(POL)"), std::string::npos) << log;
  // Ten sleeps follow the plain silent POLs, and one more follows the reopening.
  EXPECT_EQ(t.sleptMs, 11u * 1000u);
  ASSERT_EQ(t.sent.size(), 2u);
  EXPECT_EQ(t.sent[0].to, "VTKnit");
  EXPECT_EQ(t.sent[1].to, "Other");
  for (const Sent& s : t.sent) {
    // The refusal has a fixed size of 16 bytes: A6 8F and then zeros, whatever the request was.
    ASSERT_EQ(s.data.size(), 16u);
    EXPECT_EQ(s.data[0], 0xA6);
    EXPECT_EQ(s.data[1], 0x8F);
    for (size_t i = 2; i < 16; ++i) EXPECT_EQ(s.data[i], 0);
  }
  EXPECT_EQ(t.m.timeouts, 0);
  EXPECT_EQ(t.m.resets, 1u);
}

TEST(Link, CounterRestartsAfterResetAndIdleClearsIt) {
  // 10 silent, 1 idle (clears), 10 silent: no reset. Garbage neither counts
  // nor clears.
  FakeThread t(std::vector<Answer>{{TO}} + times(10, {TO}) + std::vector<Answer>{{kLinkEot}} + times(5, {TO}) +
               std::vector<Answer>{{0x55}, {TO}} + times(5, {TO}));
  std::string log = t.run();
  EXPECT_EQ(log.find("CLOSE"), std::string::npos) << log;
  // Five silent POLs before the garbage and five after it. Had the garbage counted, the total
  // would be 11 and cause a reset; had it cleared the count, it would be 5. The time-out behind 55
  // ends the drain and is not a silent POL.
  EXPECT_EQ(t.m.timeouts, 10);
  // Garbage after ten silent POLs does not clear the count: the next one resets.
  FakeThread u(std::vector<Answer>{{TO}} + times(10, {TO}) + std::vector<Answer>{{0x55}, {TO}, {TO}});
  log = u.run();
  // The script's last time-out is the eleventh silent POL; the one before it merely ends the
  // drain.
  EXPECT_NE(log.find("CLOSE"), std::string::npos) << log;
}

TEST(Link, ReopenFailureEndsTheThread) {
  FakeThread t(std::vector<Answer>{{TO}} + times(11, {TO}));
  t.reopenError = 2;
  const std::string log = t.run();
  EXPECT_TRUE(t.exited);
  // The exit code carries the kind of failure in the upper half and the system error in the lower:
  // 40000 + 2.
  EXPECT_EQ(t.exitCode, 0x40002u);
  EXPECT_NE(log.find("REOPEN [Exit Protocol Thread, erc 00040002] X(40002)"), std::string::npos) << log;
}

TEST(Link, LargestRequestIsFramedAndLongerOneRejected) {
  Msg big{std::vector<uint8_t>(kLinkMaxRequest, 0x5A), "VTKnit"};
  big.data[0] = 0x03;
  FakeThread t(std::vector<Answer>{{TO}, {kLinkEot}, {kLinkAck}, {kLinkAck}});
  t.vt.push_back(big);
  std::string log = t.run();
  EXPECT_TRUE(t.vt.empty()) << log;

  std::array<uint8_t, kLinkMaxRequest + kLinkFrameOverhead> frame{};
  // 249 bytes of data and six of framing (SOH, two length bytes, STX, ETX, BCC) make 255.
  ASSERT_EQ(linkBuildFrame(big.data, frame), 255u);
  EXPECT_EQ(frame[1], 249);
  uint8_t x = 0;
  // Starts at 1 because SOH is outside the check.
  for (size_t i = 1; i < 255; ++i) x ^= frame[i];
  EXPECT_EQ(x, 0) << "BCC makes the exclusive-or from len1 to BCC zero";

  Msg tooBig{std::vector<uint8_t>(kLinkMaxRequest + 1, 0x03), "Sender2"};
  // A return of 0 means that no frame was built; the machine answers such a request with Reject.
  EXPECT_EQ(linkBuildFrame(tooBig.data, frame), 0u);
  // The second EOT proves that the refused request is gone: the next peek finds nothing, and SEL
  // was never sent.
  FakeThread u(std::vector<Answer>{{TO}, {kLinkEot}, {kLinkEot}});
  u.vt.push_back(tooBig);
  log = u.run();
  EXPECT_NE(log.find("P=req [request of 250 bytes cannot be framed] RJ W(POL) R200=04 P=none"), std::string::npos)
      << log;
  ASSERT_EQ(u.sent.size(), 1u);
  EXPECT_EQ(u.sent[0].to, "Sender2");
  EXPECT_EQ(u.sent[0].data[0], 0xA6);
  EXPECT_EQ(u.sent[0].data[1], 0x8F);
}

TEST(Link, WrongInputKindIsRefusedWithoutChangingState) {
  LinkMachine m;
  linkInit(m, 350, "Box2");
  EXPECT_EQ(m.turnaroundMs, 350u);
  EXPECT_EQ(linkReplyTo(m), "Box2");
  LinkAction a = linkStart(m);
  ASSERT_EQ(a.op, LinkOp::Read);
  // A Read may be answered by a byte or a time-out, but not by "done". The refusal must leave the
  // state alone, so that the proper input still works two lines further on.
  EXPECT_EQ(linkStep(m, linkDone()).op, LinkOp::BadInput);
  EXPECT_EQ(m.state, LinkState::Draining);
  a = linkStep(m, linkTimeout());
  ASSERT_EQ(a.op, LinkOp::Write);
  // The reverse mistake: a byte offered as the result of a Write.
  EXPECT_EQ(linkStep(m, linkByte(4)).op, LinkOp::BadInput);
  a = linkStep(m, linkDone());
  EXPECT_EQ(a.op, LinkOp::Read);
  EXPECT_EQ(a.ms, 350u) << "the measured turnaround is the first-byte wait";

  LinkMachine low;
  // Both arguments are out of range: a turnaround of 20 ms becomes 200, and a name of 40
  // characters is cut to the longest permitted length.
  linkInit(low, 20, std::string(40, 'x'));
  EXPECT_EQ(low.turnaroundMs, 200u);
  EXPECT_EQ(linkReplyTo(low).size(), kLinkMailboxNameMax);
}

// One row per failure kind. Null `box` and `caption` mean that no message box is asked for;
// EXPECT_STREQ accepts two null pointers as equal.
struct FatalCase {
  LinkFatal what;
  int err;
  uint32_t code;
  bool closePort;
  const char* trace;
  const char* box;
  const char* caption;
};

TEST(Link, FatalExits) {
  const FatalCase cases[] = {
      {LinkFatal::WriteFailed, 5, 0x10005, true, "Exit Protocol Thread, erc 00010005", nullptr, nullptr},
      {LinkFatal::OverlappedFailed, 0x1F, 0x2001F, false, "overlapped write failed Erc = 0000001F", "0x0002000+erc",
       "xmit"},
      // The open's own message names the port and the error; the bare code
      // is only traced.
      {LinkFatal::OpenFailed, 2, 0x30002, false, "Exit Protocol Thread, erc 00030002", nullptr, nullptr},
  };
  for (const FatalCase& c : cases) {
    LinkMachine m;
    linkInit(m, 200, "");
    (void)linkStart(m);
    // Called while the machine is waiting for a read result: linkFatal needs no matching input and
    // gives the Exit action directly.
    LinkAction a = linkFatal(m, c.what, c.err);
    char tr[80];
    EXPECT_EQ(a.op, LinkOp::Exit);
    EXPECT_EQ(a.code, c.code);
    EXPECT_EQ(a.closePort, c.closePort);
    EXPECT_STREQ(linkTraceText(a, tr), c.trace);
    EXPECT_STREQ(a.boxText, c.box);
    EXPECT_STREQ(a.boxCaption, c.caption);
    EXPECT_EQ(m.state, LinkState::Ended);
    // Once ended, the machine refuses further input instead of starting again.
    EXPECT_EQ(linkStep(m, linkDone()).op, LinkOp::BadInput);
  }
}

}  // namespace
