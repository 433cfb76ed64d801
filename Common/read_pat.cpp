// Reader for ".pat" design charts (signatures "D4C" and "D6C").
//
// The file holds far more than we use: a fixed header with two colour-table
// indices per palette entry and a 16-colour table, the run-length coded
// colour grid, then a chain of blocks we skip. When the chain ends with the
// byte 254 before the end of the file, 25-byte colour records follow ("long
// form") and, overlapping the 71st record, possibly one feeder block of six
// bytes per row. Without the 254 the palette is built from the header
// ("short form").
//
// Limits: 800 rows, 500 stitches. The grid and the block chain must lie
// inside the file; a colour record that lies (partly) past the end reads as
// zeros, since files without a feeder block may end inside the last records.
#include <algorithm>
#include <cstring>

#include "Common/chart_internal.h"
#include "Common/readers.h"

namespace {

constexpr size_t kHeaderSize = 357;  // the grid starts here
constexpr unsigned kMaxRows = 800;
constexpr unsigned kMaxStitches = 500;
constexpr size_t kRecordSize = 25;
constexpr unsigned kRecordCount = 71;
constexpr size_t kFeederOffset = kRecordSize * kRecordCount;  // from the byte after the 254
constexpr uint8_t kChainEnd = 254;

// A byte of the long-form records, zero when it lies outside the file.
uint8_t recordByte(std::span<const uint8_t> b, size_t at) { return at < b.size() ? b[at] : 0; }

// How many bytes follow the two length bytes p and q of a chain block. The
// blocks are written by two readings that differ by one byte: type, p,
// p + 1 bytes, q, q + 2 bytes (p + q + 6 in all), or p + q + 5 in all, the
// byte short either after p or after q. The chain is read by the first
// reading under which it ends exactly: at a 254 in a type byte's place, or
// at the end of the file.
struct ChainReading {
  size_t afterP, afterQ;
};
constexpr ChainReading kChainReadings[] = {{1, 2}, {0, 2}, {1, 1}};

// Walks the block chain from `pos` under one reading. Sets `longBase` to the
// byte after the ending 254, or 0 for the short form (the chain reaches the
// end of the file exactly). False when a block runs past the end.
bool walkChainAs(std::span<const uint8_t> b, size_t pos, const ChainReading& r, size_t& longBase) {
  longBase = 0;
  while (pos < b.size()) {
    if (b[pos] == kChainEnd) {
      longBase = pos + 1;
      return true;
    }
    if (pos + 1 >= b.size()) return false;
    const size_t qAt = pos + 2 + b[pos + 1] + r.afterP;
    if (qAt >= b.size()) return false;
    const size_t next = qAt + 1 + b[qAt] + r.afterQ;
    if (next > b.size()) return false;
    pos = next;
  }
  return true;
}

bool walkChain(std::span<const uint8_t> b, size_t pos, size_t& longBase) {
  for (const ChainReading& r : kChainReadings)
    if (walkChainAs(b, pos, r, longBase)) return true;
  return false;
}

int parsePat(std::span<const uint8_t> b, chart::Image& img) {
  if (b.size() < kHeaderSize) return kStiBadFormat;
  if (std::memcmp(b.data(), "D4C", 3) != 0 && std::memcmp(b.data(), "D6C", 3) != 0) return kStiBadFormat;
  const unsigned stitches = chart::le16(b, 314);
  const unsigned rows = chart::le16(b, 316);
  if (rows > kMaxRows || stitches > kMaxStitches) return kStiTooLarge;
  if (int rc = chart::allocImage(img, rows, stitches); rc != 0) return rc;
  Sti* s = img.sti.get();

  // Main colour byte: 1..127 given by the file (origin 1), 128..255 taken
  // as they stand, 0 = not given.
  const uint8_t mainByte = b[337];
  s->mainColor = static_cast<uint16_t>(mainByte == 0 ? 0 : mainByte < 128 ? mainByte + 256 : mainByte);
  s->colorCount = b[346];
  int colors = (b[346] == 14 || b[346] == 15) ? 0 : b[346];

  chart::Cursor c{b, kHeaderSize};
  uint32_t totals[256] = {};
  int perRow = 0;
  for (unsigned r = 0; r < rows; ++r) {
    uint8_t* row = stiRow(s, r);
    if (chart::decodeRunRow(c, row, stitches, true) != chart::RunRow::Ok) return kStiBadFormat;
    bool seen[256] = {};
    int distinct = 0;
    for (unsigned i = 0; i < stitches; ++i) {
      ++totals[row[i]];
      if (!seen[row[i]]) {
        seen[row[i]] = true;
        ++distinct;
      }
    }
    perRow = std::max(perRow, distinct);
  }
  if (colors == 0 && static_cast<int8_t>(b[338]) < 60) s->colorCount = static_cast<uint8_t>(perRow);
  if (colors > perRow) {
    colors = perRow;
    s->colorCount = static_cast<uint8_t>(perRow);
  }

  size_t longBase = 0;
  if (!walkChain(b, c.pos + 1, longBase)) return kStiBadFormat;

  if (longBase == 0) {
    if (s->mainColor == 0) {
      unsigned best = 0;
      for (unsigned v = 1; v < 256; ++v)
        if (totals[v] > totals[best]) best = v;
      s->mainColor = static_cast<uint16_t>(best);
    }
    for (unsigned i = 0; i < 128; ++i) {
      const uint8_t first = b[3 + i];
      if (first == 255) continue;
      const uint8_t second = b[132 + i];
      const size_t ta = 261 + 3 * size_t{first & 15u};
      const size_t tb = 261 + 3 * size_t{second & 15u};
      chart::setColor(s, i,
                      chart::Rgb{static_cast<uint8_t>((b[ta] + b[tb]) / 2),
                                 static_cast<uint8_t>((b[ta + 1] + b[tb + 1]) / 2),
                                 static_cast<uint8_t>((b[ta + 2] + b[tb + 2]) / 2)});
      s->palette[i].flags = s->mainColor == i ? kStiEntryUsedMain : kStiEntryUsed;
    }
    if (colors == 0 && perRow >= 3) {
      colors = perRow;
      s->colorCount = static_cast<uint8_t>(perRow);
    }
  } else {
    if (s->mainColor == 0) {
      uint16_t found = 32;
      for (unsigned k = 1; k <= kRecordCount; ++k) {
        if ((recordByte(b, longBase + kRecordSize * k) & kStiEntryUsedMain) == kStiEntryUsedMain) {
          found = static_cast<uint16_t>(k);
          break;
        }
      }
      s->mainColor = found;
    }
    for (unsigned k = 1; k <= kRecordCount; ++k) {
      const size_t at = longBase + kRecordSize * k;
      s->palette[k].blue = recordByte(b, at + 8);
      s->palette[k].green = recordByte(b, at + 7);
      s->palette[k].red = recordByte(b, at + 6);
      s->palette[k].flags = static_cast<uint8_t>(recordByte(b, at + 4) | (recordByte(b, at) & 0xF0));
    }
    // The feeder block is recognised by its content; one that starts but
    // does not fit in the file is left out rather than read past the end.
    const size_t feeders = longBase + kFeederOffset;
    const size_t feederBytes = 6 * size_t{rows};
    if (chart::fits(b, feeders, 6) && b[feeders] != 0 && std::memcmp(&b[feeders], "Arial", 5) != 0 &&
        chart::fits(b, feeders, feederBytes)) {
      if (int rc = chart::appendExtra(img, b.subspan(feeders, feederBytes), kStiFlagFeeders); rc != 0) return rc;
      s = img.sti.get();
    }
  }

  chart::setWhite255(s);
  int marked = 0;
  unsigned markedIndex = 0;
  for (unsigned i = 0; i < kStiPaletteEntries; ++i) {
    if ((s->palette[i].flags & kStiEntryUsedMain) == kStiEntryUsedMain) {
      ++marked;
      markedIndex = i;
    }
  }
  if (marked == 1) s->mainColor = static_cast<uint16_t>(markedIndex + 512);
  return colors;
}

}  // namespace

int stiReadPat(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize) {
  return stiReadWith(parsePat, 0, outPath, outImage, outSize, inPath, inBuffer, inSize);
}
