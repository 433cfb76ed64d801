/*
 * Keeps a one-record text file in the cache folder and compares it with what the box reports.
 * Saving formats the struct and replaces the file; loading reads the file and hands its text to
 * the parser, which takes the fields in the same fixed order the writer uses. The comparison loads
 * the record, matches it against the box's status and turns the confirmed flag into Complete or
 * Incomplete; a failed load or a mismatch gives Unknown. Nothing is held in memory between calls,
 * so a query sees what the last save left on disk.
 */
#include "LpUtil/box/send_state.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/paths.h"
#include "platform/small_file.h"

namespace {

constexpr std::string_view kMagic = "tn7link send 1";
constexpr size_t kMaxFile = 1024;  // a record is under 100 bytes

bool pathOf(std::string& out) { return pathCacheFile("last-send", out) == PathResult::Ok; }

// "KEY VALUE" on the next line, with exactly this key.
bool field(std::string_view& text, std::string_view key, std::string_view& value) {
  if (text.empty()) return false;
  const size_t end = text.find('\n');
  if (end == std::string_view::npos) return false;  // the writer ends every line
  const std::string_view line = text.substr(0, end);
  // The line is consumed before its key is checked, so a failed match leaves `text` moved on. The
  // parser gives up at the first failure, so no caller looks at it again.
  text.remove_prefix(end + 1);
  // The size test keeps line[key.size()] in range, and the space test stops a longer key from
  // matching: "rowsX 5" is not "rows". A line "rows " passes with an empty value, which the number
  // check then refuses.
  if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ' ') return false;
  value = line.substr(key.size() + 1);
  return true;
}

bool number16(std::string_view t, uint16_t& out) {
  unsigned v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // The end test refuses trailing characters, so "500x" fails although from_chars reads 500. What
  // passes lies in 1 to 65535 and the narrowing cast loses nothing.
  if (ec != std::errc() || end != t.data() + t.size() || v == 0 || v > 0xFFFF) return false;
  out = static_cast<uint16_t>(v);
  return true;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

const char* sendStateResultName(SendStateResult r) {
  switch (r) {
    case SendStateResult::Ok: return "ok";
    case SendStateResult::NoFile: return "nothing recorded";
    case SendStateResult::Malformed: return "not a send record";
    case SendStateResult::SystemError: return "system error";
  }
  return "unknown";
}

SendStateResult sendStateSave(const SendState& s) {
  std::string path;
  if (!pathOf(path)) return SendStateResult::SystemError;
  char sum[17];
  boxChecksumText(s.checksum, sum);
  char text[160];
  const int n = std::snprintf(text, sizeof text, "%.*s\nchecksum %s\nrows %u\nstitches %u\nstate %s\n",
                              static_cast<int>(kMagic.size()), kMagic.data(), sum, static_cast<unsigned>(s.rows),
                              static_cast<unsigned>(s.stitches), s.confirmed ? "confirmed" : "unconfirmed");
  // snprintf returns the length it wanted, so a count at or above the buffer size means the text
  // was cut. Nothing is written then and the previous record stays.
  if (n <= 0 || static_cast<size_t>(n) >= sizeof text) return SendStateResult::Malformed;
  if (!smallFileReplace(path, std::string_view(text, static_cast<size_t>(n)))) return SendStateResult::SystemError;
  return SendStateResult::Ok;
}

SendStateResult sendStateParse(std::string_view text, SendState& out) {
  // substr clamps to the text's length, so a short file compares unequal instead of being read
  // past its end.
  if (text.substr(0, kMagic.size() + 1) != std::string(kMagic) + "\n") return SendStateResult::Malformed;
  text.remove_prefix(kMagic.size() + 1);
  // Filled locally and copied to `out` only after the last check, so a bad record leaves the
  // caller's value alone.
  SendState s;
  std::string_view v;
  if (!field(text, "checksum", v) || v.size() != 16) return SendStateResult::Malformed;
  for (size_t i = 0; i < 8; ++i) {
    const int hi = hexValue(v[2 * i]), lo = hexValue(v[2 * i + 1]);
    if (hi < 0 || lo < 0) return SendStateResult::Malformed;
    // Two digits make one byte, high half first: "F0" gives 15 and 0, stored as 240.
    s.checksum[i] = static_cast<uint8_t>(hi << 4 | lo);
  }
  if (!field(text, "rows", v) || !number16(v, s.rows)) return SendStateResult::Malformed;
  if (!field(text, "stitches", v) || !number16(v, s.stitches)) return SendStateResult::Malformed;
  if (!field(text, "state", v) || (v != "confirmed" && v != "unconfirmed")) return SendStateResult::Malformed;
  s.confirmed = v == "confirmed";
  if (!text.empty()) return SendStateResult::Malformed;
  out = s;
  return SendStateResult::Ok;
}

namespace {

// Reads the record into `out` (unchanged unless Ok).
SendStateResult sendStateLoad(SendState& out) {
  std::string path;
  // With no cache folder, reading reports that nothing is recorded, while saving reports a system
  // error.
  if (!pathOf(path)) return SendStateResult::NoFile;
  std::string text;
  switch (smallFileRead(path, kMaxFile, text)) {
    case SmallFileResult::Ok: return sendStateParse(text, out);
    case SmallFileResult::NoFile: return SendStateResult::NoFile;
    case SmallFileResult::TooLarge: return SendStateResult::Malformed;
    case SmallFileResult::SystemError: break;
  }
  return SendStateResult::SystemError;
}

}  // namespace

StoredPattern sendStateOf(const BoxPatternStatus& box) {
  SendState s;
  // A box reporting no rows has no pattern to match, so the file is not even read.
  if (box.rows == 0 || sendStateLoad(s) != SendStateResult::Ok) return StoredPattern::Unknown;
  if (s.rows != box.rows || s.stitches != box.stitches ||
      !std::equal(s.checksum.begin() + 1, s.checksum.end(), box.checksum.begin() + 1)) {
    return StoredPattern::Unknown;
  }
  return s.confirmed ? StoredPattern::Complete : StoredPattern::Incomplete;
}
