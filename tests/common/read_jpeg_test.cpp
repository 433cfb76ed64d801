// Tests of the JPEG reader. Every file is written at test time by
// ImageMagick or netpbm. JPEG is lossy, so the colours are checked for
// their stitches and their count rather than their exact values: a
// flat-colour chart saved at the highest quality, with its areas on whole
// coding blocks, must come back as exactly its three colours in every coding
// the tools write (baseline, progressive, arithmetic, chroma subsampled,
// greyscale). A photograph is refused with the colour
// message, CMYK as a variant not read, and damaged or truncated files with
// their codes.
#include <gtest/gtest.h>

#include <cstdlib>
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

// Gate for the tests: without the tools they skip instead of failing. Both are required together,
// so a machine that lacks only pnmtojpeg also skips the tests that run ImageMagick alone.
bool toolsThere() { return pictest::toolsPresent({kConvert, "pnmtojpeg"}); }

// The null data pointer and zero length leave the path as the only source. The result is the
// reader's code, 0 on success, while the picture and its size arrive in img.
int readFile(const std::string& path, Image& img) {
  return stiReadJpeg(nullptr, &img.sti, &img.size, path.c_str(), nullptr, 0);
}
// Hands the reader the bytes themselves, so a damaged copy can be tried without writing it to
// disk.
int readBytes(const std::vector<uint8_t>& bytes, Image& img) {
  return stiReadJpeg(nullptr, &img.sti, &img.size, "mem.jpg", bytes.data(), bytes.size());
}

// The chart: 64 x 48 white, a red square at (16,16)-(31,31) and a blue band
// at (32,0)-(63,15) from the top left, every edge on a 16-stitch boundary.
constexpr unsigned kWidth = 64, kHeight = 48;
// The values double as subscripts of the three-entry index array in the chart test, so they must
// stay 0 to 2.
enum class Area { White, Red, Blue };
// Coordinates count from the top left with y downwards, and the bounds are inclusive like those of
// the tool's rectangles: (31,16) is Red, (32,15) Blue and (32,16) White. It must agree with the
// drawing commands in makeChart.
Area areaAt(unsigned x, unsigned y) {
  if (x >= 16 && x <= 31 && y >= 16 && y <= 31) return Area::Red;
  if (x >= 32 && y <= 15) return Area::Blue;
  return Area::White;
}
// With 2x2 chroma subsampling a coding unit covers 16 x 16 stitches. The chart is exactly 4 x 3
// such units, each of one flat colour, so no unit blends two areas. Moving an edge off a multiple
// of 16 would bring in mixed colours and break the count of three.
bool makeChart(const pictest::TempDir& dir) {
  return pictest::runTool({kConvert, "-size", "64x48", "xc:white", "-fill", "red", "-draw", "rectangle 16,16 31,31",
                           "-fill", "#0000FF", "-draw", "rectangle 32,0 63,15", "-depth", "8",
                           "ppm:" + dir.file("chart.ppm")}) == 0;
}

// The frame marker (0xC0 baseline, 0xC2 progressive, 0xC9 arithmetic...)
// and component count of a file, by walking its markers; 0 when none.
struct Frame {
  int marker = 0;
  int components = 0;
};
// Starts after the two-byte start marker and hops from segment to segment. A length field counts
// its own two bytes but not the marker, hence the step of 2 + len. The component count lies 9
// bytes from the marker, after marker (2), length (2), precision (1), height (2) and width (2).
Frame frameOf(const std::vector<uint8_t>& b) {
  Frame f;
  for (size_t at = 2; at + 4 <= b.size() && b[at] == 0xFF;) {
    const int m = b[at + 1];
    const size_t len = size_t{b[at + 2]} << 8 | b[at + 3];
    // The range 0xC0 to 0xCF holds the frame markers except for 0xC4 (Huffman tables), 0xC8
    // (reserved) and 0xCC (arithmetic conditioning), which must not be taken for a frame.
    if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC && at + 9 < b.size()) {
      f.marker = m;
      f.components = b[at + 9];
    }
    // Coded picture data follow the scan header and carry no segment lengths, so the walk cannot
    // go on past it.
    if (m == 0xDA) break;
    at += 2 + len;
  }
  return f;
}

// Compares channel by channel and allows a difference of 8 in each: 0xF70000 is near 0xFF0000,
// 0xF60000 is not. The casts to int come before the subtraction because an unsigned difference
// would wrap around.
bool near(uint32_t got, uint32_t want) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > 8) return false;
  }
  return true;
}

// The marker and component count are what the written file must really contain. They are checked
// before the reader runs, so a tool that ignored an option cannot make a case pass on the wrong
// coding.
struct JpegCase {
  const char* name;
  std::vector<std::string> argv;  // "{dir}/chart.ppm" in, "{dir}/o.jpg" or standard output out
  bool toStdout;
  int marker;
  int components;
};
// GoogleTest finds this by overload and prints the case's name in its messages instead of the raw
// bytes of the struct.
void PrintTo(const JpegCase& c, std::ostream* os) { *os << c.name; }

class ReadJpegChart : public testing::TestWithParam<JpegCase> {};

TEST_P(ReadJpegChart, KeepsItsStitchesAndExactlyItsColours) {
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick or netpbm not installed";
  const JpegCase& c = GetParam();
  pictest::TempDir dir;
  ASSERT_TRUE(makeChart(dir));
  const std::string file = pictest::makeToolFile({c.name, c.argv, c.toStdout, "o.jpg"}, dir);
  ASSERT_FALSE(file.empty()) << "the tool failed";
  const Frame f = frameOf(pictest::readBytes(file));
  ASSERT_EQ(f.marker, c.marker);
  ASSERT_EQ(f.components, c.components);

  // Must exist before the read, so that a message box raised during it is recorded and can be
  // checked.
  pictest::BoxCapture boxes;
  Image img;
  ASSERT_EQ(readFile(file, img), 0);
  EXPECT_TRUE(boxes.boxes.empty());
  const Sti* s = img.sti;
  ASSERT_EQ(s->stitches, kWidth);
  ASSERT_EQ(s->rows, kHeight);
  // One byte per stitch after 1041 fixed bytes: 1041 + 64 * 48 = 4113.
  EXPECT_EQ(img.size, 1041u + kWidth * kHeight);
  EXPECT_EQ(stiCountColors(s), 3);

  // Every stitch of an area has that area's index.
  int index[3] = {-1, -1, -1};
  for (unsigned y = 0; y < kHeight; ++y) {
    for (unsigned x = 0; x < kWidth; ++x) {
      const int a = static_cast<int>(areaAt(x, y));
      // Row 0 of the picture is the bottom one, so the chart's top line y = 0 is row 47.
      const int got = stiRow(s, kHeight - 1 - y)[x];
      // The first stitch met in an area sets the expected index and the rest must repeat it. -1
      // marks an area not met yet, which no palette index can equal.
      if (index[a] < 0) index[a] = got;
      ASSERT_EQ(got, index[a]) << "stitch " << x << "," << y;
    }
  }
  EXPECT_NE(index[0], index[1]);
  EXPECT_NE(index[0], index[2]);
  EXPECT_NE(index[1], index[2]);
  EXPECT_EQ(index[0], 0) << "white is met first, in the top row";
  // Compares the whole field and not just its low byte: a background taken from the file would set
  // the bits above it.
  EXPECT_EQ(s->mainColor, index[0]) << "white: in every row, most stitches";

  const uint32_t white = rgbOf(s->palette[index[0]]), red = rgbOf(s->palette[index[1]]),
                 blue = rgbOf(s->palette[index[2]]);
  EXPECT_TRUE(near(white, 0xFFFFFF)) << std::hex << white;
  // In a grey picture red and blue become shades whose exact values are not fixed here; only equal
  // channels are required. Multiplying the low byte by 0x010101 repeats it in all three: 0x4C
  // gives 0x4C4C4C.
  if (c.components == 1) {
    for (uint32_t g : {white, red, blue}) EXPECT_EQ(g, (g & 0xFF) * 0x010101u) << std::hex << g;
  } else {
    EXPECT_TRUE(near(red, 0xFF0000)) << std::hex << red;
    EXPECT_TRUE(near(blue, 0x0000FF)) << std::hex << blue;
  }
}

// Lacks the output name on purpose: convert applies its options in order, so each case adds its
// own options and then the file.
const std::vector<std::string> kMagick = {kConvert, "{dir}/chart.ppm", "-quality", "100"};
// Takes the list by value, so the shared kMagick stays unchanged from case to case.
std::vector<std::string> with(std::vector<std::string> a, std::initializer_list<std::string> more) {
  a.insert(a.end(), more);
  return a;
}

// The last two numbers of a case are the expected marker and component count. The case name
// becomes part of the test name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadJpegChart,
    testing::Values(
        JpegCase{"Subsampled", with(kMagick, {"-sampling-factor", "2x2", "{dir}/o.jpg"}), false, 0xC0, 3},
        JpegCase{"FullChroma", with(kMagick, {"-sampling-factor", "1x1", "{dir}/o.jpg"}), false, 0xC0, 3},
        JpegCase{"Progressive", with(kMagick, {"-interlace", "JPEG", "-sampling-factor", "2x2", "{dir}/o.jpg"}), false,
                 0xC2, 3},
        JpegCase{"Greyscale", with(kMagick, {"-colorspace", "gray", "{dir}/o.jpg"}), false, 0xC0, 1},
        JpegCase{"ProgressiveGreyscale", with(kMagick, {"-colorspace", "gray", "-interlace", "JPEG", "{dir}/o.jpg"}),
                 false, 0xC2, 1},
        JpegCase{"NetpbmBaseline", {"pnmtojpeg", "--quality=100", "{dir}/chart.ppm"}, true, 0xC0, 3},
        JpegCase{"NetpbmProgressive", {"pnmtojpeg", "--quality=100", "--progressive", "{dir}/chart.ppm"}, true, 0xC2,
                 3},
        JpegCase{"NetpbmArithmetic", {"pnmtojpeg", "--quality=100", "--arithmetic", "{dir}/chart.ppm"}, true, 0xC9, 3},
        JpegCase{"NetpbmGreyscale", {"pnmtojpeg", "--quality=100", "--greyscale", "{dir}/chart.ppm"}, true, 0xC0, 1}),
    [](const testing::TestParamInfo<JpegCase>& i) { return std::string(i.param.name); });

// "rose:" is a picture built into ImageMagick, 70 x 46 stitches, so the test needs no photograph
// of its own.
TEST(ReadJpeg, APhotographIsRefusedWithItsColourCount) {
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick not installed";
  pictest::TempDir dir;
  const std::string file = dir.file("rose.jpg");
  ASSERT_EQ(pictest::runTool({kConvert, "rose:", file}), 0);
  pictest::BoxCapture boxes;
  Image img;
  EXPECT_EQ(readFile(file, img), kStiTooManyColors);
  EXPECT_EQ(img.sti, nullptr);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].title, "Too many colours");
  const std::string& text = boxes.boxes[0].text;
  const std::string lead = "\"rose.jpg\" has ";
  // A match at position 0 means the text starts with the lead. This has to stop the test on
  // failure, since the next line cuts the text after the lead and parses a number there; stoul
  // ends at the first character that is not a digit.
  ASSERT_EQ(text.rfind(lead, 0), 0u) << text;
  const unsigned count = static_cast<unsigned>(std::stoul(text.substr(lead.size())));
  EXPECT_GT(count, 256u) << text;
  EXPECT_LE(count, 70u * 46u) << "no more colours than stitches";
  EXPECT_NE(text.find("convert rose.jpg +dither -colors 8 pattern.png"), std::string::npos) << text;
}

TEST(ReadJpeg, TheSuggestedReductionGivesAReadablePattern) {
  // What the message tells the knitter to do must work.
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick not installed";
  pictest::TempDir dir;
  const std::string photo = dir.file("rose.jpg"), pattern = dir.file("pattern.png");
  ASSERT_EQ(pictest::runTool({kConvert, "rose:", photo}), 0);
  // The same arguments as in the command checked in the test above; if the message changes, this
  // line must follow it.
  ASSERT_EQ(pictest::runTool({kConvert, photo, "+dither", "-colors", "8", pattern}), 0);
  Image img;
  ASSERT_EQ(stiReadPng(nullptr, &img.sti, &img.size, pattern.c_str(), nullptr, 0), 0);
  // The option sets an upper limit, so fewer than 8 colours are also right. PNG is lossless and
  // adds none on saving.
  EXPECT_LE(stiCountColors(img.sti), 8);
  EXPECT_EQ(img.sti->stitches, 70);
}

TEST(ReadJpeg, CmykIsAVariantNotRead) {
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick not installed";
  pictest::TempDir dir;
  ASSERT_TRUE(makeChart(dir));
  const std::string file = dir.file("cmyk.jpg");
  ASSERT_EQ(pictest::runTool({kConvert, dir.file("chart.ppm"), "-colorspace", "CMYK", file}), 0);
  // Makes sure the tool really wrote four components, so the refusal below is due to CMYK.
  ASSERT_EQ(frameOf(pictest::readBytes(file)).components, 4);
  Image img;
  EXPECT_EQ(readFile(file, img), kStiUnsupported);
  EXPECT_EQ(img.sti, nullptr);
}

// ---- Damaged, truncated and oversized files ----

size_t scanStart(const std::vector<uint8_t>& b) {
  for (size_t at = 2; at + 4 <= b.size() && b[at] == 0xFF;) {
    const size_t len = size_t{b[at + 2]} << 8 | b[at + 3];
    // The first byte of the coded data, just past the scan header. The search begins at 2, so a
    // result of 0 can only mean that no scan was found.
    if (b[at + 1] == 0xDA) return at + 2 + len;
    at += 2 + len;
  }
  return 0;
}
// Finds baseline frames only (0xC0), which is what the defect test's tool command writes. A
// progressive file would give 0.
size_t frameAt(const std::vector<uint8_t>& b) {
  for (size_t at = 2; at + 4 <= b.size() && b[at] == 0xFF;) {
    if (b[at + 1] == 0xC0) return at;
    at += 2 + (size_t{b[at + 2]} << 8 | b[at + 3]);
  }
  return 0;
}
// Height comes before width in the frame header, each with its high byte first: a width of 4097 is
// stored as 0x10, 0x01. Only the header changes; the coded data still hold 64 x 48 stitches.
void setSize(std::vector<uint8_t>& b, unsigned w, unsigned h) {
  const size_t f = frameAt(b);
  b[f + 5] = static_cast<uint8_t>(h >> 8);
  b[f + 6] = static_cast<uint8_t>(h);
  b[f + 7] = static_cast<uint8_t>(w >> 8);
  b[f + 8] = static_cast<uint8_t>(w);
}

// The damage is a plain function pointer, so the lambdas in the table cannot capture anything and
// work only on the bytes they are given.
struct Defect {
  const char* name;
  void (*damage)(std::vector<uint8_t>&);
  int expected;
};
void PrintTo(const Defect& d, std::ostream* os) { *os << d.name; }

class ReadJpegDefects : public testing::TestWithParam<Defect> {};

TEST_P(ReadJpegDefects, RefusedWithItsCodeAndNothingHandedOut) {
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick not installed";
  pictest::TempDir dir;
  ASSERT_TRUE(makeChart(dir));
  const std::string file = dir.file("o.jpg");
  ASSERT_EQ(pictest::runTool({kConvert, dir.file("chart.ppm"), "-quality", "100", "-sampling-factor", "2x2", file}),
            0);
  std::vector<uint8_t> b = pictest::readBytes(file);
  // The damage functions use both offsets unchecked. A 0 here would make them alter or cut the
  // wrong place.
  ASSERT_GT(scanStart(b), 0u);
  ASSERT_GT(frameAt(b), 0u);
  {
    // Reading the undamaged bytes first proves that the refusal further down comes from the damage
    // alone.
    Image intact;
    ASSERT_EQ(readBytes(b, intact), 0);
  }
  GetParam().damage(b);
  Image img;
  EXPECT_EQ(readBytes(b, img), GetParam().expected);
  EXPECT_EQ(img.sti, nullptr);
  EXPECT_EQ(img.size, 0u);
}

// 4097 * 4096 = 16781312 pixels is refused for its size, while 4096 * 4096 = 16777216 gets past
// that check and fails on its data.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadJpegDefects,
    testing::Values(
        Defect{"Empty", [](std::vector<uint8_t>& b) { b.clear(); }, kStiBadFormat},
        Defect{"NoStartMarker", [](std::vector<uint8_t>& b) { b[1] = 0xD9; }, kStiBadFormat},
        Defect{"StartMarkerOnly", [](std::vector<uint8_t>& b) { b.resize(3); }, kStiBadFormat},
        Defect{"CutInTheHeader", [](std::vector<uint8_t>& b) { b.resize(frameAt(b) + 6); }, kStiBadFormat},
        Defect{"CutAtTheScan", [](std::vector<uint8_t>& b) { b.resize(scanStart(b)); }, kStiBadFormat},
        Defect{"CutInsideTheScan", [](std::vector<uint8_t>& b) { b.resize(scanStart(b) + 20); }, kStiBadFormat},
        // All-ones bits are no code of any Huffman table.
        Defect{"ScanDataDamaged",
               [](std::vector<uint8_t>& b) {
                 // 0xFF followed by 0x00 stands for a data byte 0xFF, so the damage is read as
                 // coded bits and not as a marker. The loop writes 18 such pairs over bytes 4 to
                 // 39 of the scan, giving 144 one bits in a row.
                 for (size_t i = scanStart(b) + 4; i + 1 < scanStart(b) + 40; i += 2) {
                   b[i] = 0xFF;
                   b[i + 1] = 0x00;
                 }
               },
               kStiBadFormat},
        Defect{"FrameLengthWrong", [](std::vector<uint8_t>& b) { b[frameAt(b) + 3] += 5; }, kStiBadFormat},
        Defect{"LosslessFrame", [](std::vector<uint8_t>& b) { b[frameAt(b) + 1] = 0xC3; }, kStiUnsupported},
        Defect{"ZeroWidth", [](std::vector<uint8_t>& b) { setSize(b, 0, 48); }, kStiBadFormat},
        Defect{"MorePixelsThanTheLimit", [](std::vector<uint8_t>& b) { setSize(b, 4097, 4096); }, kStiTooLarge},
        Defect{"BeyondTheLibrarysLimit", [](std::vector<uint8_t>& b) { setSize(b, 65535, 65535); }, kStiTooLarge},
        // Within the limits, but the data end long before the picture.
        Defect{"LargerThanItsData", [](std::vector<uint8_t>& b) { setSize(b, 4096, 4096); }, kStiBadFormat}),
    [](const testing::TestParamInfo<Defect>& i) { return std::string(i.param.name); });

TEST(ReadJpeg, MissingFileAndLoadByExtensionInAnyCase) {
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick not installed";
  pictest::TempDir dir;
  Image none;
  EXPECT_EQ(readFile(dir.file("none.jpg"), none), kStiCannotOpen);
  ASSERT_TRUE(makeChart(dir));
  // The "JPEG:" prefix fixes the coding whatever the extension, so only the choice made by stiLoad
  // is tested. Unlike the readers, which return 0 on success, stiLoad returns true.
  for (const char* name : {"a.jpg", "B.JPG", "c.jpeg", "D.JPEG", "e.Jpeg"}) {
    const std::string path = dir.file(name);
    ASSERT_EQ(pictest::runTool({kConvert, dir.file("chart.ppm"), "-quality", "100", "JPEG:" + path}), 0);
    Image img;
    ASSERT_TRUE(stiLoad(path.c_str(), &img.sti, &img.size)) << name;
    EXPECT_EQ(img.sti->stitches, kWidth) << name;
    EXPECT_EQ(stiCountColors(img.sti), 3) << name;
  }
}

}  // namespace
