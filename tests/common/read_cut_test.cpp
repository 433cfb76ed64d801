// Tests of the CUT reader: hand-made files (no common tool writes this
// format) for the packets, the end-of-line rule, the default colours and
// every refusal, and palette files laid out in temporary folders for the
// search order and the block layout of the ".pal" format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Common/readers.h"
#include "Common/sti.h"
#include "platform/paths.h"
#include "tests/common/picture_tools.h"

using pictest::Image;

namespace {

// 4 x 2, hand-made. Top line: run of 2 x 5, literal 7, 8, end 0x00;
// bottom line: run of 4 x 1, end 0x80 (only the low seven bits count).
constexpr uint8_t kCut4x2[] = {
    0x04, 0x00, 0x02, 0x00, 0x00, 0x00,        // width 4, height 2, reserved 0
    0x05, 0x00, 0x82, 0x05, 0x02, 0x07, 0x08,  // line 1: byte count, packets
    0x00,                                      // end of line
    0x02, 0x00, 0x84, 0x01,                    // line 2
    0x80,                                      // end of line
};

uint32_t rgbOf(const StiColor& c) { return uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | c.blue; }
uint32_t table2(unsigned i) { return rgbOf(stiColorTable2(i)); }
std::vector<uint8_t> rowOf(const Sti* s, unsigned row) {
  return std::vector<uint8_t>(stiRow(s, row), stiRow(s, row) + s->stitches);
}
int readBuffer(const std::vector<uint8_t>& bytes, Image& img) {
  return stiReadCut(nullptr, &img.sti, &img.size, "mem.cut", bytes.data(), bytes.size());
}
template <size_t N>
std::vector<uint8_t> bytesOf(const uint8_t (&a)[N]) {
  return std::vector<uint8_t>(a, a + N);
}

// A one-row CUT file of the given packets (with end byte 0).
std::vector<uint8_t> oneRow(uint16_t width, const std::vector<uint8_t>& packets) {
  std::vector<uint8_t> b = {static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8), 1, 0, 0, 0, 0, 0};
  b.insert(b.end(), packets.begin(), packets.end());
  b.push_back(0);
  return b;
}

// Offset of palette entry i: 6-byte entries from 40 that never straddle a
// 512-byte block.
size_t paletteOffset(size_t i) {
  size_t off = 40;
  for (size_t k = 0; k < i; ++k) {
    off += 6;
    if (off % 512 + 6 > 512) off = (off / 512 + 1) * 512;
  }
  return off;
}

// A palette file whose entry i is (blue i, green seed, red 255 - i),
// cut to `length` bytes (at least the signature).
std::vector<uint8_t> makePalette(uint8_t seed, size_t length = 1600) {
  std::vector<uint8_t> p(length, 0);
  p[0] = 'A';
  p[1] = 'H';
  p[2] = 0xE3;
  for (size_t i = 0; i < 256; ++i) {
    size_t off = paletteOffset(i);
    if (off + 5 > length) break;
    p[off] = static_cast<uint8_t>(i);
    p[off + 2] = seed;
    p[off + 4] = static_cast<uint8_t>(255 - i);
  }
  return p;
}
uint32_t paletteColor(uint8_t seed, unsigned i) { return uint32_t(255 - i) << 16 | uint32_t{seed} << 8 | i; }

void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  pictest::writeBytes(path.string(), bytes.data(), bytes.size());
}

TEST(ReadCut, DecodesPacketsTopLineFirstWithDefaultColours) {
  Image img;
  // Result: the colour count (three values in the top row).
  ASSERT_EQ(readBuffer(bytesOf(kCut4x2), img), 3);
  const Sti* s = img.sti;
  EXPECT_EQ(rowOf(s, 1), (std::vector<uint8_t>{5, 5, 7, 8}));
  EXPECT_EQ(rowOf(s, 0), (std::vector<uint8_t>{1, 1, 1, 1}));
  // Values in increasing order take the default colours in turn.
  EXPECT_EQ(rgbOf(s->palette[1]), table2(0));
  EXPECT_EQ(rgbOf(s->palette[5]), table2(1));
  EXPECT_EQ(rgbOf(s->palette[7]), table2(2));
  EXPECT_EQ(rgbOf(s->palette[8]), table2(3));
  EXPECT_EQ(rgbOf(s->palette[255]), 0xFFFFFFu);
  EXPECT_EQ(s->colorCount, 3);
  EXPECT_EQ(s->mainColor, 1);  // most stitches; a tie in rows is not enough for 5
  EXPECT_EQ(img.size, 1041u + 8);
}

TEST(ReadCut, PacketsOvershootingTheRowAreCutOff) {
  Image run, literal;
  ASSERT_GE(readBuffer(oneRow(3, {0x85, 9}), run), 0);
  EXPECT_EQ(rowOf(run.sti, 0), (std::vector<uint8_t>{9, 9, 9}));
  // The literal's fourth byte is skipped, not taken as the end byte.
  ASSERT_GE(readBuffer(oneRow(3, {0x04, 1, 2, 3, 4}), literal), 0);
  EXPECT_EQ(rowOf(literal.sti, 0), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(ReadCut, DefaultColoursStartAgainAfterSixteenAndValue255KeepsItsColour) {
  std::vector<uint8_t> packet = {18};
  for (uint8_t v = 0; v < 17; ++v) packet.push_back(v);
  packet.push_back(255);
  Image img;
  ASSERT_EQ(readBuffer(oneRow(18, packet), img), 18);
  const Sti* s = img.sti;
  EXPECT_EQ(rgbOf(s->palette[15]), table2(15));
  EXPECT_EQ(rgbOf(s->palette[16]), table2(0));
  EXPECT_EQ(rgbOf(s->palette[255]), table2(1));  // the 18th value met: not white
}

struct CutDefect {
  const char* name;
  std::vector<uint8_t> bytes;
  int expected;
};
void PrintTo(const CutDefect& d, std::ostream* os) { *os << d.name; }

class ReadCutDefects : public testing::TestWithParam<CutDefect> {};

TEST_P(ReadCutDefects, RefusedWithItsCode) {
  Image img;
  EXPECT_EQ(readBuffer(GetParam().bytes, img), GetParam().expected);
  EXPECT_EQ(img.sti, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadCutDefects,
    testing::Values(
        CutDefect{"ShorterThanHeader", {1, 0, 1, 0, 0}, kStiBadFormat},
        CutDefect{"ReservedWordNotZero", {1, 0, 1, 0, 1, 0, 0, 0, 0x81, 1, 0}, kStiBadFormat},
        CutDefect{"LineNotEnded", {1, 0, 1, 0, 0, 0, 0, 0, 0x81, 1, 0x05}, kStiUnsupported},
        CutDefect{"EmptyRunPacket", {2, 0, 1, 0, 0, 0, 0, 0, 0x80, 1, 0x82, 1, 0}, kStiUnsupported2},
        CutDefect{"EmptyLiteralPacket", {2, 0, 1, 0, 0, 0, 0, 0, 0x00, 0x82, 1, 0}, kStiUnsupported2},
        // Long enough in total, but the second line lacks its end byte.
        CutDefect{"EndByteMissing", {1, 0, 2, 0, 0, 0, 0, 0, 0x03, 7, 8, 9, 0, 0, 0, 0x81, 1}, kStiBadFormat},
        CutDefect{"LiteralCutShort", {4, 0, 1, 0, 0, 0, 0, 0, 0x04, 1, 2, 3}, kStiBadFormat},
        CutDefect{"SecondLineMissing", {1, 0, 2, 0, 0, 0, 0, 0, 0x81, 1, 0, 0, 0, 0}, kStiBadFormat},
        // The largest size with a few bytes: refused before allocating.
        CutDefect{"HugeSizeFewBytes", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 1, 0}, kStiBadFormat}),
    [](const testing::TestParamInfo<CutDefect>& i) { return std::string(i.param.name); });

// ---- The palette file ----

class ReadCutPalette : public testing::Test {
 protected:
  pictest::TempDir dir;
  std::filesystem::path root() const { return dir.path; }
  // Writes the 4 x 2 picture at `path` and reads it from there.
  int readAt(const std::filesystem::path& path, Image& img) {
    writeFile(path, bytesOf(kCut4x2));
    return stiReadCut(nullptr, &img.sti, &img.size, path.c_str(), nullptr, 0);
  }
};

TEST_F(ReadCutPalette, OwnPaletteComesBefore2000Pal) {
  writeFile(root() / "x.pal", makePalette(11));
  writeFile(root() / "2000.pal", makePalette(22));
  Image img;
  ASSERT_EQ(readAt(root() / "x.cut", img), 3);
  EXPECT_EQ(rgbOf(img.sti->palette[5]), paletteColor(11, 5));
  EXPECT_EQ(rgbOf(img.sti->palette[255]), 0xFFFFFFu);  // 255 does not occur
}

TEST_F(ReadCutPalette, FallsBackTo2000PalInAnyCase) {
  writeFile(root() / "2000.PAL", makePalette(22));
  Image img;
  ASSERT_EQ(readAt(root() / "x.cut", img), 3);
  EXPECT_EQ(rgbOf(img.sti->palette[7]), paletteColor(22, 7));
}

TEST_F(ReadCutPalette, DesignStationFoldersUseTheSharedColourFolder) {
  writeFile(root() / "col" / "@@temp.pal", makePalette(33));
  for (const char* folder : {"ME1", "e8000disk", "other"}) {
    Image img;
    ASSERT_EQ(readAt(root() / folder / "x.cut", img), 3) << folder;
    const uint32_t expected = std::string(folder) == "other" ? table2(1) : paletteColor(33, 5);
    EXPECT_EQ(rgbOf(img.sti->palette[5]), expected) << folder;
  }
}

TEST_F(ReadCutPalette, ForeignOrShortPaletteFilesAreIgnored) {
  std::vector<uint8_t> foreign = makePalette(11);
  foreign[2] = 0;
  writeFile(root() / "a.pal", foreign);
  writeFile(root() / "b.pal", makePalette(11, 135));
  for (const char* name : {"a.cut", "b.cut"}) {
    Image img;
    ASSERT_EQ(readAt(root() / name, img), 3) << name;
    EXPECT_EQ(rgbOf(img.sti->palette[5]), table2(1)) << name;
  }
}

TEST_F(ReadCutPalette, EntriesSkipBlockEndsAndStopAtTheFileEnd) {
  writeFile(root() / "full.pal", makePalette(44));
  Image img;
  ASSERT_GE(readAt(root() / "full.cut", img), 0);
  for (unsigned i : {0u, 77u, 78u, 162u, 163u, 247u, 248u, 255u})
    EXPECT_EQ(rgbOf(img.sti->palette[i]), i == 255 ? 0xFFFFFFu : paletteColor(44, i)) << i;

  // 136 bytes hold entries 0 to 15; the rest stay black.
  writeFile(root() / "short.pal", makePalette(55, 136));
  Image shortImg;
  ASSERT_GE(readAt(root() / "short.cut", shortImg), 0);
  EXPECT_EQ(rgbOf(shortImg.sti->palette[15]), paletteColor(55, 15));
  EXPECT_EQ(rgbOf(shortImg.sti->palette[16]), 0u);
}

TEST_F(ReadCutPalette, PictureFromMemoryUsesThePaletteInTheCacheFolder) {
  // A cache folder of this test's own: other tests read pictures from
  // memory at the same time and must not see this palette.
  const char* oldCache = std::getenv("XDG_CACHE_HOME");
  const std::string savedCache = oldCache ? oldCache : "";
  ::setenv("XDG_CACHE_HOME", (root() / "cache").c_str(), 1);
  std::string cached;
  ASSERT_EQ(pathCacheFile("@@temp.pal", cached), PathResult::Ok);
  writeFile(cached, makePalette(66));
  Image img;
  const int result = readBuffer(bytesOf(kCut4x2), img);
  if (oldCache)
    ::setenv("XDG_CACHE_HOME", savedCache.c_str(), 1);
  else
    ::unsetenv("XDG_CACHE_HOME");
  ASSERT_EQ(result, 3);
  EXPECT_EQ(rgbOf(img.sti->palette[8]), paletteColor(66, 8));
}

TEST_F(ReadCutPalette, LoadedByExtensionAndMissingFile) {
  const std::filesystem::path path = root() / "y.CUT";
  writeFile(path, bytesOf(kCut4x2));
  Image img;
  EXPECT_TRUE(stiLoad(path.c_str(), &img.sti, &img.size));
  Image none;
  EXPECT_EQ(stiReadCut(nullptr, &none.sti, &none.size, (root() / "none.cut").c_str(), nullptr, 0), kStiCannotOpen);
}

}  // namespace
