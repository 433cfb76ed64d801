// The record of the last send: written whole, read back with every field
// checked, and matched against the pattern the box reports.
#include <gtest/gtest.h>

#include <string>

#include "LpUtil/box/send_state.h"
#include "tests/tools/child_run.h"

namespace {

// gtest builds a new fixture object for each test, so both members are constructed before the test
// body and destroyed after it.
class SendStateFile : public ::testing::Test {
 protected:
  // The order of these two members matters: home_ must exist before scoped_ is built from it, and
  // it is destroyed after scoped_.
  childtest::ScratchHome home_{"send_state"};
  childtest::ScopedHome scoped_{home_};
};

// The same eight bytes appear as 0240F4016E5E33AB in the parse test's text, first byte first;
// change both together.
constexpr BoxChecksum kSum = {0x02, 0x40, 0xF4, 0x01, 0x6E, 0x5E, 0x33, 0xAB};

BoxPatternStatus boxHolding(uint16_t rows, uint16_t stitches, BoxChecksum sum) {
  BoxPatternStatus b;
  b.rows = rows;
  b.stitches = stitches;
  b.checksum = sum;
  return b;
}

// sendStateOf gets only the box's status and finds the record by itself, so the first query, made
// before any save, covers the case of no record.
TEST_F(SendStateFile, TheBoxsPatternIsIncompleteUntilTheSendIsConfirmed) {
  EXPECT_EQ(sendStateOf(boxHolding(500, 64, kSum)), StoredPattern::Unknown) << "nothing sent from here";
  ASSERT_EQ(sendStateSave({kSum, 500, 64, false}), SendStateResult::Ok);
  EXPECT_EQ(sendStateOf(boxHolding(500, 64, kSum)), StoredPattern::Incomplete);
  ASSERT_EQ(sendStateSave({kSum, 500, 64, true}), SendStateResult::Ok);  // replaces the first
  EXPECT_EQ(sendStateOf(boxHolding(500, 64, kSum)), StoredPattern::Complete);

  // Another pattern than the one recorded is not ours to judge; the first
  // checksum byte (where the carriage stands) may differ.
  ASSERT_EQ(sendStateSave({kSum, 500, 64, false}), SendStateResult::Ok);
  BoxChecksum side = kSum;
  side[0] = 0x01;
  // Flipping the lowest bit turns the last byte from 0xAB into 0xAA: one bit outside byte 0 is
  // enough to make the pattern unknown.
  BoxChecksum other = kSum;
  other[7] ^= 1;
  struct Case {
    const char* what;
    BoxPatternStatus box;
    StoredPattern want;
  } cases[] = {
      {"carriage on the other side", boxHolding(500, 64, side), StoredPattern::Incomplete},
      {"another checksum", boxHolding(500, 64, other), StoredPattern::Unknown},
      {"other rows", boxHolding(499, 64, kSum), StoredPattern::Unknown},
      {"other stitches", boxHolding(500, 48, kSum), StoredPattern::Unknown},
      {"an empty box", boxHolding(0, 0, kSum), StoredPattern::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(sendStateOf(c.box), c.want) << c.what;
}

TEST(SendStateParse, OnlyWhatTheWriterWritesIsRead) {
  const std::string good = "tn7link send 1\nchecksum 0240F4016E5E33AB\nrows 500\nstitches 64\nstate unconfirmed\n";
  SendState s;
  ASSERT_EQ(sendStateParse(good, s), SendStateResult::Ok);
  EXPECT_EQ(s.checksum, kSum);
  EXPECT_EQ(s.rows, 500);
  EXPECT_EQ(s.stitches, 64);
  EXPECT_FALSE(s.confirmed);
  // After the empty text, each entry breaks a well-formed record in one place: 15 digits instead
  // of 16, a G that is no hex digit, 65536 as one more than 16 bits hold, a missing last newline,
  // or a line too many.
  const char* bad[] = {
      "",
      "tn7link send 2\nchecksum 0240F4016E5E33AB\nrows 500\nstitches 64\nstate confirmed\n",
      "tn7link send 1\nchecksum 0240F4016E5E33A\nrows 500\nstitches 64\nstate confirmed\n",
      "tn7link send 1\nchecksum 0240F4016E5E33AG\nrows 500\nstitches 64\nstate confirmed\n",
      "tn7link send 1\nchecksum 0240F4016E5E33AB\nrows 65536\nstitches 64\nstate confirmed\n",
      "tn7link send 1\nchecksum 0240F4016E5E33AB\nrows 0\nstitches 64\nstate confirmed\n",
      "tn7link send 1\nchecksum 0240F4016E5E33AB\nrows 500\nstitches x\nstate confirmed\n",
      "tn7link send 1\nchecksum 0240F4016E5E33AB\nrows 500\nstitches 64\nstate done\n",
      "tn7link send 1\nchecksum 0240F4016E5E33AB\nrows 500\nstitches 64\nstate confirmed",
      "tn7link send 1\nchecksum 0240F4016E5E33AB\nrows 500\nstitches 64\nstate confirmed\nmore\n",
  };
  for (const char* text : bad) {
    // The 7 is a marker. A parser that filled the fields as it read would leave 500 here for a
    // text that goes wrong only at its state line, so the result must be written after the whole
    // text has passed.
    SendState out;
    out.rows = 7;
    EXPECT_EQ(sendStateParse(text, out), SendStateResult::Malformed) << text;
    EXPECT_EQ(out.rows, 7) << "unchanged: " << text;
  }
}

}  // namespace
