// Readers for the two chart formats of the machine's own design tool:
// ".mt" (bit planes) and ".mtf" (run-length rows). Neither has a signature.
//
// MT: a big-endian stitch count, then per row one 4-byte group per 8
// stitches; bytes 0 to 2 of a group are bit planes 0 to 2 (least significant
// bit = first stitch), byte 3 is unused. The file length settles the row
// count, so it must be 2 plus whole groups.
//
// MTF: rows and stitches at offsets 64 and 66, then from offset 160 each row
// run-length coded in 4-bit values; runs are cut at the row's end and the
// next row starts with the next code byte.
#include "Common/chart_internal.h"
#include "Common/readers.h"

namespace {

constexpr chart::Rgb kMtPalette[16] = {
    {48, 96, 32},  {240, 16, 0},  {240, 144, 0}, {240, 240, 0}, {192, 64, 144}, {208, 128, 208},
    {240, 176, 176}, {240, 240, 240}, {0, 0, 0},  {128, 0, 0},   {0, 128, 0},    {0, 0, 128},
    {128, 128, 0}, {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
};
constexpr chart::Rgb kMtfPalette[16] = {
    {0, 0, 0},    {0, 0, 170},   {0, 170, 0},   {0, 170, 170},  {170, 0, 0},    {170, 0, 170},
    {170, 85, 0}, {170, 170, 170}, {85, 85, 85}, {85, 85, 255}, {85, 255, 85},  {85, 255, 255},
    {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
};
constexpr uint16_t kMainGivenIndex0 = 256;  // index 0, given by the format
constexpr size_t kMtfHeaderSize = 160;

int parseMt(std::span<const uint8_t> b, chart::Image& img) {
  if (b.size() < 2 || (b.size() - 2) % 4 != 0) return kStiBadFormat;
  const unsigned stitches = chart::be16(b, 0);
  if (stitches == 0) return kStiBadFormat;  // no row length: rows cannot be counted
  const size_t groups = (size_t{stitches} + 7) / 8;
  const size_t rows = (b.size() - 2) / 4 / groups;
  if (int rc = chart::allocImage(img, rows, stitches); rc != 0) return rc;
  Sti* s = img.sti.get();
  for (size_t r = 0; r < rows; ++r) {
    uint8_t* row = stiRow(s, static_cast<unsigned>(r));
    for (unsigned i = 0; i < stitches; ++i) {
      const size_t at = 2 + 4 * (r * groups + i / 8);
      const unsigned bit = i % 8;
      row[i] = static_cast<uint8_t>(((b[at] >> bit) & 1) | ((b[at + 1] >> bit) & 1) << 1 |
                                    ((b[at + 2] >> bit) & 1) << 2);
    }
  }
  s->mainColor = kMainGivenIndex0;
  s->colorCount = 4;
  for (unsigned i = 0; i < 16; ++i) chart::setColor(s, i, kMtPalette[i]);
  stiColorStatistics(s, StiTieRule::OrEqual);
  return s->colorCount;
}

int parseMtf(std::span<const uint8_t> b, chart::Image& img) {
  if (b.size() < kMtfHeaderSize) return kStiBadFormat;
  const unsigned rows = chart::le16(b, 64);
  const unsigned stitches = chart::le16(b, 66);
  if (int rc = chart::allocImage(img, rows, stitches); rc != 0) return rc;
  Sti* s = img.sti.get();
  chart::Cursor c{b, kMtfHeaderSize};
  for (unsigned r = 0; r < rows; ++r) {
    uint8_t* row = stiRow(s, r);
    unsigned filled = 0;
    while (filled < stitches) {
      uint8_t code = 0;
      if (!c.u8(code)) return kStiBadFormat;
      unsigned count = 0;
      uint8_t value = 0;
      if (code < 0x80) {
        count = (code & 7u) + 1;
        value = (code >> 3) & 15;
      } else if (code < 0xC0) {
        uint8_t next = 0;
        if (!c.u8(next)) return kStiBadFormat;
        count = next == 255 ? 0 : next + 1u;
        value = (code >> 2) & 15;
      } else {
        count = (code & 0x3Fu) + 1;
      }
      for (; count > 0 && filled < stitches; --count) row[filled++] = value;
    }
  }
  s->mainColor = kMainGivenIndex0;
  s->colorCount = static_cast<uint8_t>(stiMaxColorsPerRow(s));
  for (unsigned i = 0; i < 16; ++i) chart::setColor(s, i, kMtfPalette[i]);
  return s->colorCount;
}

}  // namespace

int stiReadMt(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
              const uint8_t* inBuffer, size_t inSize) {
  return stiReadWith(parseMt, 0, outPath, outImage, outSize, inPath, inBuffer, inSize);
}

int stiReadMtf(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize) {
  return stiReadWith(parseMtf, 0, outPath, outImage, outSize, inPath, inBuffer, inSize);
}
