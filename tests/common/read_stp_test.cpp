// stiReadStp: colour and symbol patterns, mirroring, row colours, feeders,
// multi-cell elements, the damaged-grid checkerboard and refused layouts.
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "tests/common/chart_fixture.h"

namespace {

using fixture::Bytes;
using fixture::run;

using Records = std::vector<std::pair<uint16_t, std::vector<uint8_t>>>;  // {end row, coded rows}

// An STP file: a 248-byte header ("D7c", stitches at 3, rows at 5, main
// colour at 31, colour count at 44); grid 1 (colours) and grid 2 (symbols),
// each a chain of row records {u16 end row, u16 length, run-length rows};
// 71 colour records of 25 bytes {byte 0 flags in the high nibble, byte 4
// flags, bytes 6..8 red, green, blue}; the 48-entry symbol table {character,
// attribute}; six feeder bytes per row; a u16 count of text blocks {length,
// bytes}; then 590-byte cell definitions {u32 shape at 0, u16 key at 70}.
struct Stp {
  uint16_t rows = 2, stitches = 3;
  uint8_t main = 0, count = 3;
  Records grid1, grid2;
  // Entries 0..4: plain, plain, designer's 0x83 (-> "#"), 0x85 (-> "("),
  // "2" (-> "H", attribute 5: used and main).
  std::vector<std::pair<uint8_t, uint8_t>> symbols = {{' ', 1}, {'.', 1}, {0x83, 1}, {0x85, 1}, {'2', 5}};
  std::vector<uint8_t> feeders;
  std::vector<std::vector<uint8_t>> texts;
  std::vector<std::pair<uint32_t, uint16_t>> cells;  // {shape, key}
  std::vector<std::array<uint8_t, 6>> colours;       // {record, byte 0, byte 4, red, green, blue}

  Bytes build() const {
    Bytes b(248);
    b.text(0, "D7c").set16(3, stitches).set16(5, rows).set8(31, main).set8(44, count);
    for (const Records* g : {&grid1, &grid2})
      for (const auto& [end, data] : *g) b.put16(end).put16(static_cast<uint16_t>(data.size())).put(data);
    const size_t records = b.size();
    b.fit(records + 1775 + 96);
    for (const auto& c : colours) {
      const size_t at = records + 25 * size_t{c[0]};
      b.set8(at, c[1]).set8(at + 4, c[2]).set8(at + 6, c[3]).set8(at + 7, c[4]).set8(at + 8, c[5]);
    }
    for (size_t i = 0; i < symbols.size(); ++i)
      b.set8(records + 1775 + 2 * i, symbols[i].first).set8(records + 1776 + 2 * i, symbols[i].second);
    std::vector<uint8_t> f = feeders;
    f.resize(6 * size_t{rows}, 0);
    b.put(f).put16(static_cast<uint16_t>(texts.size()));
    for (const auto& t : texts) b.put({static_cast<uint8_t>(t.size())}).put(t);
    for (const auto& [shape, key] : cells) {
      Bytes cell(590);
      cell.set32(0, shape).set16(70, key);
      b.put(cell.v);
    }
    return b;
  }
};

// Grid 2 holds only value 0 (no symbol): the colour grid is the picture.
Stp colourChart() {
  Stp s;
  s.grid1 = {{2, {1, 2, 3, 0x83, 4}}};
  s.grid2 = {{1, {0x83, 0}}, {2, {0x83, 0}}};
  s.feeders = {1, 0, 0, 0, 0, 0};
  s.colours = {{1, 0x40, 0x10, 9, 8, 7}};
  return s;
}

TEST(ReadStp, ColourPatternTakesColourGridRecordsAndFeeders) {
  auto r = run(colourChart().build(), stiReadStp);
  ASSERT_EQ(r.rc, 3);
  EXPECT_EQ(r->kind, 0);
  EXPECT_EQ(r.px(0, 0), 1);
  EXPECT_EQ(r.px(0, 2), 3);
  EXPECT_EQ(r.px(1, 1), 4);
  EXPECT_EQ(r->mainColor, 32);  // main colour byte 0
  EXPECT_EQ(r->colorCount, 3);
  EXPECT_EQ(r->palette[1].red, 9);
  EXPECT_EQ(r->palette[1].blue, 7);
  EXPECT_EQ(r->palette[1].flags, 0x50);
  EXPECT_EQ(r->palette[255].green, 255);
  EXPECT_TRUE(stiHasFeeders(r.image.get()));
  EXPECT_EQ(r.size, 1040u + 6 + 12 + 1);
  EXPECT_EQ(r.extra()[0], 1);
}

TEST(ReadStp, ColourCount14or15MeansNone) {
  Stp s = colourChart();
  s.count = 14;
  s.feeders.clear();
  auto r = run(s.build(), stiReadStp);
  EXPECT_EQ(r.rc, 0);
  ASSERT_TRUE(r.image);
  EXPECT_FALSE(stiHasFeeders(r.image.get()));
  EXPECT_EQ(r.size, 1041u + 6);
}

// Symbol grid: row 0 = entries 1, 2, 4 ("!", double quote, "("), row 1 =
// three times entry 3 ("#"). Colour grid rows start with 5 and 6.
Stp symbolChart() {
  Stp s;
  s.grid1 = {{2, {5, 0, 0, 6, 0, 0}}};
  s.grid2 = {{2, {1, 2, 4, 0x83, 3}}};
  return s;
}

TEST(ReadStp, SymbolPatternMirrorsWhenTestByteIs0or15) {
  struct Case {
    const char* name;
    uint8_t count;
    std::vector<std::vector<uint8_t>> texts;
    bool mirrored;
  } cases[] = {
      {"count 3, no text blocks", 3, {}, false},
      {"count 15, no text blocks", 15, {}, true},
      {"last text block empty", 3, {{'a'}, {}}, true},
      {"last text block 2 bytes", 15, {{}, {'a', 'b'}}, false},
  };
  for (const auto& c : cases) {
    Stp s = symbolChart();
    s.count = c.count;
    s.texts = c.texts;
    auto r = run(s.build(), stiReadStp);
    ASSERT_GE(r.rc, 0) << c.name;
    EXPECT_EQ(r->kind, kStiKindSymbols) << c.name;
    const uint8_t want0[3] = {'!', '"', '('};
    const uint8_t wantMirrored[3] = {'\'', '"', '!'};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.px(0, i), c.mirrored ? wantMirrored[i] : want0[i]) << c.name;
    EXPECT_EQ(r.px(1, 0), '#') << c.name;
    EXPECT_TRUE(stiHasRowColors(r.image.get())) << c.name;
    EXPECT_EQ(r.size, 1040u + 6 + 2 + 1) << c.name;
    EXPECT_EQ(r.extra()[0], 5) << c.name;
    EXPECT_EQ(r.extra()[1], 6) << c.name;
    EXPECT_EQ(r->mainColor, 32) << c.name;
    EXPECT_TRUE(r->palette[32].flags & kStiEntryMain) << c.name;
  }
}

TEST(ReadStp, SecondSetTakesFlagsFromSymbolAttributes) {
  Stp s = symbolChart();
  s.grid2 = {{2, {1, 5, 5, 0x83, 5}}};  // "!", "H", "H" / "H" x 3
  auto r = run(s.build(), stiReadStp);
  ASSERT_GE(r.rc, 0);
  EXPECT_EQ(r->kind, kStiKindSecondSet);
  EXPECT_EQ(r.px(0, 1), 'H');
  EXPECT_EQ(r->palette['H'].flags, 0x50);  // attribute 5: used and main
  EXPECT_EQ(r->palette['!'].flags, 0x10);
}

TEST(ReadStp, DamagedSymbolGridBecomesCheckerboard) {
  Stp s = symbolChart();
  s.grid2 = {{2, {0x85, 1}}};  // a run of 5 in a row of 3
  auto r = run(s.build(), stiReadStp);
  ASSERT_GE(r.rc, 0);
  EXPECT_EQ(r->kind, kStiKindSymbols);
  EXPECT_EQ(r.px(0, 0), '!');
  EXPECT_EQ(r.px(0, 1), '"');
  EXPECT_EQ(r.px(1, 0), '"');
  EXPECT_EQ(r.px(1, 1), '!');
  // A record whose bytes end before its rows do is damaged the same way.
  s.grid2 = {{2, {1, 2, 3}}};
  auto cut = run(s.build(), stiReadStp);
  ASSERT_GE(cut.rc, 0);
  EXPECT_EQ(cut.px(1, 2), '"');
}

// One row of 4: entry 3, a multi-cell marker 0x41, 0, entry 3. The key is
// (0x41 & 0x3F) x 64 + 3 = 67; shape t = 3, a = 1, b = 0 fills 2, 2, 1
// from the marker's left neighbour on.
TEST(ReadStp, MultiCellElementsNeedTheirDefinition) {
  Stp s;
  s.rows = 1;
  s.stitches = 4;
  s.grid1 = {{1, {0x84, 7}}};
  s.grid2 = {{1, {3, 0x41, 0, 3}}};
  s.cells = {{0x00000103, 67}};
  auto r = run(s.build(), stiReadStp);
  ASSERT_GE(r.rc, 0);
  EXPECT_EQ(r->kind, kStiKindSymbols);
  EXPECT_EQ(r.px(0, 0), '"');
  EXPECT_EQ(r.px(0, 1), '"');
  EXPECT_EQ(r.px(0, 2), '!');
  EXPECT_EQ(r.px(0, 3), '#');

  s.cells = {{0x00000103, 99}};
  auto missing = run(s.build(), stiReadStp);
  EXPECT_EQ(missing.rc, kStiDanglingRef);
  EXPECT_FALSE(missing.image);

  // Without cell definitions the marker names no symbol: colour grid.
  s.cells.clear();
  auto none = run(s.build(), stiReadStp);
  ASSERT_GE(none.rc, 0);
  EXPECT_EQ(none->kind, 0);
  EXPECT_EQ(none.px(0, 3), 7);
}

TEST(ReadStp, RefusesOversizeAndBrokenLayouts) {
  Stp tall = colourChart();
  tall.rows = 3001;
  Stp wide = colourChart();
  wide.stitches = 801;
  EXPECT_EQ(run(tall.build(), stiReadStp).rc, kStiTooLarge);
  EXPECT_EQ(run(wide.build(), stiReadStp).rc, kStiTooLarge);

  Stp beyond = colourChart();
  beyond.grid2 = {{3, {0x83, 0, 0x83, 0}}};  // end row past the last row
  Stp backwards = colourChart();
  backwards.grid2 = {{1, {0x83, 0}}, {0, {}}, {2, {0x83, 0}}};
  Bytes wrongSig = colourChart().build();
  wrongSig.text(0, "D7C");
  Bytes cutTables = colourChart().build();
  cutTables.v.resize(cutTables.size() - 3);  // text count and feeders cut
  Bytes cutText = colourChart().build();
  cutText.v[cutText.size() - 2] = 1;  // one text block, its length byte missing
  Stp longText = colourChart();
  longText.texts = {{1, 2}};
  Bytes cutText2 = longText.build();
  cutText2.v.pop_back();
  Bytes noChainEnd = Bytes(248);
  noChainEnd.text(0, "D7c").set16(3, 1).set16(5, 1);
  noChainEnd.put16(0).put16(0);  // a record that never reaches the last row
  const std::vector<uint8_t> cases[] = {beyond.build().v, backwards.build().v, wrongSig.v,  cutTables.v,
                                        cutText.v,        cutText2.v,          noChainEnd.v};
  for (size_t i = 0; i < std::size(cases); ++i) {
    auto r = run(stiReadStp, cases[i]);
    EXPECT_EQ(r.rc, kStiBadFormat) << "case " << i;
    EXPECT_FALSE(r.image) << "case " << i;
  }
}

}  // namespace
