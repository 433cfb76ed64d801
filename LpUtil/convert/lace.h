// Lace: checking and converting stitch-symbol patterns.
//
// In a symbol pattern each stitch is a character: "!" and '"' plain, "#" a
// hole, ")" a stitch moving one needle left, "(" a link of a chain running
// left from a hole, "*" a stitch moving right, "'" a link of a chain running
// right to a hole, "/" a stitch that moves left and then right. Before the
// options are applied every row is checked against that grammar; after them
// the rows become the box's selection rows: for each symbol row, pairs of
// transfer passes (needles whose stitch is moved) followed by a row that
// selects the holes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct LaceFault {
  int fault = 0;        // 0 none; 1 three holes, 2 grammar, 3 open chain, 4 hole above hole
  unsigned row = 0;     // counted from 1
  unsigned stitch = 0;  // counted from 1
};

// Checks rows 0 .. height-1 of `pixels` (height x width symbols) in order
// and returns the first fault found.
LaceFault laceCheck(std::span<const uint8_t> pixels, uint16_t height, uint16_t width);

// The text of a fault number (strings 3087 to 3090); " ??? " for others.
const char* laceFaultText(int fault);

enum class [[nodiscard]] LaceResult {
  Ok = 0,
  TooLarge,  // the selection rows would exceed 65 535 rows
};

// Converts `pixels` (height x width symbols) into selection rows of width
// bytes each: 0 = needle not selected, 2 = selected in a transfer pass that
// is followed by more passes of its kind, 1 = selected in the last passes
// and in the hole rows. `out` receives outHeight x width bytes plus one
// spare zero byte.
LaceResult laceConvert(std::span<const uint8_t> pixels, uint16_t height, uint16_t width, std::vector<uint8_t>& out,
                       uint16_t& outHeight);
