// Reading the stored pattern back from the box: the dump lines and the
// retrieval thread.
#include "LpUtil/retrieve.h"

#include <cstdio>

namespace {

// Appends to out without clearing it; each byte becomes two capital digits and a space, so 0x92
// gives "92 ".
void appendHex(std::string& out, std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
    out.push_back(' ');
  }
}

}  // namespace

std::string retrieveDumpHeadLine(uint16_t rows, uint16_t stitches, const BoxChecksum& checksum) {
  char sum[17];
  boxChecksumText(checksum, sum);
  char line[80];
  std::snprintf(line, sizeof line, "Rows %d, Stitches %d, Checksum %s\n", rows, stitches, sum);
  return line;
}

// The line is cleared before parsing, so a failed reply leaves it empty instead of holding the
// previous row.
BoxResult retrieveDumpRowLine(std::span<const uint8_t> reply, std::string& line) {
  line.clear();
  BoxReadRow row;
  const BoxResult r = boxReadReadRow(reply, row);
  if (r != BoxResult::Ok) return r;
  // Three characters per byte, plus two separating spaces and the newline: 2 head and 8 row bytes
  // need 33.
  line.reserve(3 * (row.head.size() + row.row.size()) + 3);
  appendHex(line, row.head);
  line += "  ";
  appendHex(line, row.row);
  line.push_back('\n');
  return BoxResult::Ok;
}
