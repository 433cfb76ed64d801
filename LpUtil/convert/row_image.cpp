// Box row image and pattern checksum (see row_image.h).
#include "LpUtil/convert/row_image.h"

#include <algorithm>
#include <cstdio>

// Packs a pattern into bit rows for the box and sums them up. The size function comes first:
// rowImageBuild asks it again and refuses a buffer of another length, and the padded width is also
// an input of the checksum. Example: 20 stitches pad to 32 bits, 4 bytes a row, while 65521
// stitches would pad to 65536 and are refused.
bool rowImageSize(uint16_t rows, uint16_t stitches, uint16_t& paddedWidth, size_t& bytes) {
  const size_t padded = (static_cast<size_t>(stitches) + 15) / 16 * 16;
  if (padded > 0xFFFF) return false;
  paddedWidth = static_cast<uint16_t>(padded);
  bytes = static_cast<size_t>(rows) * (padded / 8);
  return bytes < kRowImageLimit;
}

bool rowImageBuild(const Sti* image, std::span<uint8_t> out) {
  uint16_t padded = 0;
  size_t bytes = 0;
  if (!rowImageSize(image->rows, image->stitches, padded, bytes) || out.size() != bytes) return false;
  const size_t rowBytes = padded / 8u;
  const unsigned w = image->stitches;
  // 20 stitches in 32 bits leave 6 on the left, so stitch 0 is mask 0x02 of byte 0. An odd
  // remainder puts the extra zero bit on the right.
  const unsigned leftPad = (padded - w) / 2u;
  for (unsigned y = 0; y < image->rows; ++y) {
    const uint8_t* px = stiRow(image, y);
    uint8_t* dst = out.data() + y * rowBytes;
    std::fill(dst, dst + rowBytes, uint8_t{0});
    unsigned ref = 255;
    for (unsigned x = 0; x < w; ++x) {
      if ((image->palette[px[x]].flags & kStiEntryUsedMain) == kStiEntryUsedMain) {
        ref = px[x];
        break;
      }
    }
    for (unsigned x = 0; x < w; ++x) {
      if (px[x] == ref) continue;
      const unsigned p = leftPad + x;
      dst[p / 8] = static_cast<uint8_t>(dst[p / 8] | (0x80u >> (p % 8)));
    }
  }
  return true;
}

PatternChecksum patternChecksum(std::span<const uint8_t> rowImage, uint16_t rows, uint16_t paddedWidth,
                                uint8_t startPos) {
  PatternChecksum s{};
  s[0] = startPos;
  s[1] = static_cast<uint8_t>(paddedWidth & 0xFF);
  s[2] = static_cast<uint8_t>(rows & 0xFF);
  s[3] = static_cast<uint8_t>(rows >> 8);
  // The five counters run on across rows; the box does not reset them.
  unsigned c4 = 0, c5 = 0, c7 = 0, c11 = 0, c13 = 0;
  size_t total = static_cast<size_t>(rows) * (paddedWidth / 8u);
  if (total > rowImage.size()) total = rowImage.size();
  for (size_t i = 0; i < total; ++i) {
    const uint8_t b = rowImage[i];
    // This folds the data over the four bytes set above as well. The other counters let a byte in
    // when they are odd: with period 5, bytes 1, 3, 6 and 8 enter s[4].
    s[c4] ^= b;
    if (c5 & 1) s[4] ^= b;
    if (c7 & 1) s[5] ^= b;
    if (c11 & 1) s[6] ^= b;
    if (c13 & 1) s[7] ^= b;
    c4 = (c4 + 1) % 4;
    c5 = (c5 + 1) % 5;
    c7 = (c7 + 1) % 7;
    c11 = (c11 + 1) % 11;
    c13 = (c13 + 1) % 13;
  }
  return s;
}

std::string patternChecksumText(const PatternChecksum& sum) {
  // 16 digits and the closing NUL.
  char text[17];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X%02X%02X", sum[0], sum[1], sum[2], sum[3], sum[4],
                sum[5], sum[6], sum[7]);
  return text;
}
