// Tests of the Windows bitmap reader: small byte fixtures for the main
// paths, edge cases and every refusal, and files written by ImageMagick and
// netpbm whose colours must match netpbm's own decoding pixel for pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Common/readers.h"
#include "Common/sti.h"
#include "tests/common/picture_tools.h"

using pictest::Image;

namespace {

// The 3 x 2 picture used throughout: top row red, green, blue; bottom row
// red, red, white. Written by `convert src.ppm -type TrueColor BMP3:o.bmp`.
constexpr uint8_t kBmp24Bit3x2[] = {
    0x42, 0x4d, 0x4e, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00, 0x28, 0x00,
    0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x18, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x00,
    0x00, 0x00, 0x00, 0x00, 0xff, 0x00, 0xff, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00};

// The same picture from `convert src.ppm -type Palette -compress none
// BMP3:o.bmp` (ImageMagick picks 4 bits and a 16-entry table).
constexpr uint8_t kBmp4Bit3x2[] = {
    0x42, 0x4d, 0x7e, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x76, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00,
    0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00,
    0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x30, 0x00, 0x00, 0x01, 0x20, 0x00, 0x00};

// 5 x 2 bitmap, top row 10110, bottom row 01001 in the Netpbm sense (1 =
// black): `ppmtobmp -windows -bpp=1 src.pbm`. Colour table black, white.
constexpr uint8_t kBmp1Bit5x2[] = {
    0x42, 0x4d, 0x46, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3e, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00,
    0x05, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0x00, 0xb0, 0x00, 0x00, 0x00, 0x48, 0x00, 0x00, 0x00};

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0;

uint32_t rgbOf(const StiColor& c) { return uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | c.blue; }
uint32_t colorAt(const Sti* s, unsigned row, unsigned x) { return rgbOf(s->palette[stiRow(s, row)[x]]); }
std::vector<uint8_t> rowOf(const Sti* s, unsigned row) {
  return std::vector<uint8_t>(stiRow(s, row), stiRow(s, row) + s->stitches);
}

int readBuffer(const std::vector<uint8_t>& bytes, Image& img) {
  return stiReadBmp(nullptr, &img.sti, &img.size, "mem.bmp", bytes.data(), bytes.size());
}
template <size_t N>
std::vector<uint8_t> bytesOf(const uint8_t (&a)[N]) {
  return std::vector<uint8_t>(a, a + N);
}
void putLe(std::vector<uint8_t>& b, size_t at, uint32_t v, unsigned width) {
  for (unsigned i = 0; i < width; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A bitmap with a 40-byte header from raw row bytes (bottom row first,
// padded here) and a colour table of 0x00RRGGBB values.
std::vector<uint8_t> makeBmp(unsigned bits, unsigned width, const std::vector<std::vector<uint8_t>>& rows,
                             const std::vector<uint32_t>& table = {}) {
  const size_t stride = (size_t{width} * bits + 31) / 32 * 4;
  const size_t offset = 54 + 4 * table.size();
  std::vector<uint8_t> b(offset + stride * rows.size(), 0);
  b[0] = 'B';
  b[1] = 'M';
  putLe(b, 2, static_cast<uint32_t>(b.size()), 4);
  putLe(b, 10, static_cast<uint32_t>(offset), 4);
  putLe(b, 14, 40, 4);
  putLe(b, 18, width, 4);
  putLe(b, 22, static_cast<uint32_t>(rows.size()), 4);
  putLe(b, 26, 1, 2);
  putLe(b, 28, bits, 2);
  putLe(b, 46, static_cast<uint32_t>(table.size()), 4);
  for (size_t i = 0; i < table.size(); ++i) putLe(b, 54 + 4 * i, table[i], 4);
  for (size_t r = 0; r < rows.size(); ++r) std::memcpy(&b[offset + r * stride], rows[r].data(), rows[r].size());
  return b;
}

TEST(ReadBmp, TrueColourGetsIndicesInFileOrder) {
  Image img;
  ASSERT_EQ(readBuffer(bytesOf(kBmp24Bit3x2), img), 0);
  const Sti* s = img.sti;
  EXPECT_EQ(std::memcmp(s->magic, "Sti", 4), 0);
  EXPECT_EQ(img.size, 1041u + 6);
  EXPECT_EQ(s->rows, 2);
  EXPECT_EQ(s->stitches, 3);
  // The file's first row is the bottom row: it becomes row 0 and its
  // colours are met first.
  EXPECT_EQ(rowOf(s, 0), (std::vector<uint8_t>{0, 0, 1}));
  EXPECT_EQ(rowOf(s, 1), (std::vector<uint8_t>{0, 2, 3}));
  EXPECT_EQ(rgbOf(s->palette[0]), kRed);
  EXPECT_EQ(rgbOf(s->palette[1]), kWhite);
  EXPECT_EQ(rgbOf(s->palette[2]), kGreen);
  EXPECT_EQ(rgbOf(s->palette[3]), kBlue);
  EXPECT_EQ(s->colorCount, 3);
  EXPECT_EQ(s->mainColor, 0);  // red: in both rows
  EXPECT_EQ(s->palette[0].flags, kStiEntryUsedMain);
  EXPECT_EQ(s->palette[3].flags, kStiEntryUsed);
  EXPECT_EQ(s->kind, 0);
  EXPECT_EQ(s->flags, 0u);
  EXPECT_EQ(s->pixels[6], 0);  // terminator
}

TEST(ReadBmp, PaletteBitmapsKeepFileIndicesAndTable) {
  Image img;
  ASSERT_EQ(readBuffer(bytesOf(kBmp4Bit3x2), img), 0);
  const Sti* s = img.sti;
  ASSERT_EQ(s->rows, 2);
  EXPECT_EQ(colorAt(s, 0, 0), kRed);
  EXPECT_EQ(colorAt(s, 0, 1), kRed);
  EXPECT_EQ(colorAt(s, 0, 2), kWhite);
  EXPECT_EQ(colorAt(s, 1, 0), kRed);
  EXPECT_EQ(colorAt(s, 1, 1), kGreen);
  EXPECT_EQ(colorAt(s, 1, 2), kBlue);
  EXPECT_EQ(rowOf(s, 0), (std::vector<uint8_t>{0, 0, 3}));
}

TEST(ReadBmp, OneBitSetBitIsOneWithTheFileTable) {
  Image img;
  ASSERT_EQ(readBuffer(bytesOf(kBmp1Bit5x2), img), 0);
  EXPECT_EQ(rowOf(img.sti, 0), (std::vector<uint8_t>{1, 0, 1, 1, 0}));
  EXPECT_EQ(rowOf(img.sti, 1), (std::vector<uint8_t>{0, 1, 0, 0, 1}));
  EXPECT_EQ(colorAt(img.sti, 1, 0), kBlack);  // Netpbm 1 (black) at top left
  EXPECT_EQ(colorAt(img.sti, 1, 1), kWhite);

  // With the table the other way round the values stay and the colours swap.
  std::vector<uint8_t> swapped = bytesOf(kBmp1Bit5x2);
  putLe(swapped, 54, kWhite, 4);
  putLe(swapped, 58, kBlack, 4);
  Image img2;
  ASSERT_EQ(readBuffer(swapped, img2), 0);
  EXPECT_EQ(rowOf(img2.sti, 1), (std::vector<uint8_t>{0, 1, 0, 0, 1}));
  EXPECT_EQ(colorAt(img2.sti, 1, 1), kBlack);
}

TEST(ReadBmp, TopDownBitmapReadsBottomRowAsRowZero) {
  std::vector<uint8_t> b = bytesOf(kBmp24Bit3x2);
  putLe(b, 22, static_cast<uint32_t>(-2), 4);
  Image img;
  ASSERT_EQ(readBuffer(b, img), 0);
  EXPECT_EQ(colorAt(img.sti, 0, 1), kGreen);  // the file's first row is now the top
  EXPECT_EQ(colorAt(img.sti, 1, 2), kWhite);
}

TEST(ReadBmp, MoreThan256ColoursFallBackToIndexZero) {
  // 300 x 1: every pixel a new colour.
  std::vector<uint8_t> row;
  for (unsigned i = 0; i < 300; ++i) {
    row.push_back(static_cast<uint8_t>(i));          // blue
    row.push_back(static_cast<uint8_t>(i >> 8));     // green
    row.push_back(static_cast<uint8_t>(7));          // red
  }
  Image img;
  ASSERT_EQ(readBuffer(makeBmp(24, 300, {row}), img), 0);
  const Sti* s = img.sti;
  for (unsigned x = 0; x < 256; ++x) ASSERT_EQ(stiRow(s, 0)[x], x);
  for (unsigned x = 256; x < 300; ++x) ASSERT_EQ(stiRow(s, 0)[x], 0) << x;
  EXPECT_EQ(s->palette[200].blue, 200);
  EXPECT_EQ(s->palette[200].red, 7);
}

TEST(ReadBmp, EntryTwoFiftyFiveIsWhiteAndShortTablesReadNoPixels) {
  // An 8-bit bitmap whose table names only 2 colours: the other entries
  // must not be taken from the pixel bytes behind the table.
  Image img;
  ASSERT_EQ(readBuffer(makeBmp(8, 4, {{0, 1, 0xAB, 0xCD}}, {0x112233, 0x445566}), img), 0);
  const Sti* s = img.sti;
  EXPECT_EQ(rgbOf(s->palette[0]), 0x112233u);
  EXPECT_EQ(rgbOf(s->palette[1]), 0x445566u);
  EXPECT_EQ(rgbOf(s->palette[2]), 0u);
  EXPECT_EQ(s->palette[2].flags, 0);
  EXPECT_EQ(rgbOf(s->palette[255]), kWhite);

  // A full table whose last entry is black: entry 255 still reads white.
  std::vector<uint32_t> table(256, 0x010203);
  Image img2;
  ASSERT_EQ(readBuffer(makeBmp(8, 1, {{255}}, table), img2), 0);
  EXPECT_EQ(rgbOf(img2.sti->palette[255]), kWhite);
  EXPECT_EQ(img2.sti->palette[255].flags, kStiEntryUsedMain);
}

TEST(ReadBmp, MainColourTieGoesToTheLaterColourWithMoreStitches) {
  // Both colours occur in both rows (equal row counts); the second has
  // more stitches and wins because an equal row count is enough.
  Image img;
  ASSERT_EQ(readBuffer(makeBmp(8, 3, {{0, 1, 1}, {0, 1, 1}}, {kRed, kBlue}), img), 0);
  EXPECT_EQ(img.sti->mainColor, 1);
}

// A run-length coded bitmap: makeBmp's header with the coded bytes as data.
std::vector<uint8_t> makeRleBmp(unsigned bits, unsigned width, unsigned height, const std::vector<uint8_t>& coded) {
  std::vector<uint32_t> table(size_t{1} << bits, 0);
  for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint32_t>(i * 0x010101);
  std::vector<uint8_t> b = makeBmp(bits, width, {}, table);
  putLe(b, 22, height, 4);
  putLe(b, 30, bits == 8 ? 1 : 2, 4);
  b.insert(b.end(), coded.begin(), coded.end());
  return b;
}

TEST(ReadBmp, RunLengthCodedEightBit) {
  // Row 0: a run of 3 x 5, then 3 literal pixels of which only the first
  // fits (ImageMagick's coder overshoots rows like this), end of line.
  // Row 1: move right 1, a run of 2 x 7, end of bitmap.
  Image img;
  ASSERT_EQ(readBuffer(makeRleBmp(8, 4, 2, {3, 5, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 1, 0, 2, 7, 0, 1}), img), 0);
  EXPECT_EQ(rowOf(img.sti, 0), (std::vector<uint8_t>{5, 5, 5, 1}));
  EXPECT_EQ(rowOf(img.sti, 1), (std::vector<uint8_t>{0, 7, 7, 0}));
  EXPECT_EQ(rgbOf(img.sti->palette[7]), 0x070707u);
}

TEST(ReadBmp, RunLengthCodedFourBit) {
  // A run of 5 alternating nibbles 1, 2; then 3 literal nibbles 3, 4, 5
  // (two bytes, already 16-bit aligned); end of bitmap.
  Image img;
  ASSERT_EQ(readBuffer(makeRleBmp(4, 8, 1, {5, 0x12, 0, 3, 0x34, 0x50, 0, 1}), img), 0);
  EXPECT_EQ(rowOf(img.sti, 0), (std::vector<uint8_t>{1, 2, 1, 2, 1, 3, 4, 5}));
}

TEST(ReadBmp, RunLengthCodedRefusals) {
  Image img;
  // Data end inside the first row.
  EXPECT_EQ(readBuffer(makeRleBmp(8, 4, 2, {3, 5, 0}), img), kStiBadFormat);
  // A literal longer than the data.
  EXPECT_EQ(readBuffer(makeRleBmp(8, 4, 1, {0, 4, 1, 2}), img), kStiBadFormat);
  // Coded bitmaps cannot be top-down.
  std::vector<uint8_t> topDown = makeRleBmp(8, 1, 1, {1, 5, 0, 1});
  putLe(topDown, 22, static_cast<uint32_t>(-1), 4);
  EXPECT_EQ(readBuffer(topDown, img), kStiBadFormat);
  // RLE8 on a 4-bit bitmap is no known layout.
  std::vector<uint8_t> mixed = makeRleBmp(4, 2, 1, {2, 0x12, 0, 1});
  putLe(mixed, 30, 1, 4);
  EXPECT_EQ(readBuffer(mixed, img), kStiUnsupported);
  // 4 coded bytes cannot describe 65535 x 65535 pixels: refused before
  // anything is allocated.
  EXPECT_EQ(readBuffer(makeRleBmp(8, 65535, 65535, {0, 1, 0, 1}), img), kStiBadFormat);
  EXPECT_EQ(img.sti, nullptr);
}

TEST(ReadBmp, ImageMagickRunLengthBitmapMatchesItsOwnDecoding) {
  // ImageMagick writes 8-bit palette bitmaps run-length coded unless told
  // otherwise; netpbm refuses its files (the last run of a row overshoots),
  // so ImageMagick's own decoding is the reference here.
  if (!pictest::toolsPresent({pictest::kConvert})) GTEST_SKIP() << "ImageMagick not installed";
  pictest::TempDir dir;
  ASSERT_TRUE(pictest::makeSources(dir));
  const std::string file = dir.file("o.bmp");
  ASSERT_EQ(pictest::runTool({pictest::kConvert, dir.file("src.ppm"), "-colors", "256", "-type", "Palette",
                              "BMP3:" + file}),
            0);
  const std::vector<uint8_t> bytes = pictest::readBytes(file);
  ASSERT_GT(bytes.size(), 34u);
  ASSERT_EQ(bytes[30], 1) << "expected a run-length coded file";
  pictest::Rgb ref;
  ASSERT_TRUE(pictest::decodeWithMagick(dir, file, ref));
  Image img;
  ASSERT_EQ(stiReadBmp(nullptr, &img.sti, &img.size, file.c_str(), nullptr, 0), 0);
  EXPECT_EQ(pictest::compareColors(img.sti, ref), "");
}

struct BmpDefect {
  const char* name;
  size_t at;          // where to patch (ignored when width is 0)
  uint32_t value;
  unsigned width;     // bytes patched, 0: none
  size_t truncateTo;  // 0: keep the length
  int expected;
};

void PrintTo(const BmpDefect& d, std::ostream* os) { *os << d.name; }

class ReadBmpDefects : public testing::TestWithParam<BmpDefect> {};

TEST_P(ReadBmpDefects, RefusedWithItsCode) {
  const BmpDefect& d = GetParam();
  std::vector<uint8_t> b = bytesOf(kBmp24Bit3x2);
  if (d.width) putLe(b, d.at, d.value, d.width);
  if (d.truncateTo) b.resize(d.truncateTo);
  Image img;
  EXPECT_EQ(readBuffer(b, img), d.expected);
  EXPECT_EQ(img.sti, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadBmpDefects,
    testing::Values(BmpDefect{"NoSignature", 0, 'X', 1, 0, kStiBadFormat},
                    BmpDefect{"ShorterThanHeaders", 0, 0, 0, 53, kStiBadFormat},
                    BmpDefect{"LastRowCutShort", 0, 0, 0, 77, kStiBadFormat},
                    BmpDefect{"PixelOffsetPastEnd", 10, 0x1000, 4, 0, kStiBadFormat},
                    BmpDefect{"PixelOffsetHuge", 10, 0xFFFFFFFF, 4, 0, kStiBadFormat},
                    BmpDefect{"InfoHeaderPastEnd", 14, 0xFFFF, 4, 0, kStiBadFormat},
                    BmpDefect{"CoreHeader", 14, 12, 4, 0, kStiUnsupported},
                    BmpDefect{"SixteenBits", 28, 16, 2, 0, kStiUnsupported},
                    BmpDefect{"ZeroBits", 28, 0, 2, 0, kStiUnsupported},
                    BmpDefect{"RunLengthCoded", 30, 1, 4, 0, kStiUnsupported},
                    BmpDefect{"BitFieldsOn24Bits", 30, 3, 4, 0, kStiUnsupported},
                    BmpDefect{"NegativeWidth", 18, 0xFFFFFFFF, 4, 0, kStiBadFormat},
                    BmpDefect{"WidthOver16Bits", 18, 0x10000, 4, 0, kStiTooLarge},
                    BmpDefect{"HeightOver16Bits", 22, 0x10000, 4, 0, kStiTooLarge},
                    BmpDefect{"TopDownHeightOver16Bits", 22, 0xFFFF0000, 4, 0, kStiTooLarge},
                    BmpDefect{"MostNegativeHeight", 22, 0x80000000, 4, 0, kStiTooLarge},
                    // The largest legal size with only a few bytes behind
                    // it: refused before anything is allocated.
                    BmpDefect{"HugeHeightFewBytes", 22, 0xFFFF, 4, 0, kStiBadFormat}),
    [](const testing::TestParamInfo<BmpDefect>& i) { return std::string(i.param.name); });

TEST(ReadBmp, MissingFileAndDeliveryToPath) {
  pictest::TempDir dir;
  Image img;
  EXPECT_EQ(stiReadBmp(nullptr, &img.sti, &img.size, dir.file("none.bmp").c_str(), nullptr, 0), kStiCannotOpen);

  // Neither outPath nor outImage: the image goes to x.sti beside x.bmp.
  const std::string in = dir.file("x.bmp");
  pictest::writeBytes(in, kBmp24Bit3x2, sizeof kBmp24Bit3x2);
  ASSERT_EQ(stiReadBmp(nullptr, nullptr, nullptr, in.c_str(), nullptr, 0), 0);
  std::vector<uint8_t> written = pictest::readBytes(dir.file("x.sti"));
  ASSERT_EQ(written.size(), 1041u + 6);
  Image fromFile;
  ASSERT_EQ(stiReadBmp(nullptr, &fromFile.sti, &fromFile.size, in.c_str(), nullptr, 0), 0);
  EXPECT_EQ(std::memcmp(written.data(), fromFile.sti, written.size()), 0);
}

TEST(ReadBmp, LoadedByBothExtensionsInAnyCase) {
  pictest::TempDir dir;
  for (const char* name : {"a.bmp", "B.BMP", "c.Bpt"}) {
    const std::string path = dir.file(name);
    pictest::writeBytes(path, kBmp24Bit3x2, sizeof kBmp24Bit3x2);
    Image img;
    EXPECT_TRUE(stiLoad(path.c_str(), &img.sti, &img.size)) << name;
    EXPECT_EQ(img.size, 1041u + 6) << name;
  }
}

// ---- Files written by ImageMagick and netpbm ----

class ReadBmpTools : public pictest::ReaderToolTest {};

TEST_P(ReadBmpTools, ColoursMatchNetpbm) { expectColoursMatchNetpbm(stiReadBmp, "bmptopnm", {"ppmtobmp"}); }

using TC = pictest::ToolCase;
INSTANTIATE_TEST_SUITE_P(
    Table, ReadBmpTools,
    testing::Values(
        TC{"Magick1Bit", {pictest::kConvert, "{dir}/src.ppm", "-monochrome", "BMP3:{dir}/o.bmp"}, false, "o.bmp"},
        TC{"Magick4Bit", {pictest::kConvert, "{dir}/q16.ppm", "-colors", "16", "-type", "Palette", "BMP3:{dir}/o.bmp"},
           false, "o.bmp"},
        TC{"Magick8Bit",
           {pictest::kConvert, "{dir}/src.ppm", "-colors", "256", "-type", "Palette", "-compress", "none",
            "BMP3:{dir}/o.bmp"},
           false, "o.bmp"},
        TC{"Magick24Bit", {pictest::kConvert, "{dir}/src.ppm", "-type", "TrueColor", "BMP3:{dir}/o.bmp"}, false, "o.bmp"},
        TC{"Magick32Bit",
           {pictest::kConvert, "{dir}/src.ppm", "-alpha", "set", "-define", "bmp3:alpha=true", "BMP3:{dir}/o.bmp"},
           false, "o.bmp"},
        // ImageMagick's default bitmap has a 124-byte header: the colour
        // table follows that header, not offset 54.
        TC{"MagickLongHeader8Bit",
           {pictest::kConvert, "{dir}/src.ppm", "-colors", "256", "-type", "Palette", "-compress", "none",
            "BMP:{dir}/o.bmp"},
           false, "o.bmp"},
        TC{"MagickLongHeader24Bit", {pictest::kConvert, "{dir}/src.ppm", "-type", "TrueColor", "BMP:{dir}/o.bmp"},
           false, "o.bmp"},
        TC{"Netpbm1Bit", {"ppmtobmp", "-windows", "-bpp=1", "{dir}/mono.pbm"}, true, "o.bmp"},
        TC{"Netpbm4Bit", {"ppmtobmp", "-windows", "-bpp=4", "{dir}/q16.ppm"}, true, "o.bmp"},
        TC{"Netpbm8Bit", {"ppmtobmp", "-windows", "-bpp=8", "{dir}/src.ppm"}, true, "o.bmp"},
        TC{"Netpbm24Bit", {"ppmtobmp", "-windows", "-bpp=24", "{dir}/src.ppm"}, true, "o.bmp"}),
    [](const testing::TestParamInfo<TC>& i) { return std::string(i.param.name); });

}  // namespace
