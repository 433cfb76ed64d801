// PCX reader (also used for ".qpa" files, which are PCX pictures under
// another name): one pixel is one stitch; the file's first scan line is the
// top row, so scan line k becomes image row height - 1 - k.
//
// Variants read: 1 bit per pixel in 1 to 4 planes (the pixel is the number
// made of its plane bits, plane 0 lowest), 8 bits in 1 plane (a palette
// index, colours from the 768-byte map at the end of the file) and 8 bits in
// 3 planes (red, green, blue; one index per distinct colour in the order
// first met, at most 256; later colours fall back to index 0).
//
// The run-length stream is decoded as one continuous stream over all plane
// lines and scan lines: real files (netpbm's writer among them) let a run
// carry on past the end of a plane line. Before allocating, the reader
// checks that the compressed bytes could possibly hold the picture.
#include <cstring>
#include <span>

#include "Common/byte_cursor.h"
#include "Common/color_index.h"
#include "Common/reader_entry.h"
#include "Common/readers.h"
#include "Common/sti.h"

namespace {

constexpr size_t kHeaderSize = 128;
constexpr uint8_t kManufacturer = 10;
constexpr uint8_t kEncodingRle = 1;
constexpr size_t kHeaderMapOffset = 16;  // 16 x (red, green, blue)
constexpr size_t kTailMapSize = 768;     // 256 x (red, green, blue)
constexpr unsigned kMaxRun = 63;

struct PcxHeader {
  unsigned bitsPerPixel = 0;
  unsigned planes = 0;
  size_t bytesPerLine = 0;
  size_t width = 0;
  size_t height = 0;
};

// The run-length decoder's state lives here, not in statics, so that a run
// that crosses a line end carries over to the next call.
struct RleStream {
  ByteCursor in;
  uint8_t runValue = 0;
  unsigned runLeft = 0;

  // Fills `out` completely; false when the data end first.
  bool fill(uint8_t* out, size_t n) {
    size_t i = 0;
    while (i < n) {
      if (runLeft > 0) {
        size_t take = runLeft < n - i ? runLeft : n - i;
        std::memset(out + i, runValue, take);
        i += take;
        runLeft -= static_cast<unsigned>(take);
        continue;
      }
      uint8_t b = 0;
      if (!in.u8(b)) return false;
      if ((b & 0xC0) == 0xC0) {
        if (!in.u8(runValue)) return false;
        runLeft = b & 0x3Fu;  // a count of 0 is a run of nothing
      } else {
        out[i++] = b;
      }
    }
    return true;
  }
};

void setColor(StiColor& e, uint8_t red, uint8_t green, uint8_t blue) {
  e.blue = blue;
  e.green = green;
  e.red = red;
  e.flags = 0;
}

int parsePcx(std::span<const uint8_t> in, StiImage& img) {
  if (in.size() < kHeaderSize || in[0] != kManufacturer || in[2] != kEncodingRle) return kStiBadFormat;
  PcxHeader h;
  h.bitsPerPixel = in[3];
  h.planes = in[65];
  h.bytesPerLine = byteLe16(in, 66);
  const uint16_t xMin = byteLe16(in, 4), yMin = byteLe16(in, 6);
  const uint16_t xMax = byteLe16(in, 8), yMax = byteLe16(in, 10);

  if (h.bitsPerPixel != 1 && h.bitsPerPixel != 8) return kStiUnsupported2;
  // Plane counts outside the three layouts read would index past a
  // decoded line or mean something else (8 bits in 4 planes carries alpha).
  if (h.bitsPerPixel == 1 && (h.planes < 1 || h.planes > 4)) return kStiUnsupported2;
  if (h.bitsPerPixel == 8 && h.planes != 1 && h.planes != 3) return kStiUnsupported2;
  if (xMax < xMin || yMax < yMin) return kStiBadFormat;
  h.width = size_t{xMax} - xMin + 1;
  h.height = size_t{yMax} - yMin + 1;
  if (h.width > 0xFFFF || h.height > 0xFFFF) return kStiTooLarge;
  // Each plane line must hold the row's pixels.
  if (h.bytesPerLine < (h.width * h.bitsPerPixel + 7) / 8) return kStiBadFormat;

  const bool eightBitMapped = h.bitsPerPixel == 8 && h.planes == 1;
  if (eightBitMapped && in.size() < kHeaderSize + kTailMapSize) return kStiBadFormat;
  // A run of 2 bytes yields at most 63: fewer compressed bytes than that
  // cannot be this picture (and must not make us allocate for it).
  const size_t lineBytes = h.bytesPerLine * h.planes;
  const size_t decoded = lineBytes * h.height;
  if ((decoded + kMaxRun - 1) / kMaxRun * 2 > in.size() - kHeaderSize) return kStiBadFormat;

  if (int rc = stiNewPicture(img, static_cast<uint16_t>(h.height), static_cast<uint16_t>(h.width)); rc != 0) return rc;
  PoolPtr<uint8_t> line(static_cast<uint8_t*>(POOL_ALLOC(lineBytes)));
  if (!line) return kStiNoMemory;
  Sti* s = img.sti.get();

  ColorIndexMap map;
  RleStream rle{ByteCursor{in, kHeaderSize}};
  for (size_t k = 0; k < h.height; ++k) {
    uint8_t* l = line.get();
    if (!rle.fill(l, lineBytes)) return kStiBadFormat;
    stiInputRead(img, rle.in.pos);
    uint8_t* out = stiRow(s, static_cast<unsigned>(h.height - 1 - k));
    if (h.bitsPerPixel == 1) {
      for (size_t x = 0; x < h.width; ++x) {
        unsigned v = 0;
        for (unsigned p = 0; p < h.planes; ++p) v |= ((l[p * h.bytesPerLine + (x >> 3)] >> (7 - (x & 7))) & 1u) << p;
        out[x] = static_cast<uint8_t>(v);
      }
    } else if (h.planes == 1) {
      std::memcpy(out, l, h.width);
    } else {
      const uint8_t* r = l;
      const uint8_t* g = l + h.bytesPerLine;
      const uint8_t* b = l + 2 * h.bytesPerLine;
      for (size_t x = 0; x < h.width; ++x) {
        uint32_t key = static_cast<uint32_t>(r[x]) << 16 | static_cast<uint32_t>(g[x]) << 8 | b[x];
        out[x] = trueColorIndex(map, s, key, r[x], g[x], b[x]);
      }
    }
  }

  if (h.bitsPerPixel == 1 && h.planes == 1) {
    setColor(s->palette[0], 0, 0, 0);
    setColor(s->palette[1], 255, 255, 255);
  } else if (h.bitsPerPixel == 1) {
    for (size_t i = 0; i < 16; ++i) {
      const uint8_t* m = in.data() + kHeaderMapOffset + 3 * i;
      setColor(s->palette[i], m[0], m[1], m[2]);
    }
  } else if (eightBitMapped) {
    const uint8_t* m = in.data() + in.size() - kTailMapSize;
    for (size_t i = 0; i < 255; ++i) setColor(s->palette[i], m[3 * i], m[3 * i + 1], m[3 * i + 2]);
  }
  s->palette[255].blue = s->palette[255].green = s->palette[255].red = 255;

  stiColorStatistics(s, StiTieRule::Strict);
  // Single-plane bitmaps are two-colour by construction and are handed on
  // with colour count 0 (not counted), whatever the rows hold.
  if (h.bitsPerPixel == 1 && h.planes == 1) s->colorCount = 0;
  return 0;
}

}  // namespace

int stiReadPcx(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize) {
  return stiReadWith(parsePcx, 0, outPath, outImage, outSize, inPath, inBuffer, inSize);
}
