// Tests of the GIF reader. Files are written at test time by ImageMagick
// and netpbm: plain and interlaced frames of every code size must give
// netpbm's colours pixel for pixel; the transparent index and the screen
// around a smaller frame become the background main colour, a frame is cut
// off at the screen's edge; an animation
// is read by its first frame alone; damaged and oversized files are
// refused with their codes.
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

bool toolsThere() { return pictest::toolsPresent({kConvert, "pamtogif", "giftopnm", "ppmtoppm"}); }

int readFile(const std::string& path, Image& img) {
  return stiReadGif(nullptr, &img.sti, &img.size, path.c_str(), nullptr, 0);
}
int readBytes(const std::vector<uint8_t>& bytes, Image& img) {
  return stiReadGif(nullptr, &img.sti, &img.size, "mem.gif", bytes.data(), bytes.size());
}

// The offsets of the frame descriptors of a file, found by walking its
// blocks (stops at the first it cannot follow).
std::vector<size_t> frames(const std::vector<uint8_t>& b) {
  std::vector<size_t> found;
  if (b.size() < 13) return found;
  size_t at = 13;
  if (b[10] & 0x80) at += 3u << ((b[10] & 7) + 1);
  auto skipSubBlocks = [&] {
    while (at < b.size() && b[at] != 0) at += 1 + b[at];
    ++at;
  };
  while (at < b.size()) {
    if (b[at] == 0x2C && at + 10 <= b.size()) {
      found.push_back(at);
      const uint8_t packed = b[at + 9];
      at += 10;
      if (packed & 0x80) at += 3u << ((packed & 7) + 1);
      ++at;  // LZW code size
      skipSubBlocks();
    } else if (b[at] == 0x21) {
      at += 2;
      skipSubBlocks();
    } else {
      break;
    }
  }
  return found;
}
size_t firstFrame(const std::vector<uint8_t>& b) {
  const std::vector<size_t> f = frames(b);
  return f.empty() ? 0 : f[0];
}
bool interlaced(const std::vector<uint8_t>& b) {
  const size_t f = firstFrame(b);
  return f != 0 && f + 9 < b.size() && (b[f + 9] & 0x40) != 0;
}
void put16(std::vector<uint8_t>& b, size_t at, unsigned v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// ---- Every kind of file the tools write reads with netpbm's colours ----

struct GifCase {
  const char* name;
  std::vector<std::string> argv;
  bool toStdout;
  bool interlace;
};
void PrintTo(const GifCase& c, std::ostream* os) { *os << c.name; }

class ReadGifTools : public testing::TestWithParam<GifCase> {};

TEST_P(ReadGifTools, ColoursMatchNetpbm) {
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick or netpbm not installed";
  const GifCase& c = GetParam();
  pictest::TempDir dir;
  ASSERT_TRUE(pictest::makeSources(dir));
  const std::string file = pictest::makeToolFile({c.name, c.argv, c.toStdout, "o.gif"}, dir);
  ASSERT_FALSE(file.empty()) << "the tool failed";
  ASSERT_EQ(interlaced(pictest::readBytes(file)), c.interlace);
  pictest::Rgb ref;
  ASSERT_TRUE(pictest::decodeWithNetpbm(dir, "giftopnm", file, ref));
  Image img;
  ASSERT_EQ(readFile(file, img), 0);
  EXPECT_EQ(pictest::compareColors(img.sti, ref), "");
  EXPECT_EQ(img.size, 1041u + 69 * 45);
  EXPECT_EQ(img.sti->colorCount, stiMaxColorsPerRow(img.sti));
  EXPECT_EQ(img.sti->mainColor >> 8, 0) << "no transparency: the statistics choose";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadGifTools,
    testing::Values(GifCase{"Magick256", {kConvert, "{dir}/src.ppm", "{dir}/o.gif"}, false, false},
                    GifCase{"Magick16", {kConvert, "{dir}/q16.ppm", "{dir}/o.gif"}, false, false},
                    GifCase{"MagickMono", {kConvert, "{dir}/mono.pbm", "{dir}/o.gif"}, false, false},
                    GifCase{"MagickGrey", {kConvert, "{dir}/grey.pgm", "{dir}/o.gif"}, false, false},
                    GifCase{"MagickInterlaced", {kConvert, "{dir}/src.ppm", "-interlace", "GIF", "{dir}/o.gif"},
                            false, true},
                    GifCase{"Netpbm", {"pamtogif", "-quiet", "{dir}/src.ppm"}, true, false},
                    GifCase{"NetpbmInterlaced", {"pamtogif", "-quiet", "-interlace", "{dir}/q16.ppm"}, true, true},
                    GifCase{"NetpbmMono", {"pamtogif", "-quiet", "{dir}/mono.pbm"}, true, false}),
    [](const testing::TestParamInfo<GifCase>& i) { return std::string(i.param.name); });

TEST(ReadGif, InterlacedFrameGivesTheSameImageAsThePlainOne) {
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick not installed";
  pictest::TempDir dir;
  ASSERT_TRUE(pictest::makeSources(dir));
  const std::string plain = dir.file("plain.gif"), inter = dir.file("inter.gif");
  ASSERT_EQ(pictest::runTool({kConvert, dir.file("src.ppm"), plain}), 0);
  ASSERT_EQ(pictest::runTool({kConvert, dir.file("src.ppm"), "-interlace", "GIF", inter}), 0);
  Image a, b;
  ASSERT_EQ(readFile(plain, a), 0);
  ASSERT_EQ(readFile(inter, b), 0);
  ASSERT_EQ(a.size, b.size);
  EXPECT_EQ(std::memcmp(a.sti, b.sti, a.size), 0);
}

// ---- Transparency, the screen around the frame, animations ----

// Checks a picture of `w` x `h` whose stitches inside the rectangle
// (x0,y0)-(x1,y1) from the top left have the colour `ink` and all others
// the background main colour.
void expectInkOnBackground(const Sti* s, unsigned w, unsigned h, unsigned x0, unsigned y0, unsigned x1, unsigned y1,
                           uint32_t ink) {
  ASSERT_EQ(s->stitches, w);
  ASSERT_EQ(s->rows, h);
  EXPECT_EQ(s->mainColor >> 8, 1) << "the background comes from the file";
  const unsigned bg = s->mainColor & 0xFF;
  EXPECT_EQ(s->palette[bg].flags, kStiEntryUsedMain);
  EXPECT_EQ(rgbOf(s->palette[bg]), ink == 0xFFFFFF ? 0xFEFEFEu : 0xFFFFFFu);
  EXPECT_EQ(stiCountColors(s), 2);
  for (unsigned y = 0; y < h; ++y) {
    for (unsigned x = 0; x < w; ++x) {
      const uint8_t index = stiRow(s, h - 1 - y)[x];
      if (x >= x0 && x <= x1 && y >= y0 && y <= y1) {
        EXPECT_EQ(rgbOf(s->palette[index]), ink) << x << "," << y;
      } else {
        EXPECT_EQ(index, bg) << x << "," << y;
      }
    }
  }
}

TEST(ReadGif, TheTransparentIndexIsTheBackgroundMainColour) {
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick or netpbm not installed";
  pictest::TempDir dir;
  const std::string magick = dir.file("t.gif"), onWhite = dir.file("w.ppm");
  ASSERT_EQ(pictest::runTool({kConvert, "-size", "6x4", "xc:none", "-fill", "red", "-draw", "rectangle 1,1 3,2",
                              magick}),
            0);
  Image a;
  ASSERT_EQ(readFile(magick, a), 0);
  expectInkOnBackground(a.sti, 6, 4, 1, 1, 3, 2, 0xFF0000);

  // netpbm: white made transparent.
  ASSERT_EQ(pictest::runTool({kConvert, "-size", "6x4", "xc:white", "-fill", "blue", "-draw", "rectangle 2,0 5,1",
                              "-depth", "8", "ppm:" + onWhite}),
            0);
  const std::string netpbm = dir.file("n.gif");
  ASSERT_EQ(pictest::runTool({"pamtogif", "-quiet", "-transparent=white", onWhite}, {}, netpbm), 0);
  Image b;
  ASSERT_EQ(readFile(netpbm, b), 0);
  expectInkOnBackground(b.sti, 6, 4, 2, 0, 5, 1, 0x0000FF);
}

TEST(ReadGif, TheScreenAroundASmallerFrameIsBackground) {
  // A 3 x 2 red frame at (2,1) on an 8 x 6 screen.
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick not installed";
  pictest::TempDir dir;
  const std::string file = dir.file("page.gif");
  ASSERT_EQ(pictest::runTool({kConvert, "-size", "3x2", "xc:white", "-page", "8x6+2+1", file}), 0);
  const std::vector<uint8_t> b = pictest::readBytes(file);
  ASSERT_EQ(b[6], 8);  // the screen is larger than the frame
  Image img;
  ASSERT_EQ(readFile(file, img), 0);
  expectInkOnBackground(img.sti, 8, 6, 2, 1, 4, 2, 0xFFFFFF);
}

TEST(ReadGif, AFrameReachingPastTheScreenIsCutOffThere) {
  // The tool's 8 x 6 screen with its 3 x 2 frame at (2,1), the frame moved
  // to (6,5): only its top left 2 x 1 stitches are on the screen. Moved
  // far off the screen, none are.
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick not installed";
  pictest::TempDir dir;
  const std::string file = dir.file("page.gif");
  ASSERT_EQ(pictest::runTool({kConvert, "-size", "3x2", "xc:red", "-page", "8x6+2+1", file}), 0);
  std::vector<uint8_t> b = pictest::readBytes(file);
  const size_t f = firstFrame(b);
  ASSERT_GT(f, 0u);
  put16(b, f + 1, 6);
  put16(b, f + 3, 5);
  Image img;
  ASSERT_EQ(readBytes(b, img), 0);
  expectInkOnBackground(img.sti, 8, 6, 6, 5, 7, 5, 0xFF0000);
  put16(b, f + 1, 60000);
  Image away;
  ASSERT_EQ(readBytes(b, away), 0);
  EXPECT_EQ(away.sti->stitches, 8);
  EXPECT_EQ(stiCountColors(away.sti), 1);
  EXPECT_EQ(away.sti->mainColor >> 8, 1);
}

TEST(ReadGif, AnAnimationIsReadByItsFirstFrameOnly) {
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick not installed";
  pictest::TempDir dir;
  // Red, then blue and green; then a red frame followed by a transparent
  // one, whose transparency must not reach back to the first.
  const std::string three = dir.file("three.gif"), second = dir.file("second.gif");
  ASSERT_EQ(pictest::runTool({kConvert, "-delay", "10", "-size", "5x3", "xc:red", "xc:blue", "xc:#00FF00", three}), 0);
  ASSERT_EQ(pictest::runTool({kConvert, "-delay", "10", "-size", "5x3", "xc:red", "-dispose", "Background",
                              "xc:none", second}),
            0);
  ASSERT_EQ(frames(pictest::readBytes(three)).size(), 3u);
  ASSERT_EQ(frames(pictest::readBytes(second)).size(), 2u);
  for (const std::string& file : {three, second}) {
    Image img;
    ASSERT_EQ(readFile(file, img), 0) << file;
    ASSERT_EQ(img.sti->stitches, 5);
    ASSERT_EQ(img.sti->rows, 3);
    EXPECT_EQ(stiCountColors(img.sti), 1) << file;
    EXPECT_EQ(rgbOf(img.sti->palette[stiRow(img.sti, 0)[0]]), 0xFF0000u) << file;
    EXPECT_EQ(img.sti->mainColor, 0) << file;
  }
}

TEST(ReadGif, AFullTableWithATransparentIndexReads) {
  // 256 colours, one of them made the transparent index by netpbm: 255
  // colours and the background, all read.
  if (!toolsThere()) GTEST_SKIP() << "netpbm not installed";
  pictest::TempDir dir;
  std::string head = "P6\n256 1\n255\n";
  std::vector<uint8_t> ppm(head.begin(), head.end());
  for (unsigned i = 0; i < 256; ++i) ppm.insert(ppm.end(), {uint8_t(i), 3, 5});
  pictest::writeBytes(dir.file("c.ppm"), ppm.data(), ppm.size());
  const std::string file = dir.file("c.gif");
  ASSERT_EQ(pictest::runTool({"pamtogif", "-quiet", "-transparent=#090305", dir.file("c.ppm")}, {}, file), 0);
  pictest::BoxCapture boxes;
  Image img;
  ASSERT_EQ(readFile(file, img), 0);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(stiCountColors(img.sti), 256);
  EXPECT_EQ(img.sti->mainColor, 0x100 | stiRow(img.sti, 0)[9]);
  EXPECT_EQ(rgbOf(img.sti->palette[stiRow(img.sti, 0)[200]]), 0xC80305u);
}

// ---- Damaged and oversized files ----

// A 1 x 1 picture by hand: a global table of 2 colours (red, blue), LZW
// code size 2, the codes clear (4), `index`, end (5), three bits each,
// least significant bit first.
std::vector<uint8_t> tinyGif(unsigned index) {
  const unsigned bits = 4u | index << 3 | 5u << 6;
  return {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,  // screen, 2-entry table
          0xFF, 0, 0, 0, 0, 0xFF,                                 // red, blue
          0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0,                        // frame 1 x 1 at 0,0
          2, 2, static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), 0, 0x3B};
}

TEST(ReadGif, TheHandMadeFileReadsAndAnIndexBeyondTheTableIsRefused) {
  Image blue;
  ASSERT_EQ(readBytes(tinyGif(1), blue), 0);
  EXPECT_EQ(rgbOf(blue.sti->palette[blue.sti->pixels[0]]), 0x0000FFu);
  Image beyond;
  EXPECT_EQ(readBytes(tinyGif(3), beyond), kStiBadFormat);
  EXPECT_EQ(beyond.sti, nullptr);
}

struct Defect {
  const char* name;
  void (*damage)(std::vector<uint8_t>&);
  int expected;
};
void PrintTo(const Defect& d, std::ostream* os) { *os << d.name; }

class ReadGifDefects : public testing::TestWithParam<Defect> {};

TEST_P(ReadGifDefects, RefusedWithItsCodeAndNothingHandedOut) {
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick not installed";
  pictest::TempDir dir;
  ASSERT_TRUE(pictest::makeSources(dir));
  const std::string file = dir.file("o.gif");
  ASSERT_EQ(pictest::runTool({kConvert, dir.file("src.ppm"), file}), 0);
  std::vector<uint8_t> b = pictest::readBytes(file);
  ASSERT_GT(firstFrame(b), 0u);
  {
    Image intact;
    ASSERT_EQ(readBytes(b, intact), 0);
  }
  GetParam().damage(b);
  Image img;
  EXPECT_EQ(readBytes(b, img), GetParam().expected);
  EXPECT_EQ(img.sti, nullptr);
  EXPECT_EQ(img.size, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadGifDefects,
    testing::Values(
        Defect{"Empty", [](std::vector<uint8_t>& b) { b.clear(); }, kStiBadFormat},
        Defect{"NoSignature", [](std::vector<uint8_t>& b) { b[2] = 'X'; }, kStiBadFormat},
        Defect{"ScreenOnly", [](std::vector<uint8_t>& b) { b.resize(13); }, kStiBadFormat},
        Defect{"CutInTheColourTable", [](std::vector<uint8_t>& b) { b.resize(100); }, kStiBadFormat},
        Defect{"NoFrameBeforeTheEnd",
               [](std::vector<uint8_t>& b) {
                 b.resize(firstFrame(b));
                 b.push_back(0x3B);
               },
               kStiBadFormat},
        Defect{"CutInTheFrameDescriptor", [](std::vector<uint8_t>& b) { b.resize(firstFrame(b) + 5); },
               kStiBadFormat},
        Defect{"CutInsideThePictureData", [](std::vector<uint8_t>& b) { b.resize(firstFrame(b) + 200); },
               kStiBadFormat},
        Defect{"CutBeforeTheLastRow", [](std::vector<uint8_t>& b) { b.resize(b.size() - 40); }, kStiBadFormat},
        Defect{"EmptyScreenAndFrame",
               [](std::vector<uint8_t>& b) {
                 put16(b, 6, 0);
                 put16(b, 8, 0);
                 put16(b, firstFrame(b) + 5, 0);
                 put16(b, firstFrame(b) + 7, 0);
               },
               kStiBadFormat},
        Defect{"ScreenBeyondThePixelLimit",
               [](std::vector<uint8_t>& b) {
                 put16(b, 6, 4097);
                 put16(b, 8, 4096);
               },
               kStiTooLarge},
        // Without a screen size the frame's extent is the picture.
        Defect{"NoScreenAndAFrameReachingPast16Bits",
               [](std::vector<uint8_t>& b) {
                 put16(b, 6, 0);
                 put16(b, firstFrame(b) + 1, 65500);
               },
               kStiTooLarge},
        Defect{"FrameBeyondThePixelLimit",
               [](std::vector<uint8_t>& b) {
                 put16(b, firstFrame(b) + 5, 4097);
                 put16(b, firstFrame(b) + 7, 4096);
               },
               kStiTooLarge}),
    [](const testing::TestParamInfo<Defect>& i) { return std::string(i.param.name); });

TEST(ReadGif, MissingFileAndLoadByExtensionInAnyCase) {
  if (!toolsThere()) GTEST_SKIP() << "ImageMagick not installed";
  pictest::TempDir dir;
  Image none;
  EXPECT_EQ(readFile(dir.file("none.gif"), none), kStiCannotOpen);
  ASSERT_TRUE(pictest::makeSources(dir));
  for (const char* name : {"a.gif", "B.GIF", "c.Gif"}) {
    const std::string path = dir.file(name);
    ASSERT_EQ(pictest::runTool({kConvert, dir.file("q16.ppm"), path}), 0);
    Image img;
    ASSERT_TRUE(stiLoad(path.c_str(), &img.sti, &img.size)) << name;
    EXPECT_EQ(img.sti->stitches, 69) << name;
    EXPECT_EQ(stiCountColors(img.sti), 16) << name;
  }
}

}  // namespace
