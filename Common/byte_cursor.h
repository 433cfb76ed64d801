// A read cursor over bytes from outside (a picture file, a buffer) that can
// never step past their end. Every getter reports whether the bytes were
// there; on a short read it leaves the value untouched and stops the cursor
// at the end, so a parser checks once per record instead of once per byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct ByteCursor {
  std::span<const uint8_t> bytes;
  size_t pos = 0;

  size_t remaining() const { return bytes.size() - pos; }
  bool atEnd() const { return pos >= bytes.size(); }
  bool has(size_t n) const { return n <= remaining(); }

  // Moves to an absolute offset; false (cursor unchanged) beyond the end.
  bool seek(size_t offset) {
    if (offset > bytes.size()) return false;
    pos = offset;
    return true;
  }
  bool skip(size_t n) {
    if (!has(n)) {
      pos = bytes.size();
      return false;
    }
    pos += n;
    return true;
  }
  bool u8(uint8_t& v) {
    if (!has(1)) return false;
    v = bytes[pos++];
    return true;
  }
  bool u16(uint16_t& v) {
    if (!has(2)) {
      pos = bytes.size();
      return false;
    }
    v = static_cast<uint16_t>(bytes[pos] | (bytes[pos + 1] << 8));
    pos += 2;
    return true;
  }
  bool u32(uint32_t& v) {
    if (!has(4)) {
      pos = bytes.size();
      return false;
    }
    v = static_cast<uint32_t>(bytes[pos]) | (static_cast<uint32_t>(bytes[pos + 1]) << 8) |
        (static_cast<uint32_t>(bytes[pos + 2]) << 16) | (static_cast<uint32_t>(bytes[pos + 3]) << 24);
    pos += 4;
    return true;
  }
  // A view of the next n bytes (and moves past them); empty and false when
  // fewer remain.
  bool take(size_t n, std::span<const uint8_t>& out) {
    if (!has(n)) {
      pos = bytes.size();
      return false;
    }
    out = bytes.subspan(pos, n);
    pos += n;
    return true;
  }
};

// Little-endian fields at a fixed offset of a header the caller has already
// checked to be long enough.
inline uint16_t byteLe16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
inline uint32_t byteLe32(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
         (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
