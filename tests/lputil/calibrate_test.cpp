// Calibrating the carriage sensors: a measurement's items, the direction
// and the bars.
#include "LpUtil/calibrate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/coll.h"

namespace {

// Builds a 16-byte reply with the arguments in wire order: each sensor's "before" count, then its
// "after" count. Bytes 11 to 15 stay zero.
std::vector<uint8_t> calReply(uint8_t bits, uint16_t b1, uint16_t a1, uint16_t b2, uint16_t a2,
                              uint8_t status = 0) {
  std::vector<uint8_t> r(16, 0);
  r[0] = 0xA0;
  r[1] = status;
  r[2] = bits;
  const uint16_t v[4] = {b1, a1, b2, a2};
  // The counts start at bytes 3, 5, 7 and 9, low byte first: 40000 = 0x9C40 puts 0x40 in byte 3
  // and 0x9C in byte 4.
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
  // The last case needs ranges wider than 16 bits: 40000 + 30000 = 70000 and 65535 + 65535 =
  // 131070.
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
    // A new collection for each case, because the checks at the end need the other direction's
    // bars never to have been written. TearDown closes the last one.
    collClose(coll);
    coll = collOpen("cal-test");
    ASSERT_EQ(calibrateStoreReply(coll, calReply(c.bits, c.b1, c.a1, c.b2, c.a2, 0)), BoxResult::Ok);
    EXPECT_EQ(text(coll, kItemDirection), c.direction);
    EXPECT_EQ(collGetNumeric(coll, kItemBits), c.bits);
    EXPECT_EQ(collGetNumeric(coll, kItemCalStatus), 0);
    EXPECT_EQ(collGetNumeric(coll, kItemPC1Before), c.b1);
    EXPECT_EQ(collGetNumeric(coll, kItemPC1After), c.a1);
    EXPECT_EQ(collGetNumeric(coll, kItemPC2Before), c.b2);
    EXPECT_EQ(collGetNumeric(coll, kItemPC2After), c.a2);

    // Works from the items that calibrateStoreReply has just written, so it has to come second.
    const CalibrateBars& set = calibrateUpdateBars(coll);
    const CalibrateBars& other = c.rightToLeft ? kCalBarsL2R : kCalBarsR2L;
    // Compares addresses: the function must return one of the two constant sets itself, not a
    // copy.
    EXPECT_EQ(&set, c.rightToLeft ? &kCalBarsR2L : &kCalBarsL2R);
    EXPECT_EQ(collGetNumeric(coll, set.sensor1), c.b1);
    // The uint16_t operands are promoted to int before the addition, so the expected sum does not
    // wrap either.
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
  // This overwrites the measurement items of the first pass, so the bars had to be updated before
  // it. The right-to-left range must still be 100 + 50 = 150 afterwards, next to the new 30 + 10 =
  // 40.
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
  // Ten bytes end in the middle of the last count, while the bits and sensor 1's counts are
  // complete. That these are absent too shows that the length is checked before anything is
  // stored.
  EXPECT_EQ(calibrateStoreReply(coll, r), BoxResult::Truncated);
  EXPECT_EQ(collGetType(coll, kItemDirection), 0);
  EXPECT_EQ(collGetType(coll, kItemPC1Before), 0);
  EXPECT_EQ(collGetType(coll, kItemBits), 0);
}

}  // namespace
