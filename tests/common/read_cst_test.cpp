// stiReadCst: size from the size record and the bitmaps, painting with row
// selection and spill, the colour map, and refused files.
#include <gtest/gtest.h>

#include "tests/common/chart_fixture.h"

namespace {

using fixture::Bytes;
using fixture::run;

// A CST file: "CST" and three header bytes, then records {u8 type, u16
// length, data}. Type 2 = {u16 row}; type 3 = {colour | 0x80 last of row,
// unused, bitmap bytes MSB first}; type 6 = {u16 ?, u16 stitches - 1, u16 ?,
// u16 rows - 1}; type 16 = 16 colours x 3 components of 0..100.
Bytes cst() {
  Bytes b;
  b.put({'C', 'S', 'T', 0, 0, 0});
  return b;
}
void rec(Bytes& b, uint8_t type, std::vector<uint8_t> data) {
  b.put({type}).put16(static_cast<uint16_t>(data.size())).put(data);
}
void sizeRec(Bytes& b, uint16_t stitches, uint16_t rows) {
  rec(b, 6,
      {0, 0, static_cast<uint8_t>(stitches - 1), static_cast<uint8_t>((stitches - 1) >> 8), 0, 0,
       static_cast<uint8_t>(rows - 1), static_cast<uint8_t>((rows - 1) >> 8)});
}

TEST(ReadCst, SizeRecordWithNarrowBitmapsKeepsWholeBytesPerRow) {
  Bytes b = cst();
  sizeRec(b, 10, 20);
  rec(b, 3, {0x81, 0, 0xFF, 0x80});  // row 0: stitches 0..8 colour 1
  rec(b, 3, {0x82, 0, 0xFF, 0xFF});  // row 1: 16 bits in a row of 10: 6 spill into row 2
  auto r = run(b, stiReadCst);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r->stitches, 10);
  EXPECT_EQ(r->rows, 20);
  EXPECT_EQ(r.size, 16u * 20 + 1041);
  EXPECT_EQ(r.px(0, 8), 1);
  EXPECT_EQ(r.px(0, 9), 16);  // untouched
  EXPECT_EQ(r.px(1, 9), 2);
  EXPECT_EQ(r.px(2, 5), 2);  // spilled
  EXPECT_EQ(r.px(2, 6), 16);
  EXPECT_EQ(r.px(19, 9), 16);
  EXPECT_EQ(r->mainColor, 16);  // from the statistics
  EXPECT_EQ(r->colorCount, 2);
  // No colour map: entry 0 black, entry 16 white.
  EXPECT_EQ(r->palette[16].red, 255);
  EXPECT_EQ(r->palette[0].red, 0);
}

TEST(ReadCst, SizeFromBitmapsAndCompletedRows) {
  Bytes b = cst();
  for (int row = 0; row < 12; ++row) rec(b, 3, {0x83, 0, 0x01, 0x00, 0x80});
  auto r = run(b, stiReadCst);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r->stitches, 24);
  EXPECT_EQ(r->rows, 12);
  EXPECT_EQ(r.size, 24u * 12 + 1041);
  EXPECT_EQ(r.px(11, 7), 3);
  EXPECT_EQ(r.px(11, 16), 3);
  EXPECT_EQ(r.px(11, 0), 16);
}

TEST(ReadCst, RowRecordSelectsRowAndNothingLandsPastTheLastPixel) {
  Bytes b = cst();
  sizeRec(b, 10, 2);
  rec(b, 2, {1, 0});
  rec(b, 3, {0x85, 0, 0xFF, 0xFF});  // row 1: 6 bits spill into row 2
  rec(b, 2, {9, 0});                 // the counted rows grow to 10
  rec(b, 3, {0x86, 0, 0xFF, 0xFF});  // last row: 6 bits past the last pixel
  auto r = run(b, stiReadCst);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r->rows, 10);
  EXPECT_EQ(r.px(0, 0), 16);
  EXPECT_EQ(r.px(1, 9), 5);
  EXPECT_EQ(r.px(2, 5), 5);
  EXPECT_EQ(r.px(2, 6), 16);
  EXPECT_EQ(r.px(9, 9), 6);
  EXPECT_EQ(r.extra()[0], 0);  // the terminator was not painted over
}

TEST(ReadCst, ColourMapComponentsScaleToBytes) {
  Bytes b = cst();
  std::vector<uint8_t> map(48, 0);
  map[0] = 100;  // blue
  map[1] = 40;   // green
  map[2] = 99;   // red
  rec(b, 16, map);
  rec(b, 3, {0x80, 0, 0x80});
  auto r = run(b, stiReadCst);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r->palette[0].blue, 255);
  EXPECT_EQ(r->palette[0].green, 100);
  EXPECT_EQ(r->palette[0].red, 247);
  EXPECT_EQ(r->palette[16].blue, 192);
  EXPECT_EQ(r->palette[16].green, 255);
  EXPECT_EQ(r->palette[16].red, 192);
  EXPECT_EQ(r->palette[255].red, 255);
}

TEST(ReadCst, RefusedFiles) {
  struct Case {
    const char* name;
    Bytes bytes;
    int rc;
  };
  Bytes truncated = cst();
  truncated.put({3, 10, 0, 0x81, 0, 0xFF});
  Bytes shortSize = cst();
  rec(shortSize, 6, {0, 0, 9, 0});
  Bytes shortBitmap = cst();
  rec(shortBitmap, 3, {0x81});
  Bytes wide = cst();
  sizeRec(wide, 0xFFFF, 1);
  rec(wide, 3, {0x80, 0, 0xFF, 0xFF});  // 65535 stitches still fit
  Bytes tooWide = cst();
  rec(tooWide, 6, {0, 0, 0xFF, 0xFF, 0, 0, 0, 0});  // 65536 stitches
  Bytes tooTall = cst();
  rec(tooTall, 2, {0xFF, 0xFF});
  rec(tooTall, 3, {0x81, 0, 0x80});  // completes row 65535: 65536 rows
  Bytes tooMany = cst();
  sizeRec(tooMany, 8000, 8000);
  Case cases[] = {
      {"wrong signature", Bytes().put({'C', 'S', 'X', 0, 0, 0}), kStiBadFormat},
      {"header cut", Bytes().put({'C', 'S', 'T'}), kStiBadFormat},
      {"record past the end", truncated, kStiBadFormat},
      {"size record too short", shortSize, kStiBadFormat},
      {"bitmap record too short", shortBitmap, kStiBadFormat},
      {"65536 stitches", tooWide, kStiTooLarge},
      {"65536 rows", tooTall, kStiTooLarge},
      {"8000 x 8000", tooMany, kStiTooLarge},
  };
  for (const auto& c : cases) {
    auto r = run(c.bytes, stiReadCst);
    EXPECT_EQ(r.rc, c.rc) << c.name;
    EXPECT_FALSE(r.image) << c.name;
  }
  auto ok = run(wide, stiReadCst);
  EXPECT_EQ(ok.rc, 0);
}

}  // namespace
