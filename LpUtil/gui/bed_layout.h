// Where the live preview of the options dialog draws things: the machine's
// needle bed, the converted pattern on it as the box places it, and the
// needle ruler. Pure functions, so that painting only draws.
//
// The box pads every row to a multiple of 16 stitches and puts the pattern
// in the middle of the padding; the padded row is knitted in the middle of
// the bed. Needles are numbered from the middle outwards: left L1, L2 ...,
// right R1, R2 ...
#pragma once

#include <string>
#include <vector>

// The bed column (0 = the leftmost needle) of stitch `stitch` of a row of
// `stitches` stitches on a bed of `needles` needles; negative or beyond the
// bed when the pattern is wider than the machine.
int bedColumnOfStitch(int needles, int stitches, int stitch);

// The needle's name at bed column `column`: "L<n>" or "R<n>".
std::string bedNeedleName(int needles, int column);

struct RulerTick {
  double x = 0;       // in the area's pixels
  bool labelled = false;
  std::string label;  // "L20", "R10" ...
};

struct BedLayout {
  double cell = 0;        // the size of one stitch (square), in pixels
  double left = 0;        // where needle column 0 starts (may lie outside the area)
  int firstShown = 0;     // the bed columns shown: firstShown .. lastShown - 1
  int lastShown = 0;
  double bedLeft = 0;     // the part of the bed shown, in pixels
  double bedWidth = 0;
  double rulerTop = 0;    // the ruler's band
  double rulerHeight = 0;
  double patternTop = 0;  // the top of the pattern's top row
  double patternBottom = 0;
  int shownRows = 0;      // rows drawn (the bottom ones when not all fit)
  int firstColumn = 0;    // bed column of stitch 0
  bool overflow = false;  // the pattern is wider than the bed
  std::vector<RulerTick> ticks;
};

// Lays out a bed of `needles` needles (at least 1) with a pattern of
// `stitches` x `rows` in an area of `width` x `height` pixels, with a ruler
// band of `rulerHeight` pixels at the top. A narrow pattern is shown with
// the needles around it (half its width again on each side, at least
// kBedMinShown needles, never more than the bed), so its stitches stay
// large enough to see; a pattern wider than the bed shows all of it.
// Cells are at most kBedMaxCell pixels; ticks every 10 needles, labelled
// where labels do not crowd.
inline constexpr double kBedMaxCell = 12.0;
inline constexpr int kBedMinShown = 40;
BedLayout bedLayout(int needles, int stitches, int rows, int width, int height, int rulerHeight);
