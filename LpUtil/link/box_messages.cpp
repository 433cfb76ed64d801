// Builders, readers and the reply check of the box's messages (see the header).
#include "LpUtil/link/box_messages.h"

#include <cstdio>
#include <cstring>

namespace {

// Writes the low byte first whatever the host's byte order, and one byte at a time, so p may be an
// odd address such as offset 3 or 5. For example 300 (0x012C) becomes 2C 01.
void put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// The inverse of put16: 2C 01 gives 0x2C | 0x0100 = 300. It checks no bounds, so a reader must
// first have made sure that the reply holds at least at + 2 bytes.
uint16_t get16(std::span<const uint8_t> r, size_t at) {
  return static_cast<uint16_t>(r[at] | (r[at + 1] << 8));
}

// Copies reply bytes 8 to 15 without a length check; the caller must have tested the reply against
// kBoxHeadSize first.
BoxChecksum getChecksum(std::span<const uint8_t> r) {
  BoxChecksum c{};
  std::memcpy(c.data(), r.data() + 8, kBoxChecksumSize);
  return c;
}

// Starts a request of `size` bytes: all zero, byte 0 = code.
void begin(BoxRequest& out, uint8_t code, size_t size) {
  // The whole array is cleared, not just the first size bytes, so a record that is used again
  // keeps nothing of a longer earlier request. The builders count on these zeros for the bytes
  // they do not set, among them byte 1 and the zero after the pattern name.
  out.bytes.fill(0);
  out.bytes[0] = code;
  out.size = size;
}

// With size 0, span() is empty, so a caller that goes on after an error has no half-built or
// earlier request to send.
BoxResult fail(BoxRequest& out, BoxResult r) {
  out.bytes.fill(0);
  out.size = 0;
  return r;
}

// A 16-byte head with the checksum at 8-15.
void headWithChecksum(BoxRequest& out, uint8_t code, size_t size, const BoxChecksum& checksum) {
  // This must come first: it clears the buffer, so a checksum or field written before it would be
  // lost. For the same reason the builders put their own fields after calling headWithChecksum.
  begin(out, code, size);
  std::memcpy(out.bytes.data() + 8, checksum.data(), kBoxChecksumSize);
}

bool validDirection(uint8_t d) { return d == kBoxDirFirst || d == kBoxDirSecond; }

}  // namespace

const char* boxResultName(BoxResult r) {
  switch (r) {
    case BoxResult::Ok: return "Ok";
    case BoxResult::BadArgument: return "BadArgument";
    case BoxResult::TooLarge: return "TooLarge";
    case BoxResult::Truncated: return "Truncated";
  }
  // Reached when r holds a number that is none of the enumerators. The switch has no default, so
  // compilers that check enum switches can warn when an enumerator is added but not named here.
  return "?";
}

// ---- builders ----------------------------------------------------------------

BoxResult boxBuildShort(BoxRequest& out, uint8_t code) {
  // The accepted codes are listed one by one because the other requests carry fields, which a bare
  // code and zero could not hold.
  switch (code) {
    case RQ_PATTERN_STATUS:
    case RQ_KNIT_STATUS:
    case RQ_CALIBRATE:
    case RQ_INFO:
    case RQ_STOP:
      begin(out, code, kBoxShortRequestSize);
      return BoxResult::Ok;
    default:
      return fail(out, BoxResult::BadArgument);
  }
}

BoxResult boxBuildPatternHeader(BoxRequest& out, uint16_t rows, uint16_t stitches,
                                const BoxChecksum& checksum, std::string_view name) {
  // Only the file name travels; the folder means nothing to the box. Both
  // separators count, because the name may come from a settings file written
  // on another system.
  const size_t slash = name.find_last_of("/\\");
  // For example "pat\rose.bmp" leaves "rose.bmp". A name that ends in a separator becomes empty,
  // which still builds a valid request of 17 bytes.
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  const size_t nul = name.find('\0');
  if (nul != std::string_view::npos) name = name.substr(0, nul);
  // This cut also bounds the request: 16 + 46 + 1 = 63 bytes at most, well below kBoxMaxRequest,
  // which is why no TooLarge test follows.
  if (name.size() > kBoxNameMax) name = name.substr(0, kBoxNameMax);

  headWithChecksum(out, RQ_PATTERN_HEADER, kBoxHeadSize + name.size() + 1, checksum);
  put16(&out.bytes[3], rows);
  put16(&out.bytes[5], stitches);
  std::memcpy(out.bytes.data() + kBoxHeadSize, name.data(), name.size());
  return BoxResult::Ok;  // the zero byte is already there
}

BoxResult boxBuildPatternRow(BoxRequest& out, uint16_t row, uint16_t stitches,
                             const BoxChecksum& checksum, std::span<const uint8_t> bits) {
  // Rows are packed in 16-bit units, one bit per stitch. For 100 stitches, 115 / 16 = 7 units, so
  // bits must hold 14 bytes.
  const size_t rowBytes = (static_cast<size_t>(stitches) + 15) / 16 * 2;
  if (bits.size() != rowBytes) return fail(out, BoxResult::BadArgument);
  // Must stand before the copy, since the buffer has a fixed size. The widest row that fits has
  // 1856 stitches: 232 bytes and the head make 248. At 1857 stitches the row takes 234 bytes, the
  // sum is 250, and the request is refused.
  if (kBoxHeadSize + rowBytes > kBoxMaxRequest) return fail(out, BoxResult::TooLarge);
  headWithChecksum(out, RQ_PATTERN_ROW, kBoxHeadSize + rowBytes, checksum);
  put16(&out.bytes[3], row);
  put16(&out.bytes[5], stitches);
  out.bytes[7] = 1;
  // With 0 stitches the span may have a null data pointer, which memcpy must not be given even for
  // a length of 0. The request is then the head alone.
  if (rowBytes != 0) std::memcpy(out.bytes.data() + kBoxHeadSize, bits.data(), rowBytes);
  return BoxResult::Ok;
}

BoxResult boxBuildPatternEnd(BoxRequest& out, uint8_t startPos, uint16_t rows, uint16_t stitches,
                             const BoxChecksum& checksum) {
  headWithChecksum(out, RQ_PATTERN_END, kBoxHeadSize, checksum);
  out.bytes[2] = startPos;
  put16(&out.bytes[3], rows);
  put16(&out.bytes[5], stitches);
  return BoxResult::Ok;
}

BoxResult boxBuildReadRow(BoxRequest& out, uint16_t row) {
  begin(out, RQ_READ_ROW, kBoxHeadSize);
  put16(&out.bytes[3], row);
  return BoxResult::Ok;
}

BoxResult boxBuildReadHeadShort(BoxRequest& out) {
  // Five bytes just reach the end of the row field at bytes 3 and 4, which begin leaves at 0, the
  // number of the stored head.
  begin(out, RQ_READ_ROW, kBoxReadHeadShortSize);
  return BoxResult::Ok;
}

BoxResult boxBuildKnitRow(BoxRequest& out, uint8_t direction, uint16_t row,
                          const BoxChecksum& checksum) {
  if (!validDirection(direction)) return fail(out, BoxResult::BadArgument);
  headWithChecksum(out, RQ_KNIT_ROW, kBoxHeadSize, checksum);
  out.bytes[2] = direction;
  put16(&out.bytes[3], row);
  return BoxResult::Ok;
}

BoxResult boxBuildCamSet(BoxRequest& out, uint8_t direction, int16_t camLeft, int16_t camRight,
                         const BoxChecksum& checksum) {
  if (!validDirection(direction)) return fail(out, BoxResult::BadArgument);
  headWithChecksum(out, RQ_CAM_SET, kBoxHeadSize, checksum);
  out.bytes[2] = direction;
  // The cast keeps the two's complement bits, so a cam at -50 travels as 0xFFCE, bytes CE FF.
  put16(&out.bytes[3], static_cast<uint16_t>(camLeft));
  put16(&out.bytes[5], static_cast<uint16_t>(camRight));
  return BoxResult::Ok;
}

// ---- readers -------------------------------------------------------------------

BoxResult boxReadCodeStatus(std::span<const uint8_t> reply, uint8_t& code, uint8_t& status) {
  if (reply.size() < 2) return BoxResult::Truncated;
  code = reply[0];
  status = reply[1];
  return BoxResult::Ok;
}

BoxResult boxReadPatternStatus(std::span<const uint8_t> reply, BoxPatternStatus& out) {
  if (reply.size() < kBoxHeadSize) return BoxResult::Truncated;
  // A fresh record starts with a zeroed name, so nothing of a longer name from an earlier call is
  // left behind the new one when it is copied to out.
  BoxPatternStatus s;
  s.status = reply[1];
  s.side = reply[2];
  s.rows = get16(reply, 3);
  s.stitches = get16(reply, 5);
  // Kept for the caller as reported; the copy below does not rely on it and stops by the zero byte
  // and the real reply size.
  s.nameLength = reply[7];
  s.checksum = getChecksum(reply);
  // The name runs to its zero byte; a box that leaves the zero out gets its
  // name cut at the end of the reply, never read beyond it.
  size_t n = 0;
  // The test n + 1 < size keeps one place free for the closing zero, even if the reply passed in
  // is longer than kBoxMaxReply.
  for (size_t i = kBoxHeadSize; i < reply.size() && reply[i] != 0 && n + 1 < s.name.size(); ++i)
    s.name[n++] = static_cast<char>(reply[i]);
  s.name[n] = '\0';
  out = s;
  return BoxResult::Ok;
}

BoxResult boxReadRowTaken(std::span<const uint8_t> reply, BoxRowTaken& out) {
  // Five bytes suffice because the row number ends at byte 4, so a reply without a full head is
  // accepted.
  if (reply.size() < 5) return BoxResult::Truncated;
  out.status = reply[1];
  out.row = get16(reply, 3);
  return BoxResult::Ok;
}

BoxResult boxReadPatternEnd(std::span<const uint8_t> reply, BoxPatternEnd& out) {
  if (reply.size() < kBoxHeadSize) return BoxResult::Truncated;
  out.status = reply[1];
  out.checksum = getChecksum(reply);
  return BoxResult::Ok;
}

BoxResult boxReadReadRow(std::span<const uint8_t> reply, BoxReadRow& out) {
  if (reply.size() < kBoxHeadSize) return BoxResult::Truncated;
  const size_t n = reply[7];
  // The count in byte 7 is the box's own claim, so it is tested against what arrived: n = 14 needs
  // 30 bytes. Extra bytes are ignored. Both spans look into the reply, so its buffer must outlive
  // out.
  if (reply.size() < kBoxHeadSize + n) return BoxResult::Truncated;
  out.status = reply[1];
  out.head = reply.subspan(0, kBoxHeadSize);
  out.row = reply.subspan(kBoxHeadSize, n);
  return BoxResult::Ok;
}

BoxResult boxReadStoredHead(std::span<const uint8_t> reply, int16_t& rows, int16_t& stitches) {
  // The last byte read is 22, hence 23 bytes. The stored head starts after the reply's own head,
  // so its offsets 3 and 5 are reply bytes 19 and 21.
  if (reply.size() < kBoxHeadSize + 7) return BoxResult::Truncated;
  rows = static_cast<int16_t>(get16(reply, 19));
  stitches = static_cast<int16_t>(get16(reply, 21));
  return BoxResult::Ok;
}

BoxResult boxReadKnitStatus(std::span<const uint8_t> reply, BoxKnitStatus& out) {
  if (reply.size() < kBoxHeadSize) return BoxResult::Truncated;
  out.status = reply[1];
  out.position = reply[2];
  out.row = get16(reply, 3);
  out.temperature = reply[5];
  out.checksum = getChecksum(reply);
  return BoxResult::Ok;
}

BoxResult boxReadKnitRow(std::span<const uint8_t> reply, BoxKnitRow& out) {
  if (reply.size() < 8) return BoxResult::Truncated;
  out.status = reply[1];
  out.side = reply[2];
  out.row = get16(reply, 3);
  out.needles = reply[7];
  return BoxResult::Ok;
}

BoxResult boxReadCamSet(std::span<const uint8_t> reply, BoxCamSet& out) {
  if (reply.size() < kBoxHeadSize) return BoxResult::Truncated;
  out.status = reply[1];
  out.checksum = getChecksum(reply);
  return BoxResult::Ok;
}

BoxResult boxReadCalibration(std::span<const uint8_t> reply, BoxCalibration& out) {
  if (reply.size() < 11) return BoxResult::Truncated;
  out.status = reply[1];
  out.bits = reply[2];
  out.sensor1Before = get16(reply, 3);
  out.sensor1After = get16(reply, 5);
  out.sensor2Before = get16(reply, 7);
  out.sensor2After = get16(reply, 9);
  return BoxResult::Ok;
}

BoxResult boxReadInfo(std::span<const uint8_t> reply, BoxInfo& out) {
  // The serial number ends at byte 12. The counter behind it is optional and does not count
  // towards the minimum length.
  if (reply.size() < 13) return BoxResult::Truncated;
  BoxInfo i;
  i.status = reply[1];
  i.minor = reply[2];
  i.major = reply[3];
  i.resetCause = reply[4];
  i.infoBits = reply[5];
  i.interfaceType = reply[6];
  i.memoryType = reply[7];
  i.chips = static_cast<uint8_t>(reply[8] + 1);
  i.year = static_cast<uint8_t>(boxBcd(reply[9]));
  i.month = static_cast<uint8_t>(boxBcd(reply[10]));
  // Bytes 0x12 and 0x34 give 12 * 100 + 34 = 1234. Even unchecked nibbles fit: the largest result
  // is 165 * 100 + 165 = 16665.
  i.serial = static_cast<uint16_t>(boxBcd(reply[11]) * 100 + boxBcd(reply[12]));
  // The raw bytes, year and month included, without BCD decoding. The casts come before the shifts
  // because a plain byte is promoted to signed int, where a shift by 24 could reach the sign bit.
  i.serialWord = static_cast<uint32_t>(reply[9]) | static_cast<uint32_t>(reply[10]) << 8 |
                 static_cast<uint32_t>(reply[11]) << 16 | static_cast<uint32_t>(reply[12]) << 24;
  // More than 15 bytes means that bytes 14 and 15 both exist. In a shorter reply counter stays 0,
  // so hasCounter is what tells a missing counter from a zero one.
  i.hasCounter = reply.size() > 15;
  if (i.hasCounter) i.counter = get16(reply, 14);
  out = i;
  return BoxResult::Ok;
}

const char* boxInterfaceText(uint8_t interfaceType) { return interfaceType == 0 ? "RS232" : "USB"; }

const char* boxMemoryTypeText(uint8_t memoryType) {
  if (memoryType == 8) return "24C1024";
  if (memoryType == 4) return "24C512";
  return "24C128";
}

void boxChecksumText(const BoxChecksum& checksum, char (&out)[17]) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (size_t i = 0; i < kBoxChecksumSize; ++i) {
    // High nibble first, so 0x3F becomes "3F". Eight bytes fill out[0] to out[15], leaving out[16]
    // for the zero.
    out[2 * i] = kHex[checksum[i] >> 4];
    out[2 * i + 1] = kHex[checksum[i] & 15];
  }
  out[16] = '\0';
}

// ---- the reply check -------------------------------------------------------------

BoxCheck boxReplyCheck(uint8_t requestCode, std::span<const uint8_t> reply) {
  BoxCheck c;
  auto add = [&c](int id, std::initializer_list<int> args) {
    // No bounds are checked here. The paths below add at most two messages, a wrong code and one
    // status, with at most three arguments; a path that adds more needs larger arrays in the
    // header.
    BoxMessage& m = c.messages[c.messageCount++];
    m.id = id;
    for (int a : args) m.args[m.argCount++] = a;
  };

  // The link's own answer when it gave up a silent box: no reply of the box
  // at all, so neither its code nor its status means anything to the user.
  // What happened is that the box did not answer.
  if (boxReplyIsGiveUp(reply) && requestCode != RQ_STOP) {
    // Leaving here keeps the wrong-reply message out, as 0xA6 would not match the request code.
    // For RQ_STOP, 0xA6 is the expected code, so the same reply goes on to the table: it gives
    // 3030 with 143, and linkGaveUp stays false.
    c.status = kBoxStatusGaveUp;
    c.linkGaveUp = true;
    add(kMsgNoBoxAnswer, {});
    return c;
  }

  const int code = reply.empty() ? 0 : reply[0];
  // The subtraction is done in int and cut back to a byte, so it compares modulo 256: 0x92 - 0x12
  // = 0x80 passes. A mismatch adds its message but does not return, so the status byte still
  // decides whether the command stops.
  if (reply.empty() || static_cast<uint8_t>(reply[0] - requestCode) != kBoxReplyFlag)
    add(kMsgWrongReply, {code, requestCode});

  // An empty frame from the box carries no status: treat it as a fault of
  // its own so that the command stops instead of reading fields that are
  // not there.
  if (reply.size() < 2) {
    // A reply of one byte ends here too. With the right code it gives this message alone; an empty
    // reply gives the wrong-reply message first, with 0 as its code.
    c.status = kBoxStatusNoStatus;
    add(kMsgStatusOther, {kBoxStatusNoStatus});
    return c;
  }

  const uint8_t s = reply[1];
  c.status = s;
  // A good status adds nothing, but a wrong-reply message added above is still in c.
  if (s == 0) return c;
  // Bytes a short reply lacks read as 0.
  auto byteAt = [&reply](size_t at) -> int { return at < reply.size() ? reply[at] : 0; };
  if (s >= 0x81 && s <= 0x89) {
    // The ids run parallel to the statuses: 0x83 gives 3018 + 2 = 3020.
    add(kMsgStatusFirst + (s - 0x81), {});
  } else if (s == 0x8A && reply.size() == 2) {
    add(kMsgStatus8AShort, {});  // the status alone
  } else if (s == 0x8A || s == 0x8B) {
    // The side and two numbers, as far as the reply holds them.
    const int side = byteAt(2) == kBoxSideLeft ? kMsgSideLeft : kMsgSideRight;
    // For the reply 92 8A 01 2C 01 the arguments are 3061, 300 and 0, since bytes 5 and 6 are
    // missing.
    add(s == 0x8A ? kMsgStatus8A : kMsgStatus8B,
        {side, byteAt(3) | byteAt(4) << 8, byteAt(5) | byteAt(6) << 8});
  } else if (s == 0x8C) {
    add(kMsgStatus8C, {});
  } else if (s == kBoxStatusCalFailed) {
    add(kMsgCalibrationFailed, {});
  } else {
    add(kMsgStatusOther, {s});
  }
  return c;
}

bool boxReplyIsGiveUp(std::span<const uint8_t> reply) {
  // The length is tested first, so an empty or one-byte reply is not indexed. A stop on request,
  // 0xA6 0x00, gives false.
  return reply.size() >= 2 && reply[0] == kBoxStopReply && reply[1] == kBoxStatusGaveUp;
}
