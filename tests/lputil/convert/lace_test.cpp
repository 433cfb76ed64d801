#include "LpUtil/convert/lace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Rows as text, row 0 first, all of the same width.
std::vector<uint8_t> pack(const std::vector<std::string>& rows) {
  std::vector<uint8_t> v;
  for (const auto& r : rows) v.insert(v.end(), r.begin(), r.end());
  return v;
}

LaceFault check(const std::vector<std::string>& rows) {
  const auto px = pack(rows);
  return laceCheck(px, static_cast<uint16_t>(rows.size()), static_cast<uint16_t>(rows[0].size()));
}

TEST(LaceCheck, Faults) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int fault;
    unsigned row, stitch;
  };
  const Case cases[] = {
      {"right chain closed by a hole", {"!*'#!!"}, 0, 0, 0},
      {"left chain", {"!#(()!"}, 0, 0, 0},
      {"left then right", {"!#(/'#"}, 0, 0, 0},
      {"three holes", {"!!###!"}, 1, 1, 3},
      {"link outside a chain", {"!!(!!!"}, 2, 1, 3},
      {"plain inside a left chain", {"!#!!!!"}, 2, 1, 3},
      {"chain open at the end", {"!!!!#("}, 3, 1, 6},
      {"chain closed around the edge by )", {")!!!#("}, 0, 0, 0},
      {"chain closed around the edge by /", {"/'#!#("}, 0, 0, 0},
      {"right link continues from the end", {"'#!!!*"}, 0, 0, 0},
      {"right link without a star at the end", {"'#!!!!"}, 2, 1, 1},
      {"hole closes the end's right chain", {"#!!!!*"}, 0, 0, 0},
      {"second row faulty", {"!!!!!!", "!!!!!("}, 2, 2, 6},
      {"hole above hole", {"!*#!", "!!#)"}, 4, 1, 3},
      {"hole above hole, odd row", {"!!!!", "!#)!", "!#)!"}, 4, 2, 2},
      {"last row is not checked for holes above", {"!!!!", "!*#!"}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const LaceFault f = check(c.rows);
    EXPECT_EQ(f.fault, c.fault) << c.name;
    EXPECT_EQ(f.row, c.row) << c.name;
    EXPECT_EQ(f.stitch, c.stitch) << c.name;
  }
}

TEST(LaceCheck, FaultTexts) {
  EXPECT_STREQ(laceFaultText(1), "three holes side by side");
  EXPECT_STREQ(laceFaultText(5), " ??? ");
  EXPECT_STREQ(laceFaultText(0), " ??? ");
}

std::vector<std::vector<uint8_t>> convert(const std::vector<std::string>& rows) {
  const auto px = pack(rows);
  std::vector<uint8_t> out;
  uint16_t h = 0;
  const uint16_t w = static_cast<uint16_t>(rows[0].size());
  EXPECT_EQ(laceConvert(px, static_cast<uint16_t>(rows.size()), w, out, h), LaceResult::Ok);
  EXPECT_EQ(out.size(), static_cast<size_t>(h) * w + 1);
  std::vector<std::vector<uint8_t>> r;
  for (unsigned y = 0; y < h; ++y) r.emplace_back(out.begin() + y * w, out.begin() + (y + 1) * w);
  return r;
}

using Rows = std::vector<std::vector<uint8_t>>;

TEST(LaceConvert, PlainRowsGiveHoleRows) {
  // The second row is plain at odd parity (")" allowed), the first at even
  // parity ("*" allowed).
  EXPECT_EQ(convert({"!*#!!!", "!!#)!!"}), (Rows{{0, 0, 1, 0, 0, 0}, {0, 0, 1, 0, 0, 0}}));
}

TEST(LaceConvert, LastRowEndsWithTheLastPair) {
  // Even parity: right pass first, then the left pass moves the ")" onto
  // the hole. No hole row follows the last pair.
  EXPECT_EQ(convert({"!#)!"}), (Rows{{0, 0, 0, 0}, {0, 1, 0, 0}}));
  // A chain of one link: a pair per link, the last pair with value 1.
  EXPECT_EQ(convert({"!#()!"}), (Rows{{0, 0, 0, 0, 0}, {0, 0, 2, 0, 0}, {0, 0, 0, 0, 0}, {0, 1, 0, 0, 0}}));
}

TEST(LaceConvert, PassesBeforeAPlainRowEndWithAHoleRow) {
  EXPECT_EQ(convert({"!#()!", "!!!!!"}), (Rows{{0, 0, 0, 0, 0},
                                                {0, 0, 2, 0, 0},
                                                {0, 0, 0, 0, 0},
                                                {0, 2, 0, 0, 0},
                                                {0, 0, 0, 0, 0},
                                                {0, 0, 0, 0, 0}}));
}

TEST(LaceConvert, RightChainAtOddParity) {
  // A first plain row makes the parity odd: left pass first, then right.
  EXPECT_EQ(convert({"!!!!!", "!*'#!"}), (Rows{{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 2, 0, 0},
                                                {0, 0, 0, 0, 0}, {0, 0, 0, 1, 0}}));
}

TEST(LaceConvert, EdgesAreCleanedFirst) {
  // A leading "(" becomes a hole and a trailing "*" a plain stitch, so the
  // row is plain at even parity.
  EXPECT_EQ(convert({"(!!!*"}), (Rows{{1, 0, 0, 0, 0}}));
}

}  // namespace
