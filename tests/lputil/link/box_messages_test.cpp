// Builders, readers and the reply check of the box's messages.
#include "LpUtil/link/box_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Only the first size bytes count as the request, so whatever lies behind them in the buffer never
// enters a comparison. The cast gives the iterator offset a signed type.
Bytes bytesOf(const BoxRequest& r) { return Bytes(r.bytes.begin(), r.bytes.begin() + static_cast<long>(r.size)); }

// Its bytes go into requests and come back from replies in this order, and boxChecksumText prints
// them in the same order as "FD1F01000F0F0F0F".
const BoxChecksum kSum = {0xFD, 0x1F, 0x01, 0x00, 0x0F, 0x0F, 0x0F, 0x0F};

// A request without fields is its code and a zero byte. A code whose request needs fields, such as
// RQ_KNIT_ROW, is refused here and leaves the size at 0.
TEST(BoxBuild, ShortRequests) {
  for (uint8_t code : {RQ_PATTERN_STATUS, RQ_KNIT_STATUS, RQ_CALIBRATE, RQ_INFO, RQ_STOP}) {
    BoxRequest r;
    ASSERT_EQ(boxBuildShort(r, code), BoxResult::Ok);
    EXPECT_EQ(bytesOf(r), (Bytes{code, 0}));
  }
  BoxRequest r;
  EXPECT_EQ(boxBuildShort(r, RQ_KNIT_ROW), BoxResult::BadArgument);
  EXPECT_EQ(r.size, 0u);
}

// These requests share one layout: side or direction in byte 2, 16-bit values from byte 3 with the
// low byte first, and the checksum in bytes 8 to 15. The pattern end puts 10 in bytes 3 and 4 and
// 48 in bytes 5 and 6.
TEST(BoxBuild, FieldRequests) {
  BoxRequest r;
  ASSERT_EQ(boxBuildPatternEnd(r, 2, 10, 48, kSum), BoxResult::Ok);
  EXPECT_EQ(bytesOf(r), (Bytes{0x04, 0, 2, 10, 0, 48, 0, 0, 0xFD, 0x1F, 0x01, 0x00, 0x0F, 0x0F, 0x0F, 0x0F}));

  // The two halves of 0x0102 differ, so a swapped byte order would show: 0x02 must come before
  // 0x01.
  ASSERT_EQ(boxBuildReadRow(r, 0x0102), BoxResult::Ok);
  EXPECT_EQ(bytesOf(r), (Bytes{0x05, 0, 0, 0x02, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The short form keeps code 0x05 and stops after the row number, which is 0: five bytes in place
  // of sixteen.
  ASSERT_EQ(boxBuildReadHeadShort(r), BoxResult::Ok);
  EXPECT_EQ(bytesOf(r), (Bytes{0x05, 0, 0, 0, 0}));

  ASSERT_EQ(boxBuildKnitRow(r, 2, 7, kSum), BoxResult::Ok);
  EXPECT_EQ(bytesOf(r), (Bytes{0x12, 0, 2, 7, 0, 0, 0, 0, 0xFD, 0x1F, 0x01, 0x00, 0x0F, 0x0F, 0x0F, 0x0F}));

  // Cams are signed: -31 is 0xFFE1.
  ASSERT_EQ(boxBuildCamSet(r, 1, -31, 30, kSum), BoxResult::Ok);
  EXPECT_EQ(bytesOf(r), (Bytes{0x14, 0, 1, 0xE1, 0xFF, 30, 0, 0, 0xFD, 0x1F, 0x01, 0x00, 0x0F, 0x0F, 0x0F, 0x0F}));

  // Directions 1 and 2 are built above; the values on either side of that range must be refused by
  // both builders.
  for (uint8_t badDir : {uint8_t{0}, uint8_t{3}}) {
    EXPECT_EQ(boxBuildCamSet(r, badDir, 0, 0, kSum), BoxResult::BadArgument);
    EXPECT_EQ(boxBuildKnitRow(r, badDir, 1, kSum), BoxResult::BadArgument);
  }
}

TEST(BoxBuild, PatternHeaderName) {
  struct NameCase {
    std::string name;
    std::string sent;
  };
  // What is sent is the part after the last slash or backslash, cut to 46 characters and ended at
  // the first zero byte. The "ab" case passes its length of 5, since a string made from the bare
  // literal would already stop at the zero. An empty name still sends its terminator.
  const NameCase cases[] = {
      {"test", "test"},
      {"/home/ann/patterns/rose.bmp", "rose.bmp"},
      {"C:\\Patterns\\tulip.pcx", "tulip.pcx"},
      {std::string(60, 'n'), std::string(46, 'n')},
      {std::string("ab\0cd", 5), "ab"},
      {"", ""},
  };
  for (const NameCase& c : cases) {
    BoxRequest r;
    ASSERT_EQ(boxBuildPatternHeader(r, 4, 256, BoxChecksum{}, c.name), BoxResult::Ok);
    // A wrong size must stop the test here, because the next two checks index the buffer by it.
    // The longest name gives 16 + 46 + 1 = 63 bytes.
    ASSERT_EQ(r.size, 16 + c.sent.size() + 1) << c.sent;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r.bytes[16]), c.sent.size()), c.sent);
    EXPECT_EQ(r.bytes[16 + c.sent.size()], 0);
  }
  // The retrieval's "test" head: 21 bytes, rows 4, stitches 256.
  BoxRequest r;
  ASSERT_EQ(boxBuildPatternHeader(r, 4, 256, BoxChecksum{}, "test"), BoxResult::Ok);
  EXPECT_EQ(bytesOf(r), (Bytes{0x02, 0, 0, 4, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 't', 'e', 's', 't', 0}));
}

TEST(BoxBuild, PatternRowSizes) {
  BoxRequest r;
  // 40 stitches padded to 48: 6 bytes, 22-byte request.
  const Bytes six = {1, 2, 3, 4, 5, 6};
  ASSERT_EQ(boxBuildPatternRow(r, 3, 48, kSum, six), BoxResult::Ok);
  ASSERT_EQ(r.size, 22u);
  EXPECT_EQ(r.bytes[0], 0x03);
  EXPECT_EQ(r.bytes[3], 3);
  EXPECT_EQ(r.bytes[5], 48);
  EXPECT_EQ(r.bytes[7], 1);
  EXPECT_EQ(r.bytes[8], 0xFD);
  EXPECT_EQ(Bytes(r.bytes.begin() + 16, r.bytes.begin() + 22), six);

  // 48 stitches at one bit each need 6 bytes, so 5 are refused. The row data must match the padded
  // stitch count exactly as the caller gives it.
  EXPECT_EQ(boxBuildPatternRow(r, 3, 48, kSum, Bytes(5)), BoxResult::BadArgument);
  EXPECT_EQ(boxBuildPatternRow(r, 3, 40, kSum, six), BoxResult::Ok) << "40 rounds up to 48";
  // 16 + 232 = 248 fits, 16 + 234 = 250 does not.
  EXPECT_EQ(boxBuildPatternRow(r, 1, 1856, kSum, Bytes(232)), BoxResult::Ok);
  EXPECT_EQ(boxBuildPatternRow(r, 1, 1872, kSum, Bytes(234)), BoxResult::TooLarge);
  // The build before this one succeeded with 248 bytes, so a size of 0 shows that a refusal clears
  // the old request and leaves nothing stale to send.
  EXPECT_EQ(r.size, 0u);
}

// ---- readers: every reply, and each one cut one byte short of its last field ----

struct ReaderCase {
  const char* name;
  // The shortest reply the reader accepts; each shorter length must give Truncated.
  size_t minSize;
  BoxResult (*read)(std::span<const uint8_t>);
};

// The reader is a template argument, so each instance is a plain function that fits
// ReaderCase::read. The decoded value is dropped, as the table only looks at the result code.
template <typename T, BoxResult (*F)(std::span<const uint8_t>, T&)>
BoxResult readInto(std::span<const uint8_t> r) {
  T t;
  return F(r, t);
}
// Written by hand because this reader fills two separate values and does not fit readInto;
// readCodeStatus is the same.
BoxResult readStoredHead(std::span<const uint8_t> r) {
  int16_t a, b;
  return boxReadStoredHead(r, a, b);
}
BoxResult readCodeStatus(std::span<const uint8_t> r) {
  uint8_t a, b;
  return boxReadCodeStatus(r, a, b);
}

TEST(BoxRead, ShortRepliesAreTruncatedNotOverRead) {
  // The sizes follow from the last field that must be present. Row 0 needs 23: the 16-byte reply
  // head plus 7 bytes of stored head, whose stitch count ends at its byte 6. The 13 for 0xA1
  // leaves out the optional counter.
  const ReaderCase cases[] = {
      {"code/status", 2, readCodeStatus},
      {"0x81", 16, readInto<BoxPatternStatus, boxReadPatternStatus>},
      {"0x83", 5, readInto<BoxRowTaken, boxReadRowTaken>},
      {"0x84", 16, readInto<BoxPatternEnd, boxReadPatternEnd>},
      {"0x85", 16, readInto<BoxReadRow, boxReadReadRow>},
      {"row0", 23, readStoredHead},
      {"0x91", 16, readInto<BoxKnitStatus, boxReadKnitStatus>},
      {"0x92", 8, readInto<BoxKnitRow, boxReadKnitRow>},
      {"0x94", 16, readInto<BoxCamSet, boxReadCamSet>},
      {"0xA0", 11, readInto<BoxCalibration, boxReadCalibration>},
      {"0xA1", 13, readInto<BoxInfo, boxReadInfo>},
  };
  for (const ReaderCase& c : cases) {
    // Exactly sized heap copies, so that ASan catches any read past the end.
    for (size_t n = 0; n <= c.minSize; ++n) {
      // Zero filling keeps the length bytes at 0, so at the minimum size 0x85 announces no row
      // data and is complete.
      std::vector<uint8_t> buf(n, 0);
      const BoxResult r = c.read(std::span<const uint8_t>(buf.data(), n));
      EXPECT_EQ(r, n < c.minSize ? BoxResult::Truncated : BoxResult::Ok) << c.name << " size " << n;
    }
  }
}

TEST(BoxRead, PatternStatus) {
  Bytes r = {0x81, 0, 1, 3, 0, 48, 0, 9, 0xFD, 0x1F, 0x01, 0x00, 0x0F, 0x0F, 0x0F, 0x0F, 'r', 'o', 's', 'e', '.', 'b', 'm', 'p', 0};
  BoxPatternStatus s;
  ASSERT_EQ(boxReadPatternStatus(r, s), BoxResult::Ok);
  EXPECT_EQ(s.side, 1);
  EXPECT_EQ(s.rows, 3);
  EXPECT_EQ(s.stitches, 48);
  // The length counts the terminator: 8 characters of "rose.bmp" plus the zero.
  EXPECT_EQ(s.nameLength, 9);
  EXPECT_EQ(s.checksum, kSum);
  EXPECT_STREQ(s.name.data(), "rose.bmp");
  char text[17];
  boxChecksumText(s.checksum, text);
  EXPECT_STREQ(text, "FD1F01000F0F0F0F");

  // A name without its zero byte ends with the reply.
  r.pop_back();
  r.pop_back();
  // The length byte still says 9 while 7 name bytes are left, and the reader accepts that and
  // terminates the name itself. The copy matters: the popped bytes still lie behind the end of r,
  // where reading too far could go unnoticed.
  ASSERT_EQ(boxReadPatternStatus(std::vector<uint8_t>(r), s), BoxResult::Ok);
  EXPECT_STREQ(s.name.data(), "rose.bm");
}

TEST(BoxRead, ReadRowAndStoredHead) {
  Bytes r(16, 0);
  r[0] = 0x85;
  r[7] = 3;
  r.insert(r.end(), {0xAA, 0xBB, 0xCC});
  BoxReadRow row;
  ASSERT_EQ(boxReadReadRow(r, row), BoxResult::Ok);
  EXPECT_EQ(row.head.size(), 16u);
  EXPECT_EQ(Bytes(row.row.begin(), row.row.end()), (Bytes{0xAA, 0xBB, 0xCC}));
  r.pop_back();
  // Unlike a short name, short row data is an error: byte 7 announces 3 bytes, and a row with a
  // byte missing must not be taken as whole.
  EXPECT_EQ(boxReadReadRow(std::vector<uint8_t>(r), row), BoxResult::Truncated) << "n says 3, 2 came";

  // Row 0: the stored head behind the 16-byte reply head.
  Bytes h(16, 0);
  h[0] = 0x85;
  h[7] = 16;
  // The stored head has the layout of the pattern header request, so rows stand at its bytes 3 and
  // 4 and stitches at 5 and 6. Behind the reply head these are bytes 19 to 22 of the reply.
  Bytes head = {0x02, 0, 0, 4, 0, 0x00, 0x01, 0};
  head.resize(16, 0);
  h.insert(h.end(), head.begin(), head.end());
  int16_t rows = 0, stitches = 0;
  ASSERT_EQ(boxReadStoredHead(h, rows, stitches), BoxResult::Ok);
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(stitches, 256);
}

TEST(BoxRead, KnitAndCalibrationReplies) {
  BoxKnitRow k;
  // The row is the low-first pair 0x2C, 0x01, which is 0x012C = 300; a reader that took only one
  // byte would give 44.
  ASSERT_EQ(boxReadKnitRow(Bytes{0x92, 0, 2, 0x2C, 0x01, 0, 0, 60}, k), BoxResult::Ok);
  EXPECT_EQ(k.side, 2);
  EXPECT_EQ(k.row, 300);
  EXPECT_EQ(k.needles, 60);

  BoxKnitStatus ks;
  Bytes s = {0x91, 0, 1, 5, 0, 23, 0, 0};
  s.insert(s.end(), kSum.begin(), kSum.end());
  ASSERT_EQ(boxReadKnitStatus(s, ks), BoxResult::Ok);
  EXPECT_EQ(ks.position, 1);
  EXPECT_EQ(ks.row, 5);
  EXPECT_EQ(ks.temperature, 23);
  EXPECT_EQ(ks.checksum, kSum);

  BoxCalibration c;
  // Four 16-bit values follow the bits in byte 2, first both of sensor 1, then both of sensor 2.
  // 0x10, 0x27 is 0x2710 = 10000.
  ASSERT_EQ(boxReadCalibration(Bytes{0xA0, 0, 0x10, 100, 0, 50, 0, 0x10, 0x27, 1, 0}, c), BoxResult::Ok);
  EXPECT_EQ(c.bits & kBoxCalRightToLeft, kBoxCalRightToLeft);
  EXPECT_EQ(c.sensor1Before, 100);
  EXPECT_EQ(c.sensor1After, 50);
  EXPECT_EQ(c.sensor2Before, 10000);
  EXPECT_EQ(c.sensor2After, 1);
}

TEST(BoxRead, Info) {
  // Firmware 2.3, USB, 24C512, 2 chips, made 24/11, serial 01234, counter 513.
  Bytes r = {0xA1, 0, 3, 2, 0x81, 0x0C, 1, 4, 1, 0x24, 0x11, 0x12, 0x34, 0, 0x01, 0x02};
  BoxInfo i;
  ASSERT_EQ(boxReadInfo(r, i), BoxResult::Ok);
  EXPECT_EQ(i.major, 2);
  EXPECT_EQ(i.minor, 3);
  EXPECT_EQ(i.resetCause, 0x81);
  EXPECT_EQ(i.infoBits, 0x0C);
  EXPECT_STREQ(boxInterfaceText(i.interfaceType), "USB");
  EXPECT_STREQ(boxMemoryTypeText(i.memoryType), "24C512");
  // The count is sent one lower than it is: a byte of 1 means two chips.
  EXPECT_EQ(i.chips, 2);
  EXPECT_EQ(i.year, 24);
  EXPECT_EQ(i.month, 11);
  EXPECT_EQ(i.serial, 1234);
  // The same four date and serial bytes, 24 11 12 34, taken as one number with the lowest byte
  // first.
  EXPECT_EQ(i.serialWord, 0x34121124u);
  EXPECT_TRUE(i.hasCounter);
  EXPECT_EQ(i.counter, 0x0201);

  r.pop_back();  // 15 bytes: no counter
  ASSERT_EQ(boxReadInfo(std::vector<uint8_t>(r), i), BoxResult::Ok);
  // Half a counter counts as none: the reply is still Ok and only the flag tells, so counter may
  // be used only when hasCounter is set.
  EXPECT_FALSE(i.hasCounter);

  EXPECT_STREQ(boxInterfaceText(0), "RS232");
  EXPECT_STREQ(boxMemoryTypeText(8), "24C1024");
  EXPECT_STREQ(boxMemoryTypeText(2), "24C128");
  EXPECT_EQ(boxBcd(0x07), 7u);
}

// ---- the reply check --------------------------------------------------------------

struct CheckCase {
  const char* name;
  uint8_t request;
  Bytes reply;
  // A status byte, or kBoxStatusNoStatus for a reply too short to have one.
  int status;
  std::vector<BoxMessage> messages;
};

// Appends behind argCount, which has to start at 0 in a new BoxMessage.
BoxMessage msg(int id, std::vector<int> args = {}) {
  BoxMessage m;
  m.id = id;
  for (int a : args) m.args[m.argCount++] = a;
  return m;
}

TEST(BoxCheck, StatusTable) {
  // Statuses 0x81 to 0x89 map to 3018 to 3026, with both ends tested. In 3017 the arguments are
  // the reply's code and the request's. Values are low byte first: 0x2C, 0x01 gives 300. Side 1
  // selects text 3061; 2, or a missing side, selects 3062.
  const CheckCase cases[] = {
      {"good", RQ_INFO, {0xA1, 0}, 0, {}},
      {"wrong code only reported", RQ_INFO, {0x81, 0}, 0, {msg(3017, {0x81, 0x21})}},
      // The link's answer for a box that did not answer is no reply of the
      // box: it says so in words (3003), not as a wrong reply 166 (3017) of
      // status 143 (3030).
      {"gave up", RQ_KNIT_ROW, {0xA6, 0x8F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x8F, {msg(3003)}},
      {"gave up, info", RQ_INFO, {0xA6, 0x8F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x8F, {msg(3003)}},
      {"0x81 first", RQ_PATTERN_ROW, {0x83, 0x81}, 0x81, {msg(3018)}},
      {"0x89 last", RQ_PATTERN_ROW, {0x83, 0x89}, 0x89, {msg(3026)}},
      {"0x8A short", RQ_KNIT_ROW, {0x92, 0x8A}, 0x8A, {msg(3027)}},
      // Only a 2-byte reply is the short form; a longer one shows what it
      // holds, and the bytes it lacks count as 0.
      {"0x8A three bytes", RQ_KNIT_ROW, {0x92, 0x8A, 1}, 0x8A, {msg(3028, {3061, 0, 0})}},
      {"0x8A six bytes", RQ_KNIT_ROW, {0x92, 0x8A, 1, 2, 0, 3}, 0x8A, {msg(3028, {3061, 2, 3})}},
      {"0x8A left", RQ_KNIT_ROW, {0x92, 0x8A, 1, 0x2C, 0x01, 7, 0}, 0x8A, {msg(3028, {3061, 300, 7})}},
      {"0x8A right", RQ_KNIT_ROW, {0x92, 0x8A, 2, 1, 0, 2, 0, 0}, 0x8A, {msg(3028, {3062, 1, 2})}},
      {"0x8B", RQ_CAM_SET, {0x94, 0x8B, 1, 5, 0, 6, 0}, 0x8B, {msg(3076, {3061, 5, 6})}},
      {"0x8B short", RQ_CAM_SET, {0x94, 0x8B}, 0x8B, {msg(3076, {3062, 0, 0})}},
      {"0x8B four bytes", RQ_CAM_SET, {0x94, 0x8B, 1, 9}, 0x8B, {msg(3076, {3061, 9, 0})}},
      {"0x8C", RQ_CAM_SET, {0x94, 0x8C}, 0x8C, {msg(3029)}},
      {"0xFF", RQ_CALIBRATE, {0xA0, 0xFF}, 0xFF, {msg(3056)}},
      {"other", RQ_CALIBRATE, {0xA0, 0x42}, 0x42, {msg(3030, {0x42})}},
      {"empty frame", RQ_INFO, {}, kBoxStatusNoStatus, {msg(3017, {0, 0x21}), msg(3030, {0x100})}},
      {"code only", RQ_INFO, {0xA1}, kBoxStatusNoStatus, {msg(3030, {0x100})}},
  };
  for (const CheckCase& c : cases) {
    const BoxCheck k = boxReplyCheck(c.request, c.reply);
    EXPECT_EQ(k.status, c.status) << c.name;
    // The flag must be set exactly when 3003 is the sole message expected.
    EXPECT_EQ(k.linkGaveUp, c.messages.size() == 1 && c.messages[0].id == 3003) << c.name;
    // The loop below indexes both lists by the expected count, so a different count has to end the
    // test first.
    ASSERT_EQ(k.messageCount, static_cast<int>(c.messages.size())) << c.name;
    for (size_t i = 0; i < c.messages.size(); ++i) {
      EXPECT_EQ(k.messages[i].id, c.messages[i].id) << c.name;
      ASSERT_EQ(k.messages[i].argCount, c.messages[i].argCount) << c.name;
      for (int a = 0; a < k.messages[i].argCount; ++a) EXPECT_EQ(k.messages[i].args[a], c.messages[i].args[a]) << c.name;
    }
  }
}

}  // namespace
