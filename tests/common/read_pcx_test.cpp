// Tests of the PCX reader: fixtures written by netpbm and small hand-made
// files for the run-length edge cases and every refusal, and files written
// by netpbm and ImageMagick whose colours must match netpbm's decoding.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Common/readers.h"
#include "Common/sti.h"
#include "tests/common/picture_tools.h"

using pictest::Image;

namespace {

// 5 x 2 bitmap, top row 10110, bottom row 01001 in the Netpbm sense (1 =
// black): `ppmtopcx src.pbm` (1 bit, 1 plane; a set bit is white).
constexpr uint8_t kPcx1Bit5x2[] = {
      0x0a, 0x05, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x01, 0x00,
      0x05, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x48, 0xb0
};

// The 3 x 2 picture used throughout (top row red, green, blue; bottom row
// red, red, white): `ppmtopcx -24bit src.ppm` (8 bits, 3 planes).
constexpr uint8_t kPcx24Bit3x2[] = {
      0x0a, 0x05, 0x01, 0x08, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00,
      0x03, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xc1, 0xff, 0xc2, 0x00,
      0x00, 0xc1, 0xff, 0x00, 0xc2, 0x00, 0xc1, 0xff, 0xc3, 0xff, 0xc2, 0x00,
      0xc1, 0xff, 0xc2, 0x00, 0xc1, 0xff
};

// The same picture from `ppmtopcx -planes=4 src.ppm` (1 bit, 4 planes,
// colours in the header's 16-entry map).
constexpr uint8_t kPcx4Planes3x2[] = {
      0x0a, 0x05, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00,
      0x03, 0x00, 0x02, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x00, 0xff,
      0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xc1, 0xc0, 0x00,
      0x00, 0xc1, 0xe0, 0xc1, 0xc0, 0x00, 0x00
};

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0;

uint32_t rgbOf(const StiColor& c) { return uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | c.blue; }
uint32_t colorAt(const Sti* s, unsigned row, unsigned x) { return rgbOf(s->palette[stiRow(s, row)[x]]); }
std::vector<uint8_t> rowOf(const Sti* s, unsigned row) {
  return std::vector<uint8_t>(stiRow(s, row), stiRow(s, row) + s->stitches);
}
template <size_t N>
std::vector<uint8_t> bytesOf(const uint8_t (&a)[N]) {
  return std::vector<uint8_t>(a, a + N);
}
void putLe16(std::vector<uint8_t>& b, size_t at, unsigned v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
int readBuffer(const std::vector<uint8_t>& bytes, Image& img) {
  return stiReadPcx(nullptr, &img.sti, &img.size, "mem.pcx", bytes.data(), bytes.size());
}

// A PCX file from its header values and already coded data, with an
// optional 768-byte colour map behind the data.
std::vector<uint8_t> makePcx(unsigned bits, unsigned planes, unsigned width, unsigned height, unsigned bytesPerLine,
                             const std::vector<uint8_t>& coded, const std::vector<uint8_t>& tailMap = {}) {
  std::vector<uint8_t> b(128, 0);
  b[0] = 10;
  b[1] = 5;
  b[2] = 1;
  b[3] = static_cast<uint8_t>(bits);
  putLe16(b, 8, width - 1);
  putLe16(b, 10, height - 1);
  b[65] = static_cast<uint8_t>(planes);
  putLe16(b, 66, bytesPerLine);
  b.insert(b.end(), coded.begin(), coded.end());
  if (!tailMap.empty()) {
    b.push_back(12);
    b.insert(b.end(), tailMap.begin(), tailMap.end());
  }
  return b;
}

TEST(ReadPcx, OneBitOnePlaneIsBlackAndWhiteWithColourCountZero) {
  Image img;
  ASSERT_EQ(readBuffer(bytesOf(kPcx1Bit5x2), img), 0);
  const Sti* s = img.sti;
  ASSERT_EQ(s->rows, 2);
  ASSERT_EQ(s->stitches, 5);
  // The first scan line is the top row; a set bit is white (index 1).
  EXPECT_EQ(rowOf(s, 1), (std::vector<uint8_t>{0, 1, 0, 0, 1}));
  EXPECT_EQ(rowOf(s, 0), (std::vector<uint8_t>{1, 0, 1, 1, 0}));
  EXPECT_EQ(rgbOf(s->palette[0]), kBlack);
  EXPECT_EQ(rgbOf(s->palette[1]), kWhite);
  EXPECT_EQ(s->colorCount, 0);
  // Both values lie in both rows with 5 stitches each: a tie keeps 0.
  EXPECT_EQ(s->mainColor, 0);
  EXPECT_EQ(s->palette[0].flags, kStiEntryUsedMain);
  EXPECT_EQ(img.size, 1041u + 10);
}

TEST(ReadPcx, ThreePlanesGetIndicesInTheOrderFirstMet) {
  Image img;
  ASSERT_EQ(readBuffer(bytesOf(kPcx24Bit3x2), img), 0);
  const Sti* s = img.sti;
  EXPECT_EQ(rowOf(s, 1), (std::vector<uint8_t>{0, 1, 2}));  // top row read first
  EXPECT_EQ(rowOf(s, 0), (std::vector<uint8_t>{0, 0, 3}));
  EXPECT_EQ(rgbOf(s->palette[0]), kRed);
  EXPECT_EQ(rgbOf(s->palette[1]), kGreen);
  EXPECT_EQ(rgbOf(s->palette[2]), kBlue);
  EXPECT_EQ(rgbOf(s->palette[3]), kWhite);
  EXPECT_EQ(s->colorCount, 3);
  EXPECT_EQ(s->mainColor, 0);
}

TEST(ReadPcx, FourPlanesTakeTheHeaderMap) {
  Image img;
  ASSERT_EQ(readBuffer(bytesOf(kPcx4Planes3x2), img), 0);
  const Sti* s = img.sti;
  EXPECT_EQ(colorAt(s, 1, 0), kRed);
  EXPECT_EQ(colorAt(s, 1, 1), kGreen);
  EXPECT_EQ(colorAt(s, 1, 2), kBlue);
  EXPECT_EQ(colorAt(s, 0, 0), kRed);
  EXPECT_EQ(colorAt(s, 0, 2), kWhite);
}

TEST(ReadPcx, EightBitTakesTheClosingMapButEntry255IsWhite) {
  std::vector<uint8_t> map(768);
  for (size_t i = 0; i < 256; ++i) {
    map[3 * i] = static_cast<uint8_t>(i);  // red = i
    map[3 * i + 1] = 1;
    map[3 * i + 2] = 2;
  }
  // 3 x 1: indices 5, 200 (0xC8 must be coded as a run), 255.
  Image img;
  ASSERT_EQ(readBuffer(makePcx(8, 1, 3, 1, 4, {5, 0xC1, 200, 0xC1, 255, 0}, map), img), 0);
  const Sti* s = img.sti;
  EXPECT_EQ(rowOf(s, 0), (std::vector<uint8_t>{5, 200, 255}));
  EXPECT_EQ(rgbOf(s->palette[5]), 0x050102u);
  EXPECT_EQ(rgbOf(s->palette[200]), 0xC80102u);
  EXPECT_EQ(rgbOf(s->palette[254]), 0xFE0102u);
  EXPECT_EQ(rgbOf(s->palette[255]), kWhite);
}

TEST(ReadPcx, RunsCarryOverPlaneAndScanLineEnds) {
  // 1 bit, 2 planes, 8 x 2, one byte per plane line. One run of 3 x 0xF0
  // fills plane 0 and plane 1 of the top line and plane 0 of the next;
  // a run of 1 x 0x0F ends it.
  Image img;
  ASSERT_EQ(readBuffer(makePcx(1, 2, 8, 2, 1, {0xC3, 0xF0, 0xC1, 0x0F}), img), 0);
  EXPECT_EQ(rowOf(img.sti, 1), (std::vector<uint8_t>{3, 3, 3, 3, 0, 0, 0, 0}));
  EXPECT_EQ(rowOf(img.sti, 0), (std::vector<uint8_t>{1, 1, 1, 1, 2, 2, 2, 2}));
}

TEST(ReadPcx, LoadedAsPcxAndAsQpa) {
  pictest::TempDir dir;
  for (const char* name : {"a.pcx", "b.QPA"}) {
    const std::string path = dir.file(name);
    pictest::writeBytes(path, kPcx24Bit3x2, sizeof kPcx24Bit3x2);
    Image img;
    EXPECT_TRUE(stiLoad(path.c_str(), &img.sti, &img.size)) << name;
  }
  Image img;
  EXPECT_EQ(stiReadPcx(nullptr, &img.sti, &img.size, dir.file("none.pcx").c_str(), nullptr, 0), kStiCannotOpen);
}

struct PcxDefect {
  const char* name;
  size_t at;        // byte to patch
  unsigned value;   // new value
  unsigned width;   // 1 or 2 bytes, 0: none
  size_t truncateTo;
  int expected;
};
void PrintTo(const PcxDefect& d, std::ostream* os) { *os << d.name; }

class ReadPcxDefects : public testing::TestWithParam<PcxDefect> {};

TEST_P(ReadPcxDefects, RefusedWithItsCode) {
  const PcxDefect& d = GetParam();
  std::vector<uint8_t> b = bytesOf(kPcx24Bit3x2);
  if (d.width == 1) b[d.at] = static_cast<uint8_t>(d.value);
  if (d.width == 2) putLe16(b, d.at, d.value);
  if (d.truncateTo) b.resize(d.truncateTo);
  Image img;
  EXPECT_EQ(readBuffer(b, img), d.expected);
  EXPECT_EQ(img.sti, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadPcxDefects,
    testing::Values(PcxDefect{"NotPcx", 0, 11, 1, 0, kStiBadFormat},
                    PcxDefect{"NotRunLengthCoded", 2, 0, 1, 0, kStiBadFormat},
                    PcxDefect{"ShorterThanHeader", 0, 0, 0, 127, kStiBadFormat},
                    PcxDefect{"FourBitsPerPixel", 3, 4, 1, 0, kStiUnsupported2},
                    PcxDefect{"EightBitsTwoPlanes", 65, 2, 1, 0, kStiUnsupported2},
                    PcxDefect{"EightBitsFourPlanes", 65, 4, 1, 0, kStiUnsupported2},
                    PcxDefect{"NoPlanes", 65, 0, 1, 0, kStiUnsupported2},
                    PcxDefect{"XmaxBelowXmin", 4, 5, 2, 0, kStiBadFormat},
                    PcxDefect{"YmaxBelowYmin", 6, 5, 2, 0, kStiBadFormat},
                    PcxDefect{"PlaneLineShorterThanRow", 66, 2, 2, 0, kStiBadFormat},
                    PcxDefect{"DataCutShort", 0, 0, 0, 140, kStiBadFormat},
                    PcxDefect{"DataCutInsideRun", 0, 0, 0, 149, kStiBadFormat},
                    PcxDefect{"Width65536", 8, 0xFFFF, 2, 0, kStiTooLarge},
                    // The largest legal height with a few coded bytes:
                    // refused before anything is allocated.
                    PcxDefect{"HugeHeightFewBytes", 10, 0xFFFE, 2, 0, kStiBadFormat}),
    [](const testing::TestParamInfo<PcxDefect>& i) { return std::string(i.param.name); });

TEST(ReadPcx, OneBitRefusesMoreThanFourPlanesAndShortEightBitMaps) {
  Image img;
  EXPECT_EQ(readBuffer(makePcx(1, 5, 8, 1, 1, {0, 0, 0, 0, 0}), img), kStiUnsupported2);
  // 8 bits in one plane but no room for the 768-byte map.
  EXPECT_EQ(readBuffer(makePcx(8, 1, 2, 1, 2, {1, 2}), img), kStiBadFormat);
  EXPECT_EQ(img.sti, nullptr);
}

// ---- Files written by netpbm and ImageMagick ----

class ReadPcxTools : public pictest::ReaderToolTest {};

TEST_P(ReadPcxTools, ColoursMatchNetpbm) { expectColoursMatchNetpbm(stiReadPcx, "pcxtoppm", {"ppmtopcx"}); }

using TC = pictest::ToolCase;
INSTANTIATE_TEST_SUITE_P(
    Table, ReadPcxTools,
    testing::Values(TC{"Netpbm1Bit1Plane", {"ppmtopcx", "{dir}/mono.pbm"}, true, "o.pcx"},
                    TC{"Netpbm1Bit4Planes", {"ppmtopcx", "-planes=4", "{dir}/q16.ppm"}, true, "o.pcx"},
                    TC{"Netpbm8Bit", {"ppmtopcx", "-8bit", "{dir}/src.ppm"}, true, "o.pcx"},
                    TC{"Netpbm24Bit", {"ppmtopcx", "-24bit", "{dir}/src.ppm"}, true, "o.pcx"},
                    TC{"Magick8Bit",
                       {pictest::kConvert, "{dir}/src.ppm", "-type", "Palette", "PCX:{dir}/o.pcx"}, false, "o.pcx"},
                    TC{"Magick24Bit",
                       {pictest::kConvert, "{dir}/src.ppm", "-type", "TrueColor", "PCX:{dir}/o.pcx"}, false, "o.pcx"}),
    [](const testing::TestParamInfo<TC>& i) { return std::string(i.param.name); });

}  // namespace
