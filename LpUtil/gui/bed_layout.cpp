// The live preview's geometry (see bed_layout.h).
#include "LpUtil/gui/bed_layout.h"

#include <algorithm>
#include <cmath>

int bedColumnOfStitch(int needles, int stitches, int stitch) {
  const int padded = (stitches + 15) / 16 * 16;
  const int leftPad = (padded - stitches) / 2;
  // The padded row's middle on the bed's middle.
  return (needles - padded) / 2 + leftPad + stitch;
}

std::string bedNeedleName(int needles, int column) {
  const int half = needles / 2;
  return column < half ? "L" + std::to_string(half - column) : "R" + std::to_string(column - half + 1);
}

BedLayout bedLayout(int needles, int stitches, int rows, int width, int height, int rulerHeight) {
  BedLayout l;
  needles = std::max(needles, 1);
  l.firstColumn = bedColumnOfStitch(needles, stitches, 0);
  const int lastColumn = l.firstColumn + std::max(stitches, 1) - 1;
  l.overflow = l.firstColumn < 0 || lastColumn >= needles;
  // The columns shown: the pattern and half its width again on each side,
  // centred on the pattern, within the bed unless the pattern is wider.
  const int wanted = std::min(needles, std::max(kBedMinShown, stitches * 2));
  const int centre2 = l.firstColumn + lastColumn + 1;  // twice the pattern's middle
  l.firstShown = std::max(0, std::min(needles - wanted, (centre2 - wanted) / 2));
  l.lastShown = l.firstShown + wanted;
  l.firstShown = std::min(l.firstShown, l.firstColumn);
  l.lastShown = std::max(l.lastShown, lastColumn + 1);
  const int columns = l.lastShown - l.firstShown;
  l.cell = std::min(kBedMaxCell, static_cast<double>(width) / columns);
  if (rows > 0) {
    const double byHeight = static_cast<double>(height - rulerHeight) / rows;
    // Tall patterns show their bottom rows at a size still readable.
    l.cell = std::min(l.cell, std::max(byHeight, l.cell / 2));
  }
  l.cell = std::max(l.cell, 0.1);
  l.left = (width - columns * l.cell) / 2 - l.firstShown * l.cell;
  const int bedFrom = std::max(0, l.firstShown), bedTo = std::min(needles, l.lastShown);
  l.bedLeft = l.left + bedFrom * l.cell;
  l.bedWidth = (bedTo - bedFrom) * l.cell;
  l.rulerTop = 0;
  l.rulerHeight = rulerHeight;
  l.shownRows = rows <= 0 ? 0 : std::min(rows, static_cast<int>((height - rulerHeight) / l.cell));
  l.patternBottom = rulerHeight + l.shownRows * l.cell;
  l.patternTop = rulerHeight;

  // Ticks every 10 needles on each side of the middle; labels as often as
  // 40 pixels allow (every 10, 20, 50 or 100 needles).
  const int half = needles / 2;
  int labelEvery = 10;
  for (int step : {10, 20, 50, 100}) {
    labelEvery = step;
    if (step * l.cell >= 40) break;
  }
  for (int n = 10; n <= half; n += 10) {
    for (int side = 0; side < 2; ++side) {
      RulerTick t;
      // Needle Ln is column half - n; Rn is column half + n - 1: the tick
      // marks the needle's outer edge.
      const int column = side == 0 ? half - n : half + n - 1;
      if (column < l.firstShown || column >= l.lastShown) continue;
      t.x = l.left + (side == 0 ? column : column + 1) * l.cell;
      t.labelled = n % labelEvery == 0;
      if (t.labelled) t.label = (side == 0 ? "L" : "R") + std::to_string(n);
      l.ticks.push_back(t);
    }
  }
  return l;
}
