// Reader for ".bpf" carriage-pass files.
//
// Two variants share the extension. A stitch file (byte 0 = 0x80, byte 1 not
// 0) stores rows of 4-bit stitch colours, optionally followed by six feeder
// colours. A pass file stores what the carriage does: per pass a 4-bit yarn
// colour (in a table in the header) and one bit per needle. Its passes are
// folded back into rows: K passes per row for multi-colour knitting, or two
// passes per row (pairs) for two-colour work. Colour-changer patterns, in
// which each row is knitted in several passes of different colours, repeat
// a recognisable colour sequence; we find it and rebuild rows with their
// feeder records. A rebuilt pattern that leaves stitches unfilled is still
// handed out, with the result -64.
//
// Every pass, the colour table and the header must lie inside the file.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Common/chart_internal.h"
#include "Common/readers.h"

namespace {

constexpr chart::Rgb kPalette[16] = {
    {112, 180, 249}, {0, 0, 0},     {176, 88, 0},    {200, 200, 200}, {108, 213, 135}, {0, 0, 255},
    {0, 255, 255},   {128, 0, 128}, {255, 255, 0},   {255, 128, 0},   {255, 0, 0},     {255, 100, 255},
    {255, 200, 255}, {0, 255, 0},   {0, 160, 0},     {255, 255, 255},
};
constexpr uint8_t kTypeAligned = '@';
constexpr uint8_t kType80 = 0x80;
constexpr uint8_t kRepeatColour = 14;  // "the colour of the pass K0 places earlier"
constexpr uint8_t kBackground = 15;

void setPalette(Sti* s) {
  for (unsigned i = 0; i < 16; ++i) chart::setColor(s, i, kPalette[i]);
  chart::setWhite255(s);
}

// ---- Stitch file ----

int parseStitchFile(std::span<const uint8_t> b, chart::Image& img) {
  if (b.size() < 6) return kStiBadFormat;
  const unsigned rows = chart::le16(b, 2);
  const unsigned stitches = chart::le16(b, 4);
  const size_t rowBytes = (size_t{stitches} + 1) / 2;
  const size_t start = 6 + (size_t{rows} + 1) / 2 + rows;
  if (!chart::fits(b, start, rowBytes * rows)) return kStiBadFormat;
  const size_t end = start + rowBytes * rows;
  if (int rc = chart::allocImage(img, rows, stitches); rc != 0) return rc;
  Sti* s = img.sti.get();
  s->colorCount = b[1] == 1 ? 6 : b[1];
  for (unsigned r = 0; r < rows; ++r) {
    const uint8_t* from = &b[start + size_t{r} * rowBytes];
    uint8_t* row = stiRow(s, r);
    for (unsigned i = 0; i < stitches; ++i) row[i] = (i & 1) ? from[i / 2] >> 4 : from[i / 2] & 15;
  }

  // The feeder colours are there when at least two bytes follow the rows;
  // bytes of the six that the file does not hold read as 0.
  if (b.size() - end >= 2) {
    uint8_t feeders[6] = {};
    for (size_t k = 0; k < 6 && end + k < b.size(); ++k) feeders[k] = b[end + k];
    const size_t pixels = stiPixelCount(s);
    bool occurs[7] = {};
    for (size_t i = 0; i < pixels; ++i) {
      if (s->pixels[i] > 6) s->pixels[i] = 0;
      occurs[s->pixels[i]] = true;
    }
    if (feeders[5] == 0) {
      // Hand the colours given, last first, to the values in use, 6 first.
      uint8_t given[6];
      unsigned count = 0;
      for (int k = 5; k >= 0; --k)
        if (feeders[k] != 0) given[count++] = feeders[k];
      unsigned next = 0;
      for (int v = 6; v >= 1; --v) feeders[v - 1] = (occurs[v] && next < count) ? given[next++] : 0;
    }
    for (uint8_t& f : feeders) f &= 15;
    s->kind = kStiKindFeederColors;
    for (size_t i = 0; i < pixels; ++i)
      if (s->pixels[i] != 0) s->pixels[i] = feeders[s->pixels[i] - 1];
  }
  setPalette(s);
  const uint8_t keep = s->colorCount;
  stiColorStatistics(s, StiTieRule::Strict);
  s->colorCount = keep;
  return 0;
}

// ---- Pass file ----

struct Passes {
  uint8_t type = 0, k0 = 0;
  unsigned count = 0, width = 0;
  std::vector<uint8_t> table;     // (count + 1) / 2 bytes, a working copy
  std::span<const uint8_t> bits;  // the pass bit rows
  size_t pairBytes = 0;           // nibble-aligned layout: bytes per pair
  size_t passBytes = 0;           // byte-aligned layout: bytes per pass
  bool nibbleAligned = false;

  uint8_t colour(unsigned p) const { return (p & 1) ? table[p / 2] >> 4 : table[p / 2] & 15; }
  void setColour(unsigned p, uint8_t c) {
    uint8_t& t = table[p / 2];
    t = (p & 1) ? static_cast<uint8_t>((t & 0x0F) | c << 4) : static_cast<uint8_t>((t & 0xF0) | c);
  }
  size_t startBit(unsigned p) const {
    if (!nibbleAligned) return 8 * passBytes * p;
    const size_t pair = size_t{p / 2} * pairBytes;
    return (p & 1) ? 8 * (pair + width / 8) + 4 : 8 * pair;
  }
  bool bit(unsigned p, unsigned j) const {
    const size_t at = startBit(p) + j;
    return (bits[at / 8] >> (at % 8)) & 1;
  }
};

// Reads the header (moved to offset H in files that start 0x80 0x00), the
// colour table and the layout of the pass rows. False when any of it lies
// outside the file.
bool readPasses(std::span<const uint8_t> b, Passes& ps) {
  if (b.size() < 6) return false;
  uint8_t header[6];
  std::memcpy(header, b.data(), 6);
  size_t base = 0;
  if (b[0] == 0x80 && b[1] == 0) {
    base = chart::le16(b, 2);
    if (!chart::fits(b, base, 6)) return false;
  }
  ps.type = header[0];
  ps.k0 = header[1];
  ps.count = static_cast<unsigned>(header[2] | header[3] << 8);
  ps.width = static_cast<unsigned>(header[4] | header[5] << 8);
  const size_t tableAt = base + 6;
  const size_t tableBytes = (size_t{ps.count} + 1) / 2;
  if (!chart::fits(b, tableAt, tableBytes)) return false;
  ps.table.assign(b.begin() + static_cast<std::ptrdiff_t>(tableAt),
                  b.begin() + static_cast<std::ptrdiff_t>(tableAt + tableBytes));
  ps.bits = b.subspan(tableAt + tableBytes);
  const unsigned w = ps.width;
  if (ps.type == kTypeAligned || ps.type == kType80) {
    ps.passBytes = (size_t{w} + 7) / 8;
  } else if (w % 8 >= 1 && w % 8 <= 4) {
    // An odd pass starts in the upper half of the byte where the even pass
    // before it ends.
    ps.nibbleAligned = true;
    ps.pairBytes = 2 * (size_t{w} / 8) + 1;
  } else {
    ps.passBytes = (size_t{w} + 3) / 8;
  }
  if (ps.count > 0 && w > 0) {
    const size_t endBit = ps.startBit(ps.count - 1) + w;
    if ((endBit + 7) / 8 > ps.bits.size()) return false;
  }
  return true;
}

// Colour 14 repeats the colour of the pass K0 places earlier; the first
// group starts with colours 1 to 4. With more than four passes per group
// the first group's later passes have no colour to repeat and keep 14.
void substituteRepeats(Passes& ps) {
  if (ps.k0 <= 2 || ps.k0 > 8) return;
  for (unsigned p = 0; p < ps.count; ++p) {
    if (ps.colour(p) != kRepeatColour) continue;
    if (p >= ps.k0) {
      ps.setColour(p, ps.colour(p - ps.k0));
    } else if (p < 4) {
      ps.setColour(p, static_cast<uint8_t>(p + 1));
    }
  }
}

// A table whose nibbles are only 0, 10 and 11 (high nibbles may also be any
// even value) marks a two-colour pattern with row colours.
bool rowColourTable(const Passes& ps) {
  bool anyNonZero = false;
  for (uint8_t t : ps.table) {
    anyNonZero |= t != 0;
    const uint8_t lo = t & 15, hi = t >> 4;
    if (lo != 0 && lo != 10 && lo != 11) return false;
    if (hi != 10 && hi != 11 && hi % 2 != 0) return false;
  }
  return anyNonZero;
}

unsigned passesPerRow(const Passes& ps, uint8_t& kind) {
  const unsigned n = ps.count;
  if (ps.k0 == 0x80) return n % 3 == 0 ? 3 : 2;
  if (ps.k0 == 0x10) {
    kind = kStiKindRowColor;
    return 2;
  }
  if (rowColourTable(ps) && (ps.k0 == 0 || ps.k0 == 2)) {
    kind = kStiKindRowColor;
    return 2;
  }
  unsigned k0 = ps.k0;
  if (ps.type == kTypeAligned) {
    if (k0 == 2) k0 = 0;
    if (k0 == 8) k0 = 3;
  }
  const unsigned k = (k0 < 3 || n % k0 == 0) ? k0 : 2;
  return k == 0 ? 2 : k;
}

// Tries one period of the colour-changer sequences; true when every group
// matches and the last group's C colours are all different. The period-8
// test mends the table in place, as the design program does.
bool matchPeriod(Passes& ps, unsigned period) {
  const unsigned n = ps.count, groups = n / period, colours = period / 2;
  for (unsigned g = 0; g < groups; ++g) {
    const unsigned at = g * period;
    for (unsigned i = 1; i + 1 < period - 1; i += 2)
      if (ps.colour(at + i) != ps.colour(at + i + 1)) return false;
    if (g + 1 == groups) break;
    const unsigned next = at + period;
    if (period == 8) {
      if (ps.colour(at) == ps.colour(at + 7)) {
        ps.setColour(next, ps.colour(at));
      } else if (ps.colour(at) == ps.colour(next)) {
        ps.setColour(at + 7, ps.colour(at));
      } else {
        return false;
      }
    } else if (ps.colour(next) != ps.colour(at + period - 1)) {
      return false;
    }
  }
  const unsigned last = (groups - 1) * period;
  bool seen[16] = {};
  for (unsigned c = 0; c < colours; ++c) {
    const uint8_t v = ps.colour(last + 2 * c);
    if (seen[v]) return false;
    seen[v] = true;
  }
  return true;
}

// The number of colours of the recognised sequence, or 0.
unsigned recogniseSequence(Passes& ps) {
  if (ps.count == 0) return 0;
  for (unsigned period : {12u, 10u, 8u, 6u, 4u})
    if (ps.count % period == 0 && matchPeriod(ps, period)) return period / 2;
  return 0;
}

int parsePassFile(std::span<const uint8_t> b, chart::Image& img) {
  Passes ps;
  if (!readPasses(b, ps)) return kStiBadFormat;
  const unsigned n = ps.count, w = ps.width;
  substituteRepeats(ps);
  uint8_t kind = 0;
  const unsigned k = passesPerRow(ps, kind);
  const unsigned passRows = k > 2 ? n / k : n;
  if (size_t{n} * w > chart::kMaxPixels) return kStiTooLarge;

  unsigned q = 0;
  bool allSame = true;
  for (unsigned p = 0; p < n; ++p) {
    const uint8_t c = ps.colour(p);
    q += c >= 1 && c <= 9;
    allSame &= c == ps.colour(0);
  }
  if (q < n / 2 || ps.type == kType80 || (ps.type == kTypeAligned && allSame)) q = 0;
  const unsigned colours = (k == 2 && q == n) ? recogniseSequence(ps) : 0;
  if (colours != 0) q = 0;
  unsigned zeroPasses = 0;
  for (unsigned p = 0; p < n; ++p) zeroPasses += ps.colour(p) == 0;

  // Decode the passes into rows: one per pass (K = 2) or per group of K.
  PoolPtr<uint8_t> decoded(static_cast<uint8_t*>(POOL_ALLOC(size_t{passRows} * w + 1)));
  if (!decoded) return kStiNoMemory;
  uint16_t mainColor = kBackground;
  for (unsigned p = 0; p < n; ++p) {
    uint8_t* row = decoded.get() + size_t{k > 2 ? p / k : p} * w;
    uint8_t value = 0, background = kBackground;
    if (k > 2) {
      value = q == 0 ? static_cast<uint8_t>(p % k) : ps.colour(p);
    } else {
      const uint8_t pair = ps.table[p / 2];
      const uint8_t lo = pair & 15, hi = pair >> 4;
      if (pair != 0 && hi == 0 && q != 0 && zeroPasses == n / 2) {
        value = lo;
        background = 1;
        mainColor = 1;
      } else if (kind == kStiKindRowColor || lo == 0 || hi == 0 || lo == hi || q == 0 || colours != 0) {
        value = ps.type == kType80 ? 0 : ps.colour(p);
      } else {
        value = lo;
        if (p & 1) {
          background = hi;
        } else if (p > 0) {
          background = ps.table[p / 2 - 1] >> 4;
        } else {
          const uint8_t lastHi = ps.table.back() >> 4;
          background = lastHi == value ? hi : lastHi;
        }
      }
    }
    if (k == 2 || p % k == 0) std::memset(row, background, w);
    if (value != kRepeatColour)
      for (unsigned j = 0; j < w; ++j)
        if (ps.bit(p, j)) row[j] = value;
  }

  // Colour changer: regroup each 2C passes into rows A and B.
  int result = 0;
  const bool feederRecords = colours >= 4;
  // A file of no passes has no colour table to keep.
  const bool memo = colours == 0 && n > 0 && (kind == kStiKindRowColor || q == n);
  const unsigned rows = colours != 0 ? n / colours : passRows;
  size_t blockSize = kStiPixelOffset + size_t{rows} * w + 1;
  if (feederRecords) blockSize += 6 * size_t{n};
  if (memo) blockSize += ps.table.size();
  if (int rc = chart::allocImage(img, rows, w, blockSize); rc != 0) return rc;
  Sti* s = img.sti.get();
  s->kind = kind;
  s->mainColor = mainColor;
  if (colours == 0) {
    std::memcpy(s->pixels, decoded.get(), size_t{rows} * w);
    s->colorCount = static_cast<uint8_t>(k);
  } else {
    s->colorCount = static_cast<uint8_t>(colours);
    uint8_t* feeders = s->pixels + stiPixelCount(s);
    const unsigned period = 2 * colours;
    for (unsigned g = 0; g < n / period; ++g) {
      for (unsigned half = 0; half < 2; ++half) {
        // Row A: passes 0, 1, 3, ..., 2C - 3; row B: 2, 4, ..., 2C - 2, 2C - 1.
        unsigned list[6];
        list[0] = half == 0 ? 0 : 2;
        for (unsigned i = 1; i < colours; ++i) list[i] = half == 0 ? 2 * i - 1 : 2 * i + 2;
        if (half == 1) list[colours - 1] = period - 1;
        const unsigned r = 2 * g + half;
        uint8_t* row = stiRow(s, r);
        std::memset(row, kBackground, w);
        for (unsigned i = 0; i < colours; ++i) {
          const unsigned p = g * period + list[i];
          const uint8_t c = ps.colour(p);
          const uint8_t* from = decoded.get() + size_t{p} * w;
          bool contributed = false;
          for (unsigned j = 0; j < w; ++j)
            if (from[j] == c) {
              row[j] = c;
              contributed = true;
            }
          if (feederRecords) feeders[6 * size_t{r} + i] = static_cast<uint8_t>(c | (contributed ? 0 : 0x80));
        }
        for (unsigned j = 0; j < w; ++j)
          if (row[j] == 0 || row[j] == kBackground) result = kStiBadSequence;
      }
    }
    if (feederRecords) s->flags |= kStiFlagFeeders;
  }
  if (memo) {
    std::memcpy(s->pixels + stiPixelCount(s), ps.table.data(), ps.table.size());
    s->flags |= kStiFlagMemo;
  }

  // Pass files also paint the unused entries white and 254 black.
  setPalette(s);
  for (unsigned i = 16; i < 254; ++i) chart::setColor(s, i, chart::Rgb{255, 255, 255});
  chart::setColor(s, 254, chart::Rgb{0, 0, 0});
  const size_t pixels = stiPixelCount(s);
  bool used[256] = {};
  for (size_t i = 0; i < pixels; ++i) used[s->pixels[i]] = true;
  for (unsigned v = 0; v < 256; ++v)
    if (used[v]) s->palette[v].flags = kStiEntryUsed;
  s->palette[s->mainColor & 0xFF].flags |= kStiEntryMain;
  return result;
}

int parseBpf(std::span<const uint8_t> b, chart::Image& img) {
  if (b.size() >= 2 && b[0] == 0x80 && b[1] != 0) return parseStitchFile(b, img);
  return parsePassFile(b, img);
}

}  // namespace

int stiReadBpf(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize) {
  return stiReadWith(parseBpf, 0, outPath, outImage, outSize, inPath, inBuffer, inSize);
}
