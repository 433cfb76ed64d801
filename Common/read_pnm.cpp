// Netpbm reader: portable bitmap, greymap and pixmap, plain (P1, P2, P3)
// and raw (P4, P5, P6). One pixel is one stitch; the file's first row is
// the top row, so file row k becomes image row height - 1 - k.
//
//   P1, P4  pixel 1 where the bit is set (black in the format), else 0
//   P2, P5  the grey level, scaled to 0..255, is the palette index and the
//           entry is that grey
//   P3, P6  one index per distinct colour in the order first met, at most
//           254; every later new colour shares index 254, which shows the
//           last such colour met
//
// Samples are scaled from the file's maximum to 0..255 the same way for
// plain and raw files, so a picture reads the same in both forms. Raw
// samples wider than a byte (maximum above 255) are not read.
//
// Header numbers are parsed with a digit-by-digit overflow guard; sizes
// and sample counts are checked against the bytes present before anything
// is allocated.
#include <cstring>
#include <span>

#include "Common/byte_cursor.h"
#include "Common/color_index.h"
#include "Common/reader_entry.h"
#include "Common/readers.h"
#include "Common/sti.h"

namespace {

constexpr uint32_t kNumberCap = 0xFFFFFFFFu;  // numbers saturate here
constexpr uint32_t kMaxSample = 0xFFFF;
constexpr unsigned kSharedColorIndex = 254;  // the first 254 colours get their own index

bool isSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// Skips white space and "#" comments (to the end of the line).
void skipSeparators(ByteCursor& cur) {
  while (!cur.atEnd()) {
    uint8_t c = cur.bytes[cur.pos];
    if (c == '#') {
      while (!cur.atEnd() && cur.bytes[cur.pos] != '\n' && cur.bytes[cur.pos] != '\r') ++cur.pos;
    } else if (isSpace(c)) {
      ++cur.pos;
    } else {
      return;
    }
  }
}

// Reads one unsigned decimal number after any separators. False when no
// digit is there; a number too large for 32 bits saturates at kNumberCap
// (every caller refuses values that large).
bool readNumber(ByteCursor& cur, uint32_t& value) {
  skipSeparators(cur);
  if (cur.atEnd() || !isDigit(cur.bytes[cur.pos])) return false;
  uint64_t v = 0;
  while (!cur.atEnd() && isDigit(cur.bytes[cur.pos])) {
    v = v * 10 + (cur.bytes[cur.pos++] - '0');
    if (v > kNumberCap) v = kNumberCap;
  }
  value = static_cast<uint32_t>(v);
  return true;
}

// Sample v of 0..maxval to 0..255: 0 stays 0, the maximum becomes 255.
uint8_t scaleSample(uint32_t v, uint32_t maxval) {
  if (v == 0) return 0;
  return static_cast<uint8_t>((uint64_t{v} + 1) * 256 / (uint64_t{maxval} + 1) - 1);
}

struct PnmHeader {
  unsigned type = 0;  // 1..6
  size_t width = 0;
  size_t height = 0;
  uint32_t maxval = 1;
};

int readHeader(ByteCursor& cur, PnmHeader& h) {
  uint8_t p = 0, digit = 0;
  if (!cur.u8(p) || !cur.u8(digit) || p != 'P' || digit < '1' || digit > '6') return kStiBadFormat;
  h.type = digit - '0';
  uint32_t w = 0, ht = 0, maxval = 1;
  if (!readNumber(cur, w) || !readNumber(cur, ht)) return kStiBadFormat;
  if (h.type != 1 && h.type != 4 && !readNumber(cur, maxval)) return kStiBadFormat;
  // Exactly one white-space byte separates the header from the data.
  uint8_t sep = 0;
  if (!cur.u8(sep) || !isSpace(sep)) return kStiBadFormat;
  if (w > 0xFFFF || ht > 0xFFFF) return kStiTooLarge;
  if (maxval == 0 || maxval > kMaxSample) return kStiBadFormat;
  if ((h.type == 5 || h.type == 6) && maxval > 255) return kStiUnsupported;
  h.width = w;
  h.height = ht;
  h.maxval = maxval;
  return 0;
}

// Checks that the data can hold the picture before anything is allocated:
// raw data byte for byte; plain data need at least one character per value
// and a separator between values (P1 digits may run together).
bool dataLargeEnough(const PnmHeader& h, size_t available) {
  const size_t pixels = h.width * h.height;  // < 2^32
  switch (h.type) {
    case 1: return pixels <= available;
    case 2: return pixels == 0 || 2 * pixels - 1 <= available;
    case 3: return pixels == 0 || 6 * pixels - 1 <= available;
    case 4: return (h.width + 7) / 8 * h.height <= available;
    case 5: return pixels <= available;
    default: return 3 * pixels <= available;
  }
}

// Every sample of the picture in file order as a byte 0..255, from plain
// or raw data; false on a missing or out-of-range sample.
struct SampleReader {
  ByteCursor& cur;
  bool plain;
  uint32_t maxval;
  uint8_t lut[256];

  SampleReader(ByteCursor& c, bool isPlain, uint32_t max) : cur(c), plain(isPlain), maxval(max) {
    for (uint32_t v = 0; v < 256; ++v) lut[v] = v <= max ? scaleSample(v, max) : 0;
  }

  bool next(uint8_t& out) {
    uint32_t v = 0;
    if (plain) {
      if (!readNumber(cur, v)) return false;
    } else {
      uint8_t b = 0;
      if (!cur.u8(b)) return false;
      v = b;
    }
    if (v > maxval) return false;  // netpbm refuses such files too
    out = v < 256 ? lut[v] : scaleSample(v, maxval);
    return true;
  }
};

int decodeBits(ByteCursor& cur, const PnmHeader& h, Sti* s) {
  for (size_t k = 0; k < h.height; ++k) {
    uint8_t* out = stiRow(s, static_cast<unsigned>(h.height - 1 - k));
    if (h.type == 4) {
      std::span<const uint8_t> row;
      if (!cur.take((h.width + 7) / 8, row)) return kStiBadFormat;
      for (size_t x = 0; x < h.width; ++x) out[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
      continue;
    }
    // Plain bitmaps: every "0" or "1" is one pixel, with or without white
    // space between them (netpbm writes them run together).
    for (size_t x = 0; x < h.width; ++x) {
      skipSeparators(cur);
      uint8_t c = 0;
      if (!cur.u8(c) || (c != '0' && c != '1')) return kStiBadFormat;
      out[x] = static_cast<uint8_t>(c - '0');
    }
  }
  // Index 0 is a clear bit (white), index 1 a set bit (black).
  s->palette[0] = StiColor{255, 255, 255, kStiEntryUsed};
  s->palette[1] = StiColor{0, 0, 0, kStiEntryUsed};
  return 0;
}

int decodeGrey(ByteCursor& cur, const PnmHeader& h, Sti* s) {
  SampleReader samples(cur, h.type == 2, h.maxval);
  bool seen[256] = {};
  for (size_t k = 0; k < h.height; ++k) {
    uint8_t* out = stiRow(s, static_cast<unsigned>(h.height - 1 - k));
    for (size_t x = 0; x < h.width; ++x) {
      if (!samples.next(out[x])) return kStiBadFormat;
      seen[out[x]] = true;
    }
  }
  for (unsigned g = 1; g < 256; ++g) {
    if (seen[g]) s->palette[g] = StiColor{uint8_t(g), uint8_t(g), uint8_t(g), kStiEntryUsed};
  }
  return 0;
}

// One pixel's index by the P3/P6 colour rule.
inline uint8_t colorIndex(ColorIndexMap& map, Sti* s, uint8_t r, uint8_t g, uint8_t b) {
  uint32_t key = uint32_t{r} << 16 | uint32_t{g} << 8 | b;
  int index = map.find(key);
  if (index < 0) {
    index = map.count < kSharedColorIndex ? map.add(key) : static_cast<int>(kSharedColorIndex);
    s->palette[index] = StiColor{b, g, r, kStiEntryUsed};
  }
  return static_cast<uint8_t>(index);
}

int decodeColor(ByteCursor& cur, const PnmHeader& h, Sti* s, StiImage& img) {
  SampleReader samples(cur, h.type == 3, h.maxval);
  ColorIndexMap map;
  for (size_t k = 0; k < h.height; ++k) {
    uint8_t* out = stiRow(s, static_cast<unsigned>(h.height - 1 - k));
    if (h.type == 6) {
      // Raw rows whole: the data were checked to hold every sample, and a
      // sample above the maximum fails here as it does one at a time.
      std::span<const uint8_t> row;
      if (!cur.take(3 * h.width, row)) return kStiBadFormat;
      row = stiInputView(img, row);
      const uint8_t* p = row.data();
      if (h.maxval < 255) {
        for (size_t i = 0; i < row.size(); ++i)
          if (p[i] > h.maxval) return kStiBadFormat;
      }
      if (h.maxval == 255) {
        // Samples are the colour bytes themselves: no scaling table.
        for (size_t x = 0; x < h.width; ++x, p += 3) out[x] = colorIndex(map, s, p[0], p[1], p[2]);
      } else {
        for (size_t x = 0; x < h.width; ++x, p += 3)
          out[x] = colorIndex(map, s, samples.lut[p[0]], samples.lut[p[1]], samples.lut[p[2]]);
      }
      stiInputRead(img, cur.pos);
      continue;
    }
    for (size_t x = 0; x < h.width; ++x) {
      uint8_t r = 0, g = 0, b = 0;
      if (!samples.next(r) || !samples.next(g) || !samples.next(b)) return kStiBadFormat;
      out[x] = colorIndex(map, s, r, g, b);
    }
    stiInputRead(img, cur.pos);
  }
  return 0;
}

int parsePnm(std::span<const uint8_t> in, StiImage& img) {
  ByteCursor cur{in};
  PnmHeader h;
  int result = readHeader(cur, h);
  if (result < 0) return result;
  if (!dataLargeEnough(h, cur.remaining())) return kStiBadFormat;

  if (int rc = stiNewPicture(img, static_cast<uint16_t>(h.height), static_cast<uint16_t>(h.width)); rc != 0) return rc;
  Sti* s = img.sti.get();

  switch (h.type) {
    case 1:
    case 4: result = decodeBits(cur, h, s); break;
    case 2:
    case 5: result = decodeGrey(cur, h, s); break;
    default: result = decodeColor(cur, h, s, img); break;
  }
  if (result < 0) return result;
  stiColorStatistics(s, StiTieRule::Strict);
  return 0;
}

}  // namespace

int stiReadPnm(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize) {
  // Every byte is read through a bounded cursor, plain (text) files
  // included, so no spare zero bytes are needed behind the file and it can
  // be mapped instead of copied.
  return stiReadWith(parsePnm, 0, outPath, outImage, outSize, inPath, inBuffer, inSize);
}
