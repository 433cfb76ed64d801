// Fairisle rib: every pair of pattern rows (A = row 2i, B = row 2i+1)
// becomes a sequence of single-colour passes, each holding the stitches of
// one colour from A or B (all other stitches 255). The colour order keeps
// one colour carried from pass to pass:
//
//   2 colours (any count but 3 to 6): 4 rows per pair from A, A, B, B
//   3 colours: 6 rows per pair from A, A, B, A, B, B
//   4 colours: 8 rows per pair from A, A, B, A, B, A, B, B, ordered by the
//              rows' feeder bytes
//
// Rows are taken in pairs, so a pattern with an odd number of rows is
// refused (OddRows) rather than padded with an invented row.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

enum class [[nodiscard]] RibResult {
  Ok = 0,
  NotPossible,  // no colour order fits (or 5 or 6 colours, or no feeders for 4)
  OddRows,      // the rows do not come in pairs
  TooLarge,     // the output would exceed 65 535 rows
};

// Expands `pixels` (height x width) for `colorCount` colours. `feeders`
// (6 bytes per row) is needed for 4 colours and may be empty otherwise.
// On Ok, `outPixels` holds outHeight x width bytes plus one spare zero byte
// and `outRowColors` outHeight bytes.
RibResult fairisleRibExpand(std::span<const uint8_t> pixels, uint16_t height, uint16_t width, int colorCount,
                            std::span<const uint8_t> feeders, std::vector<uint8_t>& outPixels,
                            std::vector<uint8_t>& outRowColors, uint16_t& outHeight);
