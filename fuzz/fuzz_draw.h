// Draws a pattern image that a fuzz target got out of the code under test
// (a reader, the conversion) with the picture writer, as the dialogs do
// after every load, and stops the run when the writer refuses it.
//
// Only images up to a stitch budget are drawn. A legitimate chart may hold
// 244 x 65523 stitches: reading it is already a second of the target's
// time under instrumentation, and drawing it (one pixel per colour stitch,
// 8 x 8 per symbol stitch, so up to a thousand million pixels) as much again
// or far more, which on a busy machine ran past the fuzzer's 10 s time-out
// and was reported as a hang where there is none. The writer itself is
// fuzzed on any size by sti_to_bmp_fuzz; here the budget keeps a time-out
// meaning a real hang.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Common/readers.h"
#include "Common/sti.h"

// At most 64 x 64 x this many pixels: a few milliseconds to draw.
inline constexpr size_t kFuzzDrawMaxStitches = size_t{1} << 16;

inline void fuzzDrawImage(const Sti* image, size_t imageSize) {
  if (stiPixelCount(image) > kFuzzDrawMaxStitches) return;
  uint8_t* bmp = nullptr;
  size_t bmpSize = 0;
  if (stiToBmp(nullptr, &bmp, &bmpSize, "fuzz.sti", reinterpret_cast<const uint8_t*>(image), imageSize) != 0)
    std::abort();
  PoolFree(kPoolDefault, bmp);
}
