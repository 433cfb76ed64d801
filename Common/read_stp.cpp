// Reader for ".stp" stitch patterns (signature "D7c").
//
// Layout: a 248-byte header, then two grids (colours, then stitch symbols),
// each a chain of row records {u16 end row, u16 length, run-length rows}.
// Behind the grids: 71 colour records of 25 bytes, a 48-entry symbol table,
// a feeder block of six bytes per row, counted text blocks, and 590-byte
// cell definitions for elements that span several stitches.
//
// The design program can encipher the row records with a keystream derived
// from the header; we do not have that derivation, so records are read as
// stored and only unenciphered files give a sensible picture.
//
// A grid whose rows do not decode cleanly (a run passing the row's end, or a
// record whose bytes end before its rows do) is shown as a checkerboard of
// the two plain symbols, so the user sees that the chart is damaged. The
// layout itself (record chains, tables, text blocks) must lie inside the
// file, else the file is refused.
#include <algorithm>
#include <cstring>

#include "Common/chart_internal.h"
#include "Common/readers.h"

namespace {

constexpr size_t kGridStart = 248;
constexpr unsigned kMaxRows = 3000;
constexpr unsigned kMaxStitches = 800;
constexpr size_t kRecordSize = 25;
constexpr unsigned kRecordCount = 71;
constexpr size_t kSymbolTableOffset = kRecordSize * kRecordCount;  // 1775 behind grid 2
constexpr unsigned kSymbolCount = 48;
constexpr size_t kFeederOffset = kSymbolTableOffset + 2 * kSymbolCount;  // 1871
constexpr size_t kCellSize = 590;
constexpr size_t kCellKeyOffset = 70;
constexpr uint8_t kMultiCell = 0x40;

struct Symbol {
  uint8_t ch;
  uint8_t attr;
};

struct Layout {
  size_t grid1 = kGridStart;
  size_t grid2 = 0;
  size_t records = 0;  // colour records, then symbol table and feeders
  size_t cells = 0;    // first cell definition
  size_t cellCount = 0;
  uint8_t mirrorTest = 0;
};

// Checks a grid's record chain from `pos`: every record lies in the file and
// its end row climbs up to `rows`. Returns the offset behind the chain, or
// 0 when the chain is broken.
size_t walkGrid(std::span<const uint8_t> b, size_t pos, unsigned rows) {
  unsigned previous = 0;
  for (;;) {
    if (!chart::fits(b, pos, 4)) return 0;
    const unsigned end = chart::le16(b, pos);
    const size_t length = chart::le16(b, pos + 2);
    if (end < previous || end > rows || !chart::fits(b, pos + 4, length)) return 0;
    pos += 4 + length;
    previous = end;
    if (end == rows) return pos;
  }
}

// The checkerboard that stands for a grid that cannot be decoded.
void checkerboard(uint8_t* out, unsigned rows, unsigned stitches) {
  for (unsigned r = 0; r < rows; ++r)
    for (unsigned i = 0; i < stitches; ++i) out[size_t{r} * stitches + i] = ((r ^ i) & 1) ? '"' : '!';
}

// Decodes a grid whose chain walkGrid accepted into rows x stitches bytes.
// Returns false when the grid was damaged and became the checkerboard.
bool decodeGrid(std::span<const uint8_t> b, size_t pos, unsigned rows, unsigned stitches, uint8_t* out) {
  unsigned row = 0;
  while (row < rows) {
    const unsigned end = chart::le16(b, pos);
    const size_t length = chart::le16(b, pos + 2);
    chart::Cursor c{b.subspan(pos + 4, length), 0};
    for (; row < end; ++row) {
      if (chart::decodeRunRow(c, out + size_t{row} * stitches, stitches, false) != chart::RunRow::Ok) {
        checkerboard(out, rows, stitches);
        return false;
      }
    }
    pos += 4 + length;
  }
  return true;
}

int findLayout(std::span<const uint8_t> b, unsigned rows, Layout& l) {
  l.grid2 = walkGrid(b, l.grid1, rows);
  if (l.grid2 == 0) return kStiBadFormat;
  l.records = walkGrid(b, l.grid2, rows);
  if (l.records == 0) return kStiBadFormat;
  chart::Cursor c{b, l.records};
  uint16_t textBlocks = 0;
  if (!c.skip(kFeederOffset + 6 * size_t{rows}) || !c.u16le(textBlocks)) return kStiBadFormat;
  // The mirror test byte starts as the colour count and is then replaced by
  // each skipped text block's length byte.
  l.mirrorTest = b[44];
  for (unsigned t = 0; t < textBlocks; ++t) {
    uint8_t length = 0;
    if (!c.u8(length) || !c.skip(length)) return kStiBadFormat;
    l.mirrorTest = length;
  }
  l.cells = c.pos;
  l.cellCount = c.left() / kCellSize;
  return 0;
}

// The designer's own characters in the symbol table are mapped onto our
// symbol alphabet when the table starts with its two plain entries.
void fixSymbols(Symbol (&sym)[kSymbolCount]) {
  const bool plainFirst = (sym[0].ch == ' ' && sym[1].ch == '.') || (sym[0].ch == '.' && sym[1].ch == ' ');
  if (!plainFirst) return;
  static constexpr uint8_t kFrom1[] = {' ', '.', 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x8A, 0x89};
  static constexpr uint8_t kTo1[] = {'!', '"', '#', '\'', '(', ')', '*', '/', 0xB3, 0xB1};
  static constexpr uint8_t kFrom2[] = {' ', '.', '2', '1', '4', 0x95};
  static constexpr uint8_t kTo2[] = {'!', '"', 'H', 'J', 0x8A, '@'};
  for (Symbol& e : sym) {
    if ((e.attr & 3) == 0) continue;
    for (size_t i = 0; i < sizeof kFrom1; ++i)
      if (e.ch == kFrom1[i]) {
        e.ch = kTo1[i];
        break;
      }
    for (size_t i = 0; i < sizeof kFrom2; ++i)
      if (e.ch == kFrom2[i]) {
        e.ch = kTo2[i];
        break;
      }
  }
}

// Fills the cells of one multi-cell element from `pos` on with 1s and 2s
// as its shape value says, never past the row's end.
void fillShape(uint8_t* row, unsigned stitches, unsigned pos, uint32_t shape) {
  const int t = static_cast<int>(shape & 0xFF);
  const int a = static_cast<int>((shape >> 8) & 0xFF);
  const int b = static_cast<int>((shape >> 16) & 0xFF);
  const bool d = (shape >> 24) & 1;
  const unsigned h = shape >> 28;
  const int m = t - b - a;
  auto put = [&](int count, uint8_t value) {
    for (int k = 0; k < count && pos < stitches; ++k) row[pos++] = value;
  };
  if (b == 0) {
    if (!d) {
      put(t - a, 2);
      put(a, 1);
    } else {
      put(a, 1);
      put(t - a, 2);
    }
  } else if (a + b == t || h == 2 || h == 3) {
    put(t, 1);
  } else if (!d) {
    put(b, 1);
    put(m, 2);
    put(a, 1);
  } else {
    put(a, 1);
    put(m, 2);
    put(b, 1);
  }
}

bool findCell(std::span<const uint8_t> b, const Layout& l, int key, uint32_t& shape) {
  for (size_t k = 0; k < l.cellCount; ++k) {
    const size_t at = l.cells + k * kCellSize;
    if (chart::le16(b, at + kCellKeyOffset) == key) {
      shape = chart::le32(b, at);
      return true;
    }
  }
  return false;
}

bool inFirstSet(uint8_t c) { return (c != 0 && std::strchr("#'()*/", c) != nullptr) || c == 0xB3 || c == 0xB1; }
bool inSecondSet(uint8_t c) { return c == 'H' || c == 'J' || c == 0x8A || c == '@'; }

int parseStp(std::span<const uint8_t> b, chart::Image& img) {
  if (b.size() < kGridStart || std::memcmp(b.data(), "D7c", 3) != 0) return kStiBadFormat;
  const unsigned stitches = chart::le16(b, 3);
  const unsigned rows = chart::le16(b, 5);
  if (rows > kMaxRows || stitches > kMaxStitches) return kStiTooLarge;
  Layout l;
  if (int rc = findLayout(b, rows, l); rc != 0) return rc;
  if (int rc = chart::allocImage(img, rows, stitches); rc != 0) return rc;
  Sti* s = img.sti.get();
  const uint8_t mainByte = b[31];
  s->mainColor = static_cast<uint16_t>(mainByte == 0 ? 32 : mainByte < 128 ? mainByte + 256 : mainByte);
  const int colors = (b[44] == 14 || b[44] == 15) ? 0 : b[44];
  s->colorCount = static_cast<uint8_t>(colors);

  Symbol sym[kSymbolCount];
  for (unsigned i = 0; i < kSymbolCount; ++i) {
    sym[i].ch = b[l.records + kSymbolTableOffset + 2 * i];
    sym[i].attr = b[l.records + kSymbolTableOffset + 2 * i + 1];
  }
  fixSymbols(sym);

  // A damaged symbol grid is shown as the plain-symbol checkerboard itself,
  // so the user sees the damage rather than the colour grid behind it.
  const bool damaged = !decodeGrid(b, l.grid2, rows, stitches, s->pixels);
  if (!damaged && l.cellCount > 0) {
    for (unsigned r = 0; r < rows; ++r) {
      uint8_t* row = stiRow(s, r);
      for (unsigned i = 1; i < stitches; ++i) {
        if ((row[i] & kMultiCell) == 0) continue;
        const int key = (row[i] & 0x3F) * 64 + static_cast<int8_t>(row[i - 1]);
        uint32_t shape = 0;
        if (!findCell(b, l, key, shape)) return kStiDanglingRef;
        fillShape(row, stitches, i - 1, shape);
      }
    }
  }
  // Values that name no symbol-table entry become 0, which makes the chart
  // fall back to its colour grid below.
  bool anyZero = false, firstSet = damaged, secondSet = false;
  const size_t pixels = stiPixelCount(s);
  for (size_t i = 0; i < pixels && !damaged; ++i) {
    const uint8_t v = s->pixels[i];
    const uint8_t ch = (v >= 1 && v <= kSymbolCount) ? sym[v - 1].ch : 0;
    s->pixels[i] = ch;
    anyZero |= ch == 0;
    firstSet |= inFirstSet(ch);
    secondSet |= inSecondSet(ch);
  }
  const bool symbols = !anyZero && (firstSet || secondSet);
  if (symbols) {
    s->kind = firstSet ? kStiKindSymbols : kStiKindSecondSet;
    if (l.mirrorTest == 0 || l.mirrorTest == 15) {
      for (unsigned r = 0; r < rows; ++r) {
        uint8_t* row = stiRow(s, r);
        std::reverse(row, row + stitches);
        for (unsigned i = 0; i < stitches; ++i) row[i] = stiMirrorSymbol(row[i]);
      }
    }
    // The colour grid gives each symbol row the colour of its first stitch.
    PoolPtr<uint8_t> grid1(static_cast<uint8_t*>(POOL_ALLOC(pixels)));
    PoolPtr<uint8_t> rowColors(static_cast<uint8_t*>(POOL_ALLOC(rows)));
    if (!grid1 || !rowColors) return kStiNoMemory;
    decodeGrid(b, l.grid1, rows, stitches, grid1.get());
    for (unsigned r = 0; r < rows; ++r) rowColors.get()[r] = stitches > 0 ? grid1.get()[size_t{r} * stitches] : 0;
    if (int rc = chart::appendExtra(img, {rowColors.get(), rows}, kStiFlagRowColors); rc != 0) return rc;
  } else {
    decodeGrid(b, l.grid1, rows, stitches, s->pixels);
    const auto feeders = b.subspan(l.records + kFeederOffset, 6 * size_t{rows});
    bool anyFeeder = false;
    for (uint8_t f : feeders) anyFeeder |= f != 0;
    if (anyFeeder) {
      if (int rc = chart::appendExtra(img, feeders, kStiFlagFeeders); rc != 0) return rc;
    }
  }
  s = img.sti.get();

  for (unsigned k = 0; k < kRecordCount; ++k) {
    const size_t at = l.records + kRecordSize * k;
    s->palette[k].blue = b[at + 8];
    s->palette[k].green = b[at + 7];
    s->palette[k].red = b[at + 6];
    s->palette[k].flags = static_cast<uint8_t>(b[at + 4] | (b[at] & 0xF0));
  }
  chart::setWhite255(s);
  if (symbols && s->kind == kStiKindSecondSet) {
    for (const Symbol& e : sym) {
      if (e.attr == 0) continue;
      StiColor& p = s->palette[e.ch];
      p.flags = static_cast<uint8_t>((p.flags & 0x0F) | ((e.attr & 1) ? kStiEntryUsed : 0) |
                                     ((e.attr & 4) ? kStiEntryMain : 0));
    }
  } else if (symbols) {
    s->palette[s->mainColor & 0xFF].flags |= kStiEntryMain;
  }
  return colors;
}

}  // namespace

int stiReadStp(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize) {
  return stiReadWith(parseStp, 0, outPath, outImage, outSize, inPath, inBuffer, inSize);
}
