// The live preview's geometry: where the box puts a pattern on the bed, the
// needles' names, what part of the bed is shown and the ruler.
#include <gtest/gtest.h>

#include "LpUtil/gui/bed_layout.h"

namespace {

TEST(BedLayout, ThePatternSitsInTheMiddleOfTheBedAsTheBoxPadsIt) {
  struct Case {
    int needles, stitches, stitch, column;
  };
  const Case cases[] = {
      {200, 16, 0, 92},   // 16 fills its padding: 92 .. 107 around the middle (100)
      {200, 24, 0, 88},   // padded to 32 (columns 84 ..), 4 stitches of padding on the left
      {200, 17, 0, 91},   // padded to 32: 7 padding stitches on the left (2.2's rule)
      {200, 17, 16, 107},
      {150, 200, 0, -25},  // wider than the bed (padded 208): it starts beyond the left end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bedColumnOfStitch(c.needles, c.stitches, c.stitch), c.column) << c.needles << " " << c.stitches;
  }
}

TEST(BedLayout, NeedlesAreNamedFromTheMiddle) {
  EXPECT_EQ(bedNeedleName(200, 99), "L1");
  EXPECT_EQ(bedNeedleName(200, 100), "R1");
  EXPECT_EQ(bedNeedleName(200, 0), "L100");
  EXPECT_EQ(bedNeedleName(200, 199), "R100");
}

TEST(BedLayout, ANarrowPatternIsShownWithTheNeedlesAroundIt) {
  const BedLayout l = bedLayout(200, 24, 20, 480, 400, 20);
  EXPECT_FALSE(l.overflow);
  EXPECT_EQ(l.lastShown - l.firstShown, 48) << "twice its width";
  EXPECT_LE(l.firstShown, l.firstColumn);
  EXPECT_GE(l.lastShown, l.firstColumn + 24);
  EXPECT_DOUBLE_EQ(l.cell, 10.0);
  EXPECT_EQ(l.shownRows, 20);
  // Stitch 0 lands where its column says, inside the area.
  const double x0 = l.left + l.firstColumn * l.cell;
  EXPECT_GE(x0, 0.0);
  EXPECT_LE(x0 + 24 * l.cell, 480.0);
  // Ticks every 10 needles, only those shown (columns 76 to 123 here).
  ASSERT_EQ(l.ticks.size(), 4u);
  EXPECT_EQ(l.ticks[0].label, "L10");
  EXPECT_EQ(l.ticks[1].label, "R10");
  EXPECT_EQ(l.ticks[2].label, "L20");
  EXPECT_EQ(l.ticks[3].label, "R20");
  EXPECT_DOUBLE_EQ(l.ticks[0].x, l.left + 90 * l.cell) << "L10 is column 90; its tick marks its outer edge";
}

TEST(BedLayout, AWidePatternShowsTheWholeBedAndWhatGoesBeyond) {
  const BedLayout l = bedLayout(150, 200, 10, 800, 300, 20);
  EXPECT_TRUE(l.overflow);
  EXPECT_EQ(l.firstShown, l.firstColumn);
  EXPECT_EQ(l.lastShown - l.firstShown, 200);
  EXPECT_DOUBLE_EQ(l.cell, 4.0);
  EXPECT_DOUBLE_EQ(l.bedWidth, 150 * 4.0);
  // Labels thin out so they do not crowd: every 10 needles is 40 pixels.
  int labelled = 0;
  for (const RulerTick& t : l.ticks) labelled += t.labelled ? 1 : 0;
  EXPECT_EQ(labelled, static_cast<int>(l.ticks.size()));
}

TEST(BedLayout, TallPatternsShowTheirBottomRows) {
  const BedLayout l = bedLayout(200, 40, 1000, 400, 320, 20);
  EXPECT_LT(l.shownRows, 1000);
  EXPECT_GT(l.shownRows, 0);
  EXPECT_LE(20 + l.shownRows * l.cell, 320.0 + 1e-9);
}

}  // namespace
