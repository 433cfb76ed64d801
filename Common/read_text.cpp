// The text pattern format: the system's own plain-text chart that users type
// in any editor. One line per row, top row first, one character per stitch:
// "0" to "?" for the sixteen colours of colour table 1, or stitch symbols.
// A header after the signature may switch on a memo digit per row ("$memo")
// or six feeder characters per row ("$feeders").
//
// Decisions where the format leaves a choice:
// - Lines of any length are read whole, up to the 65535 stitches a record
//   can hold; the 1023-character line buffer of older readers was a limit
//   of theirs, and cutting a row would silently lose stitches. Wider rows
//   or more than 65535 rows give kStiTooLarge.
// - A memo-mode colour pattern outside the background form: the colour
//   statistics are taken again on the final pixels (0 to 15), so mainColor
//   and the entry flags name the values the pixels really hold; the flags
//   of entries 48 to 63, which no pixel holds any more, are cleared.
// - A symbol pattern with the memo directive keeps its symbols: turning them
//   into their codes modulo 16 would destroy the pattern. The memo block is
//   stored all the same.
// - In feeder mode a row shorter than its six feeder characters is
//   inconsistent content (kStiInconsistent), not a negative width.
#include <cstring>
#include <span>
#include <string>

#include "Common/reader_entry.h"
#include "Common/readers.h"
#include "Common/sti.h"
#include "platform/msgbox.h"

namespace {

constexpr size_t kHeaderStart = 11;  // the header scan starts here for every signature
constexpr size_t kFeederChars = 6;
constexpr size_t kMaxDim = 0xFFFF;

bool isBreak(uint8_t c) { return c == '\r' || c == '\n'; }

bool startsWith(std::span<const uint8_t> b, size_t pos, const char* text) {
  size_t n = std::strlen(text);
  return pos <= b.size() && b.size() - pos >= n && std::memcmp(b.data() + pos, text, n) == 0;
}

size_t lineEnd(std::span<const uint8_t> b, size_t pos) {
  while (pos < b.size() && !isBreak(b[pos])) ++pos;
  return pos;
}

struct TextHeader {
  bool memo = false;
  bool feeders = false;
  size_t dataStart = 0;
};

// Scans the header from offset 11: line breaks, "%" comments and "$"
// directives, up to the first other character or a "%%" line.
TextHeader scanHeader(std::span<const uint8_t> b) {
  TextHeader h;
  size_t pos = kHeaderStart < b.size() ? kHeaderStart : b.size();
  while (pos < b.size()) {
    uint8_t c = b[pos];
    if (isBreak(c)) {
      ++pos;
    } else if (c == '%') {
      if (startsWith(b, pos, "%%")) break;
      pos = lineEnd(b, pos);
    } else if (c == '$') {
      // Only the directive's own characters are consumed.
      if (startsWith(b, pos, "$memo")) {
        h.memo = true;
        h.feeders = false;
        pos += 5;
      } else if (startsWith(b, pos, "$feeders")) {
        h.feeders = true;
        h.memo = false;
        pos += 8;
      } else {
        size_t end = lineEnd(b, pos);
        std::string text = "Discarded ";
        text.append(reinterpret_cast<const char*>(b.data() + pos), end - pos);
        msgBoxShow(text.c_str(), "Text conversion", kMbOk);
        pos = end;
      }
    } else {
      break;
    }
  }
  h.dataStart = pos;
  return h;
}

// Calls fn(start, length) for every data line that is a row: not empty and
// not starting with "%". Stops early when fn returns false.
template <typename Fn>
void forEachRow(std::span<const uint8_t> b, size_t pos, Fn fn) {
  while (pos < b.size()) {
    if (isBreak(b[pos])) {
      ++pos;
      continue;
    }
    size_t end = lineEnd(b, pos);
    if (b[pos] != '%' && !fn(pos, end - pos)) return;
    pos = end;
  }
}

bool isFirstSetSymbol(uint8_t c) {
  return std::memchr("#'()*/\xB3\xB1", c, 8) != nullptr;
}
bool isPlainSymbol(uint8_t c) { return c == '!' || c == '"'; }

// The pixels read as a NUL-terminated string (the terminator stands behind
// them): the symbol test, like every reader's, looks no further than a 0.
bool isSymbolPattern(const Sti* s) {
  const uint8_t* p = s->pixels;
  size_t n = strnlen(reinterpret_cast<const char*>(p), stiPixelCount(s));
  bool onlyPlain = true;
  for (size_t i = 0; i < n; ++i) {
    if (isFirstSetSymbol(p[i])) return true;
    if (!isPlainSymbol(p[i])) onlyPlain = false;
  }
  return onlyPlain;
}

int parseText(std::span<const uint8_t> b, StiImage& img) {
  if (!startsWith(b, 0, "Tarravelle") && !startsWith(b, 0, "Corvennetto") && !startsWith(b, 0, "Pallisader2")) {
    return kStiBadFormat;
  }
  const TextHeader h = scanHeader(b);

  // First pass: count the rows, all of one length.
  size_t rows = 0;
  size_t lineLength = 0;
  bool ragged = false;
  forEachRow(b, h.dataStart, [&](size_t, size_t len) {
    if (rows == 0) {
      lineLength = len;
    } else if (len != lineLength) {
      ragged = true;
      return false;
    }
    ++rows;
    return true;
  });
  if (ragged) return kStiInconsistent;
  const size_t trailer = h.memo ? 1 : h.feeders ? kFeederChars : 0;
  if (rows > 0 && lineLength < trailer) return kStiInconsistent;
  const size_t stitches = rows > 0 ? lineLength - trailer : 0;
  if (rows > kMaxDim || stitches > kMaxDim) return kStiTooLarge;

  size_t extra = 0;
  if (h.memo) extra = (rows + 1) / 2;
  if (h.feeders) extra = rows * kFeederChars;
  img.sti.reset(stiAlloc(static_cast<uint16_t>(rows), static_cast<uint16_t>(stitches), extra, &img.size));
  if (!img.sti) return kStiNoMemory;
  Sti* s = img.sti.get();

  // Second pass: the file lists the top row first.
  // Working arrays come from the pool like the image (zero-filled): the
  // memo digits with one spare entry so an odd last row pairs with 0.
  const size_t feederBytes = h.feeders ? rows * kFeederChars : 0;
  PoolPtr<uint8_t> memo(static_cast<uint8_t*>(POOL_ALLOC(rows + 1)));
  PoolPtr<uint8_t> feeders(static_cast<uint8_t*>(POOL_ALLOC(feederBytes)));
  if (!memo || !feeders) return kStiNoMemory;
  size_t k = 0;
  forEachRow(b, h.dataStart, [&](size_t start, size_t) {
    const size_t row = rows - 1 - k;
    std::memcpy(stiRow(s, static_cast<unsigned>(row)), b.data() + start, stitches);
    if (h.memo) memo.get()[row] = static_cast<uint8_t>(b[start + stitches] & 0x0F);
    if (h.feeders) {
      for (size_t i = 0; i < kFeederChars; ++i) {
        uint8_t c = b[start + stitches + i];
        feeders.get()[row * kFeederChars + i] = c == '0' ? 0 : c;
      }
    }
    ++k;
    return true;
  });
  const size_t count = stiPixelCount(s);
  uint8_t* extraBlock = s->pixels + count;
  *extraBlock = 0;

  const bool symbols = isSymbolPattern(s);
  bool twoColourMemo = false;
  bool memoBackground = false;
  if (symbols) {
    s->kind |= kStiKindSymbols;
    unsigned first = '!';
    for (size_t i = 0; i < count; ++i) {
      if (isPlainSymbol(s->pixels[i])) {
        first = s->pixels[i];
        break;
      }
    }
    s->palette[first].flags = kStiEntryUsedMain;
  } else {
    size_t zeros = 0;
    size_t ones = 0;
    for (size_t i = 0; i < count; ++i) {
      uint8_t p = s->pixels[i];
      if (p < '0' || p > '?') return kStiInconsistent;
      zeros += p == '0';
      ones += p == '1';
    }
    for (unsigned i = 0; i < 16; ++i) {
      s->palette[48 + i].blue = kStiColorTable1[i].blue;
      s->palette[48 + i].green = kStiColorTable1[i].green;
      s->palette[48 + i].red = kStiColorTable1[i].red;
    }
    stiColorStatistics(s, StiTieRule::Strict);
    if (h.memo) {
      twoColourMemo = zeros + ones == count;
      memoBackground = twoColourMemo && zeros > 0 && ones > 0 && memo.get()[0] == 0;
    }
  }

  if (h.memo) {
    stiSetMemo(s, 1);
    for (size_t j = 0; j < extra; ++j) {
      extraBlock[j] = static_cast<uint8_t>(memo.get()[2 * j] | (memo.get()[2 * j + 1] << 4));
    }
    if (memoBackground) {
      s->kind |= kStiKindRowColor;
      for (size_t r = 0; r < rows; ++r) {
        uint8_t* row = stiRow(s, static_cast<unsigned>(r));
        for (size_t i = 0; i < stitches; ++i) row[i] = row[i] == '1' ? memo.get()[r] : 15;
      }
      s->palette[0].flags = static_cast<uint8_t>(s->palette[0].flags & ~kStiEntryUsedMain);
      s->palette[15].flags |= kStiEntryUsedMain;
      s->mainColor = 15;
      for (unsigned i = 0; i < 16; ++i) {
        StiColor c = stiColorTable2(i);
        s->palette[i].blue = c.blue;
        s->palette[i].green = c.green;
        s->palette[i].red = c.red;
      }
    } else if (!symbols) {
      for (size_t r = 0; r < rows; ++r) {
        uint8_t* row = stiRow(s, static_cast<unsigned>(r));
        for (size_t i = 0; i < stitches; ++i) {
          if (twoColourMemo) {
            row[i] = row[i] == '1' ? memo.get()[r] : 0;
          } else {
            row[i] = static_cast<uint8_t>(row[i] % 16);
          }
        }
      }
      for (unsigned i = 0; i < 16; ++i) {
        s->palette[i].blue = s->palette[48 + i].blue;
        s->palette[i].green = s->palette[48 + i].green;
        s->palette[i].red = s->palette[48 + i].red;
        s->palette[48 + i].flags = 0;
      }
      // The statistics of the character codes no longer describe the pixels.
      stiColorStatistics(s, StiTieRule::Strict);
    }
  }

  if (h.feeders) {
    stiSetFeeders(s, 1);
    std::memcpy(extraBlock, feeders.get(), feederBytes);
  }

  s->palette[255].blue = 255;
  s->palette[255].green = 255;
  s->palette[255].red = 255;
  return 0;
}

}  // namespace

int stiReadText(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
                const uint8_t* inBuffer, size_t inSize) {
  // Two spare zero bytes behind a loaded file, as for every text format.
  return stiReadWith(parseText, 2, outPath, outImage, outSize, inPath, inBuffer, inSize);
}
