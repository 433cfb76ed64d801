// Reader for ".nit" charts (signature "Brimola Version 2.0").
//
// The header is text: sizes as three right-aligned digits, colour count and
// main colour as single digits, four colours at offset 100. From offset 260
// the grid is run-length coded ("2", value, u16 count; any other byte is
// itself) and column-major with 200 places per column, so a chart holds at
// most 200 rows by 179 stitches (the machine's 35,800-byte grid). Charts
// end with a lone marker stitch in the row above the pattern; when we find
// it we cut the picture to the pattern below and left of it.
#include <cstring>

#include "Common/chart_internal.h"
#include "Common/readers.h"

namespace {

constexpr char kSignature[] = "Brimola Version 2.0";
constexpr size_t kGridStart = 260;
constexpr unsigned kColumn = 200;  // places per column
constexpr unsigned kMaxRows = 200;
constexpr unsigned kMaxStitches = 179;
constexpr size_t kGridBytes = size_t{kColumn} * kMaxStitches;  // 35,800
constexpr uint8_t kRunCode = '2';

// A three-character number, right-aligned with leading spaces.
bool number3(std::span<const uint8_t> b, size_t off, unsigned& out) {
  size_t i = 0;
  while (i < 2 && b[off + i] == ' ') ++i;
  unsigned v = 0;
  for (; i < 3; ++i) {
    if (b[off + i] < '0' || b[off + i] > '9') return false;
    v = v * 10 + (b[off + i] - '0');
  }
  out = v;
  return true;
}

// Decodes the grid into `grid` (kGridBytes, zeroed). False when a run is cut
// off by the end of the file or the data would overfill the grid.
bool decodeGrid(std::span<const uint8_t> b, uint8_t* grid) {
  chart::Cursor c{b, kGridStart};
  size_t at = 0;
  uint8_t code = 0;
  while (c.u8(code)) {
    if (code != kRunCode) {
      if (at >= kGridBytes) return false;
      grid[at++] = code;
      continue;
    }
    uint8_t value = 0;
    uint16_t count = 0;
    if (!c.u8(value) || !c.u16le(count)) return false;
    if (count > kGridBytes - at) return false;
    std::memset(grid + at, value, count);
    at += count;
  }
  return true;
}

// The end marker: the highest row holding another value than the main
// colour, when it is not the top row and holds exactly one such stitch.
void trimAtEndMarker(chart::Image& img) {
  Sti* s = img.sti.get();
  const unsigned rows = s->rows, stitches = s->stitches;
  if (rows <= 1 || stitches <= 1) return;
  const uint8_t main = static_cast<uint8_t>(s->mainColor);
  unsigned top = 0;
  for (unsigned r = rows; r-- > 1;) {
    const uint8_t* row = stiRow(s, r);
    bool other = false;
    for (unsigned i = 0; i < stitches && !other; ++i) other = row[i] != main;
    if (other) {
      top = r;
      break;
    }
  }
  if (top == 0 || top >= rows - 1) return;
  const uint8_t* marker = stiRow(s, top);
  unsigned count = 0, position = 0;
  for (unsigned i = 0; i < stitches; ++i)
    if (marker[i] != main) {
      ++count;
      position = i;
    }
  if (count != 1) return;
  const unsigned width = position + 1;
  for (unsigned r = 0; r < top; ++r) std::memmove(s->pixels + size_t{r} * width, stiRow(s, r), width);
  s->rows = static_cast<uint16_t>(top);
  s->stitches = static_cast<uint16_t>(width);
  s->pixels[size_t{top} * width] = 0;  // the terminator of the smaller record
  img.size = size_t{width} * top + kStiPixelOffset + 1;
}

int parseNit(std::span<const uint8_t> b, chart::Image& img) {
  if (b.size() < kGridStart || std::memcmp(b.data(), kSignature, sizeof kSignature - 1) != 0) return kStiBadFormat;
  unsigned rowsLess1 = 0, stitchesLess1 = 0;
  if (!number3(b, 90, rowsLess1) || !number3(b, 94, stitchesLess1)) return kStiBadFormat;
  const unsigned rows = rowsLess1 + 1, stitches = stitchesLess1 + 1;
  if (rows > kMaxRows || stitches > kMaxStitches) return kStiTooLarge;
  PoolPtr<uint8_t> grid(static_cast<uint8_t*>(POOL_ALLOC(kGridBytes)));
  if (!grid) return kStiNoMemory;
  if (!decodeGrid(b, grid.get())) return kStiBadFormat;
  if (int rc = chart::allocImage(img, rows, stitches); rc != 0) return rc;
  Sti* s = img.sti.get();
  for (unsigned r = 0; r < rows; ++r)
    for (unsigned i = 0; i < stitches; ++i) stiRow(s, r)[i] = grid.get()[size_t{i} * kColumn + r];
  const auto main = static_cast<uint8_t>(b[73] - '0');
  s->mainColor = main;
  s->colorCount = static_cast<uint8_t>(b[70] - '0');
  for (unsigned k = 0; k < 4; ++k) {
    const size_t at = 100 + 4 * size_t{k};
    chart::setColor(s, k, chart::Rgb{b[at], b[at + 1], b[at + 2]});
    s->palette[k].flags = kStiEntryUsed;
  }
  s->palette[main].flags |= kStiEntryMain;
  trimAtEndMarker(img);
  return 0;
}

}  // namespace

int stiReadNit(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize) {
  return stiReadWith(parseNit, 0, outPath, outImage, outSize, inPath, inBuffer, inSize);
}
