// Reader for ".ksw" charts (signature "AV").
//
// Stitches and rows at offsets 4 and 6, then from offset 66 a grid of 4-bit
// values, two per byte with the high nibble first, each row padded to whole
// bytes, top row first. The design program saves its whole drawing area, so
// with trimming on we drop the empty rows at the top and the empty stitches
// at the right. Colours come from a 134-byte ".ksp" file beside the chart
// when there is one, else from the text chart's sixteen colours.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Common/chart_internal.h"
#include "Common/readers.h"

namespace {

constexpr size_t kGridStart = 66;
constexpr size_t kPaletteFileSize = 134;
constexpr size_t kPaletteStart = 66;

// Reads the ".ksp" palette file beside `inPath` (the text after the last "."
// of the file name replaced by "ksp"; files copied from other systems often
// carry the upper-case "KSP", which we try second). True when one exactly
// 134 bytes long was read.
bool readPaletteFile(const char* inPath, uint8_t (&out)[kPaletteFileSize]) {
  if (inPath == nullptr) return false;
  std::string base = inPath;
  const size_t nameStart = base.find_last_of('/') == std::string::npos ? 0 : base.find_last_of('/') + 1;
  const size_t dot = base.rfind('.');
  base = (dot == std::string::npos || dot < nameStart) ? base + "." : base.substr(0, dot + 1);
  for (const char* ext : {"ksp", "KSP"}) {
    const std::string path = base + ext;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(kPaletteFileSize);
    if (ok) {
      size_t got = 0;
      while (ok && got < kPaletteFileSize) {
        const ssize_t n = ::read(fd, out + got, kPaletteFileSize - got);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) got += static_cast<size_t>(n);
      }
    }
    ::close(fd);
    if (ok) return true;
  }
  return false;
}

// Keeps rows 0 up to the highest row with a non-zero value, and the stitches
// up to the rightmost non-zero one of those rows. The block keeps its size
// (new width x the old row count + 1041), as the design program's own
// tools expect.
void trim(chart::Image& img) {
  Sti* s = img.sti.get();
  const unsigned rows = s->rows, stitches = s->stitches;
  if (rows == 0 || stitches == 0) return;
  unsigned top = 0;
  for (unsigned r = rows; r-- > 1;) {
    const uint8_t* row = stiRow(s, r);
    if (std::any_of(row, row + stitches, [](uint8_t v) { return v != 0; })) {
      top = r;
      break;
    }
  }
  const unsigned kept = top + 1;
  unsigned width = 1;
  for (unsigned r = 0; r < kept; ++r) {
    const uint8_t* row = stiRow(s, r);
    for (unsigned i = stitches; i-- > 1;)
      if (row[i] != 0) {
        width = std::max(width, i + 1);
        break;
      }
  }
  if (kept == rows && width == stitches) return;
  if (width < stitches)
    for (unsigned r = 0; r < kept; ++r) std::memmove(s->pixels + size_t{r} * width, stiRow(s, r), width);
  s->rows = static_cast<uint16_t>(kept);
  s->stitches = static_cast<uint16_t>(width);
  s->pixels[size_t{kept} * width] = 0;  // the terminator of the smaller record
  img.size = size_t{width} * rows + kStiPixelOffset + 1;
}

int parseKsw(std::span<const uint8_t> b, chart::Image& img, const char* inPath, bool trimming) {
  if (b.size() < 8 || b[0] != 'A' || b[1] != 'V') return kStiBadFormat;
  const unsigned stitches = chart::le16(b, 4);
  const unsigned rows = chart::le16(b, 6);
  const size_t rowBytes = (size_t{stitches} + 1) / 2;
  if (!chart::fits(b, kGridStart, rowBytes * rows)) return kStiBadFormat;
  if (int rc = chart::allocImage(img, rows, stitches); rc != 0) return rc;
  Sti* s = img.sti.get();
  s->colorCount = kStiColorCountUnknown;
  for (unsigned r = 0; r < rows; ++r) {
    const uint8_t* from = &b[kGridStart + size_t{r} * rowBytes];
    uint8_t* to = stiRow(s, rows - 1 - r);
    for (unsigned i = 0; i < stitches; ++i) to[i] = (i & 1) ? from[i / 2] & 15 : from[i / 2] >> 4;
  }
  if (trimming) trim(img);

  uint8_t ksp[kPaletteFileSize];
  if (readPaletteFile(inPath, ksp)) {
    for (unsigned i = 0; i < 16; ++i) {
      const uint8_t* c = ksp + kPaletteStart + 4 * i;
      s->palette[i] = StiColor{c[2], c[1], c[0], 0};
    }
  } else {
    for (unsigned i = 0; i < 16; ++i) chart::setColor(s, i, kStiColorTable1[i]);
  }

  // Statistics; but a picture whose four corners agree has its background
  // there, whatever the counts say.
  stiColorStatistics(s, StiTieRule::OrEqual);
  if (s->rows > 0 && s->stitches > 0) {
    const uint8_t* bottom = stiRow(s, 0);
    const uint8_t* topRow = stiRow(s, s->rows - 1u);
    const unsigned last = s->stitches - 1u;
    const uint8_t corner = bottom[0];
    if (bottom[last] == corner && topRow[0] == corner && topRow[last] == corner && s->mainColor != corner) {
      s->palette[s->mainColor & 0xFF].flags &= static_cast<uint8_t>(~kStiEntryMain);
      s->palette[corner].flags |= kStiEntryMain;
      s->mainColor = corner;
    }
  }
  return 0;
}

}  // namespace

int stiReadKsw(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize, int trim) {
  auto parse = [inPath, trim](std::span<const uint8_t> b, chart::Image& img) {
    return parseKsw(b, img, inPath, trim != 0);
  };
  return stiReadWith(parse, 0, outPath, outImage, outSize, inPath, inBuffer, inSize);
}
