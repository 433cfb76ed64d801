/*
 * Stores one knitting position as a short text file in the cache folder and reads it back. Saving
 * checks the checksum and row, formats the text in a fixed buffer and hands it to
 * smallFileReplace. Loading reads at most kMaxFile bytes and passes them to the parser, which
 * consumes the lines strictly in the order the writer emits them, so a new or moved field must
 * change in both places. No state is kept between calls; each one looks up the path again.
 */
#include "LpUtil/box/knit_position.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/paths.h"
#include "platform/small_file.h"

namespace {

constexpr std::string_view kMagic = "tn7link knit position 1";
constexpr size_t kMaxFile = 4096;  // a position is well under 200 bytes

// Splits off the next line (without its '\n'); false at the end of the text.
bool nextLine(std::string_view& text, std::string_view& line) {
  // A last line without '\n' is still returned: find gives npos, substr then takes the whole rest,
  // and the text becomes empty.
  if (text.empty()) return false;
  const size_t end = text.find('\n');
  line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return true;
}

// "KEY VALUE" with exactly this key; the value is the rest of the line.
bool field(std::string_view& text, std::string_view key, std::string_view& value) {
  std::string_view line;
  // The size test comes first so that line[key.size()] stays inside the line. For "row 37" and key
  // "row", index 3 is the blank and the value is "37"; a bare "row" fails.
  if (!nextLine(text, line) || line.size() <= key.size() || line.substr(0, key.size()) != key ||
      line[key.size()] != ' ') {
    return false;
  }
  value = line.substr(key.size() + 1);
  return true;
}

template <typename T>
bool number(std::string_view text, T min, T max, T& out) {
  T v{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars skips no blanks and takes no plus sign, and the end check refuses trailing
  // characters, so " 37" and "37x" both fail. A value too big for T sets ec. `out` is written only
  // on success.
  if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
  out = v;
  return true;
}

bool hexDigits(std::string_view s) {
  if (s.size() != 16) return false;
  for (char c : s) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    if (!hex) return false;
  }
  return true;
}

}  // namespace

const char* knitPositionResultName(KnitPositionResult r) {
  switch (r) {
    case KnitPositionResult::Ok: return "ok";
    case KnitPositionResult::NoFile: return "no saved position";
    case KnitPositionResult::Malformed: return "not a knitting position";
    case KnitPositionResult::SystemError: return "system error";
  }
  return "unknown";
}

KnitPositionResult knitPositionPath(std::string& out) {
  return pathCacheFile("knit-position", out) == PathResult::Ok ? KnitPositionResult::Ok : KnitPositionResult::NoFile;
}

KnitPositionResult knitPositionSave(const KnitPosition& p) {
  if (!hexDigits(p.checksum) || p.row == 0) return KnitPositionResult::Malformed;
  std::string path;
  if (knitPositionPath(path) != KnitPositionResult::Ok) return KnitPositionResult::SystemError;
  char text[256];
  const int n = std::snprintf(text, sizeof text, "%.*s\nchecksum %s\nrow %u\ncams %d %d\nside %s\n",
                              static_cast<int>(kMagic.size()), kMagic.data(), p.checksum.c_str(),
                              static_cast<unsigned>(p.row), p.camLeft, p.camRight, p.side == 1 ? "left" : "right");
  // snprintf returns the length the full text needs, so a result of 256 or more means it was cut;
  // such a text never reaches the file.
  if (n <= 0 || static_cast<size_t>(n) >= sizeof text) return KnitPositionResult::Malformed;
  if (!smallFileReplace(path, std::string_view(text, static_cast<size_t>(n)))) return KnitPositionResult::SystemError;
  return KnitPositionResult::Ok;
}

KnitPositionResult knitPositionParse(std::string_view text, KnitPosition& out) {
  std::string_view line, value;
  if (!nextLine(text, line) || line != kMagic) return KnitPositionResult::Malformed;
  KnitPosition p;
  if (!field(text, "checksum", value) || !hexDigits(value)) return KnitPositionResult::Malformed;
  p.checksum.assign(value);
  // Folds to upper case, so both spellings of a checksum load as the same string.
  for (char& c : p.checksum) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  if (!field(text, "row", value) || !number<uint16_t>(value, 1, UINT16_MAX, p.row)) {
    return KnitPositionResult::Malformed;
  }
  if (!field(text, "cams", value)) return KnitPositionResult::Malformed;
  const size_t blank = value.find(' ');
  // "-30 30" splits at index 3 into -30 and 30. A second blank stays in the right part and makes
  // number fail.
  if (blank == std::string_view::npos || !number<int32_t>(value.substr(0, blank), -255, 255, p.camLeft) ||
      !number<int32_t>(value.substr(blank + 1), -255, 255, p.camRight) || p.camLeft >= p.camRight) {
    return KnitPositionResult::Malformed;
  }
  if (!field(text, "side", value) || (value != "left" && value != "right")) return KnitPositionResult::Malformed;
  p.side = value == "left" ? 1 : 2;
  if (!text.empty()) return KnitPositionResult::Malformed;  // the writer ends with the side line
  out = std::move(p);
  return KnitPositionResult::Ok;
}

KnitPositionResult knitPositionLoad(KnitPosition& out) {
  std::string path;
  if (knitPositionPath(path) != KnitPositionResult::Ok) return KnitPositionResult::NoFile;
  std::string text;
  switch (smallFileRead(path, kMaxFile, text)) {
    case SmallFileResult::Ok: return knitPositionParse(text, out);
    case SmallFileResult::NoFile: return KnitPositionResult::NoFile;
    case SmallFileResult::TooLarge: return KnitPositionResult::Malformed;
    case SmallFileResult::SystemError: break;
  }
  return KnitPositionResult::SystemError;
}

// With 60 rows, 37 gives 38, and 60 gives 1 when wrapping, else 0. The increment cannot overflow
// because lastRow is below rows there.
uint16_t knitPositionNextRow(uint16_t lastRow, uint16_t rows, bool wrap) {
  if (lastRow == 0 || lastRow > rows) return 0;
  if (lastRow < rows) return static_cast<uint16_t>(lastRow + 1);
  return wrap ? 1 : 0;
}

KnitPositionResult knitPositionClear() {
  std::string path;
  if (knitPositionPath(path) != KnitPositionResult::Ok) return KnitPositionResult::Ok;
  // ENOENT counts as success, so clearing twice is harmless.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return KnitPositionResult::SystemError;
  return KnitPositionResult::Ok;
}
