// stiReadBpf: pass layouts, passes per row, repeat colours, colour-changer
// sequences, the stitch file with its feeder colours, the moved header and
// refused files.
#include <gtest/gtest.h>

#include "tests/common/chart_fixture.h"

namespace {

using fixture::Bytes;
using fixture::run;

// A pass file: T, K0, u16 N, u16 W, the colour table (N + 1) / 2 bytes (pass
// 2k in the low nibble of byte k), then the pass bit rows: with T "@" or
// 0x80 (W + 7) / 8 whole bytes per pass; otherwise, for W mod 8 of 1..4, an
// odd pass starts in the upper half of the byte where the even pass ends,
// and else each pass takes (W + 3) / 8 bytes. Bit j = stitch j, LSB first.
Bytes passFile(uint8_t t, uint8_t k0, uint16_t w, const std::vector<uint8_t>& colours,
               const std::vector<std::vector<unsigned>>& set) {
  const size_t n = colours.size();
  Bytes b;
  b.put({t, k0}).put16(static_cast<uint16_t>(n)).put16(w);
  std::vector<uint8_t> table((n + 1) / 2, 0);
  for (size_t p = 0; p < n; ++p) table[p / 2] |= static_cast<uint8_t>(p % 2 ? colours[p] << 4 : colours[p]);
  b.put(table);
  const bool aligned = t == '@' || t == 0x80;
  const bool nibbles = !aligned && w % 8 >= 1 && w % 8 <= 4;
  auto start = [&](size_t p) -> size_t {
    if (aligned) return 8 * p * ((w + 7) / 8);
    if (!nibbles) return 8 * p * ((w + 3) / 8);
    const size_t pair = (p / 2) * (2 * (w / 8) + 1);
    return p % 2 ? 8 * (pair + w / 8) + 4 : 8 * pair;
  };
  const size_t bits = n == 0 ? 0 : start(n - 1) + w;
  std::vector<uint8_t> data((bits + 7) / 8, 0);
  for (size_t p = 0; p < n && p < set.size(); ++p)
    for (unsigned j : set[p]) data[(start(p) + j) / 8] |= static_cast<uint8_t>(1u << ((start(p) + j) % 8));
  b.put(data);
  return b;
}

TEST(ReadBpf, OddPassesShareTheMiddleByteUnlessAligned) {
  // W = 12, two passes coloured 1 and 2, each setting stitches 0 and 11.
  // Other T: bytes 01 | 18 | 80 (pass 1 starts at bit 12). T "@": two
  // whole bytes per pass: 01 08 | 01 08.
  Bytes shared;
  shared.put({0, 0, 2, 0, 12, 0, 0x21, 0x01, 0x18, 0x80});
  Bytes aligned;
  aligned.put({'@', 0, 2, 0, 12, 0, 0x21, 0x01, 0x08, 0x01, 0x08});
  for (const Bytes* b : {&shared, &aligned}) {
    auto r = run(*b, stiReadBpf);
    ASSERT_EQ(r.rc, 0);
    EXPECT_EQ(r->rows, 2);
    EXPECT_EQ(r->stitches, 12);
    // Colours 1 and 2 of a pair: stitch colour 1 on background 2.
    for (unsigned row = 0; row < 2; ++row) {
      EXPECT_EQ(r.px(row, 0), 1);
      EXPECT_EQ(r.px(row, 11), 1);
      EXPECT_EQ(r.px(row, 5), 2);
    }
    EXPECT_TRUE(stiHasMemo(r.image.get()));  // fully coloured
    EXPECT_EQ(r.extra()[0], 0x21);
    EXPECT_EQ(r->mainColor, 15);
    EXPECT_EQ(r->palette[254].red, 0);
    EXPECT_EQ(r->palette[200].red, 255);
    EXPECT_EQ(r->palette[1].flags, kStiEntryUsed);
    Bytes cut = *b;
    cut.v.pop_back();
    EXPECT_EQ(run(cut, stiReadBpf).rc, kStiBadFormat);
  }
}

TEST(ReadBpf, PassesPerRowFromK0) {
  // K0 = 3 with 9 passes: 3 rows; each group sets stitch 0 (pass 0), 0 and
  // 1 (pass 1) and 2 (pass 2). Colours 1, 2, 3 then 14 = "as K0 passes before".
  std::vector<std::vector<unsigned>> set;
  for (int g = 0; g < 3; ++g) set.insert(set.end(), {{0}, {0, 1}, {2}});
  auto r = run(passFile(0, 3, 20, {1, 2, 3, 14, 14, 14, 14, 14, 14}, set), stiReadBpf);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r->rows, 3);
  EXPECT_EQ(r->stitches, 20);
  EXPECT_EQ(r->colorCount, 3);
  for (unsigned row = 0; row < 3; ++row) {
    EXPECT_EQ(r.px(row, 0), 2);
    EXPECT_EQ(r.px(row, 1), 2);
    EXPECT_EQ(r.px(row, 2), 3);
    EXPECT_EQ(r.px(row, 3), 15);
  }
  // 10 passes are not whole groups of 3: two passes per row, 10 rows.
  set.push_back({});
  auto ten = run(passFile(0, 3, 20, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1}, set), stiReadBpf);
  ASSERT_EQ(ten.rc, 0);
  EXPECT_EQ(ten->rows, 10);
  // The first group's repeat colours become 1, 2, 3.
  auto first = run(passFile(0, 3, 20, {14, 14, 14}, {{0}, {1}, {2}}), stiReadBpf);
  ASSERT_EQ(first.rc, 0);
  EXPECT_EQ(first.px(0, 0), 1);
  EXPECT_EQ(first.px(0, 2), 3);
}

// Six-colour changer: passes coloured 1 2 2 3 3 4 4 5 5 6 6 1, twice. Row A
// of a group takes passes 0, 1, 3, 5, 7, 9; row B passes 2, 4, 6, 8, 10, 11.
TEST(ReadBpf, SixColourSequenceRebuildsRowsWithFeeders) {
  const std::vector<uint8_t> colours = {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 1};
  std::vector<std::vector<unsigned>> set(24);
  for (int g = 0; g < 2; ++g) {
    set[12 * g + 0] = {0, 1};
    set[12 * g + 1] = {2, 3};
    set[12 * g + 2] = {0, 1, 2, 3};
  }
  auto r = run(passFile(0, 2, 4, colours, set), stiReadBpf);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r->rows, 4);
  EXPECT_EQ(r->colorCount, 6);
  EXPECT_EQ(r.px(0, 0), 1);
  EXPECT_EQ(r.px(0, 3), 2);
  EXPECT_EQ(r.px(1, 2), 2);
  EXPECT_TRUE(stiHasFeeders(r.image.get()));
  EXPECT_FALSE(stiHasMemo(r.image.get()));
  EXPECT_EQ(r.size, 1040u + 16 + 6 * 24 + 1);  // six bytes reserved per pass
  const uint8_t rowA[6] = {1, 2, 3 | 0x80, 4 | 0x80, 5 | 0x80, 6 | 0x80};
  const uint8_t rowB[6] = {2, 3 | 0x80, 4 | 0x80, 5 | 0x80, 6 | 0x80, 1 | 0x80};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(r.extra()[i], rowA[i]) << i;
    EXPECT_EQ(r.extra()[6 + i], rowB[i]) << i;
  }
  // Row B of the second group left without stitches: -64, image handed out.
  set[14] = {0};
  auto gaps = run(passFile(0, 2, 4, colours, set), stiReadBpf);
  EXPECT_EQ(gaps.rc, kStiBadSequence);
  ASSERT_TRUE(gaps.image);
  EXPECT_EQ(gaps.px(3, 1), 15);
}

TEST(ReadBpf, TwoColourSequenceGivesHalfTheRows) {
  std::vector<uint8_t> colours;
  std::vector<std::vector<unsigned>> set;
  for (int g = 0; g < 3; ++g) {
    colours.insert(colours.end(), {1, 2, 2, 1});
    set.insert(set.end(), {{0}, {1}, {0, 1}, {}});
  }
  auto r = run(passFile(0, 2, 2, colours, set), stiReadBpf);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r->rows, 6);
  EXPECT_EQ(r->colorCount, 2);
  EXPECT_EQ(r.px(0, 0), 1);
  EXPECT_EQ(r.px(0, 1), 2);
  EXPECT_EQ(r.px(1, 0), 2);
  EXPECT_FALSE(stiHasFeeders(r.image.get()));
  EXPECT_FALSE(stiHasMemo(r.image.get()));
}

// A stitch file: 0x80, colour count (1 = 6), u16 rows, u16 stitches, (R +
// 1) / 2 + R skipped bytes, rows of 4-bit values (even stitch in the low
// nibble), then optionally six feeder colours.
Bytes stitchFile(const std::vector<uint8_t>& tail) {
  Bytes b;
  b.put({0x80, 1, 2, 0, 3, 0}).zeros(3);
  b.put({0x65, 0x05});  // row 0: 5 6 5
  b.put({0x66, 0x07});  // row 1: 6 6 7
  b.put(tail);
  return b;
}

TEST(ReadBpf, StitchFileFeederColoursGoToTheValuesInUse) {
  auto r = run(stitchFile({3, 5, 0, 0, 0, 0}), stiReadBpf);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r->kind, kStiKindFeederColors);
  EXPECT_EQ(r->colorCount, 6);
  EXPECT_EQ(r.px(0, 0), 3);  // value 5 -> colour 3
  EXPECT_EQ(r.px(0, 1), 5);  // value 6 -> colour 5
  EXPECT_EQ(r.px(1, 2), 0);  // value 7 is dropped
  // A sixth feeder colour keeps the order as given.
  auto given = run(stitchFile({1, 2, 3, 4, 0x17, 9}), stiReadBpf);
  ASSERT_EQ(given.rc, 0);
  EXPECT_EQ(given.px(0, 0), 7);  // 0x17 modulo 16
  EXPECT_EQ(given.px(0, 1), 9);
  // Without feeder bytes the values stay.
  auto plain = run(stitchFile({0}), stiReadBpf);
  ASSERT_EQ(plain.rc, 0);
  EXPECT_EQ(plain->kind, 0);
  EXPECT_EQ(plain.px(1, 2), 7);
  EXPECT_EQ(plain->palette[1].red, 0);
  EXPECT_EQ(plain->palette[2].red, 176);
}

TEST(ReadBpf, MovedHeaderAndRefusedFiles) {
  // 0x80 0x00 H: the header is read at H = 8 (N = H = 8 passes, W = 8),
  // the colour table (4 bytes) and passes follow it.
  Bytes moved;
  moved.put({0x80, 0, 8, 0, 8, 0, 0xEE, 0xEE}).zeros(6).put({0x11, 0x11, 0x11, 0x11});
  moved.put({0x01, 0, 0, 0, 0, 0, 0, 0x80});
  auto r = run(moved, stiReadBpf);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r->rows, 8);
  EXPECT_EQ(r->stitches, 8);
  EXPECT_EQ(r.px(0, 0), 0);  // type 0x80 draws its passes as 0
  EXPECT_EQ(r.px(0, 1), 15);
  EXPECT_EQ(r.px(7, 7), 0);

  Bytes headerOutside;
  headerOutside.put({0x80, 0, 0xF0, 0, 8, 0});
  Bytes shortHeader;
  shortHeader.put({0, 2, 1, 0});
  Bytes tableCut;
  tableCut.put({0, 2, 9, 0, 8, 0, 0x11});
  Bytes stitchRowsCut = stitchFile({});
  stitchRowsCut.v.pop_back();
  for (const Bytes* b : {&headerOutside, &shortHeader, &tableCut, &stitchRowsCut}) {
    auto bad = run(*b, stiReadBpf);
    EXPECT_EQ(bad.rc, kStiBadFormat);
    EXPECT_FALSE(bad.image);
  }
}

// Found by fuzzing: a pass file of no passes with K0 = 0x10 (row colours)
// kept an empty colour table as its memo block.
TEST(ReadBpf, NoPassesWithRowColoursHasNoMemo) {
  const std::vector<uint8_t> crash = {0x02, 0x10, 0x00, 0x00, 0x7f, 0xff, 0x18, 0x72,
                                      0xee, 0x60, 0x00, 0x30, 0x00, 0x02, 0xf6};
  auto r = run(stiReadBpf, crash);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r->rows, 0);
  EXPECT_EQ(r->stitches, 0xff7f);
  EXPECT_FALSE(stiHasMemo(r.image.get()));
  EXPECT_EQ(r.size, 1041u);
}

}  // namespace
