// Reader for ".cst" charts (signature "CST").
//
// After a 6-byte header the file is a list of records {u8 type, u16 length,
// data}: type 2 selects a row, type 3 paints one colour into the current row
// from a bitmap (most significant bit first) and may close the row, type 6
// gives the size, type 16 the colour map (components 0 to 100). Other types
// are skipped.
//
// The size comes from the type-6 record, grown to what the bitmaps need; a
// bitmap wider than the row spills into the next row as the design program
// does, but never past the last pixel. The block handed out keeps a whole
// number of bitmap bytes per row, so it can be larger than the record.
#include <algorithm>
#include <cstring>

#include "Common/chart_internal.h"
#include "Common/readers.h"

namespace {

constexpr size_t kHeaderSize = 6;
constexpr uint8_t kTypeRow = 2;
constexpr uint8_t kTypeBitmap = 3;
constexpr uint8_t kTypeSize = 6;
constexpr uint8_t kTypeColors = 16;
constexpr uint8_t kUnpainted = 16;  // palette entry of stitches no bitmap reached
constexpr uint8_t kLastOfRow = 0x80;

struct Record {
  uint8_t type;
  std::span<const uint8_t> data;
};

// Reads the next record; false at the end of the file. `bad` is set when a
// record runs past the end or is too short for the fields of its type.
bool nextRecord(chart::Cursor& c, Record& rec, bool& bad) {
  if (c.atEnd()) return false;
  uint16_t length = 0;
  if (!c.u8(rec.type) || !c.u16le(length) || !c.take(length, rec.data)) {
    bad = true;
    return false;
  }
  size_t need = 0;
  switch (rec.type) {
    case kTypeRow: need = 2; break;
    case kTypeBitmap: need = 2; break;
    case kTypeSize: need = 8; break;
    case kTypeColors: need = 48; break;
    default: break;
  }
  if (rec.data.size() < need) {
    bad = true;
    return false;
  }
  return true;
}

uint8_t component(uint8_t c) { return static_cast<uint8_t>(c == 100 ? 255 : 2 * c + c / 2); }

int parseCst(std::span<const uint8_t> b, chart::Image& img) {
  if (b.size() < kHeaderSize || std::memcmp(b.data(), "CST", 3) != 0) return kStiBadFormat;

  // First pass: the size.
  size_t counter = 0, counted = 0, bitmapWidth = 0, stitches = 0, rows = 0;
  {
    chart::Cursor c{b, kHeaderSize};
    Record rec{};
    bool bad = false;
    while (nextRecord(c, rec, bad)) {
      if (rec.type == kTypeRow) {
        counter = chart::le16(rec.data, 0);
      } else if (rec.type == kTypeBitmap) {
        if (rec.data[0] & kLastOfRow) ++counter;
        bitmapWidth = std::max(bitmapWidth, (rec.data.size() - 2) * 8);
      } else if (rec.type == kTypeSize) {
        stitches = size_t{chart::le16(rec.data, 2)} + 1;
        rows = size_t{chart::le16(rec.data, 6)} + 1;
      }
      counted = std::max(counted, counter);
    }
    if (bad) return kStiBadFormat;
  }
  if (rows == 0 || rows < counted) rows = counted;
  if (stitches == 0 || (stitches + 7) / 8 * 8 < bitmapWidth) stitches = bitmapWidth;
  const size_t rowBytes = std::max(bitmapWidth, (stitches + 7) / 8 * 8);
  if (rows > 0xFFFF || stitches > 0xFFFF || rowBytes * rows > chart::kMaxPixels) return kStiTooLarge;
  if (int rc = chart::allocImage(img, rows, stitches, rowBytes * rows + kStiPixelOffset + 1); rc != 0) return rc;
  Sti* s = img.sti.get();
  std::memset(s->pixels, kUnpainted, img.size - kStiPixelOffset);
  const size_t pixels = stiPixelCount(s);
  s->pixels[pixels] = 0;  // the record's terminator; the surplus is not significant
  s->mainColor = kUnpainted;
  s->colorCount = kStiColorCountUnknown;

  // Second pass: paint.
  bool haveColors = false;
  chart::Cursor c{b, kHeaderSize};
  Record rec{};
  bool bad = false;
  size_t row = 0;
  while (nextRecord(c, rec, bad)) {
    if (rec.type == kTypeRow) {
      row = chart::le16(rec.data, 0);
    } else if (rec.type == kTypeBitmap) {
      const uint8_t color = rec.data[0] & 0x7F;
      const size_t start = row * stitches;
      const size_t bits = (rec.data.size() - 2) * 8;
      for (size_t i = 0; i < bits && start + i < pixels; ++i)
        if (rec.data[2 + i / 8] & (0x80 >> (i % 8))) s->pixels[start + i] = color;
      if (rec.data[0] & kLastOfRow) ++row;
    } else if (rec.type == kTypeColors) {
      haveColors = true;
      for (unsigned i = 0; i < 16; ++i) {
        s->palette[i].blue = component(rec.data[3 * i]);
        s->palette[i].green = component(rec.data[3 * i + 1]);
        s->palette[i].red = component(rec.data[3 * i + 2]);
      }
    }
  }
  if (haveColors) {
    chart::setColor(s, kUnpainted, chart::Rgb{192, 255, 192});
  } else {
    chart::setColor(s, 0, chart::Rgb{0, 0, 0});
    chart::setColor(s, kUnpainted, chart::Rgb{255, 255, 255});
  }
  chart::setWhite255(s);
  stiColorStatistics(s, StiTieRule::Strict);
  return 0;
}

}  // namespace

int stiReadCst(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize) {
  return stiReadWith(parseCst, 0, outPath, outImage, outSize, inPath, inBuffer, inSize);
}
