// How a row of the knit table is drawn (see knit_table_geometry.h).
#include "LpUtil/gui/knit_table_geometry.h"

#include <cstdlib>

std::vector<KnitColumn> knitParseFormat(std::string_view format) {
  std::vector<KnitColumn> out;
  int x = 0;
  for (size_t i = 0; i < format.size() && out.size() < kKnitMaxColumns; ++i) {
    if (format[i] != '%') continue;
    // The width: the number after "%", without its sign.
    size_t j = i + 1;
    if (j < format.size() && (format[j] == '-' || format[j] == '+')) ++j;
    int width = 0;
    // The bound stops reading at six digits, so neither a width nor the sum in x can overflow an
    // int.
    while (j < format.size() && format[j] >= '0' && format[j] <= '9' && width < 100000) {
      width = width * 10 + (format[j] - '0');
      ++j;
    }
    // The kind: the character before the next blank (or the end).
    size_t end = format.find(' ', i + 1);
    if (end == std::string_view::npos) end = format.size();
    // The search began after the "%", so end - 1 is never before it; a lone "%" becomes a colour
    // column of width 1.
    const char last = format[end - 1];
    const char before = end >= 2 ? format[end - 2] : '\0';
    KnitColumn c;
    c.first = x;
    if (last == 's') {
      c.kind = KnitColumnKind::Text;
      width += 2;
    } else if (last == 'S' && before == 'h') {
      c.kind = KnitColumnKind::Stitches;
    } else {
      c.kind = KnitColumnKind::Color;
      width += 1;
    }
    c.width = width;
    x += width;
    out.push_back(c);
    // Resumes at the blank, so a second "%" within the same word opens no column.
    i = end - 1;
  }
  return out;
}

KnitStitchLayout knitStitchLayout(const std::vector<KnitColumn>& columns, int stitches, double charWidth) {
  KnitStitchLayout l;
  l.first = -1;
  for (const KnitColumn& c : columns) {
    if (c.kind != KnitColumnKind::Stitches) continue;
    l.first = c.first;
    break;
  }
  if (l.first < 0) return l;
  l.cellWidth = 2 * charWidth;
  // A stitch is two characters wide, so m characters span m / 2 stitches: 5 stitches give m = 6, a
  // line after the third.
  const int m = (stitches + 1) / 2 * 2;  // the stitches rounded up to even
  l.centreLine = (l.first + m) * charWidth - 1;
  return l;
}

double knitStitchX(const KnitStitchLayout& layout, int index, double charWidth) {
  return (layout.first + 2.0 * index) * charWidth;
}

KnitRgb knitRgbFromValue(std::string_view text) {
  uint32_t v = 0;
  bool digits = false;
  for (char c : text) {
    if (c == ' ' && !digits) continue;
    if (c < '0' || c > '9') return KnitRgb{};
    digits = true;
    v = v * 10 + static_cast<uint32_t>(c - '0');
    // Checked after each digit, so v is at most 0xFFFFFF before the next multiplication and cannot
    // wrap.
    if (v > 0xFFFFFF) return KnitRgb{};
  }
  if (!digits) return KnitRgb{};
  return KnitRgb{static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>((v >> 8) & 0xFF),
                 static_cast<uint8_t>((v >> 16) & 0xFF)};
}

std::vector<uint8_t> knitRowStitches(std::string_view hex) {
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::vector<uint8_t> out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
    // A bad pair ends the row but keeps the stitches before it; an odd last digit is dropped.
    if (hi < 0 || lo < 0) break;
    out.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  return out;
}

bool knitCarriageLeft(std::string_view startSide, int row) {
  // Any text other than exactly "Left" counts as a start on the right.
  const bool startLeft = startSide == "Left";
  return (row % 2 != 0) ? startLeft : !startLeft;
}
