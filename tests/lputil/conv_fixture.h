// Small pattern images for the conversion tests: rows are written as text,
// row 0 (the bottom row) first, one character per stitch, and the character
// codes are the pixel values.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Common/sti.h"

struct TestImage {
  std::vector<std::string> rows;  // row 0 first
  uint8_t colorCount = 2;
  uint8_t kind = 0;
  std::string background = "a";   // values whose palette flags are 0x50
  uint16_t mainColor = 'a';
  std::vector<uint8_t> rowColors;  // rows bytes, or empty
  std::vector<uint8_t> feeders;    // 6 x rows bytes, or empty
};

inline std::vector<uint8_t> makeImage(const TestImage& t) {
  const uint16_t rows = static_cast<uint16_t>(t.rows.size());
  const uint16_t w = rows ? static_cast<uint16_t>(t.rows[0].size()) : 0;
  const size_t px = static_cast<size_t>(rows) * w;
  const size_t extra = !t.rowColors.empty() ? t.rowColors.size() : t.feeders.size();
  std::vector<uint8_t> b(kStiPixelOffset + px + extra + 1, 0);
  std::memcpy(b.data(), "Sti", 4);
  b[4] = static_cast<uint8_t>(rows);
  b[5] = static_cast<uint8_t>(rows >> 8);
  b[6] = static_cast<uint8_t>(w);
  b[7] = static_cast<uint8_t>(w >> 8);
  b[8] = static_cast<uint8_t>(t.mainColor);
  b[9] = static_cast<uint8_t>(t.mainColor >> 8);
  b[10] = t.kind;
  b[11] = t.colorCount;
  uint32_t flags = !t.rowColors.empty() ? kStiFlagRowColors : !t.feeders.empty() ? kStiFlagFeeders : 0;
  b[12] = static_cast<uint8_t>(flags);
  for (unsigned c = 0; c < 256; ++c) b[16 + 4 * c] = static_cast<uint8_t>(c);  // blue = index
  for (unsigned char c : t.background) b[16 + 4 * c + 3] = kStiEntryUsedMain;
  for (size_t y = 0; y < rows; ++y) std::memcpy(&b[kStiPixelOffset + y * w], t.rows[y].data(), w);
  if (!t.rowColors.empty()) std::memcpy(&b[kStiPixelOffset + px], t.rowColors.data(), extra);
  if (!t.feeders.empty()) std::memcpy(&b[kStiPixelOffset + px], t.feeders.data(), extra);
  return b;
}

inline const Sti* asSti(const std::vector<uint8_t>& b) { return reinterpret_cast<const Sti*>(b.data()); }

// The rows of an image as text, row 0 first.
inline std::vector<std::string> imageRows(const std::vector<uint8_t>& b) {
  const Sti* s = asSti(b);
  std::vector<std::string> out;
  for (unsigned y = 0; y < s->rows; ++y) {
    out.emplace_back(reinterpret_cast<const char*>(stiRow(s, y)), s->stitches);
  }
  return out;
}

// The extra block (row colours or feeders) of an image.
inline std::vector<uint8_t> imageExtra(const std::vector<uint8_t>& b, size_t bytes) {
  const Sti* s = asSti(b);
  const size_t at = stiExtraOffset(s);
  return std::vector<uint8_t>(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + bytes));
}

inline bool stiHasRowColorsBit(const Sti* s) { return (s->flags & kStiFlagRowColors) != 0; }
inline bool stiGetWrapBit(const Sti* s) { return (s->flags & kStiFlagWrap) != 0; }
