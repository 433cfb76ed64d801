// The knitting run end to end: the preparation and the knit thread against
// the simulated box over a real pseudo-terminal. The pattern is stored in
// the box with the box's own requests (header, rows, end) before each run,
// and its converted image is written to the cache folder as a send leaves
// it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LpUtil/box/knit.h"
#include "LpUtil/convert/convert.h"
#include "LpUtil/convert/row_image.h"
#include "LpUtil/items.h"
#include "LpUtil/link/box_messages.h"
#include "LpUtil/link/lp_message.h"
#include "LpUtil/link/msg.h"
#include "LpUtil/link/protocol_thread.h"
#include "platform/coll.h"
#include "sim/sim.h"
#include "tests/lputil/conv_fixture.h"

namespace {

// Rows of `stitches` stitches, 'a' the main colour and a yarn 'b' moving
// across, row 0 first.
std::vector<uint8_t> pattern(unsigned rows, unsigned stitches) {
  TestImage t;
  for (unsigned y = 0; y < rows; ++y) {
    std::string r(stitches, 'a');
    r[(y * 7) % stitches] = 'b';
    t.rows.push_back(r);
  }
  std::vector<uint8_t> b = makeImage(t);
  b[16 + 4 * 'b' + 3] = kStiEntryUsed;
  return b;
}

struct Recorder {
  std::mutex mu;
  std::vector<uint16_t> rows;
  std::atomic<int> beeps{0};
  Coll* coll = nullptr;
  size_t stopAfter = 0;            // clear "Knitting" after this many rows (0: never)
  bool postStrayReport = false;    // post a report for the row just done
};

void onBeep(void* c) { static_cast<Recorder*>(c)->beeps.fetch_add(1); }

void onRow(void* c, uint16_t row, uint8_t, int32_t, int32_t) {
  auto* r = static_cast<Recorder*>(c);
  size_t n = 0;
  {
    std::lock_guard<std::mutex> lock(r->mu);
    r->rows.push_back(row);
    n = r->rows.size();
  }
  if (r->postStrayReport) {
    // A report for a row that is not the one about to be asked for; it
    // arrives in the mailbox as if the box had sent it.
    uint8_t stray[16] = {boxReplyCode(RQ_KNIT_ROW), 0, 1, static_cast<uint8_t>(row), static_cast<uint8_t>(row >> 8)};
    ASSERT_EQ(msgSend(kVtKnitMailbox, kVtMailbox, stray, sizeof stray), kMsgOk);
  }
  if (r->stopAfter != 0 && n >= r->stopAfter) KnitStop(r->coll);
}

void quiet(void*, int, const char*, const char*, unsigned) {}

class KnitRun : public ::testing::Test {
 protected:
  void start(const SimOptions& base) {
    SimOptions o = base;
    o.keepState = false;
    ASSERT_EQ(simStart(o, &sim_, slave_), SimResult::Ok);
    coll_ = collOpen("knit run");
    collSetString(coll_, kItemPort1, slave_.c_str());
    rec_.coll = coll_;
    lpSetMessageHook(quiet, nullptr);
    KnitHooks h;
    h.beep = onBeep;
    h.rowDone = onRow;
    h.context = &rec_;
    oldHooks_ = knitSetHooks(h);
    ASSERT_EQ(EnsureProtocolThread(coll_, nullptr, nullptr), 1);
  }
  void TearDown() override {
    if (coll_ != nullptr) {
      KnitEnd(coll_);
      ProtocolThreadShutdown(coll_);
      collClose(coll_);
    }
    knitSetHooks(oldHooks_);
    lpSetMessageHook(nullptr, nullptr);
    simStop(sim_);
  }

  // Stores `image` in the box under `name` as a send does, and its
  // converted image file in the cache folder.
  void store(const std::vector<uint8_t>& image, const char* name, uint8_t startPos = 2) {
    protoFlush();
    const Sti* s = asSti(image);
    uint16_t padded = 0;
    size_t bytes = 0;
    ASSERT_TRUE(rowImageSize(s->rows, s->stitches, padded, bytes));
    std::vector<uint8_t> bits(bytes);
    ASSERT_TRUE(rowImageBuild(s, bits));
    const PatternChecksum sum = patternChecksum(bits, s->rows, padded, startPos);
    BoxRequest rq;
    ASSERT_EQ(boxBuildPatternHeader(rq, s->rows, padded, sum, name), BoxResult::Ok);
    request(rq);
    const size_t rowBytes = padded / 8u;
    for (uint16_t r = 1; r <= s->rows; ++r) {
      ASSERT_EQ(boxBuildPatternRow(rq, r, padded, sum, std::span<const uint8_t>(bits).subspan((r - 1) * rowBytes, rowBytes)),
                BoxResult::Ok);
      request(rq);
    }
    ASSERT_EQ(boxBuildPatternEnd(rq, startPos, s->rows, padded, sum), BoxResult::Ok);
    request(rq);
    std::string path;
    ASSERT_EQ(convStiFilePath(name, path), PathResult::Ok);
    ASSERT_EQ(stiWriteBytes(path.c_str(), image.data(), image.size()), 0);
  }
  void request(const BoxRequest& rq) {
    Msg* reply = nullptr;
    ASSERT_EQ(ProtoRequest(coll_, rq.bytes.data(), static_cast<int32_t>(rq.size), &reply, 20), kMsgOk);
    ASSERT_GE(reply->length, 2);
    EXPECT_EQ(reply->data[1], 0) << "request " << int(rq.bytes[0]);
    msgFree(reply);
  }
  // Rows knitted by the box since it started (the identity's counter).
  int boxCounter() {
    protoFlush();  // a late or stray report must not pass for the answer
    BoxRequest rq;
    EXPECT_EQ(boxBuildShort(rq, RQ_INFO), BoxResult::Ok);
    Msg* reply = nullptr;
    if (ProtoRequest(coll_, rq.bytes.data(), static_cast<int32_t>(rq.size), &reply, 20) != kMsgOk) return -1;
    // Only the box's own answer counts: the link's 0xA6 0x8F for a request
    // it gave up would read as a counter of 0.
    const std::span<const uint8_t> bytes(reply->data, static_cast<size_t>(reply->length));
    EXPECT_EQ(boxReplyCheck(RQ_INFO, bytes).status, 0) << "reply code " << int(bytes.empty() ? 0 : bytes[0]);
    BoxInfo info;
    const bool ok = !bytes.empty() && bytes[0] == boxReplyCode(RQ_INFO) && boxReadInfo(bytes, info) == BoxResult::Ok &&
                    info.status == 0;
    msgFree(reply);
    return ok && info.hasCounter ? info.counter : -1;
  }
  // Prepares, knits on the knit thread and waits for its end.
  int knit() {
    bool ready = false;
    EXPECT_EQ(KnitPrepare(coll_, &ready, nullptr), 1);
    EXPECT_TRUE(ready);
    return knitPrepared();
  }
  int knitPrepared() {
    const int32_t h = KnitThreadStart(coll_);
    EXPECT_NE(h, 0);
    const bool ended = KnitThreadWait(h, 60000);
    EXPECT_TRUE(ended);
    if (!ended) KnitStop(coll_);  // fail, but do not hang the test program
    return KnitThreadRelease(h);
  }
  std::vector<uint16_t> rowsKnitted() {
    std::lock_guard<std::mutex> lock(rec_.mu);
    return rec_.rows;
  }
  std::string text(const char* item) {
    char buf[128] = "";
    (void)collGetString(coll_, item, buf, sizeof buf);
    return buf;
  }
  static SimOptions fast() {
    SimOptions o;
    o.carriageMs = 2;
    return o;
  }

  SimHandle* sim_ = nullptr;
  std::string slave_;
  Coll* coll_ = nullptr;
  Recorder rec_;
  KnitHooks oldHooks_;
};

TEST_F(KnitRun, PreparationSetsCamsAndTable) {
  start(fast());
  struct Case {
    unsigned stitches;
    int32_t left, right;
  } cases[] = {{60, -30, 30}, {61, -31, 30}};
  for (const Case& c : cases) {
    const std::string name = "prep" + std::to_string(c.stitches) + ".pat";
    store(pattern(5, c.stitches), name.c_str());
    bool ready = false;
    ASSERT_EQ(KnitPrepare(coll_, &ready, nullptr), 1);
    ASSERT_TRUE(ready) << c.stitches;
    EXPECT_EQ(collGetNumeric(coll_, kItemPCamLeft), c.left);
    EXPECT_EQ(collGetNumeric(coll_, kItemPCamRight), c.right);
    EXPECT_EQ(collGetNumeric(coll_, kItemPnStitches), static_cast<int32_t>(c.stitches));
    EXPECT_EQ(collGetNumeric(coll_, kItemPnRows), 5);
    EXPECT_EQ(collTableRowCount(coll_, kItemKnitTable), 5);
    EXPECT_EQ(collTableGetSelection(coll_, kItemKnitTable), 4);
    EXPECT_EQ(collGetNumeric(coll_, kItemKnitTableYPos), 4);
    EXPECT_EQ(collGetItem(coll_, kItemKnitTablePalette, nullptr, 0), 1024);
    EXPECT_EQ(collGetNumeric(coll_, kItemKnitting), 0);
  }
}

TEST_F(KnitRun, NoMatchingImageOpensNothing) {
  start(fast());
  store(pattern(4, 40), "mismatch.pat");
  // The file now holds another pattern of the same size.
  std::string path;
  ASSERT_EQ(convStiFilePath("mismatch.pat", path), PathResult::Ok);
  const std::vector<uint8_t> other = pattern(4, 41);
  ASSERT_EQ(stiWriteBytes(path.c_str(), other.data(), other.size()), 0);
  bool ready = true;
  EXPECT_EQ(KnitPrepare(coll_, &ready, nullptr), 1);
  EXPECT_FALSE(ready);
}

TEST_F(KnitRun, KnitsEveryRowOnceInOrder) {
  start(fast());
  store(pattern(7, 60), "every.pat");
  EXPECT_EQ(knit(), 1);
  EXPECT_EQ(rowsKnitted(), (std::vector<uint16_t>{1, 2, 3, 4, 5, 6, 7}));
  // Each row is counted when the box reports it knitted, the last one too.
  EXPECT_EQ(collGetNumeric(coll_, kItemRowsKnitted), 7);
  EXPECT_EQ(collGetNumeric(coll_, kItemPiRow), 7);
  EXPECT_EQ(collGetNumeric(coll_, kItemKnitting), 0);
  EXPECT_EQ(text("_Status"), ">>Knitting finished");
  // The box knitted the full width each time: no cam moved, one beep at the end.
  EXPECT_EQ(collGetNumeric(coll_, kItemPCamLeft), -30);
  EXPECT_EQ(collGetNumeric(coll_, kItemPCamRight), 30);
  EXPECT_EQ(rec_.beeps.load(), 1);
  EXPECT_EQ(boxCounter(), 7);
}

TEST_F(KnitRun, StartRowBeyondTheRowsEndsAtOnce) {
  start(fast());
  store(pattern(3, 20), "beyond.pat");
  bool ready = false;
  ASSERT_EQ(KnitPrepare(coll_, &ready, nullptr), 1);
  collSetNumeric(coll_, kItemPiStartRow, 4);
  EXPECT_EQ(knitPrepared(), 1);
  EXPECT_TRUE(rowsKnitted().empty());
  EXPECT_EQ(text("_Status"), ">>Knitting finished");
  EXPECT_EQ(boxCounter(), 0);
}

TEST_F(KnitRun, WrapGoesOnWithRowOne) {
  start(fast());
  store(pattern(3, 20), "wrap.pat");
  bool ready = false;
  ASSERT_EQ(KnitPrepare(coll_, &ready, nullptr), 1);
  collSetNumeric(coll_, kItemWrap, 1);
  collSetNumeric(coll_, kItemPiStartRow, 2);
  rec_.stopAfter = 5;
  EXPECT_EQ(knitPrepared(), 1);
  EXPECT_EQ(rowsKnitted(), (std::vector<uint16_t>{2, 3, 1, 2, 3}));
}

TEST_F(KnitRun, ReportForAnotherRowIsIgnored) {
  start(fast());
  store(pattern(5, 20), "stray.pat");
  rec_.postStrayReport = true;
  EXPECT_EQ(knit(), 1);
  EXPECT_EQ(rowsKnitted(), (std::vector<uint16_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(boxCounter(), 5);  // no row asked for twice
}

TEST_F(KnitRun, CamMovesToTheWidthTheBoxReports) {
  start(fast());
  store(pattern(2, 60), "cams.pat");
  simSetCamDistance(sim_, 50);
  EXPECT_EQ(knit(), 1);
  // The box starts with its carriage on the left; after row 1 it is on the
  // right, so the left cam moves: min(30, 32) - 50. After row 2 (carriage
  // left) the right cam would be max(-20, -32) + 50 = 30: unchanged.
  EXPECT_EQ(collGetNumeric(coll_, kItemPCamLeft), -20);
  EXPECT_EQ(collGetNumeric(coll_, kItemPCamRight), 30);
  EXPECT_EQ(collGetNumeric(coll_, kItemPnStitches), 50);
  EXPECT_EQ(rec_.beeps.load(), 2);  // the cam, then the end
}

TEST_F(KnitRun, StopsSoonAfterKnittingIsCleared) {
  SimOptions o;
  o.carriageMs = 5000;  // a row report that will not come in time
  start(o);
  store(pattern(3, 20), "stop.pat");
  bool ready = false;
  ASSERT_EQ(KnitPrepare(coll_, &ready, nullptr), 1);
  const int32_t h = KnitThreadStart(coll_);
  ASSERT_NE(h, 0);
  while (collGetNumeric(coll_, kItemPiRow) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const auto t0 = std::chrono::steady_clock::now();
  KnitStop(coll_);
  EXPECT_TRUE(KnitThreadWait(h, 3000));
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_LT(ms, 2000);  // about 100 ms; tolerant of a loaded machine
  EXPECT_EQ(KnitThreadRelease(h), 1);
  EXPECT_TRUE(rowsKnitted().empty());
}

// The handles the dialog keeps in "hKnitThread": positive, never the same
// twice, forgotten once released; an unknown one counts as ended.
TEST_F(KnitRun, ThreadHandlesAreNeverReused) {
  EXPECT_EQ(KnitThreadStart(nullptr), 0);
  start(fast());
  store(pattern(3, 20), "handles.pat");
  bool ready = false;
  ASSERT_EQ(KnitPrepare(coll_, &ready, nullptr), 1);
  collSetNumeric(coll_, kItemPiStartRow, 4);  // beyond the rows: each run ends at once
  const int32_t first = KnitThreadStart(coll_);
  ASSERT_GT(first, 0);
  EXPECT_EQ(collGetNumeric(coll_, kItemHKnitThread), first);
  ASSERT_TRUE(KnitThreadWait(first, 60000));
  const int32_t second = KnitThreadStart(coll_);
  ASSERT_GT(second, first);
  EXPECT_EQ(collGetNumeric(coll_, kItemHKnitThread), second);
  ASSERT_TRUE(KnitThreadWait(second, 60000));
  EXPECT_EQ(KnitThreadRelease(first), 1);
  EXPECT_EQ(KnitThreadRelease(first), 0);  // forgotten
  EXPECT_TRUE(KnitThreadWait(first, 0));   // unknown handles count as ended
  EXPECT_EQ(KnitThreadRelease(second), 1);
  EXPECT_EQ(KnitThreadRelease(second + 1000), 0);
  EXPECT_TRUE(KnitThreadWait(second + 1000, 0));
}

// A release of a thread that still runs waits for its end and gives its
// result.
TEST_F(KnitRun, ReleaseWaitsForARunningThread) {
  SimOptions o;
  o.carriageMs = 5000;  // the first row report takes 5 s
  start(o);
  store(pattern(3, 20), "release.pat");
  bool ready = false;
  ASSERT_EQ(KnitPrepare(coll_, &ready, nullptr), 1);
  const int32_t h = KnitThreadStart(coll_);
  ASSERT_NE(h, 0);
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (collGetNumeric(coll_, kItemPiRow) == 0 && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(collGetNumeric(coll_, kItemPiRow), 1);
  EXPECT_FALSE(KnitThreadWait(h, 0));
  std::thread stopper([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    KnitStop(coll_);
  });
  EXPECT_EQ(KnitThreadRelease(h), 1);
  stopper.join();
  EXPECT_EQ(text("_Status"), ">>Knitting finished");  // written by the thread's end
}

class KnitRunFaults : public KnitRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(KnitRunFaults, EveryRowOnceInOrder) {
  SimOptions o = fast();
  ASSERT_EQ(simParseFaults(GetParam(), o.faults), SimResult::Ok);
  start(o);
  store(pattern(30, 24), "faults.pat");
  EXPECT_EQ(knit(), 1);
  std::vector<uint16_t> want;
  for (uint16_t r = 1; r <= 30; ++r) want.push_back(r);
  EXPECT_EQ(rowsKnitted(), want);
  EXPECT_EQ(boxCounter(), 30);
}

// The silent bursts (long enough for a link reset) are tied to knit rows,
// not to a count of POLs, whose number before a given row depends on the
// machine's speed: one holds the report of row 10 through the reset, the
// other keeps the request for row 21 queued until the reset gives it back.
// The late ACK comes after the link stopped waiting for it: the box has row
// 12 all the same, and must not be asked for it a second time.
INSTANTIATE_TEST_SUITE_P(Faults, KnitRunFaults,
                         ::testing::Values("bcc=0.05,nak=0.05,garbage=0.02,drop=0.01,seed=11", "bcc=0.2,seed=3",
                                           "drop=0.03,seed=5", "silent=12@row10,seed=7", "silent=12@report20,seed=7",
                                           "lateack=12"));

}  // namespace
