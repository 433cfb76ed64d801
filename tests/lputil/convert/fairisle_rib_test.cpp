#include "LpUtil/convert/fairisle_rib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Result {
  RibResult res;
  std::vector<std::string> rows;
  std::string colours;
};

Result expand(const std::vector<std::string>& rows, int colours, const std::vector<uint8_t>& feeders = {}) {
  std::vector<uint8_t> px;
  for (const auto& r : rows) px.insert(px.end(), r.begin(), r.end());
  const uint16_t w = static_cast<uint16_t>(rows[0].size());
  std::vector<uint8_t> out, rc;
  uint16_t h = 0;
  Result r;
  r.res = fairisleRibExpand(px, static_cast<uint16_t>(rows.size()), w, colours, feeders, out, rc, h);
  if (r.res != RibResult::Ok) return r;
  EXPECT_EQ(out.size(), static_cast<size_t>(h) * w + 1);
  EXPECT_EQ(rc.size(), h);
  for (unsigned y = 0; y < h; ++y) {
    std::string s(out.begin() + y * w, out.begin() + (y + 1) * w);
    for (char& ch : s) {
      if (static_cast<uint8_t>(ch) == 255) ch = '.';
    }
    r.rows.push_back(s);
  }
  r.colours.assign(rc.begin(), rc.end());
  return r;
}

TEST(FairisleRib, TwoColoursCarryTheFirstColour) {
  const Result r = expand({"xxyy", "xyyx"}, 2);
  ASSERT_EQ(r.res, RibResult::Ok);
  EXPECT_EQ(r.colours, "xyyx");
  EXPECT_EQ(r.rows, (std::vector<std::string>{"xx..", "..yy", ".yy.", "x..x"}));
}

TEST(FairisleRib, PairOfOnlyTheCarriedColourHasEmptyMiddlePasses) {
  const Result r = expand({"xyxy", "xyxy", "xxxx", "xxxx"}, 2);
  ASSERT_EQ(r.res, RibResult::Ok);
  EXPECT_EQ(r.colours, "xyyxxyyx");
  EXPECT_EQ(r.rows[5], "....");
  EXPECT_EQ(r.rows[6], "....");
}

TEST(FairisleRib, ColourOnlyInRowBIsCarriedOn) {
  // Pair 0: the carried colour x is missing from B; y is only in B and does
  // not fill it, so it is knitted last and carried into pair 1; z fills the
  // middle passes and becomes the alternate colour.
  const Result r = expand({"xxxx", "yyzy", "yyyy", "yyyy"}, 2);
  ASSERT_EQ(r.res, RibResult::Ok);
  EXPECT_EQ(r.colours, "xzzyyzzy");
}

TEST(FairisleRib, NestedSearchStartsAfreshFromAPairsOwnColours) {
  // Pair 1 holds neither the carried colour x nor room for it; since x was
  // not in pair 0's row B, the search starts again from pair 1 with its own
  // colours p and q.
  const Result r = expand({"xyxy", "yyyy", "pqpq", "pqpq"}, 2);
  ASSERT_EQ(r.res, RibResult::Ok);
  EXPECT_EQ(r.colours, "xyyxpqqp");
  // With the carried colour in pair 0's row B a fresh start is not allowed.
  EXPECT_EQ(expand({"xyxy", "xyxy", "pqpq", "pqpq"}, 2).res, RibResult::NotPossible);
}

TEST(FairisleRib, ThreeColours) {
  const Result r = expand({"xyzx", "xyzx"}, 3);
  ASSERT_EQ(r.res, RibResult::Ok);
  EXPECT_EQ(r.colours, "xyyzzx");
  EXPECT_EQ(r.rows, (std::vector<std::string>{"x..x", ".y..", ".y..", "..z.", "..z.", "x..x"}));
}

TEST(FairisleRib, FourColoursFollowTheFeeders) {
  // Feeders: row 0 = 1 2 3 4, row 1 starts with 1, row 2 starts with 1.
  std::vector<uint8_t> feeders = {'1', '2', '3', '4', 0, 0, '1', 0, 0, 0, 0, 0,
                                  '1', '2', '3', '4', 0, 0, '1', 0, 0, 0, 0, 0};
  Result r = expand({"1111", "1111", "1111", "1111"}, 4, feeders);
  ASSERT_EQ(r.res, RibResult::Ok);
  EXPECT_EQ(r.colours, "1223344112233441");
  EXPECT_EQ(r.rows.size(), 16u);
  // The second pair must start where the first ended.
  feeders[12] = '9';
  r = expand({"1111", "1111", "1111", "1111"}, 4, feeders);
  EXPECT_EQ(r.res, RibResult::NotPossible);
  // No feeders at all.
  r = expand({"1111", "1111"}, 4);
  EXPECT_EQ(r.res, RibResult::NotPossible);
}

TEST(FairisleRib, Refusals) {
  EXPECT_EQ(expand({"xxyy", "xyyx", "xxxx"}, 2).res, RibResult::OddRows);
  EXPECT_EQ(expand({"xxyy", "xyyx"}, 5).res, RibResult::NotPossible);
  EXPECT_EQ(expand({"xxyy", "xyyx"}, 6).res, RibResult::NotPossible);
  // Two colours other than the carried one in one pair.
  EXPECT_EQ(expand({"xyzx", "xyzx"}, 2).res, RibResult::NotPossible);
}

}  // namespace
