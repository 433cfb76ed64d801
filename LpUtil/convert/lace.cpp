// Lace grammar check and the conversion into transfer passes and hole rows
// (see lace.h).
#include "LpUtil/convert/lace.h"

#include <algorithm>
#include <cstring>

#include "LpUtil/strings.h"

namespace {

// Works on rows of stitch symbols in two separate ways. One side walks a row through a three-state
// machine and reports the first place that breaks the grammar, letting a chain run over the row's
// end into its start. The other side turns rows into selection rows: the row ends are cut free of
// such wrapped chains, then a scratch copy is shortened by alternating left and right passes. Out
// handles the growth of the result and its row limit, and the number of rows written so far
// decides which pass goes first.
constexpr uint8_t kPlain1 = '!';
constexpr uint8_t kPlain2 = '"';
constexpr uint8_t kHole = '#';
constexpr uint8_t kLeft = ')';
constexpr uint8_t kLeftLink = '(';
constexpr uint8_t kRight = '*';
constexpr uint8_t kRightLink = '\'';
constexpr uint8_t kBoth = '/';

// A runaway row (one whose passes never finish) stops after this many pairs.
constexpr unsigned kMaxPairs = 10000;

bool isPlain(uint8_t c) { return c == kPlain1 || c == kPlain2; }

enum class State { Neutral, RightChain, LeftChain };

// One grammar step; false when `c` is not allowed in `s`.
bool step(State& s, uint8_t c) {
  switch (s) {
    case State::Neutral:
      if (isPlain(c)) return true;
      // A right chain is written mover first and hole last, as in "*''#", a left chain hole first
      // and mover last, as in "#(()". So a "#" met in the neutral state opens a left chain.
      if (c == kRight) { s = State::RightChain; return true; }
      if (c == kHole) { s = State::LeftChain; return true; }
      return false;
    case State::RightChain:
      if (c == kRightLink) return true;
      if (c == kHole) { s = State::Neutral; return true; }
      return false;
    case State::LeftChain:
      if (c == kLeftLink) return true;
      if (c == kLeft) { s = State::Neutral; return true; }
      // The "/" ends a left chain and opens a right one at once: "#/#" is accepted, with one
      // stitch between two holes.
      if (c == kBoth) { s = State::RightChain; return true; }
      return false;
  }
  return false;
}

// The state comes in by value, so this asks without moving the caller's state on.
bool allowedIn(State s, uint8_t c) { return step(s, c); }

// A row made only of plain stitches, holes and the one moving stitch that
// the parity allows (odd: ")", even: "*").
bool plainForParity(const uint8_t* row, unsigned w, unsigned parity) {
  const uint8_t mover = (parity & 1) ? kLeft : kRight;
  for (unsigned x = 0; x < w; ++x) {
    const uint8_t c = row[x];
    if (!isPlain(c) && c != kHole && c != mover) return false;
  }
  return true;
}

// Fault of one row (0 when none); `pos` is set for a fault.
int checkRow(const uint8_t* row, unsigned w, unsigned& pos) {
  if (w == 0) return 0;
  // Written as x + 2 < w because w - 2 would wrap round in a row of one stitch.
  for (unsigned x = 0; x + 2 < w; ++x) {
    if (row[x] == kHole && row[x + 1] == kHole && row[x + 2] == kHole) {
      pos = x;
      return 1;
    }
  }
  const uint8_t first = row[0];
  const uint8_t last = row[w - 1];
  State s = State::Neutral;
  unsigned x = 0;
  // A first symbol that the neutral state refuses can still be right when the row's last symbols
  // opened its chain. Example: in ")!!#" the mover belongs to the hole at the end, so the walk
  // begins behind it at x = 1.
  if (!allowedIn(State::Neutral, first)) {
    // The row may continue a chain that began at its right end.
    if (first == kRightLink && last == kRight) {
      s = State::RightChain;
    } else if (first == kLeft && (last == kLeftLink || last == kHole)) {
      x = 1;
    } else if (first == kBoth && (last == kLeftLink || last == kHole)) {
      // The "/" has closed the wrapped left chain, so the walk goes on inside the right chain it
      // opened.
      s = State::RightChain;
      x = 1;
    } else {
      pos = 0;
      return 2;
    }
  } else if (first == kHole && last == kRight && (w < 2 || !allowedIn(State::LeftChain, row[1]))) {
    // The hole closes the right chain that started at the row's end.
    x = 1;
  }
  for (; x < w; ++x) {
    if (!step(s, row[x])) {
      pos = x;
      return 2;
    }
  }
  // A walk that ends inside a chain is no fault when the row's first symbol takes that chain up
  // again.
  if (s != State::Neutral) {
    const bool closed = ((last == kHole || last == kLeftLink) && (first == kLeft || first == kBoth)) ||
                        (last == kRight && (first == kRightLink || first == kHole));
    if (!closed) {
      pos = w - 1;
      return 3;
    }
  }
  return 0;
}

// ---- conversion ----

struct Out {
  std::vector<uint8_t>& buf;
  unsigned w;
  size_t rows = 0;
  bool full = false;
  // The pointer holds until the next add(), as growing the buffer may move it, so a row is filled
  // before the next is asked for. At 65535 rows the answer is null and `full` stays set, which
  // ends the conversion.
  uint8_t* add() {
    if (rows >= 0xFFFF) {
      full = true;
      return nullptr;
    }
    const size_t need = (rows + 1) * w + 1;
    if (buf.size() < need) {
      // Capacity doubles, as the rows of a lace pattern multiply quickly.
      size_t cap = buf.size() < 2 ? 2 : buf.size();
      while (cap < need) cap *= 2;
      buf.resize(cap, 0);
    }
    uint8_t* r = buf.data() + rows * w;
    std::memset(r, 0, w);
    ++rows;
    return r;
  }
};

void holeRow(Out& o, const uint8_t* row) {
  uint8_t* r = o.add();
  if (r == nullptr) return;
  for (unsigned x = 0; x < o.w; ++x) r[x] = row[x] == kHole ? 1 : 0;
}

// Rewrites the two end stitches so that no chain crosses the edge. A link or "/" cut off at the
// left end becomes the start of what is left inside the row, a mover whose hole lies across the
// edge becomes plain, and a hole beside a plain stitch takes that stitch. Example: "'#!*" becomes
// "*#!" and a plain stitch.
void cleanEdges(uint8_t* row, unsigned w) {
  if (w == 0) return;
  uint8_t& f = row[0];
  if (f == kHole && w > 1 && isPlain(row[1])) {
    f = row[1];
  } else if (f == kRightLink || f == kBoth) {
    f = kRight;
  } else if (f == kLeft) {
    f = kPlain2;
  } else if (f == kLeftLink) {
    f = kHole;
  }
  uint8_t& l = row[w - 1];
  if (l == kHole && w > 1 && isPlain(row[w - 2])) {
    l = row[w - 2];
  } else if (l == kBoth || l == kLeftLink) {
    l = kLeft;
  } else if (l == kRight) {
    l = kPlain2;
  } else if (l == kRightLink) {
    l = kHole;
  }
}

// Moves the last link of every left chain one needle on.
void leftPass(uint8_t* c, unsigned w, uint8_t* sel, uint8_t v) {
  unsigned x = 0;
  while (x < w) {
    if (c[x] != kHole) {
      ++x;
      continue;
    }
    ++x;
    while (x < w && c[x] == kLeftLink) ++x;
    if (x >= w) {
      // The chain goes on at the start of the row.
      if (c[0] == kLeft) {
        sel[w - 1] = v;
        c[w - 1] = c[w - 1] == kHole ? kPlain2 : kLeft;
        c[0] = kPlain2;
      }
      break;
    }
    // Example: "#(()" selects needle 2 and becomes "#()" and a plain stitch. The next two passes
    // select needles 1 and 0, so a chain with n links needs n + 1 passes.
    if (c[x] == kLeft || c[x] == kBoth) {
      sel[x - 1] = v;
      c[x - 1] = c[x - 1] == kHole ? kPlain2 : kLeft;
      // A "/" leaves "*" behind, so its right half is still there for rightPass.
      c[x] = c[x] == kLeft ? kPlain2 : kRight;
      ++x;
    }
    // A "#" here starts a new group; anything else is passed by the loop.
  }
}

// The mirror image of leftPass for right chains.
void rightPass(uint8_t* c, unsigned w, uint8_t* sel, uint8_t v) {
  // Signed, since the scan ends by stepping down to -1.
  long x = static_cast<long>(w) - 1;
  while (x >= 0) {
    if (c[x] != kHole) {
      --x;
      continue;
    }
    --x;
    while (x >= 0 && c[x] == kRightLink) --x;
    if (x < 0) {
      if (c[w - 1] == kRight) {
        sel[0] = v;
        c[w - 1] = kPlain2;
        c[0] = c[0] == kHole ? kPlain2 : kRight;
      }
      break;
    }
    if (c[x] == kRight || c[x] == kBoth) {
      sel[x + 1] = v;
      c[x + 1] = c[x + 1] == kHole ? kPlain2 : kRight;
      c[x] = c[x] == kRight ? kPlain2 : kLeft;
      --x;
    }
  }
}

bool onlyPlain(const uint8_t* row, unsigned w) {
  for (unsigned x = 0; x < w; ++x) {
    if (!isPlain(row[x])) return false;
  }
  return true;
}

bool holds(const uint8_t* row, unsigned w, uint8_t a, uint8_t b) {
  for (unsigned x = 0; x < w; ++x) {
    if (row[x] == a || row[x] == b) return true;
  }
  return false;
}

}  // namespace

LaceFault laceCheck(std::span<const uint8_t> pixels, uint16_t height, uint16_t width) {
  LaceFault f;
  const unsigned w = width;
  if (pixels.size() < static_cast<size_t>(height) * w) return f;
  for (unsigned r = 0; r < height; ++r) {
    const uint8_t* row = pixels.data() + static_cast<size_t>(r) * w;
    unsigned pos = 0;
    int fault = checkRow(row, w, pos);
    // Row r + 1 is compared just when this row's movers fit its parity: ")" in odd rows and "*" in
    // even ones, counted from 0.
    if (fault == 0 && r + 1 < height && plainForParity(row, w, r)) {
      const uint8_t* next = row + w;
      for (unsigned x = 0; x < w; ++x) {
        if (row[x] == kHole && next[x] == kHole) {
          fault = 4;
          pos = x;
          break;
        }
      }
    }
    if (fault != 0) {
      f.fault = fault;
      f.row = r + 1;
      f.stitch = pos + 1;
      return f;
    }
  }
  return f;
}

const char* laceFaultText(int fault) {
  if (fault >= 1 && fault <= 4) {
    const char* t = stringText(3086 + fault);
    if (t != nullptr) return t;
  }
  return " ??? ";
}

LaceResult laceConvert(std::span<const uint8_t> pixels, uint16_t height, uint16_t width, std::vector<uint8_t>& out,
                       uint16_t& outHeight) {
  const unsigned w = width;
  const unsigned h = height;
  outHeight = 0;
  out.assign(std::max<size_t>(2 * static_cast<size_t>(h) * w, 1) + 1, 0);
  if (pixels.size() < static_cast<size_t>(h) * w || w == 0) {
    out.assign(1, 0);
    return LaceResult::Ok;
  }
  std::vector<uint8_t> rows(pixels.begin(), pixels.begin() + static_cast<long>(static_cast<size_t>(h) * w));
  for (unsigned y = 0; y < h; ++y) cleanEdges(rows.data() + static_cast<size_t>(y) * w, w);

  Out o{out, w};
  std::vector<uint8_t> copy(w);
  for (unsigned y = 0; y < h && !o.full; ++y) {
    const uint8_t* row = rows.data() + static_cast<size_t>(y) * w;
    // The parity comes from the selection rows written, not from y: a hole row flips it, while a
    // pair of passes leaves it as it was.
    const unsigned p = static_cast<unsigned>(o.rows & 1);
    if (plainForParity(row, w, p)) {
      holeRow(o, row);
      continue;
    }
    std::copy(row, row + w, copy.begin());
    const bool lastRow = y + 1 == h;
    const bool nextPlainOnly = !lastRow && onlyPlain(row + w, w);
    bool holeRowFollows = true;
    // Example at even parity: "!#()!" before an all-plain row gives an empty row, needle 2, an
    // empty row, needle 1, then a hole row of zeros, five rows in all. Before another kind of row
    // the second pair is marked 1 and no hole row follows, which makes four.
    for (unsigned pairs = 0; pairs < kMaxPairs && !o.full; ++pairs) {
      uint8_t v = 2;
      // While links remain, more pairs must come and the mark stays 2. Without links, one further
      // pair finishes the row, marked 1, and stands in for the hole row. Before an all-plain row
      // the pairs go on until the movers left run in the first pass's direction; the hole row then
      // covers those.
      if (!holds(copy.data(), w, kRightLink, kLeftLink)) {
        if (!nextPlainOnly) {
          v = 1;
          holeRowFollows = false;
        } else if ((p & 1) ? !holds(copy.data(), w, kRight, kBoth) : !holds(copy.data(), w, kLeft, kBoth)) {
          break;
        }
      }
      uint8_t* a = o.add();
      if (a == nullptr) break;
      if (p & 1) {
        leftPass(copy.data(), w, a, v);
      } else {
        rightPass(copy.data(), w, a, v);
      }
      uint8_t* b = o.add();
      if (b == nullptr) break;
      if (p & 1) {
        rightPass(copy.data(), w, b, v);
      } else {
        leftPass(copy.data(), w, b, v);
      }
      if (!holeRowFollows) break;
    }
    // Taken from the scratch copy, where the passes have already filled the holes they finished.
    if (holeRowFollows) holeRow(o, copy.data());
  }
  if (o.full) {
    out.assign(1, 0);
    return LaceResult::TooLarge;
  }
  outHeight = static_cast<uint16_t>(o.rows);
  out.resize(o.rows * w + 1);
  out[o.rows * w] = 0;
  return LaceResult::Ok;
}
