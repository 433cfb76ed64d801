// The box's requests and replies, byte by byte.
//
// A request is the data of one message sent to mailbox "VT"; the link carries
// it unchanged as the data of one frame. The box answers with a reply whose
// byte 0 is the request code + 0x80 and whose byte 1 is a status (0 = good).
// Numbers wider than a byte are little-endian.
//
// This file gives:
//   - the request codes (RQ_...) and their fixed lengths,
//   - a builder per request that fills a BoxRequest record,
//   - a bounds-checked reader per reply: a reply shorter than the field it
//     should hold gives BoxResult::Truncated, never an over-read,
//   - the reply check: wrong reply code and status byte -> the numbered
//     messages the caller shows.
// Everything here is pure: no I/O, no allocation, callable from any thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// ---- request codes -------------------------------------------------------

inline constexpr uint8_t RQ_PATTERN_STATUS = 0x01;
inline constexpr uint8_t RQ_PATTERN_HEADER = 0x02;
inline constexpr uint8_t RQ_PATTERN_ROW = 0x03;
inline constexpr uint8_t RQ_PATTERN_END = 0x04;
inline constexpr uint8_t RQ_READ_ROW = 0x05;
inline constexpr uint8_t RQ_KNIT_STATUS = 0x11;
inline constexpr uint8_t RQ_KNIT_ROW = 0x12;
inline constexpr uint8_t RQ_CAM_SET = 0x14;
inline constexpr uint8_t RQ_CALIBRATE = 0x20;
inline constexpr uint8_t RQ_INFO = 0x21;  // '!'
inline constexpr uint8_t RQ_STOP = 0x26;  // '&': never reaches the box

// Reply code of a request.
inline constexpr uint8_t kBoxReplyFlag = 0x80;
constexpr uint8_t boxReplyCode(uint8_t request) { return static_cast<uint8_t>(request + kBoxReplyFlag); }

// The reply the link makes itself (0xA6) and its two statuses.
inline constexpr uint8_t kBoxStopReply = 0xA6;
inline constexpr uint8_t kBoxStatusStopped = 0x00;   // stopped on request
inline constexpr uint8_t kBoxStatusGaveUp = 0x8F;    // the link gave up the port
inline constexpr size_t kBoxStopReplySize = 16;

// Sizes.
inline constexpr size_t kBoxHeadSize = 16;          // head of a request with fields
inline constexpr size_t kBoxShortRequestSize = 2;   // code and a 0
inline constexpr size_t kBoxReadHeadShortSize = 5;  // RQ_READ_ROW for row 0, short form
inline constexpr size_t kBoxMaxRequest = 249;       // the frame's byte count limits it
inline constexpr size_t kBoxMaxReply = 255;
inline constexpr size_t kBoxNameMax = 46;           // pattern name characters sent
inline constexpr size_t kBoxChecksumSize = 8;

// Direction codes of RQ_CAM_SET / RQ_KNIT_ROW.
inline constexpr uint8_t kBoxDirFirst = 1;
inline constexpr uint8_t kBoxDirSecond = 2;
// Carriage side byte: 1 = left, anything else = right.
inline constexpr uint8_t kBoxSideLeft = 1;

using BoxChecksum = std::array<uint8_t, kBoxChecksumSize>;

enum class [[nodiscard]] BoxResult {
  Ok = 0,
  BadArgument,  // a value the request cannot carry (caller bug)
  TooLarge,     // the request would exceed kBoxMaxRequest bytes
  Truncated,    // the reply is shorter than the field asked for
};
const char* boxResultName(BoxResult r);

// A built request: bytes [0, size).
struct BoxRequest {
  std::array<uint8_t, kBoxMaxRequest> bytes{};
  size_t size = 0;
  std::span<const uint8_t> span() const { return {bytes.data(), size}; }
};

// ---- builders ------------------------------------------------------------
// Each fills `out` completely (unused bytes 0) and returns Ok, or an error
// with `out.size` = 0.

// The 2-byte requests: RQ_PATTERN_STATUS, RQ_KNIT_STATUS, RQ_CALIBRATE,
// RQ_INFO, RQ_STOP. Any other code gives BadArgument.
BoxResult boxBuildShort(BoxRequest& out, uint8_t code);

// RQ_PATTERN_HEADER. `name` may be a path: only the part after the last '/'
// or '\\' is sent, cut at a zero byte and to kBoxNameMax characters, then a
// zero byte. Length 16 + name length + 1.
BoxResult boxBuildPatternHeader(BoxRequest& out, uint16_t rows, uint16_t stitches,
                                const BoxChecksum& checksum, std::string_view name);

// RQ_PATTERN_ROW for `row` (from 1). `stitches` is the padded width the box
// was told; `bits` must hold exactly (stitches rounded up to 16) / 8 bytes,
// else BadArgument; TooLarge when 16 + that exceeds kBoxMaxRequest.
BoxResult boxBuildPatternRow(BoxRequest& out, uint16_t row, uint16_t stitches,
                             const BoxChecksum& checksum, std::span<const uint8_t> bits);

// RQ_PATTERN_END with the start position byte.
BoxResult boxBuildPatternEnd(BoxRequest& out, uint8_t startPos, uint16_t rows, uint16_t stitches,
                             const BoxChecksum& checksum);

// RQ_READ_ROW for `row` (from 1; 0 reads the stored head), 16 bytes.
BoxResult boxBuildReadRow(BoxRequest& out, uint16_t row);
// RQ_READ_ROW for row 0 in its 5-byte form (0x05 and four zero bytes), as the
// retrieval sends it to a box without a pattern.
BoxResult boxBuildReadHeadShort(BoxRequest& out);

// RQ_KNIT_ROW; `direction` must be 1 or 2.
BoxResult boxBuildKnitRow(BoxRequest& out, uint8_t direction, uint16_t row,
                          const BoxChecksum& checksum);

// RQ_CAM_SET; `direction` must be 1 or 2; cams in needles from the centre.
BoxResult boxBuildCamSet(BoxRequest& out, uint8_t direction, int16_t camLeft, int16_t camRight,
                         const BoxChecksum& checksum);

// ---- readers ---------------------------------------------------------------
// Each takes the whole reply (byte 0 = reply code) and fills its record only
// on Ok. They do not judge the reply code or status: that is the reply
// check's job, and a wrong code must not stop a command by itself.

// Byte 0 and byte 1; Truncated when fewer than 2 bytes.
BoxResult boxReadCodeStatus(std::span<const uint8_t> reply, uint8_t& code, uint8_t& status);

struct BoxPatternStatus {        // 0x81
  uint8_t status = 0;
  uint8_t side = 0;              // 1 = left, otherwise right
  uint16_t rows = 0;             // 0 when the box holds no pattern
  uint16_t stitches = 0;
  uint8_t nameLength = 0;        // as the box reports it, zero byte included
  BoxChecksum checksum{};
  std::array<char, kBoxMaxReply + 1> name{};  // from byte 16 to its zero byte or the end
};
BoxResult boxReadPatternStatus(std::span<const uint8_t> reply, BoxPatternStatus& out);

struct BoxRowTaken {             // 0x83
  uint8_t status = 0;
  uint16_t row = 0;
};
BoxResult boxReadRowTaken(std::span<const uint8_t> reply, BoxRowTaken& out);

struct BoxPatternEnd {           // 0x84
  uint8_t status = 0;
  BoxChecksum checksum{};        // what the box computed over what it received
};
BoxResult boxReadPatternEnd(std::span<const uint8_t> reply, BoxPatternEnd& out);

struct BoxReadRow {              // 0x85
  uint8_t status = 0;
  std::span<const uint8_t> head;  // the 16 head bytes
  std::span<const uint8_t> row;   // the n row bytes (n = byte 7); points into the reply
};
BoxResult boxReadReadRow(std::span<const uint8_t> reply, BoxReadRow& out);

// Rows and stitches of the stored pattern head that a row-0 read returns
// (reply bytes 19-20 and 21-22, signed 16-bit).
BoxResult boxReadStoredHead(std::span<const uint8_t> reply, int16_t& rows, int16_t& stitches);

struct BoxKnitStatus {           // 0x91
  uint8_t status = 0;
  uint8_t position = 0;          // 1 = "Left", otherwise "Right"
  uint16_t row = 0;
  uint8_t temperature = 0;
  BoxChecksum checksum{};
};
BoxResult boxReadKnitStatus(std::span<const uint8_t> reply, BoxKnitStatus& out);

struct BoxKnitRow {              // 0x92
  uint8_t status = 0;
  uint8_t side = 0;              // carriage side after the row
  uint16_t row = 0;              // row knitted
  uint8_t needles = 0;           // byte 7: distance used to move a cam
};
BoxResult boxReadKnitRow(std::span<const uint8_t> reply, BoxKnitRow& out);

struct BoxCamSet {               // 0x94
  uint8_t status = 0;
  BoxChecksum checksum{};        // to be used in RQ_KNIT_ROW
};
BoxResult boxReadCamSet(std::span<const uint8_t> reply, BoxCamSet& out);

inline constexpr uint8_t kBoxCalRightToLeft = 0x10;
struct BoxCalibration {          // 0xA0
  uint8_t status = 0;
  uint8_t bits = 0;              // 0x10 set: "Right to Left"
  uint16_t sensor1Before = 0, sensor1After = 0;
  uint16_t sensor2Before = 0, sensor2After = 0;
};
BoxResult boxReadCalibration(std::span<const uint8_t> reply, BoxCalibration& out);

struct BoxInfo {                 // 0xA1
  uint8_t status = 0;
  uint8_t minor = 0, major = 0;
  uint8_t resetCause = 0, infoBits = 0;
  uint8_t interfaceType = 0;     // 0 = "RS232", otherwise "USB"
  uint8_t memoryType = 0;        // 8 = "24C1024", 4 = "24C512", else "24C128"
  uint8_t chips = 0;             // byte 8 + 1
  uint8_t year = 0, month = 0;   // decoded from two BCD digits
  uint16_t serial = 0;           // decoded from four BCD digits
  uint32_t serialWord = 0;       // bytes 9-12 as one little-endian number
  bool hasCounter = false;       // the reply is longer than 15 bytes
  uint16_t counter = 0;
};
BoxResult boxReadInfo(std::span<const uint8_t> reply, BoxInfo& out);

// Two BCD digits: (b >> 4) * 10 + (b & 15); nibbles above 9 are not checked.
constexpr unsigned boxBcd(uint8_t b) { return (b >> 4) * 10u + (b & 15u); }
// Display texts of the identity fields.
const char* boxInterfaceText(uint8_t interfaceType);
const char* boxMemoryTypeText(uint8_t memoryType);

// The checksum as 16 upper-case hex digits, byte 0 first; `out` gets a
// terminating zero.
void boxChecksumText(const BoxChecksum& checksum, char (&out)[17]);

// ---- the reply check ---------------------------------------------------------

// Message ids of the reply check (numbered strings of the resource package).
inline constexpr int kMsgWrongReply = 3017;        // args: reply code, request code
inline constexpr int kMsgStatusFirst = 3018;       // statuses 0x81..0x89 -> 3018..3026
inline constexpr int kMsgStatus8AShort = 3027;
inline constexpr int kMsgStatus8A = 3028;          // args: side text id, u16 @3, u16 @5
inline constexpr int kMsgStatus8C = 3029;
inline constexpr int kMsgStatusOther = 3030;       // args: status number
inline constexpr int kMsgSideLeft = 3061;
inline constexpr int kMsgSideRight = 3062;
inline constexpr int kMsgStatus8B = 3076;          // args as 3028
inline constexpr int kMsgCalibrationFailed = 3056;
inline constexpr int kMsgNoBoxAnswer = 3003;       // args: the port name (filled in when shown)

// Status returned for a reply too short to hold a status byte. It lies
// outside the byte range so that no box status is mistaken for it.
inline constexpr int kBoxStatusNoStatus = 0x100;
inline constexpr uint8_t kBoxStatusCalFailed = 0xFF;

struct BoxMessage {
  int id = 0;
  int argCount = 0;
  int args[3] = {0, 0, 0};  // numbers; for 3028/3076 args[0] is a message id (side text)
};

struct BoxCheck {
  int status = 0;           // reply byte 1, or kBoxStatusNoStatus
  bool linkGaveUp = false;  // the reply is the link's 0xA6 0x8F, not the box's
  int messageCount = 0;     // 0, 1 or 2, in the order to show them
  BoxMessage messages[2];
};

// The reply check: a reply code that is not request + 0x80 gives message
// 3017 (reply byte 0, request code), then the status byte is looked up in
// the status table: 0x81..0x89 give 3018..3026; 0x8A gives 3027 in a reply
// of 2 bytes, else 3028 with the side (3061 when byte 2 is 1, else 3062)
// and the u16 values at bytes 3 and 5; 0x8B gives 3076 with the same three
// values (bytes a short reply lacks count as 0); 0x8C gives 3029, 0xFF 3056,
// any other non-zero status 3030 with its number. The link's own answer
// 0xA6 0x8F (it gave up a box that did not answer) is no reply of the box:
// it gives 3003 alone, "no answer from the box", with status 0x8F and
// `linkGaveUp` set. The caller shows the messages under its title and stops
// its command when `status` is not 0.
BoxCheck boxReplyCheck(uint8_t requestCode, std::span<const uint8_t> reply);

// True for the link's 0xA6 0x8F.
bool boxReplyIsGiveUp(std::span<const uint8_t> reply);
