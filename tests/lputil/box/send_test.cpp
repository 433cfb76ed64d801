// The send thread against the simulated box over a real pty: the request
// layout, the dump file, cancelling, the name cut to 46 characters, sends
// under line faults that end confirmed or failed, never falsely confirmed, a
// box whose checksum differs, and late replies to earlier requests.
#include "LpUtil/box/send.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LpUtil/box/status.h"
#include "LpUtil/convert/row_image.h"
#include "LpUtil/items.h"
#include "LpUtil/link/box_messages.h"
#include "LpUtil/link/lp_message.h"
#include "LpUtil/link/msg.h"
#include "LpUtil/link/protocol_thread.h"
#include "platform/coll.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "sim/sim.h"

namespace {

std::string text(Coll* c, const char* item) {
  char buf[256] = "";
  if (collGetString(c, item, buf, sizeof buf) == 0) return "<absent>";
  return buf;
}

int quietBox(void*, const char*, const char*, unsigned) { return kIdOk; }
std::atomic<int> gMessages{0};
std::atomic<int> gLastMessage{0};
void countMessage(void*, int id, const char*, const char*, unsigned) {
  ++gMessages;
  gLastMessage = id;
}

class Send : public ::testing::Test {
 protected:
  void SetUp() override {
    msgBoxSetHook(quietBox, nullptr);
    lpSetMessageHook(countMessage, nullptr);
    gMessages = 0;
    gLastMessage = 0;
    coll = collOpen("send");
    opt.keepState = false;
  }
  void TearDown() override {
    ProtocolThreadShutdown(coll);
    collClose(coll);
    simStop(h);
    msgBoxSetHook(nullptr, nullptr);
    lpSetMessageHook(nullptr, nullptr);
  }
  void start() {
    ASSERT_EQ(simStart(opt, &h, slave), SimResult::Ok);
    collSetString(coll, kItemPort1, slave.c_str());
  }
  // A pattern of `rows` x `stitches` with a recognisable bit per row.
  SendRecord record(uint16_t rows, uint16_t stitches, const std::string& path) {
    SendRecord r;
    size_t bytes = 0;
    EXPECT_TRUE(rowImageSize(rows, stitches, r.paddedWidth, bytes));
    r.rowImage.assign(bytes, 0);
    const size_t rowBytes = r.paddedWidth / 8u;
    for (size_t i = 0; i < rows; ++i) r.rowImage[i * rowBytes + i % rowBytes] = static_cast<uint8_t>(0x80u >> (i % 8));
    r.rows = rows;
    r.path = path;
    r.coll = coll;
    collSetNumeric(coll, "InProgress", 1);
    collSetNumeric(coll, "XfrComplete", 0);
    return r;
  }
  // What the box says it holds.
  void boxHolds(std::string& name, std::string& checksum, int& rows) {
    ASSERT_EQ(statusRequest(coll, RQ_PATTERN_STATUS, true), 0);
    name = text(coll, "Name");
    checksum = text(coll, "Checksum");
    rows = collGetNumeric(coll, "nRows");
  }

  Coll* coll = nullptr;
  SimOptions opt;
  SimHandle* h = nullptr;
  std::string slave;
};

TEST_F(Send, TenRowsOfFortyStitchesWithTheDumpFile) {
  start();
  collSetNumeric(coll, "PatternDump", 1);
  const SendRecord rec = record(10, 40, "/home/knitter/patterns/small.txt");
  EXPECT_EQ(rec.paddedWidth, 48);
  ASSERT_EQ(PatternSendRun(rec), kSendConfirmed);
  EXPECT_EQ(collGetNumeric(coll, "XfrComplete"), 1);
  EXPECT_EQ(collGetNumeric(coll, "InProgress"), 0);
  EXPECT_EQ(collGetNumeric(coll, "pnStitches"), 48);
  EXPECT_EQ(collGetNumeric(coll, "piRow"), 10);
  EXPECT_EQ(text(coll, "_Status"), ">>Send finished");
  const PatternChecksum sum = patternChecksum(rec.rowImage, 10, 48, rec.startPos);
  uint8_t stored[8] = {};
  EXPECT_EQ(collGetItem(coll, "BinaryChecksum", stored, sizeof stored), 8);
  EXPECT_EQ(0, std::memcmp(stored, sum.data(), 8));
  EXPECT_EQ(text(coll, "pChecksum"), patternChecksumText(sum));

  std::string path;
  ASSERT_EQ(pathCacheFile(kSendDumpFile, path), PathResult::Ok);
  std::ifstream in(path);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "Rows 10, Stitches 48, Checksum " + patternChecksumText(sum));
  int rows = 0;
  while (std::getline(in, line)) {
    ++rows;
    // 16 head bytes, two blanks, 6 row bytes: a request of 22 bytes.
    EXPECT_EQ(line.size(), 16u * 3 + 2 + 6u * 3) << line;
    EXPECT_EQ(line.substr(0, 3), "03 ");
  }
  EXPECT_EQ(rows, 10);

  std::string name, checksum;
  int held = 0;
  boxHolds(name, checksum, held);
  EXPECT_EQ(name, "small.txt");
  EXPECT_EQ(held, 10);
  EXPECT_EQ(checksum, patternChecksumText(sum));
  EXPECT_EQ(gMessages.load(), 0);
}

TEST_F(Send, ALongNameIsCutTo46Characters) {
  start();
  const std::string name60(60, 'n');
  ASSERT_EQ(PatternSendRun(record(2, 16, "dir/" + name60)), kSendConfirmed);
  std::string name, checksum;
  int rows = 0;
  boxHolds(name, checksum, rows);
  EXPECT_EQ(name, name60.substr(0, 46));
}

TEST_F(Send, CancelStopsBeforeTheNextRow) {
  opt.pace = true;  // slow enough to cancel in the middle
  start();
  const SendRecord rec = record(120, 200, "cancel.txt");
  std::atomic<bool> done{false};
  std::thread canceller([&] {
    while (!done && collGetNumeric(coll, "piRow") < 5) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    collSetNumeric(coll, "Cancelling", 1);
  });
  const int result = PatternSendRun(rec);
  done = true;
  canceller.join();
  ASSERT_EQ(result, kSendCancelled);
  EXPECT_EQ(collGetNumeric(coll, "Cancelling"), 0) << "cleared when obeyed";
  EXPECT_EQ(collGetNumeric(coll, "InProgress"), 0);
  EXPECT_EQ(collGetNumeric(coll, "XfrComplete"), 0);
  EXPECT_EQ(text(coll, "_Status"), ">>Send cancelled");
  EXPECT_LT(collGetNumeric(coll, "piRow"), 120);
}

TEST_F(Send, AFailedThreadStartIsNoSuccess) {
  collSetString(coll, kItemPort1, "/dev/lp-test-no-such-port");
  const int result = PatternSendRun(record(2, 16, "x.txt"));
  EXPECT_EQ(result, kSendFailed);
  EXPECT_EQ(collGetNumeric(coll, "XfrComplete"), 0);
  EXPECT_EQ(text(coll, "_Status"), ">>Send aborted");
  EXPECT_GE(gMessages.load(), 1) << "the thread's end was reported";
}

// A box whose memory kept a wrong bit reports another checksum at the end:
// the send fails and nothing says it was confirmed.
TEST_F(Send, ABoxChecksumThatDiffersFailsTheSend) {
  ASSERT_EQ(simParseFaults("eeprom=1,seed=5", opt.faults), SimResult::Ok);
  start();
  const SendRecord rec = record(6, 40, "flipped.txt");
  EXPECT_EQ(PatternSendRun(rec), kSendFailed);
  EXPECT_EQ(collGetNumeric(coll, "XfrComplete"), 0);
  EXPECT_EQ(collGetNumeric(coll, "InProgress"), 0);
  uint8_t stored[8] = {};
  EXPECT_EQ(collGetItem(coll, "BinaryChecksum", stored, sizeof stored), 0) << "no checksum kept";
  EXPECT_EQ(text(coll, "_Status"), ">>Send aborted");
  EXPECT_EQ(gMessages.load(), 1);
  EXPECT_EQ(gLastMessage.load(), kMsgSendChecksum);
  EXPECT_EQ(simGetStats(h).requests, 8u) << "head, 6 rows and the end, each once";

  // The box reports its own checksum from now on, not ours.
  std::string name, checksum;
  int rows = 0;
  boxHolds(name, checksum, rows);
  EXPECT_EQ(rows, 6);
  EXPECT_NE(checksum, patternChecksumText(patternChecksum(rec.rowImage, 6, 48, rec.startPos)));
}

// The box does not hear the PC take a reply and sends it again: the head's
// reply arrives while row 1's is awaited, row n's while row n + 1's is, the
// last row's while the end's is. Each is dropped and the send goes on.
TEST_F(Send, LateRepliesToEarlierRequestsAreDropped) {
  ASSERT_EQ(simParseFaults("repeat=1", opt.faults), SimResult::Ok);
  start();
  const SendRecord rec = record(12, 64, "late.txt");
  ASSERT_EQ(PatternSendRun(rec), kSendConfirmed);
  EXPECT_EQ(collGetNumeric(coll, "XfrComplete"), 1);
  EXPECT_EQ(text(coll, "_Status"), ">>Send finished");
  const PatternChecksum sum = patternChecksum(rec.rowImage, 12, 64, rec.startPos);
  uint8_t stored[8] = {};
  ASSERT_EQ(collGetItem(coll, "BinaryChecksum", stored, sizeof stored), 8);
  EXPECT_EQ(0, std::memcmp(stored, sum.data(), 8));
  EXPECT_EQ(gMessages.load(), 0) << "no late reply reached the reply check";

  // The box answered every request once and sent every answer twice (the
  // end's second copy may still be on its way).
  SimStats st = simGetStats(h);
  for (int i = 0; i < 200 && st.framesOut < 28; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    st = simGetStats(h);
  }
  EXPECT_EQ(st.requests, 14u);
  EXPECT_EQ(st.framesOut, 28u);
  EXPECT_EQ(st.rows, 12);
}

// A reply with the wrong code and a good status (here a knit status reply
// that turns up during the send) is reported with message 3017 and passed
// over; it does not stop the send.
TEST_F(Send, AReplyWithTheWrongCodeIsReportedButDoesNotStopTheSend) {
  opt.pace = true;  // rows slow enough for the stray reply to meet one
  start();
  const SendRecord rec = record(30, 64, "stray.txt");
  std::atomic<bool> done{false};
  std::thread stray([&] {
    while (!done && collGetNumeric(coll, "piRow") < 3) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    uint8_t knitStatus[16] = {boxReplyCode(RQ_KNIT_STATUS), 0};
    (void)mymsgSend(kVtKnitMailbox, kVtMailbox, knitStatus, sizeof knitStatus);
  });
  const int result = PatternSendRun(rec);
  done = true;
  stray.join();
  EXPECT_EQ(result, kSendConfirmed);
  EXPECT_EQ(gMessages.load(), 1);
  EXPECT_EQ(gLastMessage.load(), kMsgWrongReply);
}

// Cancel while a reply is awaited from a box that has gone silent ends the
// send at once, not when the link gives the box up some 13 s later.
TEST_F(Send, CancelDuringTheWaitForASilentBoxEndsTheSendAtOnce) {
  ASSERT_EQ(simParseFaults("silent=100000@10", opt.faults), SimResult::Ok);
  start();
  const SendRecord rec = record(40, 64, "silent.txt");
  std::atomic<bool> done{false};
  std::chrono::steady_clock::time_point asked;
  std::thread canceller([&] {
    // Well into the wait for a reply that does not come.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    asked = std::chrono::steady_clock::now();
    collSetNumeric(coll, "Cancelling", 1);
  });
  const int result = PatternSendRun(rec);
  const auto ended = std::chrono::steady_clock::now();
  done = true;
  canceller.join();
  EXPECT_EQ(result, kSendCancelled);
  EXPECT_EQ(text(coll, "_Status"), ">>Send cancelled");
  EXPECT_EQ(collGetNumeric(coll, "Cancelling"), 0) << "cleared when obeyed";
  EXPECT_LT(ended - asked, std::chrono::milliseconds(1000));
}

// Under every fault a send either ends confirmed, and then the box holds
// exactly our pattern, or fails; it is never confirmed falsely.
TEST_F(Send, UnderLineFaultsASendIsConfirmedOnlyWhenTheBoxHoldsThePattern) {
  const char* faults[] = {"bcc=0.15,seed=21", "drop=0.02,seed=22", "nak=0.3,seed=23", "silent=5@20,seed=24",
                          "garbage=0.1,seed=25"};
  for (const char* f : faults) {
    SCOPED_TRACE(f);
    opt = SimOptions{};
    opt.keepState = false;
    ASSERT_EQ(simParseFaults(f, opt.faults), SimResult::Ok);
    start();
    const SendRecord rec = record(12, 64, "faults.txt");
    const int result = PatternSendRun(rec);
    EXPECT_TRUE(result == kSendConfirmed || result == kSendFailed) << result;
    if (result == kSendConfirmed) {
      EXPECT_EQ(simGetStats(h).rows, 12);
      std::string name, checksum;
      int rows = 0;
      boxHolds(name, checksum, rows);
      EXPECT_EQ(checksum, patternChecksumText(patternChecksum(rec.rowImage, 12, 64, rec.startPos)));
    }
    ProtocolThreadShutdown(coll);
    simStop(h);
    h = nullptr;
  }
}

}  // namespace

namespace {

// The largest row count the head can name, on the narrowest rows: the row
// loop must end after row 65535 instead of wrapping to row 0 (which would
// read before the row image and send a row the box does not have). The
// box's 24C1024 memory holds the 131070 bytes. The conversion never makes
// an image this large (its row image stays below 64 KiB), so the send
// thread is driven directly with a record built here.
TEST_F(Send, AllRowsOfA65535RowPatternAreSentOnceAndConfirmed) {
  start();
  SendRecord rec;
  rec.rows = 65535;
  rec.paddedWidth = 16;
  rec.path = "tall.pbm";
  rec.coll = coll;
  rec.rowImage.resize(static_cast<size_t>(rec.rows) * 2);
  for (size_t i = 0; i < rec.rows; ++i) {
    rec.rowImage[2 * i] = static_cast<uint8_t>(i);
    rec.rowImage[2 * i + 1] = static_cast<uint8_t>(i >> 8);
  }
  collSetNumeric(coll, "InProgress", 1);
  collSetNumeric(coll, "XfrComplete", 0);
  ASSERT_EQ(PatternSendRun(rec), kSendConfirmed) << text(coll, "_Status");
  EXPECT_EQ(collGetNumeric(coll, "piRow"), 65535);
  const SimStats st = simGetStats(h);
  EXPECT_EQ(st.rows, 65535);
  EXPECT_EQ(st.requests, 65535u + 2u) << "the head, every row once, the end";
  EXPECT_EQ(gMessages.load(), 0) << "no reply check failed";
}

}  // namespace
