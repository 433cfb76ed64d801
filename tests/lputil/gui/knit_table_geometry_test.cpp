// Where a row of the knit table puts its cells and its centre line, and the
// colours of its colour cells.
#include <gtest/gtest.h>

#include "LpUtil/box/knit.h"
#include "LpUtil/gui/knit_table_geometry.h"

namespace {

TEST(KnitTableGeometry, TheFormatGivesTextColourAndStitchColumns) {
  const std::vector<KnitColumn> c = knitParseFormat(knitTableFormat(60));
  ASSERT_EQ(c.size(), 5u);
  const KnitColumnKind kinds[] = {KnitColumnKind::Text, KnitColumnKind::Color, KnitColumnKind::Stitches,
                                  KnitColumnKind::Color, KnitColumnKind::Text};
  const int widths[] = {5, 2, 120, 2, 5};
  int x = 0;
  for (size_t i = 0; i < c.size(); ++i) {
    EXPECT_EQ(c[i].kind, kinds[i]) << i;
    EXPECT_EQ(c[i].width, widths[i]) << i;
    EXPECT_EQ(c[i].first, x) << i;
    x += widths[i];
  }
  // Sixteen conversions at most; a format without a stitch column has no
  // cells.
  std::string many;
  for (int i = 0; i < 20; ++i) many += "%1.1s ";
  EXPECT_EQ(knitParseFormat(many).size(), 16u);
  EXPECT_EQ(knitStitchLayout(knitParseFormat("%3.3s %3.3s"), 10, 7).first, -1);
  EXPECT_TRUE(knitParseFormat("").empty());
}

struct CentreCase {
  int stitches;
  int lineAfterCell;  // the centre line follows this stitch cell
};

TEST(KnitTableGeometry, StitchCellsAreTwoCharactersAndTheCentreLineSplitsTheCams) {
  const double w = 7;  // a character width in pixels
  for (const CentreCase& c : {CentreCase{60, 30}, CentreCase{61, 31}, CentreCase{1, 1}}) {
    const KnitStitchLayout l = knitStitchLayout(knitParseFormat(knitTableFormat(static_cast<uint16_t>(c.stitches))),
                                                c.stitches, w);
    EXPECT_EQ(l.first, 7) << "after the row number (5) and a colour cell (2)";
    EXPECT_EQ(l.cellWidth, 2 * w);
    EXPECT_EQ(knitStitchX(l, 0, w), 7 * w);
    EXPECT_EQ(knitStitchX(l, c.stitches - 1, w), (7 + 2 * (c.stitches - 1)) * w) << "the last of " << c.stitches;
    // The line is drawn on the last pixel before the next cell.
    EXPECT_EQ(l.centreLine, knitStitchX(l, c.lineAfterCell, w) - 1) << c.stitches;
  }
  // The cams of 61 stitches are -31 and 30: the line stands between them.
  int32_t left = 0, right = 0;
  knitCamsFor(61, left, right);
  EXPECT_EQ(-left, 31);
}

struct ColorCase {
  const char* text;
  uint8_t red, green, blue;
};

TEST(KnitTableGeometry, ColourValuesAreBlueGreenRedFromTheHighByte) {
  const ColorCase cases[] = {
      {"255", 255, 0, 0},       {"16711680", 0, 0, 255}, {"16777215", 255, 255, 255}, {"65280", 0, 255, 0},
      {"0", 0, 0, 0},           {"", 0, 0, 0},           {"red", 0, 0, 0},            {"16777216", 0, 0, 0},
      {"99999999999", 0, 0, 0}, {"12a", 0, 0, 0},
  };
  for (const ColorCase& c : cases) {
    const KnitRgb rgb = knitRgbFromValue(c.text);
    EXPECT_EQ(rgb.red, c.red) << c.text;
    EXPECT_EQ(rgb.green, c.green) << c.text;
    EXPECT_EQ(rgb.blue, c.blue) << c.text;
  }
}

TEST(KnitTableGeometry, RowStitchesAreHexPairsAndTheCarriageAlternates) {
  EXPECT_EQ(knitRowStitches("00FF1a"), (std::vector<uint8_t>{0, 255, 26}));
  EXPECT_EQ(knitRowStitches("0G11"), (std::vector<uint8_t>{})) << "a bad digit ends the row";
  EXPECT_EQ(knitRowStitches("123"), (std::vector<uint8_t>{0x12})) << "an odd digit at the end is dropped";
  EXPECT_TRUE(knitCarriageLeft("Left", 1));
  EXPECT_FALSE(knitCarriageLeft("Left", 2));
  EXPECT_FALSE(knitCarriageLeft("Right", 1));
  EXPECT_TRUE(knitCarriageLeft("Right", 2));
  EXPECT_TRUE(knitCarriageLeft("Right", 20));
}

}  // namespace
