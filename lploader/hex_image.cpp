// Intel HEX reading into the flash image (see hex_image.h).
#include "lploader/hex_image.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// Upper-case hex digits only: the built-in images and the tools that made
// them write upper case, and a lower-case digit is a damaged file.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads two digits as one byte, high digit first: "3F" gives 3 << 4 | 15 = 63. On failure `out`
// keeps its old value.
bool hexByte(std::string_view s, size_t at, uint8_t& out) {
  if (at + 2 > s.size()) return false;
  const int hi = hexDigit(s[at]), lo = hexDigit(s[at + 1]);
  if (hi < 0 || lo < 0) return false;
  out = static_cast<uint8_t>(hi << 4 | lo);
  return true;
}

// Drops the '\r' that a CR LF file leaves once the callers have split at '\n'. The result is a
// view into the caller's buffer, not a copy.
std::string_view trimLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  return line;
}

}  // namespace

const char* hexResultName(HexResult r) {
  switch (r) {
    case HexResult::Ok: return "ok";
    case HexResult::CannotOpen: return "cannot open the file";
    case HexResult::BadStart: return "a record does not start with ':'";
    case HexResult::BadDigit: return "a character that is not an upper-case hex digit";
    case HexResult::Truncated: return "a record is shorter than its count";
    case HexResult::BadChecksum: return "a record fails its checksum";
    case HexResult::OutOfRange: return "a data record lies beyond the 6144-byte flash";
    case HexResult::NoData: return "the image holds no data for the flash";
  }
  return "unknown";
}

// 0xFF is what flashPageBlank takes for empty, so pages that no record writes stay blank and
// loaderProgram skips them.
void flashImageClear(FlashImage& image) { image.fill(0xFF); }

// Checks the whole record before `image` or `base` changes, so a refused record leaves both as
// they were. `base` carries the address extension from one record to the next and must start at 0
// for each image.
HexResult hexParseRecord(std::string_view line, FlashImage& image, uint32_t& base) {
  if (line.empty() || line[0] != ':') return HexResult::BadStart;
  // Header: count, address (high byte first), type.
  uint8_t head[4];
  for (size_t i = 0; i < 4; ++i) {
    // hexByte also fails on a short string, so the length is tested first to tell Truncated from
    // BadDigit.
    if (1 + 2 * i + 2 > line.size()) return HexResult::Truncated;
    if (!hexByte(line, 1 + 2 * i, head[i])) return HexResult::BadDigit;
  }
  const size_t count = head[0];
  const size_t address = static_cast<size_t>(head[1]) << 8 | head[2];
  const uint8_t type = head[3];
  // 9 is the ':' plus eight header digits, and the last 2 are the checksum: a count of 16 needs 43
  // characters. Characters beyond that are ignored.
  if (line.size() < 9 + 2 * count + 2) return HexResult::Truncated;
  uint8_t data[255];
  unsigned sum = head[0] + head[1] + head[2] + head[3];
  for (size_t i = 0; i < count; ++i) {
    if (!hexByte(line, 9 + 2 * i, data[i])) return HexResult::BadDigit;
    sum += data[i];
  }
  uint8_t check = 0;
  if (!hexByte(line, 9 + 2 * count, check)) return HexResult::BadDigit;
  sum += check;
  // The checksum byte brings the sum of all bytes to 0 modulo 256. For ":020000021000EC" the sum
  // is 0x100, which passes.
  if ((sum & 0xFF) != 0) return HexResult::BadChecksum;
  if ((type == 2 || type == 4) && count == 2) {
    // Extended segment (paragraphs) or linear (64 KiB) address.
    const uint32_t value = static_cast<uint32_t>(data[0]) << 8 | data[1];
    // A value of 0x1000 in type 2 and of 0x0001 in type 4 both give the base 0x10000.
    base = type == 2 ? value << 4 : value << 16;
    return HexResult::Ok;
  }
  // An end-of-file record (type 1) also passes here, so records after it are still parsed.
  if (type != 0) return HexResult::Ok;  // checked, otherwise ignored
  const uint64_t at = uint64_t{base} + address;  // no wrap-around back into the flash
  // 16 bytes at 0x17F0 end exactly at 6144 and fit; one address higher they are refused.
  if (at + count > kFlashSize) return HexResult::OutOfRange;
  std::memcpy(image.data() + at, data, count);
  return HexResult::Ok;
}

// The image is not cleared first, and records stored before a failing line stay in it.
HexResult hexParseText(std::span<const char> text, FlashImage& image, HexError* where) {
  const std::string_view all(text.data(), text.size());
  size_t at = 0, lineNo = 0;
  uint32_t base = 0;
  while (at < all.size()) {
    size_t end = all.find('\n', at);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view line = trimLineEnd(all.substr(at, end - at));
    at = end + 1;
    ++lineNo;
    if (line.empty()) continue;
    const HexResult r = hexParseRecord(line, image, base);
    if (r != HexResult::Ok) {
      if (where) where->line = lineNo;
      return r;
    }
  }
  return HexResult::Ok;
}

HexResult hexParseFile(const std::string& path, FlashImage& image, HexError* where) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return HexResult::CannotOpen;
  // At most 79 characters a line: a longer line is read in pieces, and a
  // piece that does not start with ':' fails. Read byte by byte so that a
  // zero byte in the file is seen as the bad character it is.
  char buf[kHexLineMax];
  size_t lineNo = 0;
  uint32_t base = 0;
  HexResult r = HexResult::Ok;
  bool more = true;
  while (more) {
    size_t n = 0;
    bool sawEnd = false;
    while (n < kHexLineMax) {
      const int c = std::getc(f);
      if (c == EOF) {
        more = false;
        break;
      }
      if (c == '\n') {
        sawEnd = true;
        break;
      }
      buf[n++] = static_cast<char>(c);
    }
    // No bytes and no '\n' means the end of the file; a blank line has sawEnd set and is still
    // counted.
    if (n == 0 && !sawEnd) break;
    ++lineNo;
    const std::string_view line = trimLineEnd(std::string_view(buf, n));
    if (line.empty()) continue;
    r = hexParseRecord(line, image, base);
    if (r != HexResult::Ok) {
      if (where) where->line = lineNo;
      break;
    }
  }
  // getc returns EOF for a read error too, so only ferror tells a broken read from a complete
  // file.
  if (r == HexResult::Ok && std::ferror(f)) r = HexResult::CannotOpen;
  // fclose may change errno, which the caller may want after CannotOpen.
  const int e = errno;
  std::fclose(f);
  errno = e;
  return r;
}

bool flashPageBlank(const FlashImage& image, size_t page) {
  // A page past the end counts as blank, which keeps the index below inside the image.
  if (page >= kFlashPages) return true;
  for (size_t i = 0; i < kFlashPageSize; ++i)
    if (image[page * kFlashPageSize + i] != 0xFF) return false;
  return true;
}

// Returns 0 both for a blank image and for one that uses only page 0; flashImageCheckData tells
// them apart.
size_t flashLastUsedPage(const FlashImage& image) {
  for (size_t page = kFlashPages; page-- > 0;)
    if (!flashPageBlank(image, page)) return page;
  return 0;
}

// Data bytes that are all 0xFF count as no data, since they look the same as a cleared image.
HexResult flashImageCheckData(const FlashImage& image) {
  for (size_t page = 0; page < kFlashPages; ++page)
    if (!flashPageBlank(image, page)) return HexResult::Ok;
  return HexResult::NoData;
}
