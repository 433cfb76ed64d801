// stiReadKsw: grid order, trimming, the palette file beside the chart, the
// corner rule for the main colour and refused files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/common/chart_fixture.h"

namespace {

using fixture::Bytes;

// A KSW file: "AV", u16 stitches at 4, u16 rows at 6, then from 66 the rows
// top row first, (stitches + 1) / 2 bytes each, high nibble first. `rows`
// lists the picture top row first, one value per stitch.
Bytes ksw(const std::vector<std::vector<uint8_t>>& rows) {
  const size_t stitches = rows.empty() ? 0 : rows[0].size();
  Bytes b(66);
  b.text(0, "AV").set16(4, static_cast<uint16_t>(stitches)).set16(6, static_cast<uint16_t>(rows.size()));
  for (const auto& row : rows) {
    std::vector<uint8_t> bytes((stitches + 1) / 2, 0);
    for (size_t i = 0; i < stitches; ++i) bytes[i / 2] |= static_cast<uint8_t>(i % 2 ? row[i] : row[i] << 4);
    b.put(bytes);
  }
  return b;
}

fixture::Read read(const Bytes& b, int trim, const char* path = "/nonexistent/chart.ksw") {
  return fixture::run(
      [trim](const char* o, Sti** i, size_t* s, const char* p, const uint8_t* buf, size_t n) {
        return stiReadKsw(o, i, s, p, buf, n, trim);
      },
      b.v, path);
}

TEST(ReadKsw, LastFileRowIsRowZeroAndHighNibbleComesFirst) {
  auto r = read(ksw({{1, 2, 3}, {4, 5, 6}}), 0);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r->rows, 2);
  EXPECT_EQ(r->stitches, 3);
  EXPECT_EQ(r.px(0, 0), 4);
  EXPECT_EQ(r.px(0, 2), 6);
  EXPECT_EQ(r.px(1, 1), 2);
  EXPECT_EQ(r->palette[1].red, 255);  // text colour "1": no palette file
  EXPECT_EQ(r->palette[0].blue, 255);
  EXPECT_EQ(r->palette[255].red, 0);  // left as it is
}

TEST(ReadKsw, TrimmingDropsEmptyTopRowsAndRightStitches) {
  // 6 rows of 16: the three top rows are empty; the rightmost non-zero
  // stitch of the rest is at position 9.
  std::vector<std::vector<uint8_t>> rows(6, std::vector<uint8_t>(16, 0));
  rows[3][9] = 5;
  rows[5][0] = 2;
  auto on = read(ksw(rows), 1);
  ASSERT_EQ(on.rc, 0);
  EXPECT_EQ(on->rows, 3);
  EXPECT_EQ(on->stitches, 10);
  EXPECT_EQ(on.size, 10u * 6 + 1041);  // new width x rows before trimming
  EXPECT_EQ(on.px(2, 9), 5);
  EXPECT_EQ(on.px(0, 0), 2);
  EXPECT_EQ(on.extra()[0], 0);
  auto off = read(ksw(rows), 0);
  ASSERT_EQ(off.rc, 0);
  EXPECT_EQ(off->rows, 6);
  EXPECT_EQ(off->stitches, 16);
  EXPECT_EQ(off.size, 16u * 6 + 1041);
  // An empty picture keeps row 0 and stitch 0.
  auto empty = read(ksw({{0, 0, 0}, {0, 0, 0}}), 1);
  ASSERT_EQ(empty.rc, 0);
  EXPECT_EQ(empty->rows, 1);
  EXPECT_EQ(empty->stitches, 1);
}

TEST(ReadKsw, CornersAgreeingNameTheMainColour) {
  // Value 1 is the most common, but all four corners hold 2.
  auto r = read(ksw({{2, 1, 1, 2}, {1, 1, 1, 1}, {2, 1, 1, 2}}), 0);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r->mainColor, 2);
  EXPECT_EQ(r->palette[2].flags, kStiEntryUsedMain);
  EXPECT_EQ(r->palette[1].flags, kStiEntryUsed);
  // Without agreeing corners the statistics decide.
  auto s = read(ksw({{2, 1, 1, 3}, {1, 1, 1, 1}, {2, 1, 1, 2}}), 0);
  EXPECT_EQ(s->mainColor, 1);
}

TEST(ReadKsw, PaletteFileBesideTheChart) {
  char dir[] = "/tmp/kswXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string chart = std::string(dir) + "/pic.ksw";
  const std::string palette = std::string(dir) + "/pic.ksp";
  // 134 bytes; colours {red, green, blue, spare} from offset 66.
  std::vector<uint8_t> ksp(134, 0);
  ksp[66 + 4 * 1] = 11;
  ksp[66 + 4 * 1 + 1] = 22;
  ksp[66 + 4 * 1 + 2] = 33;
  FILE* f = std::fopen(palette.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(ksp.data(), 1, ksp.size(), f);
  std::fclose(f);
  auto r = read(ksw({{1, 0}}), 0, chart.c_str());
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r->palette[1].red, 11);
  EXPECT_EQ(r->palette[1].green, 22);
  EXPECT_EQ(r->palette[1].blue, 33);
  EXPECT_EQ(r->palette[2].red, 0);  // cleared, not text colour "2"

  // A palette file of another length is ignored.
  f = std::fopen(palette.c_str(), "ab");
  std::fputc(0, f);
  std::fclose(f);
  auto other = read(ksw({{1, 0}}), 0, chart.c_str());
  EXPECT_EQ(other->palette[1].red, 255);
  std::remove(palette.c_str());
  rmdir(dir);
}

TEST(ReadKsw, LoadByExtensionTrims) {
  char dir[] = "/tmp/kswXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string chart = std::string(dir) + "/EMPTY.KSW";
  Bytes b = ksw({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  FILE* f = std::fopen(chart.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(b.v.data(), 1, b.size(), f);
  std::fclose(f);
  Sti* image = nullptr;
  size_t size = 0;
  ASSERT_TRUE(stiLoad(chart.c_str(), &image, &size));
  PoolPtr<Sti> owner(image);
  EXPECT_EQ(image->rows, 2);
  EXPECT_EQ(image->stitches, 2);
  std::remove(chart.c_str());
  rmdir(dir);
}

TEST(ReadKsw, RefusedFiles) {
  Bytes wrongSig = ksw({{1, 2}});
  wrongSig.text(0, "AW");
  Bytes oddCut = ksw({{1, 2, 3}, {1, 2, 3}});
  oddCut.v.pop_back();  // 3 stitches take 2 bytes per row: one missing
  Bytes header = ksw({{1}});
  header.v.resize(7);
  for (const Bytes* b : {&wrongSig, &oddCut, &header}) {
    auto r = read(*b, 1);
    EXPECT_EQ(r.rc, kStiBadFormat);
    EXPECT_FALSE(r.image);
  }
}

}  // namespace
