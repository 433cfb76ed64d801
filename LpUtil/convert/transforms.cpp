// The conversion's transforms, in their fixed order, on the working copy of
// a pattern (see convert.h for the whole flow).
//
// Every transform that changes the size builds a new buffer of exactly the
// new size plus its spare byte and copies whole rows; the row colour and
// feeder lists follow every transform that adds, removes or reorders rows.
// Sizes are checked before a buffer is built: the box counts in 16 bits.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "LpUtil/convert/convert_internal.h"
#include "LpUtil/convert/fairisle_rib.h"
#include "LpUtil/convert/lace.h"

namespace {

// Carries a working pattern through the chosen options. convApplyTransforms calls the helpers in
// turn, and they share one ConvWork: pixels, size, palette and per-row lists. A helper that needs
// another size asks convFits, builds new pixels from the old rows and hands them over with
// install, after which the old rows are gone. Background scans of colour patterns rest on the
// palette flags, so exchange, negative and the later palette restore steer what the steps after
// them take for background. A false result ends the run and leaves ConvWork as far as it had got.
constexpr uint8_t kNone = 255;

std::string num(long v) { return std::to_string(v); }

// ---- background colours ----

// Which stitches count as background in a scan: the palette's "used main
// colour" mark, or the two plain symbols of a symbol pattern.
bool isBackground(const ConvWork& k, uint8_t v, bool symbolRule) {
  if (symbolRule) return v == '!' || v == '"';
  return (k.palette[v].flags & kStiEntryUsedMain) == kStiEntryUsedMain;
}

// Plain symbols mark the background in patterns that are not colour patterns and in those with the
// second set; in the rest the palette flags do.
bool generalSymbolRule(const ConvWork& k) { return !k.colour || k.secondSet; }

// First background stitch of every row (-1: none).
std::vector<int> firstBackground(const ConvWork& k, bool symbolRule) {
  // Kept as int, so that -1 stays apart from palette index 255.
  std::vector<int> first(k.h, -1);
  for (unsigned y = 0; y < k.h; ++y) {
    const uint8_t* r = k.row(y);
    for (unsigned x = 0; x < k.w; ++x) {
      if (isBackground(k, r[x], symbolRule)) {
        first[y] = r[x];
        break;
      }
    }
  }
  return first;
}

// For every row, the background colour found by scanning the row and then
// the rows above it (-1 when no row from there up has one). Computed from
// the top down once, so a pattern without any background stays linear.
std::vector<int> backgroundUpward(const ConvWork& k, bool symbolRule) {
  std::vector<int> found = firstBackground(k, symbolRule);
  // Row y + 1 is settled before row y looks at it. Example: {-1, -1, 5, -1} becomes {5, 5, 5, -1}.
  // The signed counter lets a height of 0 or 1 skip the loop.
  for (long y = static_cast<long>(k.h) - 2; y >= 0; --y) {
    if (found[y] < 0) found[y] = found[y + 1];
  }
  return found;
}

// The background colour of every row: the upward scan, or the colour last
// found for an earlier row (initially 255).
std::vector<uint8_t> rowBackgrounds(const ConvWork& k, bool symbolRule) {
  const std::vector<int> up = backgroundUpward(k, symbolRule);
  std::vector<uint8_t> bg(k.h, kNone);
  uint8_t last = kNone;
  for (unsigned y = 0; y < k.h; ++y) {
    // Rows above the highest background take the last colour found below them: {5, 5, 5, -1} gives
    // 5 for all four rows.
    if (up[y] >= 0) last = static_cast<uint8_t>(up[y]);
    bg[y] = last;
  }
  return bg;
}

// ---- buffers and row lists ----

Bytes newBuffer(size_t h, size_t w) { return Bytes(h * w + 1, 0); }

// Replaces pixels, height and width together, so a transform must read its old rows and old height
// before this call. The casts to 16 bits rely on the size having been checked.
void install(ConvWork& k, Bytes&& px, size_t h, size_t w) {
  k.px = std::move(px);
  k.h = static_cast<uint16_t>(h);
  k.w = static_cast<uint16_t>(w);
  k.changed = true;
}

// Rebuilds the row colour and feeder lists: new entry i = old entry src[i].
void remapLists(ConvWork& k, const std::vector<unsigned>& src) {
  // The entries of `src` must lie below the old height and may repeat, as they do when rows are
  // doubled. A row's feeder entry is a block of six bytes.
  if (k.hasRowColors) {
    Bytes rc(src.size());
    for (size_t i = 0; i < src.size(); ++i) rc[i] = k.rowColors[src[i]];
    k.rowColors = std::move(rc);
  }
  if (k.hasFeeders) {
    Bytes fd(src.size() * 6);
    for (size_t i = 0; i < src.size(); ++i) std::memcpy(&fd[i * 6], &k.feeders[src[i] * 6], 6);
    k.feeders = std::move(fd);
  }
}

// Builds a new buffer of height `rowsFrom.size()` whose row i is old row
// rowsFrom[i], lists included.
void reorderRows(ConvWork& k, const std::vector<unsigned>& rowsFrom) {
  Bytes px = newBuffer(rowsFrom.size(), k.w);
  for (size_t i = 0; i < rowsFrom.size(); ++i) std::memcpy(&px[i * k.w], k.row(rowsFrom[i]), k.w);
  remapLists(k, rowsFrom);
  install(k, std::move(px), rowsFrom.size(), k.w);
}

void dropLists(ConvWork& k) {
  k.hasRowColors = false;
  k.rowColors.clear();
  k.hasFeeders = false;
  k.feeders.clear();
}

// ---- transforms 1 to 4 ----

bool spaced(ConvWork& k, ConvReport& r) {
  const size_t h = k.h, w = k.w;
  if (!convFits(2 * h, 2 * w, "spaced", r)) return false;
  const std::vector<uint8_t> bg = rowBackgrounds(k, generalSymbolRule(k));
  Bytes px = newBuffer(2 * h, 2 * w);
  for (size_t y = 0; y < h; ++y) {
    const uint8_t* src = k.row(static_cast<unsigned>(y));
    // Output row y holds background and then pattern, row y + h pattern and then background, so
    // the motif fills two diagonal quarters of the new area.
    uint8_t* lo = &px[y * 2 * w];
    uint8_t* hi = &px[(y + h) * 2 * w];
    std::memset(lo, bg[y], w);
    std::memcpy(lo + w, src, w);
    std::memcpy(hi, src, w);
    std::memset(hi + w, bg[y], w);
  }
  std::vector<unsigned> from(2 * h);
  // Both halves come from the same old rows: with h = 3 the list reads 0 1 2 0 1 2.
  for (size_t i = 0; i < 2 * h; ++i) from[i] = static_cast<unsigned>(i % h);
  remapLists(k, from);
  install(k, std::move(px), 2 * h, 2 * w);
  return true;
}

bool doubleRows(ConvWork& k, ConvReport& r) {
  if (!convFits(2 * size_t{k.h}, k.w, "double rows", r)) return false;
  std::vector<unsigned> from(2 * size_t{k.h});
  // i / 2 gives 0 0 1 1 2 2, so a copy lies directly beside its original.
  for (size_t i = 0; i < from.size(); ++i) from[i] = static_cast<unsigned>(i / 2);
  reorderRows(k, from);
  return true;
}

bool doubleSts(ConvWork& k, ConvReport& r) {
  const size_t h = k.h, w = k.w;
  if (!convFits(h, 2 * w, "double stitches", r)) return false;
  Bytes px = newBuffer(h, 2 * w);
  for (size_t y = 0; y < h; ++y) {
    const uint8_t* src = k.row(static_cast<unsigned>(y));
    uint8_t* dst = &px[y * 2 * w];
    for (size_t x = 0; x < w; ++x) dst[2 * x] = dst[2 * x + 1] = src[x];
  }
  // The number of rows is unchanged, so the row colour and feeder lists stay valid.
  install(k, std::move(px), h, 2 * w);
  return true;
}

void upsideDown(ConvWork& k) {
  // Swapped in place through one row of scratch.
  Bytes scratch(k.w);
  // Half the height, rounded down: with an odd height the middle row is its own partner and stays
  // in place.
  for (unsigned y = 0; y < k.h / 2u; ++y) {
    uint8_t* a = k.row(y);
    uint8_t* b = k.row(k.h - 1u - y);
    std::memcpy(scratch.data(), a, k.w);
    std::memcpy(a, b, k.w);
    std::memcpy(b, scratch.data(), k.w);
  }
  if (k.hasRowColors) std::reverse(k.rowColors.begin(), k.rowColors.end());
  if (k.hasFeeders) {
    for (unsigned y = 0; y < k.h / 2u; ++y) {
      std::swap_ranges(&k.feeders[y * 6], &k.feeders[y * 6 + 6], &k.feeders[(k.h - 1u - y) * 6]);
    }
  }
  k.changed = true;
}

// ---- exchange and negative ----

// The greatest number of distinct values in one row, counting up to 3 and
// at least 1.
int twoColourCount(const ConvWork& k) {
  // Rows are counted one by one, so a pattern that changes its pair of colours from row to row
  // still gives 2. A result of 3 stands for three or more, as the scan stops there.
  int most = 1;
  for (unsigned y = 0; y < k.h && most < 3; ++y) {
    const uint8_t* r = k.row(y);
    int n = 1;
    uint8_t a = r[0], b = 0;
    for (unsigned x = 1; x < k.w && n < 3; ++x) {
      if (r[x] == a || (n == 2 && r[x] == b)) continue;
      if (n == 1) b = r[x];
      ++n;
    }
    most = std::max(most, n);
  }
  return most;
}

// For every row r, the contrast (c2) and background (c1) colours found by
// scanning rows r, r+1, ... left to right. A row from which up neither can
// be found keeps the value of the row before (255 for row 0).
void roleColours(const ConvWork& k, std::vector<uint8_t>& c1, std::vector<uint8_t>& c2) {
  const bool sym = generalSymbolRule(k);
  std::vector<int> bg(k.h, -1), fg(k.h, -1);
  for (unsigned y = 0; y < k.h; ++y) {
    const uint8_t* r = k.row(y);
    // The contrast colour is the first stitch of the row that does not count as background; the
    // loop ends once both colours are known.
    for (unsigned x = 0; x < k.w && (bg[y] < 0 || fg[y] < 0); ++x) {
      if (isBackground(k, r[x], sym)) {
        if (bg[y] < 0) bg[y] = r[x];
      } else if (fg[y] < 0) {
        fg[y] = r[x];
      }
    }
  }
  // The two lists are filled separately, so a row of one colour can take its missing partner from
  // a row above it.
  for (long y = static_cast<long>(k.h) - 2; y >= 0; --y) {
    if (bg[y] < 0) bg[y] = bg[y + 1];
    if (fg[y] < 0) fg[y] = fg[y + 1];
  }
  c1.assign(k.h, kNone);
  c2.assign(k.h, kNone);
  uint8_t last1 = kNone, last2 = kNone;
  for (unsigned y = 0; y < k.h; ++y) {
    if (bg[y] >= 0) last1 = static_cast<uint8_t>(bg[y]);
    if (fg[y] >= 0) last2 = static_cast<uint8_t>(fg[y]);
    c1[y] = last1;
    c2[y] = last2;
  }
}

// c1 loses the main bit but keeps its other flags, while c2 gets the full mark that isBackground
// looks for.
void swapRoles(StiColor* pal, uint8_t c1, uint8_t c2) {
  pal[c1].flags = static_cast<uint8_t>(pal[c1].flags & ~kStiEntryMain);
  pal[c2].flags = static_cast<uint8_t>(pal[c2].flags | kStiEntryUsedMain);
}

// Changes marks in the palette and no pixel. roleColours has to run first, as it reads the marks
// that are then changed. Rows are handled from 0 up, so where two rows disagree about a colour,
// the higher row's mark stands.
void exchange(ConvWork& k) {
  std::vector<uint8_t> c1, c2;
  roleColours(k, c1, c2);
  std::array<StiColor, kStiPaletteEntries> copy;
  std::copy(k.palette, k.palette + kStiPaletteEntries, copy.begin());
  for (unsigned y = 0; y < k.h; ++y) swapRoles(copy.data(), c1[y], c2[y]);
  std::copy(copy.begin(), copy.end(), k.palette);
}

// Swaps the two colours in the pixels and their marks in the palette, so the area that was
// background still counts as background for width and margins. A stitch that is not c1 becomes c1,
// which would merge colours in a row of three; convApplyTransforms therefore calls this only when
// twoColourCount gives 2.
void negative(ConvWork& k) {
  std::vector<uint8_t> c1, c2;
  roleColours(k, c1, c2);
  std::array<StiColor, kStiPaletteEntries> copy;
  std::copy(k.palette, k.palette + kStiPaletteEntries, copy.begin());
  for (unsigned y = 0; y < k.h; ++y) {
    swapRoles(copy.data(), c1[y], c2[y]);
    uint8_t* r = k.row(y);
    for (unsigned x = 0; x < k.w; ++x) r[x] = r[x] == c1[y] ? c2[y] : c1[y];
  }
  std::copy(copy.begin(), copy.end(), k.palette);
  k.changed = true;
}

// ---- mirrors ----

void reversed(ConvWork& k) {
  for (unsigned y = 0; y < k.h; ++y) std::reverse(k.row(y), k.row(y) + k.w);
  k.changed = true;
}

bool mirror(ConvWork& k, ConvReport& r) {
  const size_t h = k.h, w = k.w;
  if (!convFits(h, 2 * w, "mirror", r)) return false;
  Bytes px = newBuffer(h, 2 * w);
  for (size_t y = 0; y < h; ++y) {
    const uint8_t* src = k.row(static_cast<unsigned>(y));
    uint8_t* dst = &px[y * 2 * w];
    std::memcpy(dst, src, w);
    // "abc" becomes "abccba", with the middle stitch doubled.
    std::reverse_copy(src, src + w, dst + w);
  }
  install(k, std::move(px), h, 2 * w);
  return true;
}

bool chevron(ConvWork& k, ConvReport& r) {
  const size_t h = k.h, w = k.w;
  // One stitch has no inner stitches to mirror: it stays as it is (the
  // general rule would leave no stitch at all).
  if (w < 2) return true;
  // Neither the turning stitch nor the first one is repeated: "abcd" becomes "abcdcb", so copies
  // set side by side show no doubled stitch.
  const size_t w2 = 2 * w - 2;
  if (!convFits(h, w2, "chevron", r)) return false;
  Bytes px = newBuffer(h, w2);
  for (size_t y = 0; y < h; ++y) {
    const uint8_t* src = k.row(static_cast<unsigned>(y));
    uint8_t* dst = &px[y * w2];
    std::memcpy(dst, src, w);
    for (size_t i = 0; i + 2 < w; ++i) dst[w + i] = src[w - 2 - i];
  }
  install(k, std::move(px), h, w2);
  return true;
}

bool mirrorV(ConvWork& k, ConvReport& r) {
  const size_t h = k.h;
  if (!convFits(2 * h, k.w, "vertical mirror", r)) return false;
  std::vector<unsigned> from(2 * h);
  // With h = 3 the rows read 0 1 2 2 1 0.
  for (size_t i = 0; i < h; ++i) from[i] = from[2 * h - 1 - i] = static_cast<unsigned>(i);
  reorderRows(k, from);
  return true;
}

bool reflection(ConvWork& k, ConvReport& r) {
  const size_t h = k.h;
  if (!convFits(2 * h - 1, k.w, "reflection", r)) return false;
  std::vector<unsigned> from(2 * h - 1);
  // The top row is not doubled: h = 3 gives 0 1 2 1 0, and at i = h - 1 both targets are the same
  // entry. The height must be at least 1, since 2 * h - 1 would wrap round at 0.
  for (size_t i = 0; i < h; ++i) from[i] = from[2 * h - 2 - i] = static_cast<unsigned>(i);
  reorderRows(k, from);
  return true;
}

// ---- birdseye ----

void birdseye(ConvWork& k, bool right, ConvReport& r) {
  std::array<size_t, 256> count{};
  const size_t n = static_cast<size_t>(k.h) * k.w;
  for (size_t i = 0; i < n; ++i) ++count[k.px[i]];
  int v[2] = {-1, -1};
  int distinct = 0;
  for (int c = 0; c < 256; ++c) {
    if (count[c] == 0) continue;
    if (distinct < 2) v[distinct] = c;
    ++distinct;
  }
  // The whole pattern, not just a row, must hold exactly two palette indexes. Otherwise the step
  // is reported as skipped and the conversion goes on.
  if (distinct != 2) {
    convSay(r, 3124, ConvNext::StepSkipped, {}, false);
    return;
  }
  // The speckle takes the rarer colour, or the lower index on a tie. If that is the main colour,
  // the other one is used.
  uint8_t b = static_cast<uint8_t>(count[v[0]] <= count[v[1]] ? v[0] : v[1]);
  if (b == static_cast<uint8_t>(k.mainColor & 0xFF)) b = static_cast<uint8_t>(b == v[0] ? v[1] : v[0]);
  // The right variant starts at column 1 in even rows and at column 0 in odd rows, the left one
  // the other way round. Every second stitch is overwritten and the ones between keep their
  // colour. With both options set the caller asks for right.
  const unsigned p = right ? 0 : 1;
  for (unsigned y = 0; y < k.h; ++y) {
    uint8_t* row = k.row(y);
    for (unsigned x = (y % 2 == p) ? 1 : 0; x < k.w; x += 2) row[x] = b;
  }
  k.changed = true;
}

// ---- width ----

long floorDiv(long a, long b) {
  // C++ division rounds towards zero, but a start left of the edge needs rounding down:
  // floorDiv(-1, 4) is -1, where -1 / 4 gives 0.
  long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Row = its last `left` stitches, n copies, its first `right` stitches.
void tile(ConvWork& k, size_t W, size_t left, size_t n, size_t right) {
  const size_t w = k.w;
  // left + n * w + right must equal W, and `left` and `right` may be w at most, or the copies
  // would run past the row. Both callers derive them that way.
  Bytes px = newBuffer(k.h, W);
  for (unsigned y = 0; y < k.h; ++y) {
    const uint8_t* src = k.row(y);
    uint8_t* dst = &px[y * W];
    std::memcpy(dst, src + (w - left), left);
    dst += left;
    for (size_t i = 0; i < n; ++i, dst += w) std::memcpy(dst, src, w);
    std::memcpy(dst, src, right);
  }
  install(k, std::move(px), k.h, W);
}

// False when the conversion ends (3094).
bool width(ConvWork& k, const KnitOptions& o, ConvReport& r) {
  const size_t W = static_cast<size_t>(o.Width);
  const size_t w = k.w;
  if (W == 0 || W == w) return true;
  if (!convFits(k.h, W, "width", r)) return false;
  // Positions skip zero: 1 becomes offset 0 and -1 stays -1, the column just before it. A position
  // of 0, or none, gives offset 0 as well.
  const long q = !o.hasPosition ? 0 : (o.Position > 0 ? long{o.Position} - 1 : long{o.Position});
  const size_t halfUp = (W + 1) / 2;
  const size_t halfDown = W / 2;
  if (W < w) {
    // A narrower width is cut from the middle whatever Repeat, Center and Position say. Example: 7
    // stitches down to 4 drop (3 + 1) / 2 = 2 on the left and 1 on the right.
    const size_t off = (w - W + (w & 1)) / 2;
    Bytes px = newBuffer(k.h, W);
    for (unsigned y = 0; y < k.h; ++y) std::memcpy(&px[y * W], k.row(y) + off, W);
    install(k, std::move(px), k.h, W);
    return true;
  }
  if (o.Repeat != 0 && o.Center != 0) {
    // Clearing the lowest bit and adding 1 makes the number of whole copies odd, so one stands in
    // the middle. Example with w = 4 and W = 15: 11 / 4 = 2, n = 3, rest = 3, with 2 stitches on
    // the left and 1 on the right.
    const size_t n = ((W - w) / w & ~size_t{1}) + 1;
    const size_t rest = W - n * w;
    const size_t left = (w & 1) ? rest / 2 : (rest + 1) / 2;
    tile(k, W, left, n, rest - left);
    return true;
  }
  if (o.Repeat != 0 && o.hasPosition) {
    // An offset of more than one pattern width to either side ends the conversion; it is not
    // folded back.
    if (q > static_cast<long>(w) || q < -static_cast<long>(w)) {
      convSay(r, 3094, ConvNext::End, {}, false);
      return false;
    }
    // Moves the start column halfUp + q towards the left edge by whole patterns. Example with W =
    // 11, w = 4, q = 0: a = 5, floorDiv gives 1, left = 6 - 4 = 2 and n = 2, with 1 stitch on the
    // right, so a copy starts at column 6. `left` stays between 0 and w.
    const long a = static_cast<long>(halfDown) + q;
    const long left = static_cast<long>(halfUp) + q - static_cast<long>(w) * floorDiv(a, static_cast<long>(w));
    const size_t n = (W - static_cast<size_t>(left)) / w;
    tile(k, W, static_cast<size_t>(left), n, W - n * w - static_cast<size_t>(left));
    return true;
  }
  if (o.Repeat != 0) {
    // A repeat starts exactly at column ceil(W/2), to both sides.
    Bytes px = newBuffer(k.h, W);
    // Example with W = 11 and w = 4: halfUp is 6 and shift = (4 - 2) % 4 = 2, so column 6 reads
    // stitch (2 + 6) % 4 = 0. The outer modulo turns a shift of w into 0, which keeps s inside the
    // row.
    const size_t shift = (w - halfUp % w) % w;
    for (unsigned y = 0; y < k.h; ++y) {
      const uint8_t* src = k.row(y);
      uint8_t* dst = &px[y * W];
      for (size_t x = 0, s = shift; x < W; ++x) {
        dst[x] = src[s];
        if (++s == w) s = 0;
      }
    }
    install(k, std::move(px), k.h, W);
    return true;
  }
  // Placed on the row's background colour. Here only the second symbol set
  // lets the plain symbols stand for the background.
  const std::vector<uint8_t> bg = rowBackgrounds(k, k.secondSet);
  Bytes px = newBuffer(k.h, W);
  long x0 = 0;
  size_t count = w;
  if (o.Center != 0) {
    x0 = static_cast<long>((W - w) / 2);
  } else {
    x0 = o.hasPosition ? static_cast<long>(halfUp) + q : static_cast<long>(halfDown);
    // Without centring, at most half of the new width is placed. Example with W = 10, w = 8 and no
    // position: x0 = 5 and count = 5, so stitches 0 to 4 land on columns 5 to 9 and the rest are
    // left out.
    count = std::min(halfDown, w);
  }
  for (unsigned y = 0; y < k.h; ++y) {
    uint8_t* dst = &px[y * W];
    std::memset(dst, bg[y], W);
    const uint8_t* src = k.row(y);
    // Cut at both ends of the output row: a position may put the pattern
    // partly outside it.
    for (size_t i = 0; i < count; ++i) {
      const long x = x0 + static_cast<long>(i);
      if (x >= 0 && x < static_cast<long>(W)) dst[x] = src[i];
    }
  }
  install(k, std::move(px), k.h, W);
  return true;
}

bool margins(ConvWork& k, const KnitOptions& o, ConvReport& r) {
  const size_t L = static_cast<size_t>(o.LeftMargin), R = static_cast<size_t>(o.RightMargin);
  if (L == 0 && R == 0) return true;
  // Margins come after the width step, so the finished row is the chosen width plus both margins.
  const size_t w = k.w, W = w + L + R;
  if (!convFits(k.h, W, "margins", r)) return false;
  const std::vector<int> up = backgroundUpward(k, generalSymbolRule(k));
  Bytes px = newBuffer(k.h, W);
  uint8_t fill = kNone;
  for (unsigned y = 0; y < k.h; ++y) {
    const uint8_t* src = k.row(y);
    if (up[y] >= 0) {
      fill = static_cast<uint8_t>(up[y]);
    } else if (fill == kNone) {
      // With no background in the whole pattern, row 0 comes here and its first stitch becomes the
      // fill. Later rows reuse that colour without a new message, unless it is 255, which reads as
      // not yet set.
      ConvMessage m;
      m.id = kMsgMargin;
      m.values = {num(y)};
      m.next = ConvNext::Continue;
      r.messages.push_back(std::move(m));
      fill = src[0];
    }
    uint8_t* dst = &px[y * W];
    std::memset(dst, fill, W);
    std::memcpy(dst + L, src, w);
  }
  install(k, std::move(px), k.h, W);
  return true;
}

bool wrapOdd(ConvWork& k, ConvReport& r) {
  const size_t h = k.h;
  if (!convFits(2 * h, k.w, "wrap", r)) return false;
  std::vector<unsigned> from(2 * h);
  // The whole pattern follows itself, 0 1 2 0 1 2 for h = 3, which makes an odd height even.
  for (size_t i = 0; i < 2 * h; ++i) from[i] = static_cast<unsigned>(i % h);
  reorderRows(k, from);
  return true;
}

void endNeedles(ConvWork& k) {
  const bool sym = generalSymbolRule(k);
  for (unsigned y = 0; y < k.h; ++y) {
    uint8_t* row = k.row(y);
    int ref = -1;
    for (unsigned x = 0; x < k.w; ++x) {
      if (isBackground(k, row[x], sym)) {
        ref = row[x];
        break;
      }
    }
    // A row without a background stitch is measured against the main colour instead.
    if (ref < 0) ref = k.mainColor & 0xFF;
    for (unsigned x = 0; x < k.w; ++x) {
      // The first stitch from the left that differs from `ref` gives its colour to both end
      // needles; a row wholly in `ref` stays as it is. Example with M as `ref`: "MMCMM" becomes
      // "CMCMC".
      if (row[x] != ref) {
        const uint8_t c = row[x];
        row[0] = c;
        row[k.w - 1] = c;
        k.changed = true;
        break;
      }
    }
  }
}

// ---- multi-colour techniques ----

// Places `fresh` (colours in their order) into slots against the previous
// slots: a colour that had slot j keeps it, the others take the free slots
// from the first on.
void arrangeSlots(const uint8_t* fresh, size_t nFresh, const uint8_t* prev, uint8_t* out, size_t k) {
  // Example: prev {3, 7} and fresh {7, 9} give {9, 7}, as 7 stays in slot 1 and 9 takes the free
  // slot 0. `nFresh` and `k` may be 6 at most, the size of `placed` and of the callers' arrays.
  std::fill(out, out + k, kNone);
  std::array<bool, 6> placed{};
  for (size_t i = 0; i < nFresh; ++i) {
    for (size_t j = 0; j < k; ++j) {
      if (prev[j] != kNone && prev[j] == fresh[i] && out[j] == kNone) {
        out[j] = fresh[i];
        placed[i] = true;
        break;
      }
    }
  }
  for (size_t i = 0; i < nFresh; ++i) {
    if (placed[i]) continue;
    for (size_t j = 0; j < k; ++j) {
      if (out[j] == kNone) {
        out[j] = fresh[i];
        break;
      }
    }
  }
}

bool skipStitch(ConvWork& k, const KnitOptions& o, ConvReport& r) {
  if (k.h % 2 != 0) {
    convSay(r, 3045, ConvNext::End);
    return false;
  }
  // The two rows of a pair must be alike, because the colours are collected from the first row
  // alone and then used for both. The message counts rows from 1.
  for (unsigned y = 0; y < k.h; y += 2) {
    if (std::memcmp(k.row(y), k.row(y + 1), k.w) != 0) {
      convSay(r, 3047, ConvNext::End, {num(y + 1), num(y + 2)});
      return false;
    }
  }
  const size_t slots = (k.colorCount >= 3 && k.colorCount <= 6) ? k.colorCount : 2;
  const bool bed = o.DoubleBed != 0;
  // The largest possible result: h / 2 pairs, `slots` colours and 2 rows for each colour. Unused
  // rows are cut off at the end.
  if (!convFits(size_t{k.h} * slots, k.w, "skip stitch", r)) return false;
  Bytes px = newBuffer(size_t{k.h} * slots, k.w);
  size_t outRows = 0;
  uint8_t prev[6] = {kNone, kNone, kNone, kNone, kNone, kNone};
  for (unsigned y = 0; y < k.h; y += 2) {
    uint8_t fresh[6];
    size_t n = 0;
    for (unsigned x = 0; x < k.w && n < slots; ++x) {
      const uint8_t c = k.row(y)[x];
      if (std::find(fresh, fresh + n, c) == fresh + n) fresh[n++] = c;
    }
    uint8_t cur[6];
    arrangeSlots(fresh, n, prev, cur, slots);
    for (size_t j = 0; j < slots; ++j) {
      // An empty slot gives no rows on a single bed. With the double bed it stays as two rows of
      // 255, so the number of rows is the same for all pairs.
      if (cur[j] == kNone && !bed) continue;
      for (unsigned d = 0; d < 2; ++d) {
        const uint8_t* src = k.row(y + d);
        uint8_t* dst = &px[outRows * k.w];
        // Example with two slots and a pair of rows 1 2 1: two rows 1 - 1 and then two rows - 2 -,
        // where - is 255.
        for (unsigned x = 0; x < k.w; ++x) dst[x] = src[x] == cur[j] ? cur[j] : kNone;
        ++outRows;
      }
    }
    std::copy(cur, cur + slots, prev);
  }
  px.resize(outRows * k.w + 1);
  px[outRows * k.w] = 0;
  // The old per-row lists describe rows that no longer exist.
  dropLists(k);
  install(k, std::move(px), outRows, k.w);
  return true;
}

bool fairisleRib(ConvWork& k, ConvReport& r) {
  Bytes px, colours;
  uint16_t h2 = 0;
  // A view into k.feeders, so the lists may be dropped only after the expansion has read them.
  const std::span<const uint8_t> feeders =
      k.hasFeeders ? std::span<const uint8_t>(k.feeders) : std::span<const uint8_t>();
  const RibResult res = fairisleRibExpand(std::span<const uint8_t>(k.px.data(), size_t{k.h} * k.w), k.h, k.w,
                                          k.colorCount, feeders, px, colours, h2);
  switch (res) {
    case RibResult::Ok: break;
    case RibResult::OddRows: convSay(r, 3045, ConvNext::End); return false;
    case RibResult::TooLarge:
      convSay(r, kMsgTooLarge, ConvNext::OptionsAgain, {"fairisle rib", num(long{k.h} * 4), num(k.w)});
      return false;
    case RibResult::NotPossible: convSay(r, 3048, ConvNext::End); return false;
  }
  dropLists(k);
  k.hasRowColors = true;
  k.rowColors = std::move(colours);
  install(k, std::move(px), h2, k.w);
  return true;
}

bool jacquard(ConvWork& k, const KnitOptions& o, ConvReport& r) {
  const size_t slots = std::min<size_t>(std::max<int>(k.colorCount, 2), 6);
  const bool bed = o.DoubleBed != 0;
  if (!convFits(size_t{k.h} * slots, k.w, "jacquard", r)) return false;
  Bytes px(size_t{k.h} * slots * k.w + 1, kNone);
  Bytes colours;
  colours.reserve(size_t{k.h} * slots);
  uint8_t prev[6] = {kNone, kNone, kNone, kNone, kNone, kNone};
  // With the double bed the slots start out holding the first colours met in the pattern, as far
  // as it has that many, so row 0 already has a colour for slots it does not use itself.
  if (bed) {
    size_t n = 0;
    const size_t total = size_t{k.h} * k.w;
    for (size_t i = 0; i < total && n < slots; ++i) {
      if (std::find(prev, prev + n, k.px[i]) == prev + n) prev[n++] = k.px[i];
    }
  }
  size_t outRows = 0;
  for (unsigned y = 0; y < k.h; ++y) {
    const uint8_t* src = k.row(y);
    // Marking first and collecting afterwards lists the row's colours by rising palette index, not
    // from left to right as skipStitch does.
    std::array<bool, 256> seen{};
    for (unsigned x = 0; x < k.w; ++x) seen[src[x]] = true;
    uint8_t fresh[6];
    size_t n = 0;
    for (unsigned c = 0; c < 256 && n < slots; ++c) {
      if (seen[c]) fresh[n++] = static_cast<uint8_t>(c);
    }
    uint8_t cur[6];
    arrangeSlots(fresh, n, prev, cur, slots);
    if (bed) {
      for (size_t j = 0; j < slots; ++j) {
        // A slot the row does not use keeps its last colour and still gives an output row.
        // Example: slots {1, 2, 3} and a row 1 2 1 give 1 - 1, - 2 - and - - -, with the row
        // colours 1, 2 and 3.
        if (cur[j] == kNone) cur[j] = prev[j];
      }
    }
    for (size_t j = 0; j < slots; ++j) {
      if (cur[j] == kNone && !bed) continue;
      uint8_t* dst = &px[outRows * k.w];
      for (unsigned x = 0; x < k.w; ++x) {
        if (src[x] == cur[j]) dst[x] = cur[j];
      }
      // One entry goes in for each output row, which keeps the colour list as long as the new
      // pattern is high.
      colours.push_back(cur[j]);
      ++outRows;
    }
    std::copy(cur, cur + slots, prev);
  }
  px.resize(outRows * k.w + 1);
  // The buffer was filled with 255, so the spare byte has to be set to 0 explicitly.
  px[outRows * k.w] = 0;
  dropLists(k);
  k.hasRowColors = true;
  k.rowColors = std::move(colours);
  install(k, std::move(px), outRows, k.w);
  return true;
}

// The techniques write 255 wherever a stitch does not belong to the row's colour. Index 255
// therefore takes over as the used main colour, and the other entries lose their marks.
void resetPalette(ConvWork& k) {
  for (unsigned i = 0; i < 255; ++i) k.palette[i].flags = 0;
  k.palette[255].blue = 0xC0;
  k.palette[255].flags = kStiEntryUsedMain;
  k.mainColor = 255;
}

bool lace(ConvWork& k, ConvReport& r) {
  Bytes out;
  uint16_t h2 = 0;
  if (laceConvert(std::span<const uint8_t>(k.px.data(), size_t{k.h} * k.w), k.h, k.w, out, h2) !=
      LaceResult::Ok) {
    convSay(r, kMsgTooLarge, ConvNext::OptionsAgain, {"lace", "65536", num(k.w)});
    return false;
  }
  // The per-row lists describe symbol rows, not selection rows.
  dropLists(k);
  install(k, std::move(out), h2, k.w);
  // The pixels now hold 0, 1 or 2, so these palette entries have to show them. The old main colour
  // becomes entry 0 with the used-main mark; in entries 1 and 2 a single component is raised and
  // the others stay.
  const StiColor main = k.palette[k.mainColor & 0xFF];
  k.palette[0] = main;
  k.palette[0].flags = kStiEntryUsedMain;
  k.palette[1].blue = 255;
  k.palette[2].red = 255;
  return true;
}

}  // namespace

void convSay(ConvReport& r, int id, ConvNext next, std::vector<std::string> values, bool owner) {
  ConvMessage m;
  m.id = id;
  m.values = std::move(values);
  m.next = next;
  m.ownerWindow = owner;
  r.messages.push_back(std::move(m));
}

bool convFits(size_t h, size_t w, const char* what, ConvReport& r) {
  // Both sides are checked before the product, which keeps it below 2^32.
  if (h <= 0xFFFF && w <= 0xFFFF && h * w <= kConvMaxPixels) return true;
  convSay(r, kMsgTooLarge, ConvNext::OptionsAgain, {what, num(static_cast<long>(h)), num(static_cast<long>(w))});
  return false;
}

bool convApplyTransforms(ConvWork& k, const KnitOptions& o, ConvMode mode, ConvReport& r) {
  const bool real = mode == ConvMode::Real;
  const bool c = k.colour;
  bool negativeOn = o.Negative != 0;
  bool exchangeOn = o.Exchange != 0;
  StiColor saved[kStiPaletteEntries];
  bool restore = false;

  if (c && o.Spaced && !spaced(k, r)) return false;
  if (c && o.DoubleRows && !doubleRows(k, r)) return false;
  if (c && o.DoubleSts && !doubleSts(k, r)) return false;
  if (c && o.UpsideDown) upsideDown(k);
  if (c && (exchangeOn || negativeOn)) {
    // Counted on the pattern as the steps above left it. Rows of one colour do no harm as long as
    // some row has two and none has more.
    const int n = twoColourCount(k);
    if (n != 2) {
      // One message for both: neither is applied.
      convSay(r, 3044, ConvNext::StepSkipped, {num(n)}, false);
      exchangeOn = negativeOn = false;
    }
  }
  if (c && exchangeOn) exchange(k);
  if (c && negativeOn) {
    // Saved after exchange and before negative. The swapped marks are needed until width, margins
    // and wrap are through; this copy then brings the earlier marks back while the swapped pixels
    // stay. End needles run after that and see the restored marks.
    std::copy(k.palette, k.palette + kStiPaletteEntries, saved);
    negative(k);
    restore = true;
  }
  if (c && o.Reversed) reversed(k);
  if (c && o.Mirror && !mirror(k, r)) return false;
  if (c && o.Chevron && !chevron(k, r)) return false;
  if (c && o.MirrorV && !mirrorV(k, r)) return false;
  if (c && o.Reflection && !reflection(k, r)) return false;
  if (c && (o.BirdseyeL || o.BirdseyeR)) birdseye(k, o.BirdseyeR != 0, r);
  // Width, margins and wrap also apply to symbol patterns; the steps that test `c` do not.
  if (!width(k, o, r)) return false;
  if (!margins(k, o, r)) return false;
  if (o.Wrap && k.h % 2 != 0 && !wrapOdd(k, r)) return false;
  if (restore) std::copy(saved, saved + kStiPaletteEntries, k.palette);
  if (c && o.EndNeedles) endNeedles(k);
  const bool technique = c && real && (o.SkipStitch || o.FairisleRib || o.Jacquard);
  // Outside Real mode the techniques and the lace step are left out, so the pattern keeps its own
  // rows and palette indexes.
  if (c && real && o.SkipStitch && !skipStitch(k, o, r)) return false;
  if (c && real && o.FairisleRib && !fairisleRib(k, r)) return false;
  if (c && real && o.Jacquard && !jacquard(k, o, r)) return false;
  if (technique) resetPalette(k);
  if (k.h == 0) {
    // The techniques drop rows that hold no colour (only 255, the value for
    // "no yarn"): a pattern moved wholly off its rows, on a background the
    // scan never found, leaves nothing to knit. Sending an empty pattern
    // would only look like success.
    convSay(r, 3041, ConvNext::End, {"0"});
    return false;
  }

  const MachineRow* m = machineByIndex(o.Machine);
  // A machine index outside the table gives null, and the width is then not checked. A width equal
  // to either limit passes.
  if (m != nullptr) {
    if (k.w > m->Needles) {
      convSay(r, 3049, ConvNext::AskAnotherFile, {num(m->Needles), num(k.w)});
      return false;
    }
    if (k.w < m->MinNeedles) {
      convSay(r, 3050, ConvNext::AskAnotherFile, {num(m->MinNeedles), num(k.w)});
      return false;
    }
  }
  // Lace may follow the width check because it changes the number of rows and not the number of
  // stitches.
  if (!c && real && !lace(k, r)) return false;
  if (k.secondSet) {
    // These three entries get fixed colours but keep their flags, so their role in the pattern
    // does not change.
    k.palette[64] = StiColor{0, 0x80, 0xFF, k.palette[64].flags};
    k.palette[72] = StiColor{0, 0xFF, 0, k.palette[72].flags};
    k.palette[138] = StiColor{0, 0xFF, 0xFF, k.palette[138].flags};
  }
  return true;
}
