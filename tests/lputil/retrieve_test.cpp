// Reading the stored pattern back: the dump file's lines.
#include "LpUtil/retrieve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each byte takes three characters and a terminator, which just fills the four-byte buffer. The
// run therefore ends with a blank after its last byte, and the expected lines below count on it.
std::string hexRun(const std::vector<uint8_t>& bytes) {
  std::string s;
  char b[4];
  for (uint8_t v : bytes) {
    std::snprintf(b, sizeof b, "%02X ", v);
    s += b;
  }
  return s;
}

TEST(RetrieveDump, HeadLineCarriesRowsStitchesAndChecksum) {
  struct Case {
    const char* name;
    uint16_t rows, stitches;
    BoxChecksum sum;
    const char* line;
  } cases[] = {
      {"stored pattern", 3, 40, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF},
       "Rows 3, Stitches 40, Checksum 0123456789ABCDEF\n"},
      {"empty box", 0, 0, {}, "Rows 0, Stitches 0, Checksum 0000000000000000\n"},
      {"largest numbers", 65535, 65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       "Rows 65535, Stitches 65535, Checksum FFFFFFFFFFFFFFFF\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(retrieveDumpHeadLine(c.rows, c.stitches, c.sum), c.line);
  }
}

TEST(RetrieveDump, RowLineIsHeadTwoBlanksAndRowBytes) {
  std::vector<uint8_t> head(16);
  // Rising values from A0 to AF make a swapped or skipped head byte show in the line.
  for (size_t i = 0; i < head.size(); ++i) head[i] = static_cast<uint8_t>(0xA0 + i);
  struct Case {
    const char* name;
    std::vector<uint8_t> rowBytes;
    size_t extra;  // bytes after the row that the line must not show
  } cases[] = {
      {"no row bytes", {}, 0},
      {"two row bytes", {0x0F, 0xF0}, 0},
      {"row bytes then trailing junk", {0x5A, 0x00, 0xC3}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> reply = head;
    reply[0] = 0x85;
    reply[1] = 0;
    // Byte 7 holds the number of row bytes. In the junk case it says 3 while 7 bytes follow the
    // head, so the four EE bytes must stay out.
    reply[7] = static_cast<uint8_t>(c.rowBytes.size());
    reply.insert(reply.end(), c.rowBytes.begin(), c.rowBytes.end());
    reply.insert(reply.end(), c.extra, 0xEE);
    std::string line;
    ASSERT_EQ(retrieveDumpRowLine(reply, line), BoxResult::Ok);
    std::vector<uint8_t> shownHead(reply.begin(), reply.begin() + 16);
    EXPECT_EQ(line, hexRun(shownHead) + "  " + hexRun(c.rowBytes) + "\n");
  }
  // The edge case the dump format names: n = 0 gives the head, two blanks
  // and the line end, nothing else.
  std::vector<uint8_t> empty(16, 0);
  empty[0] = 0x85;
  std::string line;
  ASSERT_EQ(retrieveDumpRowLine(empty, line), BoxResult::Ok);
  // Three blanks stand before the line end: one closes the sixteenth head byte, two are the
  // separator.
  EXPECT_EQ(line, "85 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00   \n");
}

TEST(RetrieveDump, ShortRepliesAreRefusedWithoutALine) {
  struct Case {
    const char* name;
    size_t size;
    uint8_t n;
  } cases[] = {
      {"empty", 0, 0},
      {"shorter than the head", 15, 0},
      {"fewer row bytes than byte 7 says", 16 + 3, 4},
      {"byte 7 at its largest", 16 + 254, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Byte 0 stays 0x11 here, not 0x85, and the answer is still Truncated. With n = 4 a reply
    // needs 20 bytes and gets 19; with n = 255 it needs 271 and gets 270.
    std::vector<uint8_t> reply(c.size, 0x11);
    if (reply.size() > 7) reply[7] = c.n;
    // The old text proves that a refusal clears the caller's string instead of leaving the
    // previous line in it.
    std::string line = "stale";
    EXPECT_EQ(retrieveDumpRowLine(reply, line), BoxResult::Truncated);
    EXPECT_TRUE(line.empty());
  }
}

}  // namespace
