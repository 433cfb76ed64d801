// How a row of the knit table is drawn: its columns from the table's display
// format, where each stitch cell and the centre line go, and the colours of
// the colour cells. Pure functions, so that painting only draws.
//
// The display format is a printf-like text such as
// "%3.3s  %-1.1S %-120.120hS %-1.1S %3.3s": each conversion is a column, its
// width in average character widths is the number after the "%" (without
// its sign); a conversion ending in "s" is a text column (two characters
// wider), "hS" the stitch column (two characters a stitch), any other a
// colour cell (one character wider). At most kKnitMaxColumns columns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kKnitMaxColumns = 16;

enum class KnitColumnKind { Text, Color, Stitches };

struct KnitColumn {
  KnitColumnKind kind = KnitColumnKind::Text;
  int first = 0;  // in character widths from the row's left edge
  int width = 0;  // in character widths
};

std::vector<KnitColumn> knitParseFormat(std::string_view format);

// The stitch column of a row of `stitches` stitches, drawn with a character
// width of `charWidth` pixels.
struct KnitStitchLayout {
  int first = 0;           // the column's first character
  double cellWidth = 0;    // two character widths
  double centreLine = 0;   // x of the centre line: after stitch ceil(S/2), rounded to even
};
// Null layout (first = -1) when the format has no stitch column.
KnitStitchLayout knitStitchLayout(const std::vector<KnitColumn>& columns, int stitches, double charWidth);

// The x of stitch `index`'s cell.
double knitStitchX(const KnitStitchLayout& layout, int index, double charWidth);

// A colour value (decimal text of blue x 65536 + green x 256 + red) as red,
// green, blue; a text that is no number is black.
struct KnitRgb {
  uint8_t red = 0, green = 0, blue = 0;
};
KnitRgb knitRgbFromValue(std::string_view text);

// The palette indices of a row's stitch field: two hex digits a stitch.
std::vector<uint8_t> knitRowStitches(std::string_view hex);

// Where the carriage stands for pattern row `row` (1-based) when the run
// started on `startSide` ("Left" or "Right"): on the start side for odd
// rows, the other side for even ones. True for the left.
bool knitCarriageLeft(std::string_view startSide, int row);
