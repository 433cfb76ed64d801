// Tests of the Netpbm reader: small files written out in the test for the
// six types, scaling, colour assignment and every refusal, and files
// written by netpbm and ImageMagick (plain and raw) whose colours must
// match netpbm's own decoding pixel for pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/readers.h"
#include "Common/sti.h"
#include "tests/common/picture_tools.h"

using pictest::Image;

namespace {

// Packs a palette entry as 0xRRGGBB so that one comparison covers all three channels: red 255 with
// green and blue 0 gives 0xFF0000.
uint32_t rgbOf(const StiColor& c) { return uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | c.blue; }
// Copies one image row out for comparison. Row 0 is the bottom of the picture while the files list
// the top row first, so in a two-row file the first line is row 1.
std::vector<uint8_t> rowOf(const Sti* s, unsigned row) {
  return std::vector<uint8_t>(stiRow(s, row), stiRow(s, row) + s->stitches);
}
// Reads from memory under a made-up name. The length comes from the string and not from a
// terminator, so raw bytes of value 0 reach the reader too.
int readText(const std::string& text, Image& img) {
  return stiReadPnm(nullptr, &img.sti, &img.size, "mem.pnm", reinterpret_cast<const uint8_t*>(text.data()),
                    text.size());
}

TEST(ReadPnm, PlainBitmapDigitsCountWithOrWithoutSpaces) {
  // netpbm writes plain bitmaps with the digits run together, ImageMagick
  // with spaces: both mean one pixel per digit.
  for (const char* text : {"P1\n4 2\n0 1 1 0\n1 0 0 0\n", "P1\n4 2\n0110\n1000\n", "P1 4 2 01101000"}) {
    Image img;
    ASSERT_EQ(readText(text, img), 0) << text;
    EXPECT_EQ(rowOf(img.sti, 1), (std::vector<uint8_t>{0, 1, 1, 0})) << text;  // top row first in the file
    EXPECT_EQ(rowOf(img.sti, 0), (std::vector<uint8_t>{1, 0, 0, 0})) << text;
  }
}

TEST(ReadPnm, BitmapsSetBitIsOneAndDrawnBlack) {
  std::string raw = "P4\n5 2\n";
  // Raw bitmap rows are padded to whole bytes: the five pixels sit in the high bits and the low
  // three bits are filler, so each row here is one byte.
  raw += static_cast<char>(0xB0);  // 10110
  raw += static_cast<char>(0x48);  // 01001
  Image img;
  ASSERT_EQ(readText(raw, img), 0);
  const Sti* s = img.sti;
  EXPECT_EQ(rowOf(s, 1), (std::vector<uint8_t>{1, 0, 1, 1, 0}));
  EXPECT_EQ(rowOf(s, 0), (std::vector<uint8_t>{0, 1, 0, 0, 1}));
  EXPECT_EQ(rgbOf(s->palette[0]), 0xFFFFFFu);
  EXPECT_EQ(rgbOf(s->palette[1]), 0u);
  EXPECT_EQ(s->colorCount, 2);
  // Value 0 and 1 both in both rows, 5 stitches each: a tie keeps 0.
  EXPECT_EQ(s->mainColor, 0);
  // An image without pixels takes 1041 bytes and each pixel adds one, here 5 x 2.
  EXPECT_EQ(img.size, 1041u + 10);
}

TEST(ReadPnm, GreySamplesAreScaledTheSameInPlainAndRaw) {
  std::string raw = "P5\n3 1\n15\n";
  raw += {15, 7, 1};
  for (const std::string& text : {std::string("P2\n3 1\n15\n15 7 1\n"), raw}) {
    Image img;
    ASSERT_EQ(readText(text, img), 0);
    const Sti* s = img.sti;
    // The expected values fit 16 x (v + 1) - 1 for a maximum of 15: 7 gives 127 and 1 gives 31.
    // Scaling by v x 255 / 15 would give 119 and 17 instead.
    EXPECT_EQ(rowOf(s, 0), (std::vector<uint8_t>{255, 127, 31}));
    EXPECT_EQ(rgbOf(s->palette[127]), 0x7F7F7Fu);
    EXPECT_EQ(rgbOf(s->palette[31]), 0x1F1F1Fu);
    EXPECT_EQ(rgbOf(s->palette[255]), 0xFFFFFFu);
    EXPECT_EQ(s->palette[30].flags, 0);  // only occurring greys are set
  }
}

TEST(ReadPnm, WideSamplesInPlainFilesAreScaled) {
  Image img;
  // A maximum of 65535 is accepted in plain form, where samples are decimal numbers. The defect
  // table below expects kStiUnsupported for the same maximum in a raw file.
  ASSERT_EQ(readText("P2 2 1 65535 65535 0", img), 0);
  EXPECT_EQ(rowOf(img.sti, 0), (std::vector<uint8_t>{255, 0}));
}

TEST(ReadPnm, PixmapColoursGetIndicesFromTheTopRow) {
  Image img;
  ASSERT_EQ(readText("P3\n# a comment\n3 2 255\n255 0 0 0 255 0 0 0 255\n255 0 0 255 0 0 255 255 255\n", img), 0);
  const Sti* s = img.sti;
  // Each new colour takes the next index in reading order: red 0, green 1, blue 2. The bottom row
  // then reuses 0 twice and adds white as 3.
  EXPECT_EQ(rowOf(s, 1), (std::vector<uint8_t>{0, 1, 2}));
  EXPECT_EQ(rowOf(s, 0), (std::vector<uint8_t>{0, 0, 3}));
  EXPECT_EQ(rgbOf(s->palette[0]), 0xFF0000u);
  EXPECT_EQ(rgbOf(s->palette[3]), 0xFFFFFFu);
  EXPECT_EQ(s->mainColor, 0);
  // The picture holds four colours, yet 3 is expected: that is the number in its richest row, the
  // top one.
  EXPECT_EQ(s->colorCount, 3);
  // Entry 255 is left as the picture made it: here never given a colour.
  EXPECT_EQ(rgbOf(s->palette[255]), 0u);
}

TEST(ReadPnm, PixmapBeyond254ColoursSharesIndex254) {
  std::string text = "P6\n300 1\n255\n";
  // Red carries the low byte of i and green the high byte, so all 300 colours differ and none can
  // reuse an earlier index.
  for (unsigned i = 0; i < 300; ++i) text += {static_cast<char>(i & 0xFF), static_cast<char>(i >> 8), 9};
  Image img;
  ASSERT_EQ(readText(text, img), 0);
  const Sti* s = img.sti;
  for (unsigned x = 0; x < 254; ++x) ASSERT_EQ(stiRow(s, 0)[x], x);
  // Indices 0 to 253 are used up by the first 254 colours. The other 46 share 254, and each one
  // overwrites its palette entry, which leaves that of i = 299: red 43, green 1, blue 9.
  for (unsigned x = 254; x < 300; ++x) ASSERT_EQ(stiRow(s, 0)[x], 254) << x;
  EXPECT_EQ(rgbOf(s->palette[254]), (uint32_t{299 & 0xFF} << 16) | (1u << 8) | 9u);  // the last new colour
}

TEST(ReadPnm, EmptyPictureAndMissingFile) {
  Image img;
  // A picture of no rows and no columns is legal: the reader still hands out an image, made up of
  // the fixed part alone.
  ASSERT_EQ(readText("P1 0 0 ", img), 0);
  EXPECT_EQ(img.sti->rows, 0);
  EXPECT_EQ(img.size, 1041u);
  Image none;
  pictest::TempDir dir;
  // Null data makes the reader open the named file. The "Empty" defect below differs: it passes a
  // valid pointer with length 0 and gets kStiBadFormat.
  EXPECT_EQ(stiReadPnm(nullptr, &none.sti, &none.size, dir.file("none.ppm").c_str(), nullptr, 0), kStiCannotOpen);
}

TEST(ReadPnm, LoadedByItsThreeExtensions) {
  pictest::TempDir dir;
  // All three names get the same P1 content, so the extension selects the reader, in either case,
  // but does not have to agree with the type in the file.
  const std::string text = "P1 2 1 10";
  for (const char* name : {"a.pbm", "b.PGM", "c.ppm"}) {
    const std::string path = dir.file(name);
    pictest::writeBytes(path, text.data(), text.size());
    Image img;
    EXPECT_TRUE(stiLoad(path.c_str(), &img.sti, &img.size)) << name;
  }
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The text is a std::string because one case contains NUL bytes.
struct PnmDefect {
  const char* name;
  std::string text;
  int expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PnmDefect. It keeps raw file bytes out of failure messages.
void PrintTo(const PnmDefect& d, std::ostream* os) { *os << d.name; }

class ReadPnmDefects : public testing::TestWithParam<PnmDefect> {};

TEST_P(ReadPnmDefects, RefusedWithItsCode) {
  Image img;
  EXPECT_EQ(readText(GetParam().text, img), GetParam().expected);
  // A refused file must leave the caller's pointer null, so there is nothing to free.
  EXPECT_EQ(img.sti, nullptr);
}

// Short files miss their size by little: "P3 2 1" needs 6 samples and gets 5, and "P4 9 1" needs
// two bytes for 9 bits and gets one. RawSixteenBitSamples states its length, 13 header characters
// plus 2 NULs, since a bare literal would end at the first NUL. A size of 65536 is too large, but
// a maximum of 65536 is a format error.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadPnmDefects,
    testing::Values(PnmDefect{"Empty", "", kStiBadFormat},
                    PnmDefect{"NoP", "X1 1 1 0", kStiBadFormat},
                    PnmDefect{"TypeSeven", "P7 1 1 255 0", kStiBadFormat},
                    PnmDefect{"TypeZero", "P0 1 1 0", kStiBadFormat},
                    PnmDefect{"MissingHeight", "P1 4", kStiBadFormat},
                    PnmDefect{"LetterForWidth", "P1 x 1 0", kStiBadFormat},
                    PnmDefect{"NoSpaceAfterHeader", "P5 1 1 255", kStiBadFormat},
                    PnmDefect{"HeaderRunsIntoData", "P2 1 1 255x", kStiBadFormat},
                    PnmDefect{"WidthOver16Bits", "P1 65536 1 0", kStiTooLarge},
                    PnmDefect{"HeightOverflowsNumbers", "P1 1 99999999999999999999999 0", kStiTooLarge},
                    PnmDefect{"MaximumZero", "P2 1 1 0 0", kStiBadFormat},
                    PnmDefect{"MaximumOver16Bits", "P2 1 1 65536 0", kStiBadFormat},
                    PnmDefect{"RawSixteenBitSamples", std::string("P5 1 1 65535 \0\0", 15), kStiUnsupported},
                    PnmDefect{"PlainSampleAboveMaximum", "P2 1 1 15 16", kStiBadFormat},
                    PnmDefect{"RawSampleAboveMaximum", "P5 1 1 15 \x10", kStiBadFormat},
                    PnmDefect{"PlainSamplesMissing", "P3 2 1 255 1 2 3 4 5", kStiBadFormat},
                    PnmDefect{"PlainBitmapOtherDigit", "P1 2 1 02", kStiBadFormat},
                    PnmDefect{"PlainBitmapShort", "P1 3 1 01", kStiBadFormat},
                    PnmDefect{"RawBitmapShort", "P4 9 1 \x01", kStiBadFormat},
                    PnmDefect{"RawPixmapShort", "P6 2 1 255 abcde", kStiBadFormat},
                    // The largest legal size with a few bytes: refused
                    // before anything is allocated.
                    PnmDefect{"HugeRawFewBytes", "P5 65535 65535 255 abc", kStiBadFormat},
                    PnmDefect{"HugePlainFewBytes", "P3 65535 65535 255 1 2 3", kStiBadFormat}),
    [](const testing::TestParamInfo<PnmDefect>& i) { return std::string(i.param.name); });

// ---- Files written by netpbm and ImageMagick ----

class ReadPnmTools : public pictest::ReaderToolTest {};

TEST_P(ReadPnmTools, ColoursMatchNetpbm) { expectColoursMatchNetpbm(stiReadPnm, "", {"pnmtoplainpnm"}); }

using TC = pictest::ToolCase;
// The option "-compress none" makes ImageMagick write the plain form. "-depth 8" keeps raw pixmap
// samples to one byte, as wider raw samples are refused. The rows marked true run pnmtoplainpnm,
// which writes to standard output, so their commands name no output file.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadPnmTools,
    testing::Values(
        TC{"MagickRawBitmap", {pictest::kConvert, "{dir}/src.ppm", "-monochrome", "pbm:{dir}/o.pbm"}, false, "o.pbm"},
        TC{"MagickPlainBitmap",
           {pictest::kConvert, "{dir}/src.ppm", "-monochrome", "-compress", "none", "pbm:{dir}/o.pbm"}, false, "o.pbm"},
        TC{"NetpbmPlainBitmap", {"pnmtoplainpnm", "{dir}/mono.pbm"}, true, "o.pbm"},
        TC{"MagickRawGreymap", {pictest::kConvert, "{dir}/grey.pgm", "pgm:{dir}/o.pgm"}, false, "o.pgm"},
        TC{"MagickPlainGreymap", {pictest::kConvert, "{dir}/grey.pgm", "-compress", "none", "pgm:{dir}/o.pgm"},
           false, "o.pgm"},
        TC{"NetpbmPlainGreymap", {"pnmtoplainpnm", "{dir}/grey.pgm"}, true, "o.pgm"},
        TC{"MagickRawPixmap", {pictest::kConvert, "{dir}/src.ppm", "-depth", "8", "ppm:{dir}/o.ppm"}, false, "o.ppm"},
        TC{"MagickPlainPixmap", {pictest::kConvert, "{dir}/src.ppm", "-compress", "none", "ppm:{dir}/o.ppm"}, false,
           "o.ppm"},
        TC{"NetpbmPlainPixmap", {"pnmtoplainpnm", "{dir}/src.ppm"}, true, "o.ppm"}),
    [](const testing::TestParamInfo<TC>& i) { return std::string(i.param.name); });

}  // namespace
