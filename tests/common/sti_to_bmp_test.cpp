#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Common/readers.h"
#include "Common/sti.h"
#include "tests/common/picture_tools.h"

namespace {

uint32_t get32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

struct Image {
  PoolPtr<Sti> sti;
  size_t size = 0;
};

Image makeImage(uint16_t rows, uint16_t stitches, uint8_t fill, uint8_t kind = 0, size_t extra = 0) {
  Image im;
  im.sti.reset(stiAlloc(rows, stitches, extra, &im.size));
  std::memset(im.sti->pixels, fill, stiPixelCount(im.sti.get()));
  im.sti->kind = kind;
  im.sti->mainColor = 1;
  return im;
}

struct Bitmap {
  int rc = 0;
  std::vector<uint8_t> bytes;
  uint32_t width() const { return get32(&bytes[18]); }
  uint32_t height() const { return get32(&bytes[22]); }
  size_t stride() const { return height() == 0 ? 0 : get32(&bytes[34]) / height(); }
  // Pixel rows as text, TOP row first: '#' 254, 'G' 253, '.' 255, else
  // the value as a hex digit.
  std::vector<std::string> text() const {
    std::vector<std::string> out;
    for (size_t y = height(); y-- > 0;) {
      std::string line;
      for (size_t x = 0; x < width(); ++x) {
        uint8_t v = bytes[1078 + y * stride() + x];
        line += v == 254 ? '#' : v == 253 ? 'G' : v == 255 ? '.' : "0123456789abcdef"[v & 15];
      }
      out.push_back(line);
    }
    return out;
  }
};

Bitmap draw(const Image& im) {
  Bitmap b;
  uint8_t* out = nullptr;
  size_t n = 0;
  b.rc = stiToBmp(nullptr, &out, &n, "in.sti", reinterpret_cast<const uint8_t*>(im.sti.get()), im.size);
  PoolPtr<uint8_t> owner(out);
  if (out != nullptr) b.bytes.assign(out, out + n);
  return b;
}

TEST(StiToBmp, HeaderIsByteExact) {
  Image im = makeImage(1, 1, 5);
  im.sti->palette[7] = {10, 20, 30, 0x50};
  Bitmap b = draw(im);
  ASSERT_EQ(b.rc, 0);
  ASSERT_EQ(b.bytes.size(), 1078u + 64);
  const uint8_t header[54] = {'B', 'M', 0x76, 0x04, 0, 0, 0, 0, 0, 0, 0x36, 0x04, 0, 0,  // file header
                              40, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 1, 0, 8, 0,      //
                              0, 0, 0, 0, 64, 0, 0, 0, 0xC4, 0x0E, 0, 0, 0xC4, 0x04, 0, 0,  // 3780, 1220
                              0, 1, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(b.bytes.data(), header, 54), 0);
  // The colour table is the palette with its flags; 253 turns grey in the
  // cell drawing.
  const uint8_t e7[4] = {10, 20, 30, 0x50};
  EXPECT_EQ(std::memcmp(&b.bytes[54 + 4 * 7], e7, 4), 0);
  const uint8_t e253[4] = {128, 128, 128, 0};
  EXPECT_EQ(std::memcmp(&b.bytes[54 + 4 * 253], e253, 4), 0);
}

TEST(StiToBmp, FormAndSizeFollowTheImage) {
  struct Case {
    uint16_t rows, stitches;
    uint8_t kind;
    uint32_t width, height;
    size_t stride;
  } cases[] = {
      {25, 25, 0, 200, 200, 200},                 // cell form
      {26, 25, 0, 100, 104, 100},                 // 4 x 4
      {50, 50, 0, 200, 200, 200},                 // 4 x 4 at its limit
      {60, 10, 0, 20, 120, 20},                   // 2 x 2
      {10, 51, 0, 102, 20, 104},                  // 2 x 2, odd width padded
      {101, 3, 0, 3, 101, 4},                     // 1 x 1, rows padded to 4
      {300, 7, kStiKindRuler, 72, 2416, 72},      // ruler keeps the cell form
      {300, 7, kStiKindSymbols, 56, 2400, 56},    // so do symbols
      {30, 30, kStiKindSecondSet, 240, 240, 240}, // and the second set
      {0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Bitmap b = draw(makeImage(c.rows, c.stitches, 3, c.kind));
    ASSERT_EQ(b.rc, 0) << c.rows << "x" << c.stitches;
    EXPECT_EQ(b.width(), c.width) << c.rows << "x" << c.stitches;
    EXPECT_EQ(b.height(), c.height) << c.rows << "x" << c.stitches;
    EXPECT_EQ(get32(&b.bytes[34]), c.stride * c.height) << c.rows << "x" << c.stitches;
    EXPECT_EQ(b.bytes.size(), 1078 + c.stride * c.height) << c.rows << "x" << c.stitches;
  }
}

TEST(StiToBmp, CellFormDrawsStitchShapes) {
  Image im = makeImage(2, 1, 5);
  stiRow(im.sti.get(), 1)[0] = 7;  // the top row
  EXPECT_EQ(draw(im).text(), (std::vector<std::string>{
                                 "7#####7#", "77###77#", "777#777#", "777#777#",  //
                                 "777#777#", "777#777#", "#77#77##", "##7#7###",  //
                                 "5#####5#", "55###55#", "555#555#", "555#555#",  //
                                 "555#555#", "555#555#", "#55#55##", "##5#5###"}));
}

TEST(StiToBmp, ScaledFormsUseTheirMasks) {
  // 26 rows: 4 x 4. Bottom stitch row only, pixel rows top first.
  Image four = makeImage(26, 2, 6);
  stiRow(four.sti.get(), 0)[1] = 9;
  auto t4 = draw(four).text();
  EXPECT_EQ(std::vector<std::string>(t4.end() - 4, t4.end()),
            (std::vector<std::string>{"#6#6#9#9", "#6#6#9#9", "#666#999", "##6###9#"}));

  // 51 rows: 2 x 2, width 3 padded to 4 stitches (8 bytes) per row.
  Image two = makeImage(51, 3, 6);
  Bitmap b2 = draw(two);
  const uint8_t bottom[8] = {6, 254, 6, 254, 6, 254, 0, 0};
  const uint8_t second[8] = {254, 6, 254, 6, 254, 6, 0, 0};
  EXPECT_EQ(std::memcmp(&b2.bytes[1078], bottom, 8), 0);
  EXPECT_EQ(std::memcmp(&b2.bytes[1078 + 8], second, 8), 0);

  // 101 rows: one pixel per stitch, rows padded to 4 bytes.
  Image one = makeImage(101, 5, 2);
  stiRow(one.sti.get(), 100)[4] = 8;
  Bitmap b1 = draw(one);
  const uint8_t top[8] = {2, 2, 2, 2, 8, 0, 0, 0};
  EXPECT_EQ(std::memcmp(&b1.bytes[1078 + 100 * 8], top, 8), 0);
}

TEST(StiToBmp, SymbolInkFollowsTheBackground) {
  struct Case {
    const char* name;
    bool whiteMain;
    char ink;
  } cases[] = {{"dark background: white ink", false, '.'}, {"white background: ink 254", true, '#'}};
  for (const auto& c : cases) {
    Image im = makeImage(1, 2, '#', kStiKindSymbols);
    stiRow(im.sti.get(), 0)[1] = 2;  // not a symbol: drawn as a colour stitch
    im.sti->palette[1] = c.whiteMain ? StiColor{255, 255, 255, 0} : StiColor{0, 0, 0, 0};
    std::string i(1, c.ink);
    // "#" glyph rows, top first: 00 1C 22 41 41 41 22 1C
    EXPECT_EQ(draw(im).text(), (std::vector<std::string>{
                                   "11111111" "2#####2#",
                                   "111" + i + i + i + "11" "22###22#",
                                   "11" + i + "111" + i + "1" "222#222#",
                                   "1" + i + "11111" + i + "222#222#",
                                   "1" + i + "11111" + i + "222#222#",
                                   "1" + i + "11111" + i + "222#222#",
                                   "11" + i + "111" + i + "1" "#22#22##",
                                   "111" + i + i + i + "11" "##2#2###"}))
        << c.name;
  }
}

TEST(StiToBmp, RowColoursGiveEachRowItsBackground) {
  Image im = makeImage(2, 1, '!', kStiKindSymbols, 2);  // size 1041 + 2 x (1 + 1)
  stiSetRowColors(im.sti.get(), 1);
  im.sti->pixels[2] = 3;  // row 0
  im.sti->pixels[3] = 4;  // row 1
  im.sti->palette[4] = {255, 255, 255, 0};
  auto t = draw(im).text();
  EXPECT_EQ(t[0], "44444444");  // top row of the top cell: "!" glyph row 7 is empty
  EXPECT_EQ(t[1], "4444#444");  // white background: ink 254
  EXPECT_EQ(t[9], "3333.333");  // row 0: background 3, white ink
}

TEST(StiToBmp, RulerBorder) {
  // 5 rows x 6 stitches with the ruler bit: 8 x 7 cells.
  Image im = makeImage(5, 6, 2, kStiKindRuler);
  Bitmap b = draw(im);
  ASSERT_EQ(b.width(), 64u);
  ASSERT_EQ(b.height(), 56u);
  auto t = b.text();
  // The stitch cells use the grey gap.
  EXPECT_EQ(t[8 + 7].substr(8, 8), "GG2G2GGG");
  // Each ruler bitmap's last byte is its top pixel row. Top row of cells
  // (text rows 0..7): left ruler 7, stitch columns ruler 6 (ruler 7 for
  // column 4), right corner white.
  const std::tuple<int, int, const char*> cells[] = {
      {0, 0, ".......#"},  {7, 0, ".......#"},  {0, 8, "........"},  {7, 8, ".......#"},
      {0, 40, ".......#"}, {0, 56, "........"}, {7, 56, "........"},
      // Cell row 5 (i mod 5 = 0): rulers 4 and 3.
      {8, 0, "########"},  {15, 0, ".......#"}, {8, 56, "########"}, {15, 56, "........"},
      // Cell row 4: rulers 1 and 2.
      {16, 0, "....####"}, {23, 0, ".......#"}, {16, 56, "####...."}, {23, 56, "........"},
      // Bottom row: ruler 8, ruler 5 (7 for column 4), ruler 3.
      {48, 0, "########"}, {55, 0, ".......#"}, {48, 8, ".......#"}, {55, 8, "........"},
      {55, 40, ".......#"}, {48, 56, "########"}, {55, 56, "........"},
  };
  for (const auto& [row, col, expected] : cells) {
    EXPECT_EQ(t[row].substr(col, 8), expected) << "text row " << row << " column " << col;
  }
}

TEST(StiToBmp, SymbolImageNeverGetsTheRuler) {
  Image im = makeImage(1, 1, '!', kStiKindSymbols | kStiKindRuler);
  Bitmap b = draw(im);
  EXPECT_EQ(b.width(), 8u);
  EXPECT_EQ(b.height(), 8u);
}

TEST(StiToBmp, RefusesWhatIsNoPatternImage) {
  Image im = makeImage(4, 4, 1);
  im.sti->magic[0] = 's';
  EXPECT_EQ(draw(im).rc, kStiBadFormat);
  Image cut = makeImage(4, 4, 1);
  uint8_t* out = nullptr;
  size_t n = 0;
  EXPECT_EQ(stiToBmp(nullptr, &out, &n, "x", reinterpret_cast<const uint8_t*>(cut.sti.get()), 1040 + 15),
            kStiBadFormat);
  EXPECT_EQ(out, nullptr);
  // Sizes the pixels do not back.
  std::vector<uint8_t> header(1041, 0);
  std::memcpy(header.data(), "Sti", 4);
  header[4] = header[5] = header[6] = header[7] = 0xFF;
  header[10] = kStiKindSymbols;
  EXPECT_EQ(stiToBmp(nullptr, &out, &n, "x", header.data(), header.size()), kStiBadFormat);
  // A symbol image of 5800 x 5800 is drawn in cells: more than 2 GiB.
  std::vector<uint8_t> big(1041 + 5800u * 5800u, '!');
  std::memcpy(big.data(), "Sti", 4);
  big[4] = big[6] = 5800 & 0xFF;
  big[5] = big[7] = 5800 >> 8;
  big[10] = kStiKindSymbols;
  EXPECT_EQ(stiToBmp(nullptr, &out, &n, "x", big.data(), big.size()), kStiTooLarge);
  EXPECT_EQ(out, nullptr);
}

// Real-tool check: ImageMagick reads every form back without warnings.
TEST(StiToBmp, ImageMagickReadsEveryForm) {
  if (::access("/usr/bin/identify", X_OK) != 0) GTEST_SKIP() << "ImageMagick not installed";
  std::string dir = std::string(LP_BINARY_DIR) + "/test-home";
  struct Case {
    uint16_t rows, stitches;
    uint8_t kind;
    const char* geometry;
  } cases[] = {{3, 5, 0, "40x24"},     {30, 7, 0, "28x120"},    {60, 11, 0, "22x120"},
               {120, 9, 0, "9x120"},   {5, 6, kStiKindRuler, "64x56"}, {2, 2, kStiKindSymbols, "16x16"}};
  for (const auto& c : cases) {
    Image im = makeImage(c.rows, c.stitches, '#', c.kind);
    std::string path = dir + "/form_" + std::to_string(c.rows) + "x" + std::to_string(c.stitches) + ".bmp";
    ASSERT_EQ(stiToBmp(path.c_str(), nullptr, nullptr, "x.sti", reinterpret_cast<const uint8_t*>(im.sti.get()),
                       im.size),
              0);
    const std::string said = path + ".txt";
    const int status = pictest::runTool({"identify", "-regard-warnings", "-format", "%wx%h", path}, {}, said, true);
    const std::vector<uint8_t> text = pictest::readBytes(said);
    const std::string got(text.begin(), text.end());
    EXPECT_EQ(status, 0) << path << ": " << got;
    EXPECT_EQ(got, c.geometry) << path;
  }
}

TEST(StiToBmp, FileInputAndAutomaticName) {
  std::string dir = std::string(LP_BINARY_DIR) + "/test-home";
  Image im = makeImage(2, 2, 1);
  std::string in = dir + "/autoname.sti";
  ASSERT_EQ(stiWriteFile(in.c_str(), im.sti.get(), im.size), 0);
  std::remove((dir + "/autoname.bmp").c_str());
  ASSERT_EQ(stiToBmp(nullptr, nullptr, nullptr, in.c_str(), nullptr, 0), 0);
  struct stat st {};
  ASSERT_EQ(::stat((dir + "/autoname.bmp").c_str(), &st), 0);
  EXPECT_EQ(static_cast<size_t>(st.st_size), 1078u + 16 * 16);
  // The input image is untouched.
  Sti* back = nullptr;
  size_t n = 0;
  ASSERT_EQ(stiReadFile(in.c_str(), &back, &n), 0);
  PoolPtr<Sti> owner(back);
  EXPECT_EQ(n, im.size);
  EXPECT_EQ(stiToBmp(nullptr, nullptr, nullptr, (dir + "/missing.sti").c_str(), nullptr, 0), kStiCannotOpen);
}

}  // namespace
