// stiReadDat: record length, grouping of colour passes, the single-colour
// forms and refused files.
#include <gtest/gtest.h>

#include "tests/common/chart_fixture.h"

namespace {

using fixture::Bytes;
using fixture::run;

// A DAT file: "SR", u16 at 12 = (stitches - 1) | K << 12, u16 at 14 = the
// record count N, then N records of `length` bytes: stitch bits MSB first
// from byte 0, colour in the low 3 bits of the last byte.
struct Rec {
  std::vector<unsigned> on;  // stitches whose bit is set
  uint8_t colour;
};
Bytes dat(unsigned stitches, unsigned k, size_t length, const std::vector<Rec>& recs) {
  Bytes b(16);
  b.text(0, "SR").set16(12, static_cast<uint16_t>((stitches - 1) | k << 12));
  b.set16(14, static_cast<uint16_t>(recs.size()));
  for (const Rec& r : recs) {
    std::vector<uint8_t> bytes(length, 0);
    for (unsigned i : r.on) bytes[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
    bytes.back() = static_cast<uint8_t>(bytes.back() | r.colour);
    b.put(bytes);
  }
  return b;
}

TEST(ReadDat, RecordLengthFollowsTheStitchCount) {
  struct Case {
    unsigned stitches;
    size_t length;
  } cases[] = {{50, 8}, {59, 8}, {60, 16}, {64, 16}, {100, 16}, {124, 24}, {4096, 520}};
  for (const auto& c : cases) {
    // One record of exactly the right length is read; one byte less is not.
    Bytes whole = dat(c.stitches, 2, c.length, {{{0}, 1}});
    EXPECT_EQ(run(whole, stiReadDat).rc, 0) << c.stitches;
    whole.v.pop_back();
    EXPECT_EQ(run(whole, stiReadDat).rc, kStiBadFormat) << c.stitches;
  }
}

TEST(ReadDat, GroupsOfKRecordsMakeOneRowLaterRecordsWin) {
  // Header word 0x2031: 50 stitches, K = 2. Seven records: three rows, the
  // seventh is left over.
  std::vector<Rec> recs = {{{0, 1}, 3}, {{1, 2}, 0}, {{49}, 5}, {{}, 1}, {{}, 1}, {{}, 1}, {{0}, 7}};
  Bytes b = dat(50, 2, 8, recs);
  ASSERT_EQ(b.v[12], 0x31);
  ASSERT_EQ(b.v[13], 0x20);
  auto r = run(b, stiReadDat);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r->rows, 3);
  EXPECT_EQ(r->stitches, 50);
  EXPECT_EQ(r.px(0, 0), 3);
  EXPECT_EQ(r.px(0, 1), 8);  // colour 0 stands for 8, and the later record wins
  EXPECT_EQ(r.px(0, 2), 8);
  EXPECT_EQ(r.px(0, 3), 0);
  EXPECT_EQ(r.px(1, 49), 5);
  EXPECT_EQ(r.px(2, 0), 0);
  EXPECT_EQ(r->colorCount, 2);  // stays K
  EXPECT_EQ(r->kind, 0);
  EXPECT_EQ(r->palette[1].red, 255);  // text colour "1"
  EXPECT_EQ(r->palette[255].blue, 255);
}

TEST(ReadDat, SingleColourForms) {
  // Most records carry a colour: each row is drawn in its record's colour.
  auto coloured = run(dat(8, 1, 8, {{{0}, 2}, {{1}, 0}, {{2}, 6}}), stiReadDat);
  ASSERT_EQ(coloured.rc, 0);
  EXPECT_EQ(coloured->kind, kStiKindRowColor);
  EXPECT_EQ(coloured->rows, 3);
  EXPECT_EQ(coloured.px(0, 0), 2);
  EXPECT_EQ(coloured.px(1, 1), 8);
  EXPECT_EQ(coloured.px(2, 2), 6);
  EXPECT_EQ(coloured.px(2, 0), 0);
  // Most records carry colour 0: a plain two-value picture.
  auto plain = run(dat(8, 1, 8, {{{0}, 0}, {{1}, 0}, {{2}, 6}}), stiReadDat);
  ASSERT_EQ(plain.rc, 0);
  EXPECT_EQ(plain->kind, 0);
  EXPECT_EQ(plain.px(2, 2), 1);
}

TEST(ReadDat, RefusedFiles) {
  Bytes wrongSig = dat(8, 2, 8, {{{0}, 1}});
  wrongSig.text(0, "SX");
  Bytes k0 = dat(8, 0, 8, {{{0}, 1}});
  Bytes k6 = dat(8, 6, 8, {{{0}, 1}});
  Bytes header = dat(8, 2, 8, {});
  header.v.resize(15);
  for (const Bytes* b : {&wrongSig, &k0, &k6, &header}) {
    auto r = run(*b, stiReadDat);
    EXPECT_EQ(r.rc, kStiBadFormat);
    EXPECT_FALSE(r.image);
  }
}

}  // namespace
