// The knitting run's pure part: direction codes, cams and the knit table.
//
// The knit table is what the knit dialog draws: one collection-table row per
// pattern row, the top row first, each with the row number, two white
// cells, the stitches as palette indices in hex, the row number again and
// the colour of the row's yarn. Its display format row tells the view how
// wide each column is.
#include <cstdio>
#include <cstring>
#include <string>

#include "LpUtil/box/knit.h"
#include "platform/coll.h"

namespace {

constexpr int32_t kTableColumns = 6;
// The column names as one NUL-separated list with its closing NUL (37 bytes).
constexpr char kColumnNames[] = "c1\0c2\0c3\0c4\0c5\0CurrentContrastColor\0";
static_assert(sizeof kColumnNames == 37);

const Sti* asSti(std::span<const uint8_t> image) { return reinterpret_cast<const Sti*>(image.data()); }

}  // namespace

const char* knitResultName(KnitResult r) {
  switch (r) {
    case KnitResult::Ok: return "ok";
    case KnitResult::BadArgument: return "bad argument";
    case KnitResult::NoFile: return "no pattern image";
    case KnitResult::Short: return "pattern image cut short";
    case KnitResult::OtherRows: return "pattern image of another row count";
    case KnitResult::OtherChecksum: return "pattern image of another checksum";
    case KnitResult::NoMemory: return "no memory";
  }
  return "unknown";
}

uint8_t knitDirectionCode(uint8_t startSide, uint32_t rowIndex) {
  return startSide == kBoxSideLeft ? static_cast<uint8_t>(rowIndex % 2 + 1)
                                   : static_cast<uint8_t>((rowIndex + 1) % 2 + 1);
}

void knitCamsFor(uint16_t stitches, int32_t& left, int32_t& right) {
  const int32_t s = stitches;
  left = s / 2 - s;
  right = s / 2;
}

bool knitCamUpdate(uint8_t side, int32_t half, uint8_t needles, int32_t& left, int32_t& right) {
  if (side == kBoxSideLeft) {
    const int32_t newRight = std::max(left, -half) + needles;
    if (newRight == right) return false;
    right = newRight;
    return true;
  }
  const int32_t newLeft = std::min(right, half) - needles;
  if (newLeft == left) return false;
  left = newLeft;
  return true;
}

bool knitSupported(int32_t major, int32_t minor) {
  return (major == 2 && minor >= 2) || (major == 1 && minor >= 130);
}

uint32_t knitColorValue(const StiColor& c) {
  return static_cast<uint32_t>(c.blue) * 65536u + static_cast<uint32_t>(c.green) * 256u + c.red;
}

std::string knitTableFormat(uint16_t stitches) {
  char text[128];
  const int w = 2 * stitches;
  std::snprintf(text, sizeof text, "%%3.3s  %%-1.1S %%-%d.%dhS %%-1.1S %%3.3s", w, w);
  return text;
}

KnitResult knitCheckImage(std::span<const uint8_t> image) {
  if (image.data() == nullptr || image.size() < kStiPixelOffset || std::memcmp(image.data(), "Sti", 4) != 0)
    return KnitResult::BadArgument;
  const Sti* s = asSti(image);
  size_t need = stiExtraOffset(s) + 1;  // pixels and terminator (or spare)
  if (stiHasRowColors(s)) need = stiExtraOffset(s) + s->rows;
  if (image.size() < need) return KnitResult::Short;
  return KnitResult::Ok;
}

KnitResult knitBuildTable(std::span<const uint8_t> image, uint8_t startSide, CollTable** out) {
  if (out == nullptr) return KnitResult::BadArgument;
  *out = nullptr;
  if (KnitResult r = knitCheckImage(image); r != KnitResult::Ok) return r;
  const Sti* s = asSti(image);
  const uint32_t rows = s->rows, stitches = s->stitches;
  const uint8_t* rowColors = stiHasRowColors(s) ? s->pixels + stiPixelCount(s) : nullptr;

  CollTable* t = tableCreate(kTableColumns, 0);
  if (t == nullptr) return KnitResult::NoMemory;

  // The first yarn: the first stitch, from the top row down, whose colour
  // is used in the pattern and is not the main colour.
  auto isYarn = [&](uint8_t v) {
    const uint8_t f = s->palette[v].flags;
    return (f & kStiEntryUsed) != 0 && (f & kStiEntryMain) == 0;
  };
  uint8_t yarn = kKnitNoYarn;
  bool found = false;
  for (uint32_t r = rows; r-- > 0 && !found;) {
    const uint8_t* px = stiRow(s, r);
    for (uint32_t x = 0; x < stitches; ++x) {
      if (isYarn(px[x])) {
        yarn = px[x];
        found = true;
        break;
      }
    }
  }

  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::string white = std::to_string(kKnitWhite);
  std::string cells;
  bool ok = true;
  for (uint32_t i = 0; i < rows && ok; ++i) {
    const uint32_t n = rows - i;  // pattern row number, from 1
    const uint8_t* px = stiRow(s, n - 1);
    cells.assign(2 * static_cast<size_t>(stitches), '0');
    for (uint32_t x = 0; x < stitches; ++x) {
      cells[2 * x] = kHex[px[x] >> 4];
      cells[2 * x + 1] = kHex[px[x] & 15];
      // The rightmost stitch that is not the main colour gives the yarn;
      // a row of main colour only keeps the yarn of the row above it.
      if ((s->palette[px[x]].flags & kStiEntryMain) == 0) yarn = px[x];
    }
    const uint8_t colorIndex = rowColors != nullptr ? rowColors[n - 1] : yarn;
    const std::string number = std::to_string(n);
    const std::string color = std::to_string(knitColorValue(s->palette[colorIndex]));
    const int32_t row = tableAddRow(t, kTableRowAppend);
    ok = row >= 0 && tableSetField(t, row, 0, number.c_str()) && tableSetField(t, row, 1, white.c_str()) &&
         tableSetField(t, row, 2, cells.c_str()) && tableSetField(t, row, 3, white.c_str()) &&
         tableSetField(t, row, 4, number.c_str()) && tableSetField(t, row, 5, color.c_str());
  }

  const std::string format = knitTableFormat(static_cast<uint16_t>(stitches));
  std::string formatRow = format;
  formatRow.push_back('\0');  // the list's own end
  const std::string lastRow = std::to_string(static_cast<int32_t>(rows) - 1);
  ok = ok && tableSetRow(t, kTableRowNames, kColumnNames, static_cast<int32_t>(sizeof kColumnNames)) >= 0 &&
       tableSetRow(t, kTableRowFormat, formatRow.c_str(), static_cast<int32_t>(formatRow.size() + 1)) >= 0 &&
       tableSetField(t, kTableRowWide, kTableFieldWide1, startSide == kBoxSideLeft ? "Left" : "Right") &&
       tableSetField(t, kTableRowWide, kTableFieldWide2, lastRow.c_str());
  if (ok && rows > 0) ok = tableSetSelection(t, static_cast<int32_t>(rows) - 1) != 0;
  if (!ok) {
    tableDestroy(t);
    return KnitResult::NoMemory;
  }
  *out = t;
  return KnitResult::Ok;
}
