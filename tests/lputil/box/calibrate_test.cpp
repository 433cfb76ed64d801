// Calibrating the carriage sensors: a measurement's items, the direction
// and the bars.
#include "LpUtil/box/calibrate.h"

#include <gtest/gtest.h>
#include <strings.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LpUtil/box/worker.h"
#include "LpUtil/items.h"
#include "platform/coll.h"
#include "tests/lputil/box/box_fixture.h"

namespace {

std::vector<uint8_t> calReply(uint8_t bits, uint16_t b1, uint16_t a1, uint16_t b2, uint16_t a2,
                              uint8_t status = 0) {
  std::vector<uint8_t> r(16, 0);
  r[0] = 0xA0;
  r[1] = status;
  r[2] = bits;
  const uint16_t v[4] = {b1, a1, b2, a2};
  for (int i = 0; i < 4; ++i) {
    r[3 + 2 * i] = static_cast<uint8_t>(v[i] & 0xFF);
    r[4 + 2 * i] = static_cast<uint8_t>(v[i] >> 8);
  }
  return r;
}

std::string text(Coll* c, const char* item) {
  char b[64] = "";
  collGetString(c, item, b, sizeof b);
  return b;
}

class CalibrateItems : public ::testing::Test {
 protected:
  void SetUp() override { coll = collOpen("cal-test"); }
  void TearDown() override { collClose(coll); }
  Coll* coll = nullptr;
};

// Bit 0x10 of byte 2 alone decides the direction; the bars of that
// direction show "before" out of "before" + "after" for each sensor and the
// other direction's bars stay as they were.
TEST_F(CalibrateItems, DirectionPicksTheBarsAndRangesAddBothCounts) {
  struct Case {
    const char* name;
    uint8_t bits;
    uint16_t b1, a1, b2, a2;
    const char* direction;
    bool rightToLeft;
  } cases[] = {
      {"right to left", 0x10, 100, 50, 170, 70, "Right to Left", true},
      {"left to right", 0x00, 180, 60, 20, 0, "Left to Right", false},
      {"other bits with 0x10", 0x13, 1, 2, 3, 4, "Right to Left", true},
      {"every bit but 0x10", 0xEF, 7, 8, 9, 10, "Left to Right", false},
      {"counts past 32767 add without wrapping", 0x10, 40000, 30000, 65535, 65535, "Right to Left", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    collClose(coll);
    coll = collOpen("cal-test");
    ASSERT_EQ(calibrateStoreReply(coll, calReply(c.bits, c.b1, c.a1, c.b2, c.a2, 0)), BoxResult::Ok);
    EXPECT_EQ(text(coll, kItemDirection), c.direction);
    EXPECT_EQ(collGetNumeric(coll, kItemBits), c.bits);
    EXPECT_EQ(collGetNumeric(coll, kItemStatus), 0);
    EXPECT_EQ(collGetNumeric(coll, kItemPC1Before), c.b1);
    EXPECT_EQ(collGetNumeric(coll, kItemPC1After), c.a1);
    EXPECT_EQ(collGetNumeric(coll, kItemPC2Before), c.b2);
    EXPECT_EQ(collGetNumeric(coll, kItemPC2After), c.a2);

    const CalibrateBars& set = calibrateUpdateBars(coll);
    const CalibrateBars& other = c.rightToLeft ? kCalBarsL2R : kCalBarsR2L;
    EXPECT_EQ(&set, c.rightToLeft ? &kCalBarsR2L : &kCalBarsL2R);
    EXPECT_EQ(collGetNumeric(coll, set.sensor1), c.b1);
    EXPECT_EQ(collGetNumeric(coll, set.sensor1Range), c.b1 + c.a1);
    EXPECT_EQ(collGetNumeric(coll, set.sensor2), c.b2);
    EXPECT_EQ(collGetNumeric(coll, set.sensor2Range), c.b2 + c.a2);
    EXPECT_EQ(collGetType(coll, other.sensor1), 0);
    EXPECT_EQ(collGetType(coll, other.sensor2Range), 0);
  }
}

// Passes in both directions fill both pairs; each keeps its own last pass.
TEST_F(CalibrateItems, EachDirectionKeepsItsLastPass) {
  ASSERT_EQ(calibrateStoreReply(coll, calReply(0x10, 100, 50, 90, 45)), BoxResult::Ok);
  calibrateUpdateBars(coll);
  ASSERT_EQ(calibrateStoreReply(coll, calReply(0x00, 30, 10, 20, 5)), BoxResult::Ok);
  calibrateUpdateBars(coll);
  EXPECT_EQ(collGetNumeric(coll, "pc1r2l"), 100);
  EXPECT_EQ(collGetNumeric(coll, "pc1r2lrange"), 150);
  EXPECT_EQ(collGetNumeric(coll, "pc2r2l"), 90);
  EXPECT_EQ(collGetNumeric(coll, "pc2r2lrange"), 135);
  EXPECT_EQ(collGetNumeric(coll, "pc1l2r"), 30);
  EXPECT_EQ(collGetNumeric(coll, "pc1l2rrange"), 40);
  EXPECT_EQ(collGetNumeric(coll, "pc2l2r"), 20);
  EXPECT_EQ(collGetNumeric(coll, "pc2l2rrange"), 25);
}

TEST_F(CalibrateItems, ShortReplyWritesNothing) {
  std::vector<uint8_t> r = calReply(0x10, 1, 2, 3, 4);
  r.resize(10);  // sensor 2's "after" count is missing
  EXPECT_EQ(calibrateStoreReply(coll, r), BoxResult::Truncated);
  EXPECT_EQ(collGetType(coll, kItemDirection), 0);
  EXPECT_EQ(collGetType(coll, kItemPC1Before), 0);
  EXPECT_EQ(collGetType(coll, kItemBits), 0);
}


// ---- against the simulated box ------------------------------------------------

// Watches "CalibrateColl" as the dialog does: at each whole measurement
// (Bits is written last) the direction field's logic updates the bars; the
// test keeps what it saw.
struct Watch {
  std::mutex mu;
  std::vector<std::string> directions;
  std::vector<int32_t> sensor1Before;
  std::atomic<int> passes{0};
};

void watchProc(void* context, Coll* c, const char* item) {
  if (strcasecmp(item, kItemBits) != 0 || collGetType(c, kItemBits) == 0) return;
  auto* w = static_cast<Watch*>(context);
  calibrateUpdateBars(c);
  std::lock_guard<std::mutex> lock(w->mu);
  w->directions.push_back(text(c, kItemDirection));
  w->sensor1Before.push_back(collGetNumeric(c, kItemPC1Before));
  ++w->passes;
}

std::atomic<int> gBeeps{0};
void countBeep(void*) { ++gBeeps; }

class Calibration : public BoxFixture {
 protected:
  void SetUp() override {
    BoxFixture::SetUp();
    gBeeps = 0;
    calibrateSetBeepHook(countBeep, nullptr);
  }
  void start() {
    startSim();
    keep = collOpenShared(kCalibrateColl);
    worker = CalibrateStart(coll, &cal, nullptr);
    ASSERT_NE(worker, nullptr);
    ASSERT_NE(cal, nullptr);
    adviceId = collRequestAdvice(cal, watchProc, &watch);
  }
  void TearDown() override {
    if (worker != nullptr) {
      collSetItem(cal, kItemCalibrating, nullptr, 0);
      finish();
    }
    collClose(keep);
    keep = nullptr;
    calibrateSetBeepHook(nullptr, nullptr);
    BoxFixture::TearDown();
  }
  bool waitFor(const std::function<bool()>& cond, int ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!cond()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // Waits for the thread's own end and lets go of everything.
  int finish() {
    int result = 0;
    EXPECT_TRUE(lpWorkerWait(worker, 10000, &result));
    collCancelAdvice(cal, adviceId);
    EXPECT_TRUE(CalibrateFinish(worker, cal));
    worker = nullptr;
    cal = nullptr;
    return result;
  }
  LpWorker* worker = nullptr;
  Coll* cal = nullptr;
  Coll* keep = nullptr;  // keeps "CalibrateColl" (and its last values) beyond the finish
  int adviceId = 0;
  Watch watch;
};

// The box's carriage alternates its direction from pass to pass, starting
// from the left; each measurement is written whole and drives its own pair
// of bars. The close button stops it; the last values stay.
TEST_F(Calibration, PassesAlternateDirectionAndFillTheirBars) {
  start();
  ASSERT_TRUE(waitFor([&] { return watch.passes >= 3; }));
  // Close as the button does; when a reply is outstanding the thread ends
  // after it, and the next press closes.
  (void)calibrateClose(cal);
  EXPECT_EQ(finish(), 1);
  {
    std::lock_guard<std::mutex> lock(watch.mu);
    ASSERT_GE(watch.directions.size(), 3u);
    for (size_t i = 0; i < watch.directions.size(); ++i)
      EXPECT_EQ(watch.directions[i], i % 2 == 0 ? "Left to Right" : "Right to Left") << "pass " << i;
    // The box's first pass counts 180/60 and 170/70.
    EXPECT_EQ(watch.sensor1Before[0], 180);
  }
  Coll* view = keep;
  EXPECT_EQ(collGetType(view, kItemCalibrating), 0);
  EXPECT_EQ(collGetType(view, kItemCalibrateInProgress), 0);
  EXPECT_EQ(collGetType(view, kItemStatus), 0);
  EXPECT_NE(collGetType(view, kItemPC1Before), 0);
  for (const CalibrateBars* bars : {&kCalBarsL2R, &kCalBarsR2L}) {
    EXPECT_GT(collGetNumeric(view, bars->sensor1), 0);
    EXPECT_GT(collGetNumeric(view, bars->sensor1Range), collGetNumeric(view, bars->sensor1));
  }
  EXPECT_EQ(shownIds(), std::vector<int>{kMsgCalibrateStopping});
  EXPECT_EQ(gBeeps, 1);
}

// Closing while a request is outstanding keeps the dialog open with message
// 3057; the outstanding reply still arrives, and then the close goes
// through without another message.
TEST_F(Calibration, CloseWhileOutstandingWaitsForTheNextReply) {
  opt.carriageMs = 400;
  start();
  ASSERT_TRUE(waitFor([&] { return watch.passes >= 1; }));
  // The thread clears the first request's mark and sends the next within
  // milliseconds; the pass takes 400.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  ASSERT_TRUE(waitFor([&] { return collGetNumeric(cal, kItemCalibrateInProgress) != 0; }));
  EXPECT_FALSE(calibrateClose(cal));
  EXPECT_EQ(shownIds(), std::vector<int>{kMsgCalibrateStopping});
  int result = 0;
  ASSERT_TRUE(lpWorkerWait(worker, 10000, &result));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(watch.passes, 2);
  EXPECT_TRUE(calibrateClose(cal));
  EXPECT_EQ(shownIds(), std::vector<int>{kMsgCalibrateStopping});
  finish();
}

// Status 0xFF ends the measurement by itself with message 3056; nothing of
// that reply is shown as a measurement.
TEST_F(Calibration, BoxFailureEndsTheMeasurement) {
  opt.carriageMs = 10;
  startSim();
  // The box's answer is set up before the first request can reach it.
  simSetNextStatus(h, RQ_CALIBRATE, kBoxStatusCalFailed);
  keep = collOpenShared(kCalibrateColl);
  worker = CalibrateStart(coll, &cal, nullptr);
  ASSERT_NE(worker, nullptr);
  adviceId = collRequestAdvice(cal, watchProc, &watch);
  EXPECT_EQ(finish(), -1);
  EXPECT_EQ(watch.passes, 0);
  EXPECT_EQ(shownIds(), std::vector<int>{kMsgCalibrationFailed});
  EXPECT_EQ(gBeeps, 1);
  EXPECT_EQ(collGetType(keep, kItemCalibrating), 0);
  EXPECT_EQ(collGetType(keep, kItemCalibrateInProgress), 0);
  EXPECT_EQ(collGetType(keep, kItemPC1Before), 0);
}

// A box that never answers: the link gives it up after eleven polls, and
// the measurement ends with "no answer" (3003) instead of asking the silent
// box again and again.
TEST_F(Calibration, ABoxThatNeverAnswersEndsTheMeasurementWithNoAnswer) {
  ASSERT_EQ(simParseFaults("silent=100000", opt.faults), SimResult::Ok);
  start();
  int result = 0;
  ASSERT_TRUE(lpWorkerWait(worker, 30000, &result));
  EXPECT_EQ(result, -1);
  EXPECT_EQ(finish(), -1);
  EXPECT_EQ(watch.passes, 0);
  EXPECT_EQ(shownIds(), std::vector<int>{kMsgNoBoxAnswer});
}

// Closing while the box does not answer ends the measurement at once: the
// reply it would wait for comes only when the link gives the box up.
TEST_F(Calibration, CloseWhileTheBoxIsSilentEndsAtOnce) {
  ASSERT_EQ(simParseFaults("silent=100000", opt.faults), SimResult::Ok);
  start();
  std::this_thread::sleep_for(std::chrono::milliseconds(800));  // polls unanswered
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(calibrateClose(cal)) << "a request is outstanding";
  int result = 0;
  ASSERT_TRUE(lpWorkerWait(worker, 5000, &result));
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(1000));
  EXPECT_EQ(result, 1) << "a stop asked for is the normal end";
  finish();
}

}  // namespace
