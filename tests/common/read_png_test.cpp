// Tests of the PNG reader. Every file is written at test time by
// ImageMagick or netpbm: each colour type, bit depth and interlacing the
// tools write must give the colours ImageMagick decodes, pixel for pixel;
// transparency becomes the background main colour; a picture of more than
// 256 colours is refused with its message; damaged, truncated and oversized
// files are refused with their codes before anything is handed out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Common/readers.h"
#include "Common/sti.h"
#include "tests/common/picture_tools.h"

using pictest::Image;
using pictest::rgbOf;

namespace {

constexpr const char* kConvert = pictest::kConvert;

// A null buffer of length 0 makes the reader take the picture from the path. The result is the
// reader's own code: the tests expect 0 for a picture without trouble and compare refusals with
// the kSti codes.
int readFile(const std::string& path, Image& img) {
  return stiReadPng(nullptr, &img.sti, &img.size, path.c_str(), nullptr, 0);
}
// Decodes bytes already in memory, unlike pictest::readBytes, which loads a file's bytes. The name
// "mem.png" goes along only as a name, so the damaged pictures never have to be written to disk.
int readBytes(const std::vector<uint8_t>& bytes, Image& img) {
  return stiReadPng(nullptr, &img.sti, &img.size, "mem.png", bytes.data(), bytes.size());
}

// The colour of stitch x in the picture's row y counted from the top.
uint32_t colorFromTop(const Sti* s, unsigned y, unsigned x) {
  // Rows are stored bottom first, so the top row of the picture is the last one: with rows = 4, y
  // = 0 reads row 3 and y = 3 reads row 0.
  return rgbOf(s->palette[stiRow(s, s->rows - 1 - y)[x]]);
}

// The header fields a case promises: bit depth, colour type, interlace.
struct Ihdr {
  // The order matters: the case tables fill this by position, so {8, kRgb, 1} is an interlaced
  // 8-bit RGB file.
  int depth, colorType, interlace;
};
// Reads fixed offsets: 8 bytes of signature, 4 of chunk length and 4 of chunk type put the width
// at 16, the height at 20, the depth at 24, the colour type at 25 and the interlace method at 28.
// Fewer than 29 bytes give -1 in the three fields, which matches no case, so a short file fails
// the comparison instead of being read past its end.
Ihdr ihdrOf(const std::vector<uint8_t>& b) {
  if (b.size() < 29) return {-1, -1, -1};
  return {b[24], b[25], b[28]};
}

// Both tools must be there, so a test that runs only ImageMagick is skipped as well when pnmtopng
// is absent.
bool toolsThere() { return pictest::toolsPresent({kConvert, "pnmtopng"}); }

// Writes a raw Netpbm file: P6 (8 or 16-bit samples, given as 16-bit
// values for maxval 65535) or P7 with RGB_ALPHA tuples.
void writePpm(const std::string& path, unsigned w, unsigned h, const std::vector<unsigned>& samples, unsigned maxval) {
  // The header gives the size as width then height, and the caller must supply exactly w * h * 3
  // samples, row by row from the top; nothing here checks the count.
  std::string head = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n" + std::to_string(maxval) + "\n";
  std::vector<uint8_t> b(head.begin(), head.end());
  for (unsigned v : samples) {
    // Netpbm stores samples above 8 bits with the high byte first: 0x12FF is written as 12 FF.
    // With a maxval up to 255 only the low byte goes out, so larger samples would be silently cut.
    if (maxval > 255) b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
  }
  pictest::writeBytes(path, b.data(), b.size());
}
// Takes four values of 0 to 255 for each pixel, in the order red, green, blue, alpha. The PAM
// format is used because P6 has no room for alpha.
void writePam(const std::string& path, unsigned w, unsigned h, const std::vector<unsigned>& rgba) {
  std::string head = "P7\nWIDTH " + std::to_string(w) + "\nHEIGHT " + std::to_string(h) +
                     "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  std::vector<uint8_t> b(head.begin(), head.end());
  for (unsigned v : rgba) b.push_back(static_cast<uint8_t>(v));
  pictest::writeBytes(path, b.data(), b.size());
}

// ---- Every kind of file the tools write reads with ImageMagick's colours ----

struct PngCase {
  const char* name;
  std::vector<std::string> argv;  // "{dir}" is the temporary folder
  // True for the tools that write the picture to standard output, as pnmtopng does here; false
  // when argv itself names {dir}/o.png.
  bool toStdout;
  Ihdr ihdr;  // what the tool is expected to have written
};
void PrintTo(const PngCase& c, std::ostream* os) { *os << c.name; }

class ReadPngTools : public testing::TestWithParam<PngCase> {};

// Makes the shared source pictures, runs the case's tool on one of them, then decodes the result
// twice, once with ImageMagick and once with the reader, and compares the colours. Palette indexes
// are not compared with ImageMagick's, since the two may number the colours differently.
TEST_P(ReadPngTools, ColoursMatchImageMagick) {
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick or netpbm not installed";
  const PngCase& c = GetParam();
  pictest::TempDir dir;
  ASSERT_TRUE(pictest::makeSources(dir));
  const std::string file = pictest::makeToolFile({c.name, c.argv, c.toStdout, "o.png"}, dir);
  ASSERT_FALSE(file.empty()) << "the tool failed";
  // The header is checked before the picture is read. If a tool chose another depth or colour
  // type, the case would otherwise pass without testing the kind of file it is named for.
  const Ihdr got = ihdrOf(pictest::readBytes(file));
  ASSERT_EQ(got.depth, c.ihdr.depth);
  ASSERT_EQ(got.colorType, c.ihdr.colorType);
  ASSERT_EQ(got.interlace, c.ihdr.interlace);

  pictest::Rgb ref;
  ASSERT_TRUE(pictest::decodeWithMagick(dir, file, ref));
  Image img;
  ASSERT_EQ(readFile(file, img), 0);
  EXPECT_EQ(pictest::compareColors(img.sti, ref), "");
  // One byte for each stitch plus 1041 bytes for the rest of the record: 69 * 45 = 3105, so 4146
  // in all.
  EXPECT_EQ(img.size, 1041u + 69 * 45);
  EXPECT_EQ(img.sti->kind, 0);
  // This field holds the most colours found in one row, not the number in the whole picture;
  // stiCountColors gives the latter.
  EXPECT_EQ(img.sti->colorCount, stiMaxColorsPerRow(img.sti));
  EXPECT_EQ(img.sti->mainColor >> 8, 0) << "no transparency: the statistics choose";
  // The main colour can index the palette directly only because its high byte was just found to be
  // 0. For a picture with transparency it has to be masked with 0xFF first.
  EXPECT_EQ(img.sti->palette[img.sti->mainColor].flags, kStiEntryUsedMain);
}

// The colour type codes as they stand in a PNG header, so the tables can be compared with the byte
// ihdrOf reads.
constexpr int kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6;

// Each case name becomes part of a test name, so it must be unique in the table and hold only
// letters, digits and underscores. The last braces of a case are the header expected from the
// tool: depth, colour type, interlace.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadPngTools,
    testing::Values(
        PngCase{"Palette8", {kConvert, "{dir}/src.ppm", "PNG8:{dir}/o.png"}, false, {8, kPalette, 0}},
        PngCase{"Palette4", {"pnmtopng", "{dir}/q16.ppm"}, true, {4, kPalette, 0}},
        PngCase{"Grey1", {kConvert, "{dir}/mono.pbm", "png:{dir}/o.png"}, false, {1, kGrey, 0}},
        PngCase{"Grey8", {kConvert, "{dir}/grey.pgm", "png:{dir}/o.png"}, false, {8, kGrey, 0}},
        PngCase{"Grey16",
                {kConvert, "{dir}/grey.pgm", "-depth", "16", "-define", "png:bit-depth=16", "-define",
                 "png:color-type=0", "png:{dir}/o.png"},
                false,
                {16, kGrey, 0}},
        PngCase{"Rgb8", {kConvert, "{dir}/src.ppm", "PNG24:{dir}/o.png"}, false, {8, kRgb, 0}},
        PngCase{"Rgb16", {kConvert, "{dir}/src.ppm", "-depth", "16", "PNG48:{dir}/o.png"}, false, {16, kRgb, 0}},
        PngCase{"RgbaOpaque", {kConvert, "{dir}/src.ppm", "PNG32:{dir}/o.png"}, false, {8, kRgba, 0}},
        PngCase{"Rgba16Opaque", {kConvert, "{dir}/src.ppm", "-alpha", "set", "PNG64:{dir}/o.png"}, false,
                {16, kRgba, 0}},
        PngCase{"InterlacedRgb", {kConvert, "{dir}/src.ppm", "-interlace", "PNG", "PNG24:{dir}/o.png"}, false,
                {8, kRgb, 1}},
        PngCase{"InterlacedPalette", {kConvert, "{dir}/q16.ppm", "-interlace", "PNG", "PNG8:{dir}/o.png"}, false,
                {8, kPalette, 1}},
        PngCase{"InterlacedGrey16",
                {kConvert, "{dir}/grey.pgm", "-depth", "16", "-define", "png:bit-depth=16", "-define",
                 "png:color-type=0", "-interlace", "PNG", "png:{dir}/o.png"},
                false,
                {16, kGrey, 1}},
        PngCase{"NetpbmPalette8", {"pnmtopng", "{dir}/src.ppm"}, true, {8, kPalette, 0}},
        PngCase{"NetpbmInterlaced", {"pnmtopng", "-interlace", "{dir}/src.ppm"}, true, {8, kPalette, 1}}),
    [](const testing::TestParamInfo<PngCase>& i) { return std::string(i.param.name); });

TEST(ReadPng, InterlacedFileGivesTheSameImageAsThePlainOne) {
  // Colours are numbered in row order, not in the order the passes bring
  // them, so the two files make the same record byte for byte.
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick not installed";
  pictest::TempDir dir;
  ASSERT_TRUE(pictest::makeSources(dir));
  const std::string plain = dir.file("plain.png"), adam7 = dir.file("adam7.png");
  ASSERT_EQ(pictest::runTool({kConvert, dir.file("src.ppm"), "PNG24:" + plain}), 0);
  ASSERT_EQ(pictest::runTool({kConvert, dir.file("src.ppm"), "-interlace", "PNG", "PNG24:" + adam7}), 0);
  Image a, b;
  ASSERT_EQ(readFile(plain, a), 0);
  ASSERT_EQ(readFile(adam7, b), 0);
  // The sizes must agree before the comparison below, which reads a.size bytes from both records.
  ASSERT_EQ(a.size, b.size);
  EXPECT_EQ(std::memcmp(a.sti, b.sti, a.size), 0);
}

TEST(ReadPng, ColoursAreNumberedFromTheTopRowAndEntry255IsWhite) {
  // 3 x 2: top row red, green, blue; bottom row red, red, white.
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick not installed";
  pictest::TempDir dir;
  // The samples run row by row from the top, three to a stitch, so the first nine values are the
  // top row.
  writePpm(dir.file("s.ppm"), 3, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 255}, 255);
  const std::string file = dir.file("s.png");
  ASSERT_EQ(pictest::runTool({kConvert, dir.file("s.ppm"), "PNG24:" + file}), 0);
  Image img;
  ASSERT_EQ(readFile(file, img), 0);
  const Sti* s = img.sti;
  ASSERT_EQ(s->rows, 2);
  ASSERT_EQ(s->stitches, 3);
  // Row 1 is the top row of the two. Its colours are numbered first: red 0, green 1, blue 2.
  EXPECT_EQ(std::vector<uint8_t>(stiRow(s, 1), stiRow(s, 1) + 3), (std::vector<uint8_t>{0, 1, 2}));
  // Red is met again and keeps number 0; white is new and gets the next free number, 3.
  EXPECT_EQ(std::vector<uint8_t>(stiRow(s, 0), stiRow(s, 0) + 3), (std::vector<uint8_t>{0, 0, 3}));
  EXPECT_EQ(rgbOf(s->palette[0]), 0xFF0000u);
  EXPECT_EQ(rgbOf(s->palette[3]), 0xFFFFFFu);
  // No stitch uses entry 255, yet it is white as well, so white stands in the palette twice here:
  // at 3 because the picture uses it, and at 255.
  EXPECT_EQ(rgbOf(s->palette[255]), 0xFFFFFFu);
  // The picture has four colours, but the fullest row, the top one, holds three.
  EXPECT_EQ(s->colorCount, 3);
  EXPECT_EQ(s->mainColor, 0);  // red: in both rows, most stitches
  EXPECT_EQ(s->pixels[6], 0);  // terminator
}

TEST(ReadPng, SixteenBitSamplesKeepTheirHighByte) {
  // Values chosen so that rounding to 8 bits would give another byte.
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick not installed";
  pictest::TempDir dir;
  // Two stitches of three samples. Scaled and rounded to 8 bits, 0x12FF would be 4863 / 257 =
  // 18.9, so 0x13, where the high byte is 0x12; likewise 0x00C0 would become 1 instead of 0.
  writePpm(dir.file("s.ppm"), 2, 1, {0x12FF, 0xAB80, 0x00C0, 0xFF7F, 0x0101, 0x7FFF}, 65535);
  const std::string rgb = dir.file("rgb.png"), grey = dir.file("grey.png");
  ASSERT_EQ(pictest::runTool({kConvert, dir.file("s.ppm"), "PNG48:" + rgb}), 0);
  // Had the tool written 8-bit samples, the reduction would have been the tool's and the checks
  // below would say nothing about the reader.
  ASSERT_EQ(ihdrOf(pictest::readBytes(rgb)).depth, 16);
  Image img;
  ASSERT_EQ(readFile(rgb, img), 0);
  EXPECT_EQ(colorFromTop(img.sti, 0, 0), 0x12AB00u);
  EXPECT_EQ(colorFromTop(img.sti, 0, 1), 0xFF017Fu);

  // The grey levels depend on how ImageMagick weighs red, green and blue, so they are read back
  // from the finished file further down instead of being written here as constants.
  ASSERT_EQ(pictest::runTool({kConvert, dir.file("s.ppm"), "-colorspace", "gray", "-define", "png:bit-depth=16",
                              "-define", "png:color-type=0", "png:" + grey}),
            0);
  const std::vector<uint8_t> bytes = pictest::readBytes(grey);
  ASSERT_EQ(ihdrOf(bytes).depth, 16);
  // ImageMagick's grey levels, read back through its 16-bit text output,
  // are the reference: our colour is each level's high byte.
  const std::string txt = dir.file("grey.txt");
  ASSERT_EQ(pictest::runTool({kConvert, grey, "-depth", "16", "txt:" + txt}), 0);
  const std::vector<uint8_t> text = pictest::readBytes(txt);
  const std::string t(text.begin(), text.end());
  Image g;
  ASSERT_EQ(readFile(grey, g), 0);
  for (unsigned x = 0; x < 2; ++x) {
    // The text output has one line for each pixel, starting with "x,y: (", after a heading line.
    // The newline in the search ties the match to the start of a line, so that x = 1 could not
    // match inside a number such as 11.
    const size_t at = t.find("\n" + std::to_string(x) + ",0: (");
    ASSERT_NE(at, std::string::npos) << t;
    // Takes the first number after the bracket; stoul stops at the first character that is not a
    // digit. For a grey pixel that one channel is enough.
    const unsigned level = static_cast<unsigned>(std::stoul(t.substr(t.find('(', at) + 1)));
    const unsigned high = level >> 8;
    EXPECT_EQ(colorFromTop(g.sti, 0, x), high << 16 | high << 8 | high) << "level " << level;
  }
}

// ---- Transparency ----

struct AlphaCase {
  const char* name;
  std::vector<std::string> argv;  // writes {dir}/o.png, or standard output
  bool toStdout;
  int colorType;
  uint32_t ink;        // the drawn colour
  uint32_t background; // the colour the background entry shows
};
void PrintTo(const AlphaCase& c, std::ostream* os) { *os << c.name; }

class ReadPngAlpha : public testing::TestWithParam<AlphaCase> {};

// A 6 x 4 picture, transparent but for a 3 x 2 rectangle at (1,1) from the
// top left: the rectangle keeps its colour, every other stitch is the
// background, which is the main colour.
TEST_P(ReadPngAlpha, TransparentStitchesAreTheBackgroundMainColour) {
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick or netpbm not installed";
  const AlphaCase& c = GetParam();
  pictest::TempDir dir;
  // The netpbm case starts from a picture on white, white being made transparent.
  ASSERT_EQ(pictest::runTool({kConvert, "-size", "6x4", "xc:white", "-fill", "red", "-draw", "rectangle 1,1 3,2",
                              "-depth", "8", "ppm:" + dir.file("onwhite.ppm")}),
            0);
  const std::string file = pictest::makeToolFile({c.name, c.argv, c.toStdout, "o.png"}, dir);
  ASSERT_FALSE(file.empty());
  ASSERT_EQ(ihdrOf(pictest::readBytes(file)).colorType, c.colorType);
  Image img;
  ASSERT_EQ(readFile(file, img), 0);
  const Sti* s = img.sti;
  ASSERT_EQ(s->rows, 4);
  ASSERT_EQ(s->stitches, 6);
  // The low byte of the main colour is a palette index, and the high byte tells where it came
  // from: 1 when the file's transparency set it, 0 when the statistics chose it.
  EXPECT_EQ(s->mainColor >> 8, 1) << "the background comes from the file";
  const unsigned bg = s->mainColor & 0xFF;
  EXPECT_EQ(s->palette[bg].flags, kStiEntryUsedMain);
  EXPECT_EQ(rgbOf(s->palette[bg]), c.background);
  // The ink and the background; the background counts as a colour although the file shows nothing
  // there.
  EXPECT_EQ(stiCountColors(s), 2);
  for (unsigned y = 0; y < 4; ++y) {
    for (unsigned x = 0; x < 6; ++x) {
      // ImageMagick's rectangle includes both corners, so columns 1 to 3 and rows 1 to 2 are
      // drawn: 6 of the 24 stitches.
      const bool inside = x >= 1 && x <= 3 && y >= 1 && y <= 2;
      const uint8_t index = stiRow(s, 3 - y)[x];
      if (inside) {
        // Comparing indexes as well as colours shows that the ink has an entry of its own and was
        // not merged with the background.
        EXPECT_NE(index, bg) << x << "," << y;
        EXPECT_EQ(rgbOf(s->palette[index]), c.ink) << x << "," << y;
        EXPECT_EQ(s->palette[index].flags, kStiEntryUsed);
      } else {
        EXPECT_EQ(index, bg) << x << "," << y;
      }
    }
  }
}

// The canvas "none" is fully transparent. The output argument is missing on purpose: each case
// adds its own through with(), so the same drawing is written in several formats.
const std::vector<std::string> kDrawRed = {kConvert, "-size", "6x4", "xc:none", "-fill", "red", "-draw",
                                           "rectangle 1,1 3,2"};
const std::vector<std::string> kDrawWhite = {kConvert, "-size", "6x4", "xc:none", "-fill", "white", "-draw",
                                             "rectangle 1,1 3,2"};
// The list is taken by value, so the shared drawing commands stay unchanged from one case to the
// next.
std::vector<std::string> with(std::vector<std::string> a, std::initializer_list<std::string> more) {
  a.insert(a.end(), more);
  return a;
}

// The expected background depends on the ink: it is white while white is free, and 0xFEFEFE when
// white is the drawn colour, so that the two can be told apart on screen.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadPngAlpha,
    testing::Values(AlphaCase{"Rgba8", with(kDrawRed, {"PNG32:{dir}/o.png"}), false, kRgba, 0xFF0000, 0xFFFFFF},
                    AlphaCase{"Rgba16", with(kDrawRed, {"PNG64:{dir}/o.png"}), false, kRgba, 0xFF0000, 0xFFFFFF},
                    AlphaCase{"PaletteTrns", with(kDrawRed, {"PNG8:{dir}/o.png"}), false, kPalette, 0xFF0000,
                              0xFFFFFF},
                    AlphaCase{"SmallPaletteTrns", with(kDrawRed, {"png:{dir}/o.png"}), false, kPalette, 0xFF0000,
                              0xFFFFFF},
                    // White drawn: the background shows the lightest grey left.
                    AlphaCase{"GreyTrnsWhiteInk", with(kDrawWhite, {"png:{dir}/o.png"}), false, kGrey, 0xFFFFFF,
                              0xFEFEFE},
                    AlphaCase{"GreyAlpha",
                              with(kDrawWhite, {"-define", "png:color-type=4", "png:{dir}/o.png"}), false,
                              kGreyAlpha, 0xFFFFFF, 0xFEFEFE},
                    AlphaCase{"NetpbmTransparentColour", {"pnmtopng", "-transparent", "white", "{dir}/onwhite.ppm"},
                              true, kPalette, 0xFF0000, 0xFFFFFF}),
    [](const testing::TestParamInfo<AlphaCase>& i) { return std::string(i.param.name); });

TEST(ReadPng, AlphaBelowHalfIsBackgroundWhateverColourItHides) {
  // 5 x 1 with alpha 0, 127, 128, 255, 0: the two fully transparent
  // stitches hide different colours and still share the background.
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick not installed";
  pictest::TempDir dir;
  // The stitches are red at alpha 0, green at 127, blue at 128, green at 255 and yellow at 0. The
  // two greens differ only in alpha: the first must vanish into the background while the second
  // keeps its colour.
  writePam(dir.file("a.pam"), 5, 1,
           {255, 0, 0, 0, 0, 255, 0, 127, 0, 0, 255, 128, 0, 255, 0, 255, 255, 255, 0, 0});
  const std::string file = dir.file("a.png");
  ASSERT_EQ(pictest::runTool({kConvert, dir.file("a.pam"), "PNG32:" + file}), 0);
  Image img;
  ASSERT_EQ(readFile(file, img), 0);
  const uint8_t* row = stiRow(img.sti, 0);
  const unsigned bg = img.sti->mainColor & 0xFF;
  // 0x100 is the mark for a background taken from the file; with the background at entry 0, for
  // example, the field would be 0x100.
  EXPECT_EQ(img.sti->mainColor, 0x100 | bg);
  EXPECT_EQ(row[0], bg);
  EXPECT_EQ(row[1], bg);
  EXPECT_EQ(row[4], bg);
  EXPECT_EQ(rgbOf(img.sti->palette[row[2]]), 0x0000FFu);
  EXPECT_EQ(rgbOf(img.sti->palette[row[3]]), 0x00FF00u);
  // Blue, green and the one shared background; the hidden red and yellow must not take palette
  // entries.
  EXPECT_EQ(stiCountColors(img.sti), 3);
}

// ---- More than 256 colours ----

// A picture of `colours` distinct colours in one row, written as PNG by
// ImageMagick (as a true-colour file: a palette holds at most 256).
std::string manyColours(const pictest::TempDir& dir, const std::string& name, unsigned colours) {
  std::vector<unsigned> samples;
  // Colour i is its low byte in red, its high byte in green and a constant blue, which stays
  // distinct up to 65536 colours: number 299 is (43, 1, 7).
  for (unsigned i = 0; i < colours; ++i) {
    samples.push_back(i & 0xFF);
    samples.push_back(i >> 8);
    samples.push_back(7);
  }
  writePpm(dir.file("many.ppm"), colours, 1, samples, 255);
  const std::string file = dir.file(name);
  // An empty name tells the caller that the tool failed; the tests check for it before they read.
  if (pictest::runTool({kConvert, dir.file("many.ppm"), "PNG24:" + file}) != 0) return {};
  return file;
}

TEST(ReadPng, MoreThan256ColoursAreRefusedWithTheCountAndAWayOut) {
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick not installed";
  pictest::TempDir dir;
  const std::string file = manyColours(dir, "photo.png", 300);
  ASSERT_FALSE(file.empty());
  // The capture must exist before the read, because the refusal shows its message during that
  // call.
  pictest::BoxCapture boxes;
  Image img;
  EXPECT_EQ(readFile(file, img), kStiTooManyColors);
  EXPECT_EQ(img.sti, nullptr);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].title, "Too many colours");
  const std::string& text = boxes.boxes[0].text;
  // The quote mark right before the name shows that the message gives the file name without its
  // folder.
  EXPECT_NE(text.find("\"photo.png\" has 300 colours"), std::string::npos) << text;
  EXPECT_NE(text.find("at most 256"), std::string::npos) << text;
  EXPECT_NE(text.find("image editor"), std::string::npos) << text;
  EXPECT_NE(text.find("convert photo.png +dither -colors 8 pattern.png"), std::string::npos) << text;
  EXPECT_STREQ(stiResultName(kStiTooManyColors), "the picture has more colours than a pattern can hold (256)");

  // Neither out given: no ".sti" is written beside the picture either.
  EXPECT_EQ(stiReadPng(nullptr, nullptr, nullptr, file.c_str(), nullptr, 0), kStiTooManyColors);
  // A reader called without places for the result would have a ".sti" to write under the picture's
  // name, so the refusal has to come before that step.
  EXPECT_FALSE(std::filesystem::exists(dir.file("photo.sti")));
}

TEST(ReadPng, TheCountIncludesTheBackgroundAndAStrangeNameIsQuoted) {
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick not installed";
  pictest::TempDir dir;
  // 300 colours, the first stitch made transparent: 299 colours + background.
  std::vector<unsigned> rgba;
  // Alpha is 0 for the first stitch only. Its colour (0, 0, 7) occurs nowhere else, so it drops
  // out of the count and the background takes its place: 299 + 1 = 300.
  for (unsigned i = 0; i < 300; ++i) rgba.insert(rgba.end(), {i & 0xFF, i >> 8, 7, i == 0 ? 0u : 255u});
  writePam(dir.file("t.pam"), 300, 1, rgba);
  const std::string file = dir.file("my photo's.png");
  ASSERT_EQ(pictest::runTool({kConvert, dir.file("t.pam"), "PNG32:" + file}), 0);
  pictest::BoxCapture boxes;
  Image img;
  EXPECT_EQ(readFile(file, img), kStiTooManyColors);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  const std::string& text = boxes.boxes[0].text;
  EXPECT_NE(text.find("has 300 colours"), std::string::npos) << text;
  // The suggested command must survive a shell: a quoted name cannot contain an apostrophe, so the
  // quotes are closed, an escaped apostrophe follows and they open again. The plain name photo.png
  // in the test above stays unquoted.
  EXPECT_NE(text.find("convert 'my photo'\\''s.png' +dither"), std::string::npos) << text;
}

TEST(ReadPng, Exactly256ColoursReadAndEntry255KeepsItsColour) {
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick not installed";
  pictest::TempDir dir;
  const std::string file = manyColours(dir, "full.png", 256);
  ASSERT_FALSE(file.empty());
  pictest::BoxCapture boxes;
  Image img;
  ASSERT_EQ(readFile(file, img), 0);
  // 256 is the last count that fits, so it must pass without a message.
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(stiCountColors(img.sti), 256);
  // The stitches all differ and lie in one row, so numbering by first appearance gives stitch x
  // the index x. Index 255 is then a real colour and must not be overwritten with the usual white.
  for (unsigned x = 0; x < 256; ++x) ASSERT_EQ(stiRow(img.sti, 0)[x], x);
  EXPECT_EQ(rgbOf(img.sti->palette[255]), 0xFF0007u);  // the 256th colour: red 255, green 0, blue 7
}

// ---- Damaged, truncated and oversized files ----

uint32_t crc32(const uint8_t* p, size_t n) {
  // The checksum PNG uses for its chunks: it starts from all ones, takes the low bit first and is
  // inverted at the end. It is worked out bit by bit without a table, which is quick enough for
  // the 17 bytes it is used on.
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // 0u - (c & 1) is all ones when the low bit is set and 0 otherwise, so the constant is applied
    // only for a set bit, without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}
// Overwrites four bytes in place, high byte first as PNG stores its numbers. The vector is not
// grown, so at + 3 must lie inside it.
void putBe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
// Sets the width and height in the header and mends its checksum.
void setSize(std::vector<uint8_t>& b, uint32_t w, uint32_t h) {
  putBe32(b, 16, w);
  putBe32(b, 20, h);
  // The checksum covers the 4 bytes of the chunk type and the 13 of header data, 17 from offset
  // 12, and is stored right after them at 29. Left unmended, the changed size would be refused as
  // a bad checksum and the size limits would never be tested.
  putBe32(b, 29, crc32(&b[12], 17));
}
// Offset of the first picture data chunk's data.
size_t idatData(const std::vector<uint8_t>& b) {
  // Walks the chunks from the end of the 8-byte signature, with at on a chunk's length field. Each
  // step skips length, type and checksum (12 bytes) plus the data: the 13-byte header chunk at 8
  // leads to 8 + 12 + 13 = 33.
  for (size_t at = 8; at + 8 <= b.size();) {
    const uint32_t len = uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
    if (std::memcmp(&b[at + 4], "IDAT", 4) == 0) return at + 8;
    at += 12 + len;
  }
  // No picture data found. A real answer is at least 16, so 0 cannot be mistaken for one.
  return 0;
}

struct Defect {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything; whatever they
  // need they must work out from the bytes.
  void (*damage)(std::vector<uint8_t>&);
  int expected;
};
void PrintTo(const Defect& d, std::ostream* os) { *os << d.name; }

class ReadPngDefects : public testing::TestWithParam<Defect> {};

TEST_P(ReadPngDefects, RefusedWithItsCodeAndNothingHandedOut) {
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick not installed";
  pictest::TempDir dir;
  ASSERT_TRUE(pictest::makeSources(dir));
  const std::string file = dir.file("o.png");
  ASSERT_EQ(pictest::runTool({kConvert, dir.file("src.ppm"), "PNG24:" + file}), 0);
  std::vector<uint8_t> b = pictest::readBytes(file);
  ASSERT_GT(idatData(b), 0u);
  {
    // The untouched bytes must read well first, or a refusal below could not be put down to the
    // damage.
    Image intact;
    ASSERT_EQ(readBytes(b, intact), 0);
  }
  GetParam().damage(b);
  Image img;
  EXPECT_EQ(readBytes(b, img), GetParam().expected);
  // On a refusal the caller's pointer and size must keep their empty values, so that there is
  // nothing to use or free.
  EXPECT_EQ(img.sti, nullptr);
  EXPECT_EQ(img.size, 0u);
}

// 70000 does not fit in 16 bits, whose largest value is 65535. 4097 * 4096 is 16781312 pixels and
// too many, while 4096 * 4096 = 16777216 gets past the size limits and is refused with the other
// code, for lack of data. The wrong checksum case changes byte 30, inside the header checksum at
// 29 to 32.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadPngDefects,
    testing::Values(
        Defect{"Empty", [](std::vector<uint8_t>& b) { b.clear(); }, kStiBadFormat},
        Defect{"NoSignature", [](std::vector<uint8_t>& b) { b[1] = 'X'; }, kStiBadFormat},
        Defect{"SignatureOnly", [](std::vector<uint8_t>& b) { b.resize(8); }, kStiBadFormat},
        Defect{"HeaderCutShort", [](std::vector<uint8_t>& b) { b.resize(24); }, kStiBadFormat},
        Defect{"HeaderChecksumWrong", [](std::vector<uint8_t>& b) { b[30] ^= 0x55; }, kStiBadFormat},
        Defect{"CutInsideThePictureData", [](std::vector<uint8_t>& b) { b.resize(idatData(b) + 100); },
               kStiBadFormat},
        Defect{"CutAtHalf", [](std::vector<uint8_t>& b) { b.resize(b.size() / 2); }, kStiBadFormat},
        Defect{"PictureDataDamaged",
               [](std::vector<uint8_t>& b) {
                 // XOR with a value other than 0 changes each of the 50 bytes for certain. The
                 // chunk's length and type stay intact, so the reader still finds the picture
                 // data; the file must hold at least 60 bytes from there on.
                 for (size_t i = idatData(b) + 10; i < idatData(b) + 60; ++i) b[i] ^= 0xA5;
               },
               kStiBadFormat},
        Defect{"ZeroWidth", [](std::vector<uint8_t>& b) { setSize(b, 0, 45); }, kStiBadFormat},
        Defect{"WiderThan16Bits", [](std::vector<uint8_t>& b) { setSize(b, 70000, 1); }, kStiTooLarge},
        Defect{"TallerThan16Bits", [](std::vector<uint8_t>& b) { setSize(b, 1, 70000); }, kStiTooLarge},
        Defect{"MorePixelsThanTheLimit", [](std::vector<uint8_t>& b) { setSize(b, 4097, 4096); }, kStiTooLarge},
        // Within the limits, but far more picture than the compressed data
        // can hold: refused before anything is allocated.
        Defect{"MorePictureThanItsBytesCanHold", [](std::vector<uint8_t>& b) { setSize(b, 4096, 4096); },
               kStiBadFormat}),
    [](const testing::TestParamInfo<Defect>& i) { return std::string(i.param.name); });

TEST(ReadPng, MissingFileAndLoadByExtensionInAnyCase) {
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick not installed";
  pictest::TempDir dir;
  Image none;
  // A file that cannot be opened has a code of its own, apart from the one for a damaged picture.
  EXPECT_EQ(readFile(dir.file("none.png"), none), kStiCannotOpen);
  ASSERT_TRUE(pictest::makeSources(dir));
  for (const char* name : {"a.png", "B.PNG", "c.Png"}) {
    const std::string path = dir.file(name);
    // The PNG8 prefix sets the format, so ImageMagick writes a PNG whatever the case of the
    // extension.
    ASSERT_EQ(pictest::runTool({kConvert, dir.file("q16.ppm"), "PNG8:" + path}), 0);
    Image img;
    // Unlike the readers, stiLoad answers true for success, not a code of 0. The image is declared
    // inside the loop so that each name starts with an empty one.
    ASSERT_TRUE(stiLoad(path.c_str(), &img.sti, &img.size)) << name;
    EXPECT_EQ(img.sti->stitches, 69) << name;
    EXPECT_EQ(img.sti->rows, 45) << name;
    EXPECT_EQ(stiCountColors(img.sti), 16) << name;
  }
}

}  // namespace
