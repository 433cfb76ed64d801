// The pattern picture: a pattern image drawn as an uncompressed 8-bit
// Windows bitmap for the dialogs and preview pages.
//
// Small patterns and stitch-symbol patterns are drawn cell by cell (8 x 8
// pixels per stitch: a "V" for a colour stitch, a glyph for a symbol), with
// an optional ruler border; larger colour patterns at 4, 2 or 1 pixel per
// stitch so the picture stays a sensible size. The colour table is the
// image's own palette, entry flags included, so palette indices in the
// pixels mean the same as in the pattern.
//
// The header's file-size field holds the real size (1078 + pixel data):
// left at 0, picture readers such as ImageMagick reject the file.
//
// The automatic output name (no outPath, no outBitmap) is inPath with the
// extension "bmp": giving the input's ".sti" name would overwrite the very
// image being drawn.
#include <cstring>
#include <span>
#include <string>

#include "Common/readers.h"
#include "Common/sti.h"

namespace {

constexpr size_t kBmpHeaderSize = 14 + 40 + 1024;  // 1078
constexpr uint8_t kGap = 254;                      // gap colour, ruler ink
constexpr uint8_t kGrey = 253;                     // gap colour of the ruler form
constexpr uint8_t kWhite = 255;
// Our own blocks come from the pool, which refuses larger sizes.
constexpr uint64_t kMaxBitmapBytes = 0x7FFFFFC0u;

// 8 x 8 bitmaps: one byte per pixel row, bottom row first; 0x80 is the
// leftmost pixel.
using Glyph = uint8_t[8];
constexpr Glyph kStitchCell = {0x28, 0x6C, 0xEE, 0xEE, 0xEE, 0xEE, 0xC6, 0x82};
constexpr Glyph kRuler[9] = {
    {},                                                // (rulers count from 1)
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x0F},  // 1
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0},  // 2
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF},  // 3
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF},  // 4
    {0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01},  // 5
    {0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00},  // 6
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01},  // 7
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF},  // 8
};

struct SymbolGlyph {
  uint8_t symbol;
  Glyph rows;
};
constexpr SymbolGlyph kSymbols[] = {
    {'!', {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x00}},
    {'"', {0x00, 0x00, 0x00, 0x3E, 0x00, 0x00, 0x00, 0x00}},
    {'#', {0x1C, 0x22, 0x41, 0x41, 0x41, 0x22, 0x1C, 0x00}},
    {'\'', {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x00}},
    {'(', {0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00}},
    {')', {0x41, 0x22, 0x14, 0x08, 0x04, 0x02, 0x01, 0x00}},
    {'*', {0x41, 0x22, 0x14, 0x08, 0x10, 0x20, 0x40, 0x00}},
    {'/', {0x49, 0x2A, 0x1C, 0x08, 0x08, 0x08, 0x08, 0x00}},
    {0xB1, {0x40, 0x60, 0x70, 0x78, 0x70, 0x60, 0x40, 0x00}},
    {0xB3, {0x01, 0x03, 0x07, 0x0F, 0x07, 0x03, 0x01, 0x00}},
    {'@', {0x08, 0x08, 0x1C, 0x2A, 0x2A, 0x49, 0x49, 0x00}},
    {'H', {0x41, 0x41, 0x41, 0x41, 0x41, 0x22, 0x1C, 0x00}},
    {'J', {0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41}},
    {0x8A, {0x1C, 0x22, 0x41, 0x41, 0x00, 0x00, 0x00, 0x00}},
};

const uint8_t* symbolGlyph(uint8_t p) {
  for (const auto& g : kSymbols) {
    if (g.symbol == p) return g.rows;
  }
  return nullptr;
}

// Masks of the scaled forms, rows bottom first, leftmost pixel first.
constexpr const char* kMask4[4] = {"0010", "0111", "0101", "0101"};
constexpr const char* kMask2[2] = {"10", "01"};

void put16(uint8_t* p, unsigned v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The picture under construction: pixel rows bottom first.
struct Canvas {
  uint8_t* pixels;
  size_t stride;

  uint8_t* at(size_t y, size_t x) const { return pixels + y * stride + x; }

  // One 8 x 8 cell at cell row cy, cell column cx.
  void cell(size_t cy, size_t cx, const uint8_t* glyph, uint8_t ink, uint8_t paper) const {
    for (size_t j = 0; j < 8; ++j) {
      uint8_t* p = at(cy * 8 + j, cx * 8);
      for (unsigned i = 0; i < 8; ++i) p[i] = (glyph[j] & (0x80u >> i)) != 0 ? ink : paper;
    }
  }
};

bool isWhite(const StiColor& c) { return c.blue == 255 && c.green == 255 && c.red == 255; }

struct Shape {
  size_t width;
  size_t height;
  size_t stride;
};

void drawCells(const Sti* s, size_t imageSize, const Canvas& c, bool ruler) {
  const size_t R = s->rows;
  const size_t W = s->stitches;
  const bool symbols = (s->kind & (kStiKindSymbols | kStiKindSecondSet)) != 0;
  const uint8_t main = static_cast<uint8_t>(s->mainColor & 0xFF);
  const size_t shift = ruler ? 1 : 0;
  const uint8_t gap = ruler ? kGrey : kGap;
  // One colour byte per row behind the pixels: each row's own background.
  const bool rowColours = imageSize == 1041 + R * (W + 1);
  const uint8_t* rowColour = s->pixels + R * W;

  for (size_t r = 0; r < R; ++r) {
    uint8_t background = rowColours ? rowColour[r] : main;
    uint8_t ink = isWhite(s->palette[background]) ? kGap : kWhite;
    const uint8_t* row = stiRow(s, static_cast<unsigned>(r));
    for (size_t st = 0; st < W; ++st) {
      uint8_t p = row[st];
      const uint8_t* glyph = symbols ? symbolGlyph(p) : nullptr;
      if (glyph != nullptr) {
        c.cell(r + shift, st + shift, glyph, ink, background);
      } else {
        c.cell(r + shift, st + shift, kStitchCell, p, gap);
      }
    }
  }
  if (!ruler) return;

  const size_t top = R + 1;
  const size_t right = W + 1;
  c.cell(0, 0, kRuler[8], kGap, kWhite);
  c.cell(0, right, kRuler[3], kGap, kWhite);
  c.cell(top, 0, kRuler[7], kGap, kWhite);
  for (size_t col = 0; col < W; ++col) {
    bool tick = col % 5 == 4;
    c.cell(0, col + 1, kRuler[tick ? 7 : 5], kGap, kWhite);
    c.cell(top, col + 1, kRuler[tick ? 7 : 6], kGap, kWhite);
  }
  for (size_t i = 1; i <= R; ++i) {
    bool tick = i % 5 == 0;
    c.cell(i, 0, kRuler[tick ? 4 : 1], kGap, kWhite);
    c.cell(i, right, kRuler[tick ? 3 : 2], kGap, kWhite);
  }
}

void drawScaled(const Sti* s, const Canvas& c, unsigned scale) {
  for (size_t r = 0; r < s->rows; ++r) {
    const uint8_t* row = stiRow(s, static_cast<unsigned>(r));
    for (size_t st = 0; st < s->stitches; ++st) {
      uint8_t p = row[st];
      for (unsigned j = 0; j < scale; ++j) {
        uint8_t* out = c.at(r * scale + j, st * scale);
        for (unsigned i = 0; i < scale; ++i) {
          bool stitch = scale == 1 || (scale == 4 ? kMask4[j][i] : kMask2[j][i]) == '1';
          out[i] = stitch ? p : kGap;
        }
      }
    }
  }
}

int drawBmp(std::span<const uint8_t> bytes, PoolPtr<uint8_t>& out, size_t& outSize) {
  if (bytes.size() < kStiPixelOffset || std::memcmp(bytes.data(), "Sti", 4) != 0) return kStiBadFormat;
  const auto* s = reinterpret_cast<const Sti*>(bytes.data());
  const size_t R = s->rows;
  const size_t W = s->stitches;
  if (kStiPixelOffset + R * W > bytes.size()) return kStiBadFormat;  // pixels cut short
  const uint8_t K = s->kind;

  enum class Form { Cell, Four, Two, One } form;
  if ((R <= 25 && W <= 25) || (K & (kStiKindSecondSet | kStiKindRuler | kStiKindSymbols)) != 0) {
    form = Form::Cell;
  } else if (R <= 50 && W <= 50) {
    form = Form::Four;
  } else if (R <= 100 && W <= 100) {
    form = Form::Two;
  } else {
    form = Form::One;
  }
  const bool ruler = form == Form::Cell && (K & 0xE0) == kStiKindRuler;

  Shape shape{};
  switch (form) {
    case Form::Cell:
      shape.width = (W + (ruler ? 2 : 0)) * 8;
      shape.height = (R + (ruler ? 2 : 0)) * 8;
      shape.stride = shape.width;
      break;
    case Form::Four:
      shape = {4 * W, 4 * R, 4 * W};
      break;
    case Form::Two:
      shape = {2 * W, 2 * R, 2 * (W + (W & 1))};
      break;
    case Form::One:
      shape = {W, R, (W + 3) & ~size_t{3}};
      break;
  }
  const uint64_t dataSize = static_cast<uint64_t>(shape.stride) * shape.height;
  if (dataSize > kMaxBitmapBytes - kBmpHeaderSize) return kStiTooLarge;

  const size_t total = kBmpHeaderSize + static_cast<size_t>(dataSize);
  PoolPtr<uint8_t> bmp(static_cast<uint8_t*>(POOL_ALLOC(total)));
  if (!bmp) return kStiNoMemory;
  uint8_t* h = bmp.get();
  h[0] = 'B';
  h[1] = 'M';
  // The file size is filled in: readers such as ImageMagick refuse a
  // bitmap whose size field disagrees with the file.
  put32(h + 2, static_cast<uint32_t>(total));
  put32(h + 10, static_cast<uint32_t>(kBmpHeaderSize));
  put32(h + 14, 40);
  put32(h + 18, static_cast<uint32_t>(shape.width));
  put32(h + 22, static_cast<uint32_t>(shape.height));  // positive: bottom row first
  put16(h + 26, 1);
  put16(h + 28, 8);
  put32(h + 30, 0);
  put32(h + 34, static_cast<uint32_t>(dataSize));
  put32(h + 38, 3780);
  put32(h + 42, 1220);
  put32(h + 46, 256);
  put32(h + 50, 0);
  uint8_t* table = h + 54;
  std::memcpy(table, s->palette, 1024);

  Canvas canvas{h + kBmpHeaderSize, shape.stride};
  if (form == Form::Cell) {
    table[4 * kGrey + 0] = 128;
    table[4 * kGrey + 1] = 128;
    table[4 * kGrey + 2] = 128;
    std::memset(canvas.pixels, kWhite, static_cast<size_t>(dataSize));
    drawCells(s, bytes.size(), canvas, ruler);
  } else {
    // Row padding stays 0 (the pool block comes zeroed).
    drawScaled(s, canvas, form == Form::Four ? 4 : form == Form::Two ? 2 : 1);
  }
  out = std::move(bmp);
  outSize = total;
  return 0;
}

std::string bmpAutoPath(const char* inPath) {
  std::string p = stiAutoPath(inPath);
  return p.substr(0, p.size() - 3) + "bmp";
}

}  // namespace

int stiToBmp(const char* outPath, uint8_t** outBitmap, size_t* outSize, const char* inPath,
             const uint8_t* inBuffer, size_t inSize) {
  PoolBlock owned;
  std::span<const uint8_t> bytes;
  int rc = stiInput(inPath, inBuffer, inSize, 0, owned, bytes);
  if (rc != 0) return rc;
  PoolPtr<uint8_t> bmp;
  size_t size = 0;
  rc = drawBmp(bytes, bmp, size);
  if (rc != 0) return rc;
  if (outPath == nullptr && outBitmap != nullptr) {
    *outBitmap = bmp.release();
    if (outSize != nullptr) *outSize = size;
    return 0;
  }
  if (outPath != nullptr) return stiWriteBytes(outPath, bmp.get(), size);
  if (inPath == nullptr) return kStiCannotOpen;
  std::string automatic = bmpAutoPath(inPath);
  return stiWriteBytes(automatic.c_str(), bmp.get(), size);
}
