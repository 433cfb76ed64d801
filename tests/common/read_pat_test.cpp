// stiReadPat: header fields, grid decoding, short and long colour forms,
// feeder block, limits and damaged files.
#include <gtest/gtest.h>

#include "tests/common/chart_fixture.h"

namespace {

using fixture::Bytes;
using fixture::run;

// A PAT file up to its grid: "D4C"; first palette indices at 3 (all 255 =
// unused), second indices at 132, the 16-colour table (red, green, blue) at
// 261, stitches at 314, rows at 316, main colour at 337, the count switch at
// 338, the colour count at 346. The grid starts at 357.
Bytes patHeader(uint16_t rows, uint16_t stitches) {
  Bytes b(357);
  b.text(0, "D4C");
  for (int i = 0; i < 128; ++i) b.set8(3 + i, 255);
  b.set16(314, stitches).set16(316, rows);
  return b;
}
void tableColor(Bytes& b, int i, uint8_t r, uint8_t g, uint8_t bl) {
  b.set8(261 + 3 * i, r).set8(262 + 3 * i, g).set8(263 + 3 * i, bl);
}

// 2 rows of 3 stitches: row 0 = run of three 1s (0x83 0x01); row 1 = 2, 3,
// then a run of five 1s cut at the row's end. Then the skipped byte and one
// block {type 1, p 0, 1 byte, q 0, 2 bytes} that ends at the end of the file:
// the short form.
Bytes shortForm() {
  Bytes b = patHeader(2, 3);
  b.put({0x83, 0x01, 0x02, 0x03, 0x85, 0x01});
  b.put({0x00, 0x01, 0x00, 0xAA, 0x00, 0xBB, 0xCC});
  tableColor(b, 1, 255, 0, 0);
  tableColor(b, 2, 0, 0, 255);
  b.set8(3 + 1, 1).set8(132 + 1, 2);  // entry 1 = mix of table colours 1 and 2
  b.set8(3 + 2, 2).set8(132 + 2, 2);  // entry 2 = table colour 2 exactly
  return b;
}

TEST(ReadPat, ShortFormDecodesGridAndMixesColours) {
  auto r = run(shortForm(), stiReadPat);
  ASSERT_EQ(r.rc, 3);  // colour count 0, three values in row 1
  EXPECT_EQ(r.size, 1041u + 6);
  EXPECT_EQ(r->rows, 2);
  EXPECT_EQ(r->stitches, 3);
  EXPECT_EQ(r.px(0, 0), 1);
  EXPECT_EQ(r.px(0, 2), 1);
  EXPECT_EQ(r.px(1, 0), 2);
  EXPECT_EQ(r.px(1, 1), 3);
  EXPECT_EQ(r.px(1, 2), 1);
  EXPECT_EQ(r->colorCount, 3);
  // (255,0,0) and (0,0,255) average to (127,0,127), rounded down.
  EXPECT_EQ(r->palette[1].red, 127);
  EXPECT_EQ(r->palette[1].green, 0);
  EXPECT_EQ(r->palette[1].blue, 127);
  EXPECT_EQ(r->palette[2].blue, 255);
  EXPECT_EQ(r->palette[2].red, 0);
  // Main colour not given: the most frequent value (1) becomes main, and as
  // the only entry marked 0x50 it is recorded with origin 2.
  EXPECT_EQ(r->palette[1].flags, kStiEntryUsedMain);
  EXPECT_EQ(r->palette[2].flags, kStiEntryUsed);
  EXPECT_EQ(r->mainColor, 1 + 512);
  EXPECT_EQ(r->palette[255].red, 255);
  EXPECT_EQ(r->palette[255].blue, 255);
  EXPECT_EQ(r.extra()[0], 0);  // terminator
}

TEST(ReadPat, MainColourFromFileKeepsOriginAndPlainFlags) {
  Bytes b = shortForm();
  b.set8(337, 5);
  b.set8(3 + 5, 1).set8(132 + 5, 1);
  auto r = run(b, stiReadPat);
  ASSERT_GE(r.rc, 0);
  EXPECT_EQ(r->mainColor, 5 + 256);
  EXPECT_EQ(r->palette[5].flags, kStiEntryUsed);
}

TEST(ReadPat, ColourCountFromHeaderIsCappedByRows) {
  struct Case {
    const char* name;
    uint8_t count, switchByte;
    int rc;
    uint8_t field;
  } cases[] = {
      {"count above what rows hold", 5, 0, 3, 3},
      {"count 2 kept", 2, 0, 2, 2},
      {"14 means none, rows counted", 14, 0, 3, 3},
      {"15 means none, three colours found", 15, 60, 3, 3},
  };
  for (const auto& c : cases) {
    Bytes b = shortForm();
    b.set8(346, c.count).set8(338, c.switchByte);
    auto r = run(b, stiReadPat);
    EXPECT_EQ(r.rc, c.rc) << c.name;
    ASSERT_TRUE(r.image) << c.name;
    EXPECT_EQ(r->colorCount, c.field) << c.name;
  }
}

// Long form: after the grid, the skipped byte and at once the chain's end
// byte 254. Record k (1..71) starts 25k bytes after the byte that follows
// the 254; the feeder block starts 1775 bytes after it.
Bytes longForm(bool withFeeders) {
  Bytes b = patHeader(2, 3);
  b.put({0x83, 0x01, 0x83, 0x02});
  b.put({0x00, 254});
  const size_t base = b.size();
  b.fit(base + 1775);
  const size_t rec3 = base + 25 * 3;
  b.set8(rec3, 0x50).set8(rec3 + 4, 0x02).set8(rec3 + 6, 10).set8(rec3 + 7, 20).set8(rec3 + 8, 30);
  if (withFeeders) b.put({7, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 3});
  return b;
}

TEST(ReadPat, LongFormTakesRecordsAndFeeders) {
  auto r = run(longForm(true), stiReadPat);
  ASSERT_GE(r.rc, 0);
  EXPECT_EQ(r->palette[3].red, 10);
  EXPECT_EQ(r->palette[3].green, 20);
  EXPECT_EQ(r->palette[3].blue, 30);
  EXPECT_EQ(r->palette[3].flags, 0x52);
  EXPECT_EQ(r->mainColor, 3 + 512);  // first record marked main, the only one
  EXPECT_TRUE(stiHasFeeders(r.image.get()));
  EXPECT_EQ(r.size, 1040u + 6 + 12 + 1);
  EXPECT_EQ(r.extra()[0], 7);
  EXPECT_EQ(r.extra()[11], 3);
}

TEST(ReadPat, LongFormWithoutFeederBlock) {
  Bytes b = longForm(false);
  b.set8(346, 15).set8(338, 60);  // no count, and the switch says: do not count
  auto r = run(b, stiReadPat);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r->colorCount, 15);
  EXPECT_FALSE(stiHasFeeders(r.image.get()));
  EXPECT_EQ(r.size, 1041u + 6);
  EXPECT_EQ(r->palette[71].flags, 0);  // the 71st record lies past the end: zeros
}

TEST(ReadPat, LimitsAreCheckedBeforeReading) {
  auto over = run(patHeader(801, 1), stiReadPat);
  EXPECT_EQ(over.rc, kStiTooLarge);
  EXPECT_EQ(run(patHeader(1, 501), stiReadPat).rc, kStiTooLarge);
  // 800 rows of 500 stitches: four runs of 125 per row.
  Bytes big = patHeader(800, 500);
  for (int r = 0; r < 800; ++r) big.put({0xFD, 1, 0xFD, 2, 0xFD, 1, 0xFD, 2});
  big.put({0});
  auto ok = run(big, stiReadPat);
  ASSERT_GE(ok.rc, 0);
  EXPECT_EQ(ok->rows, 800);
  EXPECT_EQ(ok.px(799, 499), 2);
}

TEST(ReadPat, DamagedFilesAreRefused) {
  Bytes wrongSig = shortForm();
  wrongSig.text(0, "D5C");
  Bytes shortHeader = shortForm();
  shortHeader.v.resize(356);
  Bytes cutGrid = patHeader(2, 3);
  cutGrid.put({0x83, 0x01, 0x02});  // row 1 ends after one stitch
  Bytes cutRun = patHeader(1, 3);
  cutRun.put({0x83});  // a run without its value
  Bytes chainPastEnd = patHeader(1, 1);
  chainPastEnd.put({0x01, 0x00, 0x01, 0x09, 0x00});  // block claims p = 9
  const Bytes* cases[] = {&wrongSig, &shortHeader, &cutGrid, &cutRun, &chainPastEnd};
  for (const Bytes* c : cases) {
    auto r = run(*c, stiReadPat);
    EXPECT_EQ(r.rc, kStiBadFormat);
    EXPECT_FALSE(r.image);
  }
}

// The block chain comes in two readings: type, p, p + 1 bytes, q, q + 2
// bytes (p + q + 6 in all), and p + q + 5 in all, one byte fewer after p or
// after q. Every data byte below is 0xFF, so a reading that takes a data
// byte for a length runs far past the end of these short files and fails:
// only the file's own reading ends the chain exactly, at the 254 or at the
// end of the file.
Bytes patWithChain(size_t afterP, size_t afterQ, bool endsWith254) {
  Bytes b = patHeader(1, 2);
  b.put({0x82, 0x04});  // one row: two stitches of value 4
  b.put({0x00});        // the skipped byte
  const uint8_t lengths[][2] = {{2, 1}, {1, 3}};
  for (const auto& pq : lengths) {
    b.put({0x07, pq[0]});
    b.put(std::vector<uint8_t>(pq[0] + afterP, 0xFF));
    b.put({pq[1]});
    b.put(std::vector<uint8_t>(pq[1] + afterQ, 0xFF));
  }
  if (endsWith254) {
    b.put({254});
    const size_t record1 = b.size() + 25;  // record k starts 25k bytes after the 254's successor
    b.set8(record1, 0x50).set8(record1 + 6, 10).set8(record1 + 7, 20).set8(record1 + 8, 30);
  }
  return b;
}

TEST(ReadPat, ChainIsReadByTheReadingUnderWhichItEndsExactly) {
  struct Case {
    const char* name;
    size_t afterP, afterQ;
  } cases[] = {{"p + q + 6", 1, 2}, {"p + q + 5, short after p", 0, 2}, {"p + q + 5, short after q", 1, 1}};
  for (const Case& c : cases) {
    // Ended by 254: the long form, whose record 1 is the main colour.
    auto withRecords = run(patWithChain(c.afterP, c.afterQ, true), stiReadPat);
    ASSERT_GE(withRecords.rc, 0) << c.name;
    EXPECT_EQ(withRecords->palette[1].red, 10) << c.name;
    EXPECT_EQ(withRecords->palette[1].blue, 30) << c.name;
    EXPECT_EQ(withRecords->mainColor, 1 + 512) << c.name;
    // Ended by the end of the file: the short form, main colour the most
    // frequent value and no record read.
    auto shortOnly = run(patWithChain(c.afterP, c.afterQ, false), stiReadPat);
    ASSERT_GE(shortOnly.rc, 0) << c.name;
    EXPECT_EQ(shortOnly->mainColor, 4) << c.name;
    EXPECT_EQ(shortOnly->palette[1].red, 0) << c.name;
    // One byte more or less and no reading ends exactly.
    Bytes cut = patWithChain(c.afterP, c.afterQ, false);
    cut.v.pop_back();
    EXPECT_EQ(run(cut, stiReadPat).rc, kStiBadFormat) << c.name;
  }
}

TEST(ReadPat, GridEndingAtEndOfFileIsShortForm) {
  Bytes b = patHeader(1, 2);
  b.put({0x82, 0x04});
  auto r = run(b, stiReadPat);
  ASSERT_GE(r.rc, 0);
  EXPECT_EQ(r->mainColor, 4);  // most frequent value, entries unused so no mark
}

}  // namespace
