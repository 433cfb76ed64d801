// Folder-private helpers shared by the chart, carriage-pass and library
// readers (read_pat.cpp ... read_bpf.cpp, library.cpp).
//
// Every reader parses bytes it got from outside. They all go through
// Cursor, which cannot read past the end of the span it was given, and
// enter through stiReadWith (Common/reader_entry.h) like every reader.
// Nothing here keeps state between calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "Common/reader_entry.h"
#include "Common/sti.h"
#include "platform/pool.h"

namespace chart {

// Formats that carry no limit of their own still refuse pictures beyond this
// many stitches in all: a few bytes of header must not make us allocate
// gigabytes. Real knitting charts are a few hundred stitches by a few
// thousand rows at most.
inline constexpr size_t kMaxPixels = size_t{1} << 24;

// A bounded read cursor over a byte span. Every read checks the bytes left;
// a failed read returns false and leaves the output untouched.
struct Cursor {
  std::span<const uint8_t> bytes;
  size_t pos = 0;

  size_t left() const { return pos <= bytes.size() ? bytes.size() - pos : 0; }
  bool atEnd() const { return pos >= bytes.size(); }
  bool skip(size_t n) {
    if (n > left()) return false;
    pos += n;
    return true;
  }
  bool seek(size_t p) {
    if (p > bytes.size()) return false;
    pos = p;
    return true;
  }
  bool u8(uint8_t& v) {
    if (left() < 1) return false;
    v = bytes[pos++];
    return true;
  }
  bool u16le(uint16_t& v) {
    if (left() < 2) return false;
    v = static_cast<uint16_t>(bytes[pos] | bytes[pos + 1] << 8);
    pos += 2;
    return true;
  }
  // A sub-span of n bytes at the cursor, consumed.
  bool take(size_t n, std::span<const uint8_t>& out) {
    if (n > left()) return false;
    out = bytes.subspan(pos, n);
    pos += n;
    return true;
  }
};

// Fixed-offset reads for headers whose size was checked beforehand.
inline uint16_t le16(std::span<const uint8_t> b, size_t off) {
  return static_cast<uint16_t>(b[off] | b[off + 1] << 8);
}
inline uint16_t be16(std::span<const uint8_t> b, size_t off) {
  return static_cast<uint16_t>(b[off] << 8 | b[off + 1]);
}
inline uint32_t le32(std::span<const uint8_t> b, size_t off) {
  return static_cast<uint32_t>(b[off]) | static_cast<uint32_t>(b[off + 1]) << 8 |
         static_cast<uint32_t>(b[off + 2]) << 16 | static_cast<uint32_t>(b[off + 3]) << 24;
}
inline uint32_t be32(std::span<const uint8_t> b, size_t off) {
  return static_cast<uint32_t>(b[off]) << 24 | static_cast<uint32_t>(b[off + 1]) << 16 |
         static_cast<uint32_t>(b[off + 2]) << 8 | static_cast<uint32_t>(b[off + 3]);
}
// True when the n bytes at off lie inside b (overflow-safe).
inline bool fits(std::span<const uint8_t> b, size_t off, size_t n) {
  return off <= b.size() && n <= b.size() - off;
}

// The image under construction (the record every reader's parse fills).
using Image = StiImage;

// Allocates a zeroed record for rows x stitches whose block is `blockSize`
// bytes (at least 1041 + rows x stitches; more for formats that hand out a
// larger block). Refuses pictures beyond kMaxPixels with kStiTooLarge.
// Returns 0, kStiTooLarge or kStiNoMemory.
inline int allocImage(Image& img, size_t rows, size_t stitches, size_t blockSize = 0) {
  if (rows > 0xFFFF || stitches > 0xFFFF) return kStiTooLarge;
  const size_t pixels = rows * stitches;
  if (pixels > kMaxPixels) return kStiTooLarge;
  const size_t minimum = kStiPixelOffset + pixels + 1;
  if (blockSize < minimum) blockSize = minimum;
  size_t size = 0;
  Sti* s = stiAlloc(static_cast<uint16_t>(rows), static_cast<uint16_t>(stitches), blockSize - minimum, &size);
  if (s == nullptr) return kStiNoMemory;
  img.sti.reset(s);
  img.size = size;
  return 0;
}

// Grows the block to `newSize` bytes (new bytes zeroed). 0 or kStiNoMemory;
// on failure the image is unchanged.
inline int growImage(Image& img, size_t newSize) {
  if (newSize <= img.size) return 0;
  void* p = POOL_REALLOC(img.sti.get(), newSize);
  if (p == nullptr) return kStiNoMemory;
  img.sti.release();
  img.sti.reset(static_cast<Sti*>(p));
  std::memset(static_cast<uint8_t*>(p) + img.size, 0, newSize - img.size);
  img.size = newSize;
  return 0;
}

// Appends an extra block (memo, row colours or feeders) behind the pixels:
// the block becomes 1040 + pixels + data + 1 spare byte and `flag` is set.
// 0 or kStiNoMemory.
inline int appendExtra(Image& img, std::span<const uint8_t> data, uint32_t flag) {
  const size_t at = stiExtraOffset(img.sti.get());
  const size_t need = at + data.size() + 1;
  if (int rc = growImage(img, need); rc != 0) return rc;
  if (!data.empty()) std::memcpy(reinterpret_cast<uint8_t*>(img.sti.get()) + at, data.data(), data.size());
  img.sti->flags |= flag;
  return 0;
}

struct Rgb {
  uint8_t red, green, blue;
};

// Sets an entry's colour bytes, leaving its flags as they are.
inline void setColor(Sti* s, unsigned index, Rgb c) {
  s->palette[index].blue = c.blue;
  s->palette[index].green = c.green;
  s->palette[index].red = c.red;
}
inline void setWhite255(Sti* s) { setColor(s, 255, Rgb{255, 255, 255}); }

// Copies a colour of one of the shared tables (blue, green, red) into an
// entry, leaving the entry's flags as they are.
inline void setColor(Sti* s, unsigned index, StiColor c) {
  s->palette[index].blue = c.blue;
  s->palette[index].green = c.green;
  s->palette[index].red = c.red;
}

// The run-length code of the design-chart grids: a byte with bit 0x80 set
// is a run of (byte & 0x7F) copies of the byte after it; any other byte is
// one stitch of its own value. Every row holds exactly `stitches` stitches.
enum class RunRow { Ok, Truncated, Overflow };

// Decodes one row into `row`. With `cutRuns` a run that passes the row's end
// is cut there; without it the row reports Overflow. Truncated: the bytes
// ended before the row was full.
inline RunRow decodeRunRow(Cursor& c, uint8_t* row, size_t stitches, bool cutRuns) {
  size_t filled = 0;
  while (filled < stitches) {
    uint8_t code = 0;
    if (!c.u8(code)) return RunRow::Truncated;
    if ((code & 0x80) == 0) {
      row[filled++] = code;
      continue;
    }
    uint8_t value = 0;
    if (!c.u8(value)) return RunRow::Truncated;
    size_t count = code & 0x7Fu;
    if (count > stitches - filled) {
      if (!cutRuns) return RunRow::Overflow;
      count = stitches - filled;
    }
    std::memset(row + filled, value, count);
    filled += count;
  }
  return RunRow::Ok;
}

}  // namespace chart
