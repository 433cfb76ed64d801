// Fairisle rib expansion (see fairisle_rib.h).
//
// The two- and three-colour schemes search for a carried colour: the colour
// that the first pass of a pair knits and that the pair hands on to the
// next one. When a pair holds neither the carried colour nor room for it,
// the search starts afresh from that pair with the pair's own colours (the
// nested search) and keeps what it finds when it gets to the end.
#include "LpUtil/convert/fairisle_rib.h"

#include <algorithm>
#include <array>
#include <bitset>

namespace {

constexpr uint8_t kEmpty = 255;

// Nested searches go one level deeper for each fresh start; a pattern that
// needs more fresh starts than this is refused instead of exhausting the
// stack.
constexpr int kMaxDepth = 256;
// Bound on the pairs visited by all tries together, so that backtracking on
// an unlucky pattern cannot run for ever.
constexpr long kMaxSteps = 4'000'000;

struct Rib {
  const uint8_t* px;
  unsigned w;
  unsigned pairs;
  int scheme;  // 2 or 3
  long steps = 0;
};

struct Part {
  std::vector<uint8_t> rows;  // selected stitches, row by row
  std::vector<uint8_t> colours;
};

const uint8_t* rowA(const Rib& r, unsigned pair) { return r.px + static_cast<size_t>(2 * pair) * r.w; }
const uint8_t* rowB(const Rib& r, unsigned pair) { return r.px + static_cast<size_t>(2 * pair + 1) * r.w; }

using Set = std::bitset<256>;

Set coloursOf(const uint8_t* row, unsigned w) {
  Set s;
  for (unsigned x = 0; x < w; ++x) s.set(row[x]);
  return s;
}

bool fills(const uint8_t* row, unsigned w, uint8_t c) {
  for (unsigned x = 0; x < w; ++x) {
    if (row[x] != c) return false;
  }
  return true;
}

void emit(Part& p, const uint8_t* src, unsigned w, uint8_t c) {
  const size_t at = p.rows.size();
  p.rows.resize(at + w, kEmpty);
  for (unsigned x = 0; x < w; ++x) {
    if (src[x] == c) p.rows[at + x] = c;
  }
  p.colours.push_back(c);
}

// Pair consistency for 3 (checks c0..c3) and 4 colours (c0..c5).
bool consistent(const uint8_t* a, const uint8_t* b, unsigned w, const uint8_t* c, bool four) {
  for (unsigned x = 0; x < w; ++x) {
    bool m1 = false, m2 = false;
    if (a[x] == c[0] || a[x] == c[1]) m1 = true;
    if (b[x] == c[2]) {
      if (!m1) return false;
      m2 = true;
    }
    if (a[x] == c[3]) {
      if (m2) return false;
      m1 = true;
    }
    if (four) {
      if (b[x] == c[4]) {
        if (!m1) return false;
        m2 = true;
      }
      if (a[x] == c[5] && m2) return false;
    }
  }
  return true;
}

bool search(Rib& r, unsigned from, std::span<const uint8_t> start, int depth, Part& out);

// One try: carried colour f, alternates p (and q for three colours).
bool runTry(Rib& r, unsigned from, uint8_t f, uint8_t p, uint8_t q, int depth, Part& out) {
  bool havePrev = false;
  bool prevCarriedInB = false;
  for (unsigned i = from; i < r.pairs; ++i) {
    if (++r.steps > kMaxSteps) return false;
    const uint8_t* a = rowA(r, i);
    const uint8_t* b = rowB(r, i);
    const Set sa = coloursOf(a, r.w);
    const Set sb = coloursOf(b, r.w);
    const size_t limit = r.scheme == 2 ? 1 : 2;
    if (!sa[f] && !sb[f] && (sa.count() > limit || sb.count() > limit)) {
      // Fresh start from this pair with its own colours.
      if (havePrev && prevCarriedInB) return false;
      const size_t want = r.scheme == 2 ? 2 : 3;
      const bool useA = sa.count() >= want;
      if ((useA ? sa : sb).count() != want) return false;
      // The start colours in reading order, as for the whole pattern.
      const uint8_t* from_row = useA ? a : b;
      std::array<uint8_t, 3> st{};
      Set seen;
      size_t n = 0;
      for (unsigned x = 0; x < r.w && n < want; ++x) {
        if (!seen[from_row[x]]) {
          seen.set(from_row[x]);
          st[n++] = from_row[x];
        }
      }
      return search(r, i, std::span<const uint8_t>(st.data(), want), depth + 1, out);
    }
    const bool carriedInB = sb[f];
    int last = carriedInB ? f : -1;  // c3 (two colours) / c5 (three colours)
    std::array<uint8_t, 2> others{};
    size_t nOthers = 0;
    for (unsigned v = 0; v < 256; ++v) {
      if (v == f || (!sa[v] && !sb[v])) continue;
      const uint8_t c = static_cast<uint8_t>(v);
      if (!sa[v] && last < 0 && !fills(b, r.w, c)) {
        last = c;
        continue;
      }
      if (nOthers == limit) return false;
      others[nOthers++] = c;
    }
    if (last < 0) last = f;
    const uint8_t* src[6];
    uint8_t ord[6];
    size_t n = 0;
    if (r.scheme == 2) {
      const uint8_t mid = nOthers == 0 ? p : others[0];
      const uint8_t o[4] = {f, mid, mid, static_cast<uint8_t>(last)};
      const uint8_t* s[4] = {a, a, b, b};
      std::copy(o, o + 4, ord);
      std::copy(s, s + 4, src);
      n = 4;
      p = mid;
    } else {
      uint8_t c12 = p, c34 = q;
      if (nOthers == 2) {
        c12 = others[0];
        c34 = others[1];
      } else if (nOthers == 1) {
        c12 = others[0];
        c34 = p == c12 ? q : p;
      }
      uint8_t o[6] = {f, c12, c12, c34, c34, static_cast<uint8_t>(last)};
      if (!consistent(a, b, r.w, o, false)) {
        std::swap(o[1], o[3]);
        o[2] = o[1];
        o[4] = o[3];
        if (!consistent(a, b, r.w, o, false)) return false;
      }
      const uint8_t* s[6] = {a, a, b, a, b, b};
      std::copy(o, o + 6, ord);
      std::copy(s, s + 6, src);
      n = 6;
      p = o[1];
      q = o[3];
    }
    for (size_t j = 0; j < n; ++j) emit(out, src[j], r.w, ord[j]);
    havePrev = true;
    prevCarriedInB = carriedInB;
    f = static_cast<uint8_t>(last);
  }
  return true;
}

bool search(Rib& r, unsigned from, std::span<const uint8_t> start, int depth, Part& out) {
  if (depth > kMaxDepth) return false;
  const size_t k = start.size();
  for (size_t t = 0; t < k; ++t) {
    // Carried colour start[t]; the others keep their order as alternates.
    uint8_t alt[2] = {kEmpty, kEmpty};
    size_t na = 0;
    for (size_t j = 0; j < k; ++j) {
      if (j != t) alt[na++] = start[j];
    }
    Part attempt;
    if (runTry(r, from, start[t], alt[0], alt[1], depth, attempt)) {
      out.rows.insert(out.rows.end(), attempt.rows.begin(), attempt.rows.end());
      out.colours.insert(out.colours.end(), attempt.colours.begin(), attempt.colours.end());
      return true;
    }
  }
  return false;
}

// The first `k` distinct values in reading order; fewer when the buffer
// has fewer (the missing ones stay 255).
std::array<uint8_t, 3> firstValues(const uint8_t* px, size_t n, size_t k, size_t& found) {
  std::array<uint8_t, 3> v{kEmpty, kEmpty, kEmpty};
  Set seen;
  found = 0;
  for (size_t i = 0; i < n && found < k; ++i) {
    if (!seen[px[i]]) {
      seen.set(px[i]);
      v[found++] = px[i];
    }
  }
  return v;
}

bool fourColours(const uint8_t* px, unsigned w, unsigned pairs, std::span<const uint8_t> feeders, Part& out) {
  if (feeders.size() < static_cast<size_t>(pairs) * 12) return false;
  uint8_t prevG0 = 0;
  for (unsigned i = 0; i < pairs; ++i) {
    const uint8_t* f = feeders.data() + static_cast<size_t>(2 * i) * 6;
    const uint8_t* g = f + 6;
    if (i > 0 && f[0] != prevG0) return false;
    const uint8_t* a = px + static_cast<size_t>(2 * i) * w;
    const uint8_t* b = a + w;
    static constexpr int kPerm[6][3] = {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}};
    bool found = false;
    uint8_t o[8] = {};
    for (const auto& pm : kPerm) {
      const uint8_t x = f[pm[0]], y = f[pm[1]], z = f[pm[2]];
      const uint8_t cand[8] = {f[0], x, x, y, y, z, z, g[0]};
      if (consistent(a, b, w, cand, true)) {
        std::copy(cand, cand + 8, o);
        found = true;
        break;
      }
    }
    if (!found) return false;
    const uint8_t* src[8] = {a, a, b, a, b, a, b, b};
    for (int j = 0; j < 8; ++j) emit(out, src[j], w, o[j]);
    prevG0 = g[0];
  }
  return true;
}

}  // namespace

RibResult fairisleRibExpand(std::span<const uint8_t> pixels, uint16_t height, uint16_t width, int colorCount,
                            std::span<const uint8_t> feeders, std::vector<uint8_t>& outPixels,
                            std::vector<uint8_t>& outRowColors, uint16_t& outHeight) {
  outHeight = 0;
  if (colorCount == 5 || colorCount == 6) return RibResult::NotPossible;
  if (height % 2 != 0) return RibResult::OddRows;
  const unsigned w = width;
  const size_t n = static_cast<size_t>(height) * w;
  if (pixels.size() < n) return RibResult::NotPossible;
  const int factor = colorCount == 4 ? 4 : colorCount == 3 ? 3 : 2;
  const size_t newHeight = static_cast<size_t>(height) * factor;
  if (newHeight > 0xFFFF) return RibResult::TooLarge;
  const unsigned pairs = height / 2u;

  Part part;
  part.rows.reserve(newHeight * w);
  part.colours.reserve(newHeight);
  bool ok = false;
  if (factor == 4) {
    ok = fourColours(pixels.data(), w, pairs, feeders, part);
  } else {
    Rib r{pixels.data(), w, pairs, factor};
    const size_t want = factor == 2 ? 2 : 3;
    size_t found = 0;
    const auto start = firstValues(pixels.data(), n, want, found);
    // A pattern with fewer values than the scheme needs still knits: the
    // missing colours are empty passes (255).
    ok = search(r, 0, std::span<const uint8_t>(start.data(), want), 0, part);
  }
  if (!ok || part.colours.size() != newHeight) return RibResult::NotPossible;
  outPixels.assign(newHeight * w + 1, 0);
  std::copy(part.rows.begin(), part.rows.end(), outPixels.begin());
  outRowColors = std::move(part.colours);
  outHeight = static_cast<uint16_t>(newHeight);
  return RibResult::Ok;
}
