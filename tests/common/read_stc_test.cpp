// stiReadStc: both byte orders, the colour-table rules, symbol charts, the
// version message and refused files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/msgbox.h"
#include "tests/common/chart_fixture.h"

namespace {

using fixture::Bytes;
using fixture::run;

struct Entry {
  uint8_t grey, colour;
  uint8_t fill[8];
  uint16_t first[3], second[3];
};

// An STC file: signature at 0; u32 version at 8, grid offset at 16, colour
// table offset at 24 and length at 28; u16 stitches at 72, rows at 74 (all
// in the file's byte order; the header is 102 bytes). The grid (top row
// first, values + 1) follows at 102, then the colour table: 8 bytes, then
// 24-byte entries {2 unused, grey, colour byte, 8-byte fill, first RGB and
// second RGB as 16-bit values}.
Bytes stc(bool big, uint16_t rows, uint16_t stitches, const std::vector<uint8_t>& grid,
          const std::vector<Entry>& entries, uint32_t version = 1) {
  Bytes b(102);
  b.text(0, big ? "GridPane" : "dirGenaP");
  auto s32 = [&](size_t at, uint32_t v) { big ? b.set32be(at, v) : b.set32(at, v); };
  auto s16 = [&](size_t at, uint16_t v) { big ? b.set16be(at, v) : b.set16(at, v); };
  s32(8, version);
  s32(16, 102);
  s16(72, stitches);
  s16(74, rows);
  b.put(grid);
  const size_t table = b.size();
  s32(24, static_cast<uint32_t>(table));
  s32(28, static_cast<uint32_t>(8 + 24 * entries.size()));
  b.zeros(8);
  for (const Entry& e : entries) {
    const size_t at = b.size();
    b.zeros(24);
    b.set8(at + 2, e.grey).set8(at + 3, e.colour);
    for (int k = 0; k < 8; ++k) b.set8(at + 4 + k, e.fill[k]);
    for (int k = 0; k < 3; ++k) {
      s16(at + 12 + 2 * k, e.first[k]);
      s16(at + 18 + 2 * k, e.second[k]);
    }
  }
  return b;
}

const std::vector<Entry> kEntries = {
    {1, 0, {0xFF, 0xFF, 0, 0, 0, 0, 0, 0}, {}, {}},                                      // grey, 16 bits
    {0, 0x40, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0x1234, 0xAB00, 0x00FF}, {}},  // first colour
    {0, 0x80, {}, {}, {0x9900, 0x8800, 0x7700}},                                          // second colour
    {0, 0x10, {}, {}, {}},                                                                // standard 3
    {0, 0x05, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, {}, {}},                               // 32 bits: standard 5
};

TEST(ReadStc, BothByteOrdersGiveTheSameImage) {
  // Top row 1 2 3, bottom row 2 2 5: pixels are one less.
  const std::vector<uint8_t> grid = {1, 2, 3, 2, 2, 5};
  auto le = run(stc(false, 2, 3, grid, kEntries), stiReadStc);
  auto be = run(stc(true, 2, 3, grid, kEntries), stiReadStc);
  ASSERT_EQ(le.rc, 3);
  ASSERT_EQ(be.rc, 3);
  ASSERT_EQ(le.size, be.size);
  EXPECT_EQ(std::memcmp(le.image.get(), be.image.get(), le.size), 0);
  EXPECT_EQ(le.px(1, 0), 0);
  EXPECT_EQ(le.px(1, 2), 2);
  EXPECT_EQ(le.px(0, 2), 4);
  EXPECT_EQ(le->palette[0].red, 188);  // 252 - 4 x 16
  EXPECT_EQ(le->palette[0].blue, 188);
  EXPECT_EQ(le->palette[1].red, 0x12);
  EXPECT_EQ(le->palette[1].green, 0xAB);
  EXPECT_EQ(le->palette[1].blue, 0x00);
  EXPECT_EQ(le->palette[2].red, 0x99);
  EXPECT_EQ(le->palette[2].blue, 0x77);
  EXPECT_EQ(le->palette[3].green, 171);  // standard colour ((0x10 >> 3) + 1) & 7 = 3
  EXPECT_EQ(le->palette[4].red, 252);    // standard colour 5
  EXPECT_EQ(le->palette[5].red, 0);      // no entry
  EXPECT_EQ(le->palette[255].green, 255);
  EXPECT_EQ(le->mainColor, 1);
  EXPECT_TRUE(le->palette[1].flags & kStiEntryMain);
}

TEST(ReadStc, ValuesOf241to248AreSymbols) {
  // Top row: 244 (apostrophe), 242 (double quote); bottom: 241 ("!"), 248 ("/").
  auto r = run(stc(false, 2, 2, {244, 242, 241, 248}, kEntries), stiReadStc);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r->kind, kStiKindSymbols);
  EXPECT_EQ(r->colorCount, 0);
  EXPECT_EQ(r.px(0, 0), '!');
  EXPECT_EQ(r.px(0, 1), '/');
  EXPECT_EQ(r.px(1, 0), '\'');
  EXPECT_EQ(r->mainColor, '!');  // first plain symbol in block order
  EXPECT_EQ(r->palette['!'].flags, kStiEntryUsedMain);
  EXPECT_EQ(r->palette['!'].red, 255);
  EXPECT_EQ(r->palette['"'].flags, 0);
  // One value outside 241..248 makes it a colour chart.
  auto colour = run(stc(false, 2, 2, {244, 242, 241, 7}, kEntries), stiReadStc);
  ASSERT_GE(colour.rc, 0);
  EXPECT_EQ(colour->kind, 0);
}

struct Shown {
  int count = 0;
  std::string text, title;
};
int captureBox(void* context, const char* text, const char* title, unsigned) {
  auto* s = static_cast<Shown*>(context);
  ++s->count;
  s->text = text;
  s->title = title;
  return kIdOk;
}

TEST(ReadStc, OtherVersionsAreRefusedWithAMessage) {
  Shown shown;
  MsgBoxHook previous = msgBoxSetHook(captureBox, &shown);
  auto r = run(stc(true, 1, 1, {1}, kEntries, 2), stiReadStc);
  msgBoxSetHook(previous, nullptr);
  EXPECT_EQ(r.rc, kStiBadFormat);
  EXPECT_FALSE(r.image);
  EXPECT_EQ(shown.count, 1);
  EXPECT_EQ(shown.text, "This version of the STC format is not supported");
  EXPECT_EQ(shown.title, "STC version mismatch");
}

TEST(ReadStc, BothExtensionsLoadThisReader) {
  EXPECT_EQ(stiReaderFor("chart.STC"), stiReadStc);
  EXPECT_EQ(stiReaderFor("chart.sbr"), stiReadStc);
}

TEST(ReadStc, RefusedFiles) {
  Bytes wrongSig = stc(false, 1, 1, {1}, kEntries);
  wrongSig.text(0, "GridPand");
  Bytes lowerCase = stc(false, 1, 1, {1}, kEntries);
  lowerCase.text(0, "DIRGENAP");  // case does not matter: this one is read
  Bytes gridOutside = stc(false, 1, 1, {1}, kEntries);
  gridOutside.set32(16, 0xFFFFFFF0u);
  Bytes tableOutside = stc(false, 1, 1, {1}, kEntries);
  tableOutside.set32(28, 0xFFFFFFFFu);
  Bytes tallGrid = stc(false, 300, 300, {1}, kEntries);  // grid far larger than the file
  Bytes shortHeader = stc(false, 1, 1, {1}, kEntries);
  shortHeader.v.resize(101);
  EXPECT_GE(run(lowerCase, stiReadStc).rc, 0);
  for (const Bytes* b : {&wrongSig, &gridOutside, &tableOutside, &tallGrid, &shortHeader}) {
    auto r = run(*b, stiReadStc);
    EXPECT_EQ(r.rc, kStiBadFormat);
    EXPECT_FALSE(r.image);
  }
}

}  // namespace
