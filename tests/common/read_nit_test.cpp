// stiReadNit: header numbers, the column-major run-length grid, end-marker
// trimming, limits and refused files.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/common/chart_fixture.h"

namespace {

using fixture::Bytes;
using fixture::run;

// A NIT file: "Brimola Version 2.0"; colour count digit at 70, main colour
// digit at 73; rows - 1 and stitches - 1 as three right-aligned characters
// at 90 and 94; four colours {red, green, blue, spare} at 100; the grid from
// 260: "2" value u16-count is a run, any other byte itself. Decoded byte
// s x 200 + r is stitch s of row r.
Bytes nit(const char* rowsLess1, const char* stitchesLess1, std::vector<uint8_t> grid) {
  Bytes b(260);
  b.text(0, "Brimola Version 2.0").text(70, "2").text(73, "1");
  b.text(90, rowsLess1).text(94, stitchesLess1);
  b.set8(100, 10).set8(101, 20).set8(102, 30);   // colour 0
  b.set8(104, 200).set8(105, 210).set8(106, 220);  // colour 1
  b.put(grid);
  return b;
}
std::vector<uint8_t> run2(uint8_t value, uint16_t count) {
  return {'2', value, static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8)};
}
std::vector<uint8_t> cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(ReadNit, GridIsColumnMajorWithTwoHundredPlacesPerColumn) {
  // 40 rows, 20 stitches, all main colour 1 except decoded byte 600 = 3 x
  // 200 + 0: stitch 3 of row 0 (no marker above row 0: no trimming).
  Bytes b = nit(" 39", " 19", cat({run2(1, 600), {0}, run2(1, 200 * 20)}));
  auto r = run(b, stiReadNit);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r->rows, 40);
  EXPECT_EQ(r->stitches, 20);
  EXPECT_EQ(r.px(0, 3), 0);
  EXPECT_EQ(r.px(0, 2), 1);
  EXPECT_EQ(r.px(30, 0), 1);
  EXPECT_EQ(r.px(39, 19), 1);
  EXPECT_EQ(r->mainColor, 1);
  EXPECT_EQ(r->colorCount, 2);
  EXPECT_EQ(r->palette[0].red, 10);
  EXPECT_EQ(r->palette[0].blue, 30);
  EXPECT_EQ(r->palette[0].flags, kStiEntryUsed);
  EXPECT_EQ(r->palette[1].flags, kStiEntryUsedMain);
  EXPECT_EQ(r->palette[255].red, 0);  // left as it is
}

TEST(ReadNit, LoneEndMarkerTrimsRowsAndStitches) {
  // 10 rows, 6 stitches of main colour 1; row 4 holds one stitch 3 at
  // position 2 (decoded byte 404: the end marker); row 0 starts with a 0.
  std::vector<uint8_t> grid = cat({{0}, run2(1, 403), {3}, run2(1, 200 * 6)});
  auto r = run(nit("  9", "  5", grid), stiReadNit);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r->rows, 4);
  EXPECT_EQ(r->stitches, 3);
  EXPECT_EQ(r.size, 3u * 4 + 1041);
  EXPECT_EQ(r.px(0, 0), 0);
  EXPECT_EQ(r.px(3, 2), 1);
  EXPECT_EQ(r.extra()[0], 0);
}

TEST(ReadNit, NoTrimWhenMarkerRowHasTwoStitchesOrIsTheTopRow) {
  // Two other stitches in row 4.
  std::vector<uint8_t> two = cat({run2(1, 4), {3}, run2(1, 199), {3}, run2(1, 200 * 6)});
  auto r = run(nit("  9", "  5", two), stiReadNit);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r->rows, 10);
  // A lone stitch in the top row is no end marker.
  std::vector<uint8_t> top = cat({run2(1, 9), {3}, run2(1, 200 * 6)});
  auto t = run(nit("  9", "  5", top), stiReadNit);
  ASSERT_EQ(t.rc, 0);
  EXPECT_EQ(t->rows, 10);
  EXPECT_EQ(t->stitches, 6);
}

TEST(ReadNit, LimitsAndRefusedFiles) {
  struct Case {
    const char* name;
    Bytes bytes;
    int rc;
  };
  Bytes wrongSig = nit("  1", "  1", {});
  wrongSig.text(8, "v");
  Case cases[] = {
      {"201 rows", nit("200", "  1", {}), kStiTooLarge},
      {"180 stitches", nit("  1", "179", {}), kStiTooLarge},
      {"200 x 179 is read", nit("199", "178", {}), 0},
      {"letters in a number", nit(" x9", "  1", {}), kStiBadFormat},
      {"blank number", nit("   ", "  1", {}), kStiBadFormat},
      {"signature", wrongSig, kStiBadFormat},
      {"run past the grid", nit("  1", "  1", cat({run2(1, 35000), run2(1, 801)})), kStiBadFormat},
      {"run cut off", nit("  1", "  1", {'2', 1, 0}), kStiBadFormat},
      {"header cut", Bytes().text(0, "Brimola Version 2.0"), kStiBadFormat},
  };
  for (const auto& c : cases) {
    auto r = run(c.bytes, stiReadNit);
    EXPECT_EQ(r.rc, c.rc) << c.name;
    EXPECT_EQ(r.image != nullptr, c.rc >= 0) << c.name;
  }
  // Exactly 35,800 decoded bytes still fit.
  auto full = run(nit("  1", "  1", cat({run2(1, 35000), run2(1, 800)})), stiReadNit);
  EXPECT_EQ(full.rc, 0);
}

}  // namespace
