// Windows bitmap (BMP) reader: one pixel is one stitch, the file's first
// (bottom) row becomes image row 0.
//
// Reads uncompressed 1, 4, 8, 24 and 32-bit bitmaps with an information
// header of 40 bytes or one of its longer successors (108, 124 bytes), both
// bottom-up and top-down, and run-length coded 8-bit (RLE8) and 4-bit (RLE4)
// bitmaps, which ImageMagick writes by default for 8-bit palette pictures. Palette pictures keep their file indices and
// colour table; true-colour pictures get one palette index per distinct
// colour in the order first met (file order), at most 256, later colours
// fall back to index 0.
//
// Everything about the file is checked before anything is allocated: the
// header fields, the 16-bit size limit of the pattern image, and that the
// pixel rows the header promises are all in the file.
#include <cstring>
#include <span>

#include "Common/byte_cursor.h"
#include "Common/color_index.h"
#include "Common/reader_entry.h"
#include "Common/readers.h"
#include "Common/sti.h"

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kMinFileSize = 54;  // file header + 40-byte information header
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionRle8 = 1;
constexpr uint32_t kCompressionRle4 = 2;
constexpr uint32_t kCompressionBitfields = 3;
// Most pixels a run-length coded bitmap may describe per coded byte. Runs
// give at most 127.5; only a bitmap left mostly blank by early ends could
// claim more, and such a claim must not make us allocate gigabytes.
constexpr size_t kMaxPixelsPerCodedByte = 256;

struct BmpHeader {
  uint32_t pixelOffset = 0;
  uint32_t infoSize = 0;
  int64_t width = 0;
  int64_t height = 0;  // negative: top-down rows
  uint16_t bitCount = 0;
  uint32_t compression = 0;
  uint32_t colorsUsed = 0;
};

BmpHeader readHeader(std::span<const uint8_t> in) {
  BmpHeader h;
  h.pixelOffset = byteLe32(in, 10);
  h.infoSize = byteLe32(in, 14);
  h.width = static_cast<int32_t>(byteLe32(in, 18));
  h.height = static_cast<int32_t>(byteLe32(in, 22));
  h.bitCount = byteLe16(in, 28);
  h.compression = byteLe32(in, 30);
  h.colorsUsed = byteLe32(in, 46);
  return h;
}

// Copies the colour table (blue, green, red, reserved per entry; the fourth
// byte lands in the entry flags until the statistics set them). Only the
// entries the header counts and the file holds are taken: a short table
// leaves the rest black instead of reading pixel bytes as colours.
void readColorTable(std::span<const uint8_t> in, const BmpHeader& h, Sti* s) {
  size_t tableStart = kFileHeaderSize + h.infoSize;
  size_t entries = size_t{1} << h.bitCount;
  if (h.colorsUsed > 0 && h.colorsUsed < entries) entries = h.colorsUsed;
  size_t end = in.size();
  if (h.pixelOffset > tableStart && h.pixelOffset < end) end = h.pixelOffset;
  if (tableStart >= end) return;
  size_t fit = (end - tableStart) / 4;
  if (fit < entries) entries = fit;
  std::memcpy(s->palette, in.data() + tableStart, entries * 4);
}

void decodeIndexed(std::span<const uint8_t> row, unsigned bits, uint8_t* out, size_t width) {
  switch (bits) {
    case 1:
      for (size_t x = 0; x < width; ++x) out[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
      break;
    case 4:
      for (size_t x = 0; x < width; ++x) {
        uint8_t b = row[x >> 1];
        out[x] = (x & 1) ? (b & 0x0F) : static_cast<uint8_t>(b >> 4);
      }
      break;
    default:
      std::memcpy(out, row.data(), width);
      break;
  }
}

// True-colour row: the colour key is (red, green, blue) for 24 bits and the
// whole little-endian 32-bit value for 32 bits, so two pixels that differ
// only in the fourth byte are different colours.
void decodeTrueColor(std::span<const uint8_t> row, unsigned bytesPerPixel, uint8_t* out, size_t width,
                     ColorIndexMap& map, Sti* s) {
  const uint8_t* p = row.data();
  for (size_t x = 0; x < width; ++x, p += bytesPerPixel) {
    uint32_t key = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                   (static_cast<uint32_t>(p[2]) << 16);
    if (bytesPerPixel == 4) key |= static_cast<uint32_t>(p[3]) << 24;
    out[x] = trueColorIndex(map, s, key, p[2], p[1], p[0]);
  }
}

// Run-length coded pixels (RLE8, or RLE4 with `nibbles`): pairs of count
// and value, or an escape 0 followed by 0 (end of line), 1 (end of bitmap),
// 2 dx dy (move) or n >= 3 literal pixels padded to a 16-bit boundary.
// Pixels not coded stay 0. Pixels beyond the row's end are dropped:
// ImageMagick's coder lets the last run of a row run over it. Data that end
// before the end-of-bitmap mark and before the last row give kStiBadFormat.
int decodeRle(ByteCursor cur, bool nibbles, Sti* s) {
  const size_t width = s->stitches, rows = s->rows;
  size_t x = 0, y = 0;
  auto put = [&](uint8_t v) {
    if (x < width && y < rows) stiRow(s, static_cast<unsigned>(y))[x] = v;
    ++x;
  };
  while (y < rows) {
    uint8_t count = 0, value = 0;
    if (!cur.u8(count) || !cur.u8(value)) return kStiBadFormat;
    if (count > 0) {
      for (unsigned i = 0; i < count && x < width; ++i)
        put(nibbles ? static_cast<uint8_t>(i & 1 ? value & 0x0F : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      return 0;
    } else if (value == 2) {  // move right dx, up dy
      uint8_t dx = 0, dy = 0;
      if (!cur.u8(dx) || !cur.u8(dy)) return kStiBadFormat;
      x += dx;
      y += dy;
    } else {  // `value` literal pixels
      const size_t bytes = nibbles ? (value + 1u) / 2 : value;
      std::span<const uint8_t> literal;
      if (!cur.take(bytes, literal) || !cur.skip(bytes & 1)) return kStiBadFormat;
      for (unsigned i = 0; i < value && x < width; ++i)
        put(nibbles ? static_cast<uint8_t>(i & 1 ? literal[i / 2] & 0x0F : literal[i / 2] >> 4) : literal[i]);
    }
  }
  return 0;
}

int parseBmp(std::span<const uint8_t> in, StiImage& img) {
  if (in.size() < kMinFileSize || in[0] != 'B' || in[1] != 'M') return kStiBadFormat;
  const BmpHeader h = readHeader(in);

  // The older 12-byte core header lays out width and height as 16-bit
  // fields: read as a 40-byte header it would give nonsense sizes.
  if (h.infoSize < kInfoHeaderSize) return kStiUnsupported;
  if (h.infoSize > in.size() - kFileHeaderSize) return kStiBadFormat;
  const unsigned bits = h.bitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return kStiUnsupported;
  // Bit-field masks on a 32-bit picture change nothing because the whole
  // value is the colour. Run-length coding only goes with its own depth.
  const bool rle = (h.compression == kCompressionRle8 && bits == 8) || (h.compression == kCompressionRle4 && bits == 4);
  if (h.compression != kCompressionNone && !rle && !(h.compression == kCompressionBitfields && bits == 32))
    return kStiUnsupported;

  if (h.width < 0) return kStiBadFormat;
  const bool topDown = h.height < 0;
  if (rle && topDown) return kStiBadFormat;  // coded bitmaps are always bottom-up
  const int64_t height = topDown ? -h.height : h.height;
  if (h.width > 0xFFFF || height > 0xFFFF) return kStiTooLarge;
  const size_t width = static_cast<size_t>(h.width);
  const size_t rows = static_cast<size_t>(height);

  // Rows are padded to 4 bytes. width, rows < 2^16 and bits <= 32 keep
  // these products far inside size_t.
  const size_t stride = (width * bits + 31) / 32 * 4;
  if (h.pixelOffset > in.size()) return kStiBadFormat;
  const size_t dataBytes = in.size() - h.pixelOffset;
  if (rle ? width * rows > kMaxPixelsPerCodedByte * dataBytes : stride * rows > dataBytes) return kStiBadFormat;

  if (int rc = stiNewPicture(img, static_cast<uint16_t>(rows), static_cast<uint16_t>(width)); rc != 0) return rc;
  Sti* s = img.sti.get();

  if (bits <= 8) readColorTable(in, h, s);
  ColorIndexMap map;
  ByteCursor cur{in, h.pixelOffset};
  if (rle) {
    int result = decodeRle(cur, bits == 4, s);
    if (result < 0) return result;
  }
  for (size_t k = 0; k < rows && !rle; ++k) {
    std::span<const uint8_t> row;
    cur.take(stride, row);  // cannot fail: the length was checked above
    row = stiInputView(img, row);
    uint8_t* out = stiRow(s, static_cast<unsigned>(topDown ? rows - 1 - k : k));
    if (bits <= 8)
      decodeIndexed(row, bits, out, width);
    else
      decodeTrueColor(row, bits / 8, out, width, map, s);
    stiInputRead(img, cur.pos);
  }

  s->palette[255].blue = s->palette[255].green = s->palette[255].red = 255;
  stiColorStatistics(s, StiTieRule::OrEqual);
  return 0;
}

}  // namespace

int stiReadBmp(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize) {
  return stiReadWith(parseBmp, 0, outPath, outImage, outSize, inPath, inBuffer, inSize);
}
