// CUT reader: a run-length coded picture whose colours live in a separate
// ".pal" palette file. One pixel is one stitch; the file's first line is
// the top row, so line k becomes image row height - 1 - k.
//
// File: width (u16), height (u16), a reserved word that must be 0, then per
// row a byte count (u16, not needed: the packets are decoded until the row
// is full), packets, and an end-of-line byte whose low seven bits are 0.
// A packet is a count byte c with n = c & 0x7F (n = 0 is broken data); with
// bit 0x80 the next byte repeats n times, else n literal bytes follow. A
// packet that overshoots the row is cut off at its end.
//
// Palette file: "AH" 0xE3, entries of 6 bytes from offset 40 (blue, green,
// red at +0, +2, +4) that never straddle a 512-byte block. Which ".pal" is
// used is found by the search order in findPaletteFile(); none (or a file
// that is not a palette) is no failure: the picture's values then get the
// sixteen default colours in turn.
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>

#include "Common/byte_cursor.h"
#include "Common/reader_entry.h"
#include "Common/readers.h"
#include "Common/sti.h"
#include "platform/paths.h"

namespace {

constexpr size_t kHeaderSize = 6;
constexpr size_t kPaletteMinSize = 136;
constexpr size_t kPaletteFirstEntry = 40;
constexpr size_t kPaletteEntrySize = 6;
constexpr size_t kPaletteBlock = 512;
// 256 entries in their blocks end before offset 1584: nothing beyond is read.
constexpr size_t kPaletteReadLimit = 2048;
constexpr unsigned kMaxPacket = 0x7F;

namespace fs = std::filesystem;

// `name` inside `dir`, matched without regard to case when the exact name
// is not there: palette files come from DOS-era tools that wrote upper-case
// names ("2000.PAL", "COL\@@TEMP.PAL"). Empty when there is none.
fs::path findNoCase(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  fs::path exact = dir / name;
  if (fs::exists(exact, ec)) return exact;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string candidate = it->path().filename().string();
    if (strcasecmp(candidate.c_str(), name.c_str()) == 0) return it->path();
  }
  return {};
}

bool isRegularFile(const fs::path& p) {
  std::error_code ec;
  return !p.empty() && fs::is_regular_file(p, ec);
}

bool startsWithNoCase(const std::string& s, const char* prefix) {
  return strncasecmp(s.c_str(), prefix, std::strlen(prefix)) == 0;
}

// The palette file for a picture, by this search order (first that exists):
//   1. the picture's own name with the extension "pal";
//   2. "2000.pal" in the picture's folder;
//   3. when that folder's name starts with "e8000" or "me": "col/@@temp.pal"
//      in the folder above it (the layout of the design stations' disks).
// A picture given as bytes has no folder: "@@temp.pal" in our cache folder,
// where the pattern library leaves the palette of a picture it extracts.
fs::path findPaletteFile(const char* inPath, bool fromMemory) {
  if (fromMemory) {
    std::string cached;
    if (pathCacheFile("@@temp.pal", cached) != PathResult::Ok) return {};
    return isRegularFile(cached) ? fs::path(cached) : fs::path();
  }
  if (!inPath || !*inPath) return {};
  std::error_code ec;
  fs::path picture = fs::absolute(fs::path(inPath), ec).lexically_normal();
  if (ec) return {};
  fs::path dir = picture.parent_path();

  std::string own = picture.filename().string();
  size_t dot = own.rfind('.');
  own = (dot == std::string::npos ? own : own.substr(0, dot)) + ".pal";
  fs::path found = findNoCase(dir, own);
  if (isRegularFile(found)) return found;

  found = findNoCase(dir, "2000.pal");
  if (isRegularFile(found)) return found;

  std::string folder = dir.filename().string();
  if (startsWithNoCase(folder, "e8000") || startsWithNoCase(folder, "me")) {
    fs::path col = findNoCase(dir.parent_path(), "col");
    if (!col.empty()) {
      found = findNoCase(col, "@@temp.pal");
      if (isRegularFile(found)) return found;
    }
  }
  return {};
}

// Reads the palette file's entries into the image's palette. False when the
// file is missing, short or not a palette file (the caller then uses the
// default colours).
bool readPaletteFile(const fs::path& path, Sti* s) {
  if (path.empty()) return false;
  uint8_t buf[kPaletteReadLimit];
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  size_t len = std::fread(buf, 1, sizeof buf, f);
  std::fclose(f);
  if (len < kPaletteMinSize || buf[0] != 'A' || buf[1] != 'H' || buf[2] != 0xE3) return false;

  size_t off = kPaletteFirstEntry;
  for (size_t i = 0; i < kStiPaletteEntries; ++i) {
    if (off % kPaletteBlock + kPaletteEntrySize > kPaletteBlock) off = (off / kPaletteBlock + 1) * kPaletteBlock;
    if (off + 5 > len) break;  // reading stops at the end of the file
    s->palette[i].blue = buf[off];
    s->palette[i].green = buf[off + 2];
    s->palette[i].red = buf[off + 4];
    off += kPaletteEntrySize;
  }
  return true;
}

// Each value that occurs, in increasing order, gets the next default colour.
void defaultColors(Sti* s, const bool (&occurs)[256]) {
  unsigned next = 0;
  for (unsigned v = 0; v < 256; ++v) {
    if (!occurs[v]) continue;
    StiColor c = stiColorTable2(next++ % 16);
    s->palette[v].blue = c.blue;
    s->palette[v].green = c.green;
    s->palette[v].red = c.red;
  }
}

int decodeRows(ByteCursor& cur, Sti* s) {
  const size_t width = s->stitches;
  for (size_t k = 0; k < s->rows; ++k) {
    uint8_t* out = stiRow(s, static_cast<unsigned>(s->rows - 1 - k));
    uint16_t lineBytes = 0;
    if (!cur.u16(lineBytes)) return kStiBadFormat;
    size_t x = 0;
    while (x < width) {
      uint8_t c = 0;
      if (!cur.u8(c)) return kStiBadFormat;
      const size_t n = c & kMaxPacket;
      if (n == 0) return kStiUnsupported2;
      const size_t keep = n < width - x ? n : width - x;
      if (c & 0x80) {
        uint8_t v = 0;
        if (!cur.u8(v)) return kStiBadFormat;
        std::memset(out + x, v, keep);
      } else {
        std::span<const uint8_t> literal;
        if (!cur.take(n, literal)) return kStiBadFormat;
        std::memcpy(out + x, literal.data(), keep);
      }
      x += keep;
    }
    uint8_t end = 0;
    if (!cur.u8(end)) return kStiBadFormat;
    if ((end & kMaxPacket) != 0) return kStiUnsupported;
  }
  return 0;
}

int parseCut(std::span<const uint8_t> in, const char* inPath, bool fromMemory, StiImage& img) {
  if (in.size() < kHeaderSize) return kStiBadFormat;
  const uint16_t width = byteLe16(in, 0);
  const uint16_t height = byteLe16(in, 2);
  if (byteLe16(in, 4) != 0) return kStiBadFormat;
  // The smallest coding of a row: its byte count, packets of 2 bytes for at
  // most 127 pixels each, the end byte. Fewer bytes cannot be this picture.
  const size_t minRow = 3 + 2 * ((size_t{width} + kMaxPacket - 1) / kMaxPacket);
  if (minRow * height > in.size() - kHeaderSize) return kStiBadFormat;

  if (int rc = stiNewPicture(img, height, width); rc != 0) return rc;
  Sti* s = img.sti.get();

  ByteCursor cur{in, kHeaderSize};
  int result = decodeRows(cur, s);
  if (result < 0) return result;

  bool occurs[256] = {};
  const size_t pixels = stiPixelCount(s);
  for (size_t i = 0; i < pixels; ++i) occurs[s->pixels[i]] = true;
  // The palette is looked for only once the picture itself has read well.
  if (!readPaletteFile(findPaletteFile(inPath, fromMemory), s)) defaultColors(s, occurs);
  // A picture that uses value 255 keeps its colour for it.
  if (!occurs[255]) s->palette[255].blue = s->palette[255].green = s->palette[255].red = 255;

  stiColorStatistics(s, StiTieRule::Strict);
  return s->colorCount;
}

}  // namespace

int stiReadCut(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize) {
  // The palette file is looked for beside inPath, unless the bytes came from memory.
  const bool fromMemory = inBuffer != nullptr;
  auto parse = [inPath, fromMemory](std::span<const uint8_t> b, StiImage& img) {
    return parseCut(b, inPath, fromMemory, img);
  };
  return stiReadWith(parse, 0, outPath, outImage, outSize, inPath, inBuffer, inSize);
}
