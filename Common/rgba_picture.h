// Folder-private: the last step of the picture readers that decode through
// a picture library (read_png.cpp, read_jpeg.cpp, read_gif.cpp). The
// library hands out rows of 8-bit red, green, blue, alpha, the top row
// first; this turns them into the pattern image the other picture readers
// make:
//
//   - one pixel is one stitch; the file's first (top) row k becomes image
//     row height - 1 - k;
//   - colours get palette indices by the true-colour rule of the bitmap
//     reader (trueColorIndex, Common/color_index.h), in the order first
//     met, top row first;
//   - a pixel whose alpha is below half (a transparent PNG pixel, the GIF
//     transparent index) is the background: all of them share one entry of
//     their own, which becomes the main colour (given by the file, high
//     byte 1). Its colour is the lightest grey that no visible pixel has,
//     white unless white is used, so the picture still shows the
//     background apart from the rest;
//   - a picture with more than 256 colours (a photograph) is refused with
//     kStiTooManyColors after a message box that gives the exact count and
//     says how to reduce it.
//
// The size limits are checked before the library decodes anything and
// before anything is allocated.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Common/color_index.h"
#include "Common/reader_entry.h"
#include "Common/sti.h"
#include "platform/pool.h"

// Most stitches a picture may have in all, as for the chart formats: a few
// bytes of compressed data must not make us allocate gigabytes. Width and
// height each fit the image's 16-bit fields.
inline constexpr size_t kRgbaMaxPixels = size_t{1} << 24;
inline constexpr size_t kRgbaMaxSide = 0xFFFF;

// Pixels whose alpha is below this are background.
inline constexpr uint8_t kRgbaOpaqueFrom = 128;

// 0 when a picture of width x height stitches can become a pattern image;
// kStiTooLarge beyond 65535 on a side or 2^24 stitches in all;
// kStiBadFormat for a picture without stitches.
int rgbaCheckSize(size_t width, size_t height);

// The image under construction. Fill it with rgbaBegin, one rgbaAddRow per
// row, then rgbaFinish.
struct RgbaPicture {
  StiImage* img = nullptr;
  size_t width = 0;
  size_t height = 0;
  size_t rowsAdded = 0;
  ColorIndexMap map;
  bool background = false;  // a transparent pixel was met
  // Past 256 colours: one bit per red, green, blue value met, to count
  // them all for the message.
  PoolPtr<uint64_t> seen;
};

// Checks the size (rgbaCheckSize) and allocates the image in `img`.
// 0, kStiTooLarge, kStiBadFormat or kStiNoMemory.
int rgbaBegin(RgbaPicture& pic, StiImage& img, size_t width, size_t height);

// Takes the next row, top row first: width x {red, green, blue, alpha}.
// 0, or kStiNoMemory when counting past 256 colours needs memory that
// cannot be had. Rows beyond the height are ignored.
int rgbaAddRow(RgbaPicture& pic, const uint8_t* rgba);

// Finishes the image: palette entry 255 white unless a colour holds it,
// the colour statistics (a row count greater than or equal to the best,
// as for bitmaps), the background as main colour. With more than 256
// colours shows the message (naming the file by the last part of `path`,
// which may be null) and returns kStiTooManyColors; else 0.
int rgbaFinish(RgbaPicture& pic, const char* path);
