// stiReadMt and stiReadMtf: unpacking, row counts, run-length codes and
// refused files.
#include <gtest/gtest.h>

#include "tests/common/chart_fixture.h"

namespace {

using fixture::Bytes;
using fixture::run;

// An MT file: big-endian stitch count, then per row one 4-byte group per 8
// stitches {plane 0, plane 1, plane 2, unused}, bit j = stitch j of the group.
TEST(ReadMt, PlanesGiveThreeBitValues) {
  Bytes b;
  b.put({0x00, 0x0A});  // 10 stitches: two groups per row
  b.put({0b00000001, 0b00000011, 0b10000100, 0});  // stitches 0..7 of row 0
  b.put({0b00000010, 0, 0b00000010, 0});            // stitches 8, 9 of row 0
  b.put({0, 0, 0, 0xFF}).put({0, 0, 0, 0});         // row 1: all 0
  auto r = run(b, stiReadMt);
  ASSERT_GE(r.rc, 0);
  EXPECT_EQ(r->rows, 2);
  EXPECT_EQ(r->stitches, 10);
  EXPECT_EQ(r.px(0, 0), 3);
  EXPECT_EQ(r.px(0, 1), 2);
  EXPECT_EQ(r.px(0, 2), 4);
  EXPECT_EQ(r.px(0, 7), 4);
  EXPECT_EQ(r.px(0, 8), 0);
  EXPECT_EQ(r.px(0, 9), 5);
  EXPECT_EQ(r.px(1, 3), 0);
  EXPECT_EQ(r->mainColor, 0);  // the statistics replace the given 256
  EXPECT_EQ(r.rc, r->colorCount);
  EXPECT_EQ(r->colorCount, 5);
  EXPECT_EQ(r->palette[1].red, 240);
  EXPECT_EQ(r->palette[1].green, 16);
}

TEST(ReadMt, RowCountFromLength) {
  struct Case {
    uint16_t stitches;
    size_t groups;
    int rc;  // 0: read
    unsigned rows;
  } cases[] = {
      {16, 10, 0, 5},              // 2 + 4 x 10 bytes, two groups per row: 5 rows
      {16, 11, 0, 5},              // a leftover group is ignored
      {1, 3, 0, 3},                // one group per row
      {0, 3, kStiBadFormat, 0},    // no row length
  };
  for (const auto& c : cases) {
    Bytes b;
    b.put({static_cast<uint8_t>(c.stitches >> 8), static_cast<uint8_t>(c.stitches)}).zeros(4 * c.groups);
    auto r = run(b, stiReadMt);
    if (c.rc < 0) {
      EXPECT_EQ(r.rc, c.rc);
      EXPECT_FALSE(r.image);
      continue;
    }
    ASSERT_TRUE(r.image);
    EXPECT_EQ(r->rows, c.rows);
  }
  for (size_t n : {0u, 1u, 3u, 5u}) {
    Bytes b;
    b.zeros(n);
    if (n >= 2) b.v[1] = 8;
    EXPECT_EQ(run(b, stiReadMt).rc, kStiBadFormat) << n;
  }
  // 65,536 rows of one stitch do not fit the record.
  Bytes tall;
  tall.put({0, 1}).zeros(4 * 65536);
  EXPECT_EQ(run(tall, stiReadMt).rc, kStiTooLarge);
}

// An MTF file: u16 rows at 64, u16 stitches at 66, rows coded from 160.
Bytes mtf(uint16_t rows, uint16_t stitches, std::vector<uint8_t> codes) {
  Bytes b(160);
  b.set16(64, rows).set16(66, stitches).put(codes);
  return b;
}

TEST(ReadMtf, RunCodes) {
  // Row 0 (12 stitches): 0xC4 = 5 x value 0; 0x0A = 3 x value 1; 0x94 0x02
  // = 3 x value 5; 0x84 0xFF = 0 stitches; 0x17 = 8 x value 2, cut to 1.
  // Row 1 starts with the next code: 0xFF = 64 x 0, cut to 12.
  auto r = run(mtf(2, 12, {0xC4, 0x0A, 0x94, 0x02, 0x84, 0xFF, 0x17, 0xFF}), stiReadMtf);
  ASSERT_EQ(r.rc, 4);
  EXPECT_EQ(r.px(0, 4), 0);
  EXPECT_EQ(r.px(0, 5), 1);
  EXPECT_EQ(r.px(0, 7), 1);
  EXPECT_EQ(r.px(0, 8), 5);
  EXPECT_EQ(r.px(0, 10), 5);
  EXPECT_EQ(r.px(0, 11), 2);
  EXPECT_EQ(r.px(1, 11), 0);
  EXPECT_EQ(r->colorCount, 4);
  EXPECT_EQ(r->mainColor, 256);
  EXPECT_EQ(r->palette[1].blue, 170);
  EXPECT_EQ(r->palette[1].flags, 0);
}

TEST(ReadMtf, RefusedFiles) {
  Bytes header(159);
  EXPECT_EQ(run(header, stiReadMtf).rc, kStiBadFormat);
  EXPECT_EQ(run(mtf(2, 12, {0xCB}), stiReadMtf).rc, kStiBadFormat);  // second row missing
  EXPECT_EQ(run(mtf(1, 12, {0x80}), stiReadMtf).rc, kStiBadFormat);  // count byte missing
  EXPECT_EQ(run(mtf(0, 0, {}), stiReadMtf).rc, 0);
}

}  // namespace
