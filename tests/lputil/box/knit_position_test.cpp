// The saved knitting position: written whole or not at all, read back with
// every field checked.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LpUtil/box/knit_position.h"
#include "tests/tools/child_run.h"

namespace {

// Checks how a knitting position is saved, loaded, cleared and parsed, and how the row after the
// last knitted one is chosen. The tests that touch the disk use the fixture, whose scratch home is
// declared before the scoped home built from it, so it also outlives it. The parser and next-row
// tests need no fixture, since they work on strings and numbers alone.
class KnitPositionFile : public ::testing::Test {
 protected:
  childtest::ScratchHome home_{"knit_position"};
  childtest::ScopedHome scoped_{home_};
};

TEST_F(KnitPositionFile, ASavedPositionReadsBackAndAClearedOneIsGone) {
  KnitPosition none;
  EXPECT_EQ(knitPositionLoad(none), KnitPositionResult::NoFile);
  KnitPosition p;
  p.checksum = "0E0004F063EBF99E";
  p.row = 37;
  p.camLeft = -30;
  p.camRight = 29;
  p.side = 1;
  ASSERT_EQ(knitPositionSave(p), KnitPositionResult::Ok);
  // Only the row and side change for the second save, so reading back 38 and 2 shows that the
  // later file won, while the cams must come through both saves unchanged.
  p.row = 38;
  p.side = 2;
  ASSERT_EQ(knitPositionSave(p), KnitPositionResult::Ok);  // replaces the first
  KnitPosition back;
  ASSERT_EQ(knitPositionLoad(back), KnitPositionResult::Ok);
  EXPECT_EQ(back.checksum, p.checksum);
  EXPECT_EQ(back.row, 38);
  EXPECT_EQ(back.camLeft, -30);
  EXPECT_EQ(back.camRight, 29);
  EXPECT_EQ(back.side, 2);
  // Only the position file is left in the cache folder: no temporary copy.
  std::string path;
  ASSERT_EQ(knitPositionPath(path), KnitPositionResult::Ok);
  size_t files = 0;
  // The iterator does not descend but counts each entry of the folder, so a leftover of either
  // save would raise the count above 1.
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1u);
  EXPECT_EQ(knitPositionClear(), KnitPositionResult::Ok);
  EXPECT_EQ(knitPositionLoad(back), KnitPositionResult::NoFile);
  EXPECT_EQ(knitPositionClear(), KnitPositionResult::Ok) << "nothing to clear is no fault";
}

TEST_F(KnitPositionFile, ASaveThatCannotBeWrittenKeepsTheOldPosition) {
  KnitPosition p;
  p.checksum = "0E0004F063EBF99E";
  p.row = 5;
  p.camLeft = -12;
  p.camRight = 12;
  ASSERT_EQ(knitPositionSave(p), KnitPositionResult::Ok);
  std::string path;
  ASSERT_EQ(knitPositionPath(path), KnitPositionResult::Ok);
  const std::string dir = std::filesystem::path(path).parent_path().string();
  // Mode 0500 lets the owner list and enter the folder but not add, rename or remove entries. The
  // old file's own mode is untouched, so it can still be read.
  ASSERT_EQ(::chmod(dir.c_str(), 0500), 0);  // no new file can be made there
  p.row = 6;
  // The result is only stored here and checked after the mode is restored; a failed assertion in
  // between would return early and leave the folder unwritable.
  const KnitPositionResult r = knitPositionSave(p);
  ASSERT_EQ(::chmod(dir.c_str(), 0700), 0);
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  EXPECT_EQ(r, KnitPositionResult::SystemError);
  KnitPosition back;
  ASSERT_EQ(knitPositionLoad(back), KnitPositionResult::Ok);
  EXPECT_EQ(back.row, 5);
}

struct ParseCase {
  // The text after the shared header line; the header itself is varied separately below the loop.
  const char* text;
  bool ok;
};

TEST(KnitPositionParse, EveryFieldIsCheckedAndAnythingElseIsRefused) {
  const std::string head = "tn7link knit position 1\n";
  const ParseCase cases[] = {
      {"checksum 0e0004f063ebf99e\nrow 1\ncams -255 255\nside right\n", true},
      {"checksum 0E0004F063EBF99E\nrow 65535\ncams 0 1\nside left\n", true},
      {"checksum 0E0004F063EBF99E\nrow 0\ncams 0 1\nside left\n", false},          // rows count from 1
      {"checksum 0E0004F063EBF99E\nrow 65536\ncams 0 1\nside left\n", false},      // beyond a row number
      {"checksum 0E0004F063EBF99E\nrow 3x\ncams 0 1\nside left\n", false},
      {"checksum 0E0004F063EBF99\nrow 3\ncams 0 1\nside left\n", false},           // 15 digits
      {"checksum 0E0004F063EBF99G\nrow 3\ncams 0 1\nside left\n", false},
      {"checksum 0E0004F063EBF99E\nrow 3\ncams 5 5\nside left\n", false},          // no stitch between
      {"checksum 0E0004F063EBF99E\nrow 3\ncams -256 5\nside left\n", false},
      {"checksum 0E0004F063EBF99E\nrow 3\ncams 5\nside left\n", false},
      {"checksum 0E0004F063EBF99E\nrow 3\ncams 0 1\nside up\n", false},
      {"checksum 0E0004F063EBF99E\nrow 3\ncams 0 1\n", false},                     // cut short
      {"checksum 0E0004F063EBF99E\nrow 3\ncams 0 1\nside left\nmore\n", false},
      {"row 3\nchecksum 0E0004F063EBF99E\ncams 0 1\nside left\n", false},          // out of order
      {"", false},
  };
  for (const ParseCase& c : cases) {
    KnitPosition p;
    // 99 appears in none of the cases, so a partial result is noticed: "side up" fails after a
    // valid row 3, yet the row must still be 99.
    p.row = 99;
    const KnitPositionResult r = knitPositionParse(head + c.text, p);
    EXPECT_EQ(r == KnitPositionResult::Ok, c.ok) << c.text;
    if (!c.ok) {
      EXPECT_EQ(p.row, 99) << "unchanged: " << c.text;
    }
  }
  KnitPosition p;
  // The body would be accepted under the usual header, so the 2 in the first line is the sole
  // reason for refusal.
  EXPECT_EQ(knitPositionParse("tn7link knit position 2\nchecksum 0E0004F063EBF99E\nrow 3\ncams 0 1\nside left\n", p),
            KnitPositionResult::Malformed);
  ASSERT_EQ(knitPositionParse(head + "checksum 0e0004f063ebf99e\nrow 7\ncams -3 4\nside left\n", p),
            KnitPositionResult::Ok);
  EXPECT_EQ(p.checksum, "0E0004F063EBF99E") << "compared with the box's checksum as the program writes it";
  EXPECT_EQ(p.side, 1);
}

}  // namespace

namespace {

TEST(KnitPositionNextRow, TheNextRowOrRowOneAfterTheLastOnlyWhenThePatternWraps) {
  struct Case {
    uint16_t last, rows;
    bool wrap;
    uint16_t next;
  };
  // A next row of 0 means there is none: after row 20 of 20 without wrapping, and for last rows 0
  // and 21, which lie outside 1 to 20 even when wrapping. The final case sits at the 16-bit limit,
  // where 65535 + 1 kept in 16 bits would give 0 instead of the expected row 1.
  const Case cases[] = {{1, 20, false, 2}, {19, 20, false, 20}, {20, 20, false, 0}, {20, 20, true, 1},
                        {0, 20, true, 0},  {21, 20, true, 0},   {65535, 65535, true, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(knitPositionNextRow(c.last, c.rows, c.wrap), c.next) << c.last << " of " << c.rows << " wrap " << c.wrap;
  }
}

}  // namespace
