// Reader for ".stc" and ".sbr" charts.
//
// The same layout comes in two byte orders: a file that starts with
// "GridPane" keeps its numbers big-endian, one that starts with "dirGenaP"
// (the same word byte-swapped) little-endian; the signature is compared
// without regard to case. The header gives the version (only 1 is read), the
// grid's and colour table's offsets and the size. The grid holds one byte
// per stitch, top row first, each value one more than the palette index.
// Colour-table entries are 24 bytes: a grey switch, a colour byte, an 8 x 8
// fill pattern and two 16-bit RGB colours (stored in the file's byte order).
// Grids whose values are all 240 to 247 are stitch-symbol charts.
#include <cstring>

#include "Common/chart_internal.h"
#include "Common/readers.h"
#include "platform/msgbox.h"

namespace {

constexpr size_t kHeaderSize = 102;  // the last swapped field ends at 101
constexpr size_t kTableSkip = 8;     // entries start 8 bytes into the table
constexpr size_t kEntrySize = 24;
constexpr unsigned kMaxEntries = 255;
constexpr uint8_t kFirstSymbol = 240;
constexpr char kSymbols[] = "!\"#'()*/";

// The format's own eight colours (red, green, blue).
constexpr chart::Rgb kStandard[8] = {{0, 0, 0},     {255, 255, 255}, {0, 0, 212}, {2, 171, 234},
                                     {0, 128, 17},  {252, 243, 5},   {224, 8, 6}, {242, 8, 132}};

bool equalsNoCase(std::span<const uint8_t> b, const char* word) {
  for (size_t i = 0; word[i] != '\0'; ++i) {
    uint8_t c = b[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<uint8_t>(c - 'A' + 'a');
    char w = word[i];
    if (w >= 'A' && w <= 'Z') w = static_cast<char>(w - 'A' + 'a');
    if (c != static_cast<uint8_t>(w)) return false;
  }
  return true;
}

struct Numbers {
  bool bigEndian;
  std::span<const uint8_t> b;
  uint16_t u16(size_t off) const { return bigEndian ? chart::be16(b, off) : chart::le16(b, off); }
  uint32_t u32(size_t off) const { return bigEndian ? chart::be32(b, off) : chart::le32(b, off); }
};

// A 16-bit colour component contributes its high byte.
uint8_t component(const Numbers& n, size_t off) { return static_cast<uint8_t>(n.u16(off) >> 8); }

int parseStc(std::span<const uint8_t> b, chart::Image& img) {
  if (b.size() < kHeaderSize) return kStiBadFormat;
  Numbers n{false, b};
  if (equalsNoCase(b, "GridPane")) {
    n.bigEndian = true;
  } else if (!equalsNoCase(b, "dirGenaP")) {
    return kStiBadFormat;
  }
  if (n.u32(8) != 1) {
    msgBoxShow("This version of the STC format is not supported", "STC version mismatch", kMbOk | kMbIconError);
    return kStiBadFormat;
  }
  const size_t gridAt = n.u32(16);
  const size_t tableAt = n.u32(24);
  const size_t tableLength = n.u32(28);
  const unsigned stitches = n.u16(72);
  const unsigned rows = n.u16(74);
  const size_t pixels = size_t{rows} * stitches;
  if (!chart::fits(b, gridAt, pixels)) return kStiBadFormat;
  if (int rc = chart::allocImage(img, rows, stitches); rc != 0) return rc;
  Sti* s = img.sti.get();
  s->colorCount = kStiColorCountUnknown;

  bool allSymbols = true;
  for (unsigned r = 0; r < rows; ++r) {
    const uint8_t* from = &b[gridAt + size_t{r} * stitches];
    uint8_t* to = stiRow(s, rows - 1 - r);
    for (unsigned i = 0; i < stitches; ++i) {
      to[i] = static_cast<uint8_t>(from[i] - 1);
      allSymbols &= to[i] >= kFirstSymbol && to[i] < kFirstSymbol + 8;
    }
  }

  if (allSymbols) {
    bool mainFound = false;
    for (size_t i = 0; i < pixels; ++i) {
      const uint8_t sym = static_cast<uint8_t>(kSymbols[s->pixels[i] - kFirstSymbol]);
      s->pixels[i] = sym;
      if (!mainFound && (sym == '!' || sym == '"')) {
        mainFound = true;
        s->mainColor = sym;
        chart::setColor(s, sym, chart::Rgb{255, 255, 255});
        s->palette[sym].flags = kStiEntryUsedMain;
      }
    }
    s->kind = kStiKindSymbols;
    s->colorCount = 0;
    chart::setWhite255(s);
    return 0;
  }

  // The colour table must lie in the file; its entries run up to its end.
  if (!chart::fits(b, tableAt, tableLength)) return kStiBadFormat;
  const size_t entries = tableLength > kTableSkip ? (tableLength - kTableSkip) / kEntrySize : 0;
  for (size_t e = 0; e < entries && e < kMaxEntries; ++e) {
    const size_t at = tableAt + kTableSkip + e * kEntrySize;
    int bits = 0;
    for (size_t k = 0; k < 8; ++k) bits += __builtin_popcount(b[at + 4 + k]);
    const uint8_t color = b[at + 3];
    chart::Rgb c{};
    if (b[at + 2] != 0) {
      const auto grey = static_cast<uint8_t>(252 - 4 * bits);
      c = {grey, grey, grey};
    } else if (bits >= 32) {
      c = (color & 0x40) ? chart::Rgb{component(n, at + 12), component(n, at + 14), component(n, at + 16)}
                         : kStandard[color & 7];
    } else {
      c = (color & 0x80) ? chart::Rgb{component(n, at + 18), component(n, at + 20), component(n, at + 22)}
                         : kStandard[((color >> 3) + 1) & 7];
    }
    chart::setColor(s, static_cast<unsigned>(e), c);
  }
  chart::setWhite255(s);
  stiColorStatistics(s, StiTieRule::Strict);
  return s->colorCount;
}

}  // namespace

int stiReadStc(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize) {
  return stiReadWith(parseStc, 0, outPath, outImage, outSize, inPath, inBuffer, inSize);
}
