// Reader for ".dat" charts (signature "SR").
//
// A 16-byte header gives the stitches (12 bits), the colours knitted per row
// K (4 bits, 1 to 5) and the number of records. Each record is one colour
// pass: one bit per stitch, most significant bit first, padded to whole
// 8-byte words, its last byte's low three bits naming the colour (0 stands
// for 8). K records make one row; with K = 1 each record is a row, either
// plain (set stitch = 1) or, when most records carry a colour, coloured by
// its record.
#include "Common/chart_internal.h"
#include "Common/readers.h"

namespace {

constexpr size_t kHeaderSize = 16;

uint8_t recordColor(std::span<const uint8_t> rec) {
  const uint8_t c = rec.back() & 7;
  return c == 0 ? 8 : c;
}
bool bitSet(std::span<const uint8_t> rec, unsigned i) { return (rec[i / 8] & (0x80 >> (i % 8))) != 0; }

int parseDat(std::span<const uint8_t> b, chart::Image& img) {
  if (b.size() < kHeaderSize || b[0] != 'S' || b[1] != 'R') return kStiBadFormat;
  const uint16_t word = chart::le16(b, 12);
  const unsigned stitches = (word & 0xFFFu) + 1;
  unsigned perRow = word >> 12;
  const size_t records = chart::le16(b, 14);
  if (perRow < 1 || perRow > 5) return kStiBadFormat;
  // Records are whole 8-byte words; the colour bits live in the last byte,
  // so a row whose bits reach into it gets one more word.
  const size_t length = 8 * (1 + stitches / 64 + (stitches % 64 >= 60 ? 1 : 0));
  if ((b.size() - kHeaderSize) / length < records) return kStiBadFormat;
  if (perRow == 1) perRow = 0;  // the single-colour form
  const size_t rows = perRow == 0 ? records : records / perRow;
  if (int rc = chart::allocImage(img, rows, stitches); rc != 0) return rc;
  Sti* s = img.sti.get();
  s->colorCount = static_cast<uint8_t>(perRow);
  auto record = [&](size_t k) { return b.subspan(kHeaderSize + k * length, length); };

  if (perRow == 0) {
    size_t uncoloured = 0;
    for (size_t k = 0; k < records; ++k) uncoloured += (record(k).back() & 7) == 0;
    const bool rowColours = uncoloured <= records / 2;
    if (rowColours) s->kind = kStiKindRowColor;
    for (size_t k = 0; k < records; ++k) {
      const auto rec = record(k);
      const uint8_t on = rowColours ? recordColor(rec) : 1;
      uint8_t* row = stiRow(s, static_cast<unsigned>(k));
      for (unsigned i = 0; i < stitches; ++i) row[i] = bitSet(rec, i) ? on : 0;
    }
  } else {
    for (size_t g = 0; g < rows; ++g) {
      uint8_t* row = stiRow(s, static_cast<unsigned>(g));
      for (unsigned p = 0; p < perRow; ++p) {
        const auto rec = record(g * perRow + p);
        const uint8_t colour = recordColor(rec);
        for (unsigned i = 0; i < stitches; ++i)
          if (bitSet(rec, i)) row[i] = colour;
      }
    }
  }

  for (unsigned i = 0; i < 16; ++i) chart::setColor(s, i, kStiColorTable1[i]);
  chart::setWhite255(s);
  const uint8_t keep = s->colorCount;
  stiColorStatistics(s, StiTieRule::Strict);
  s->colorCount = keep;
  return 0;
}

}  // namespace

int stiReadDat(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize) {
  return stiReadWith(parseDat, 0, outPath, outImage, outSize, inPath, inBuffer, inSize);
}
