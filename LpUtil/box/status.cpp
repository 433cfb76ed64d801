// Pattern status, knit status and identity (see status.h).
#include "LpUtil/box/status.h"

#include <cstdio>

#include "LpUtil/box/send_state.h"
#include "LpUtil/items.h"
#include "LpUtil/link/box_messages.h"
#include "LpUtil/link/lp_message.h"
#include "LpUtil/link/msg.h"
#include "LpUtil/link/protocol_thread.h"
#include "platform/coll.h"

namespace {

constexpr int kAttempts = 3;

void setChecksum(Coll* coll, const BoxChecksum& sum) {
  char text[17];
  boxChecksumText(sum, text);
  collSetString(coll, kItemChecksum, text);
}

// Masks to one byte before printing: 5 gives "05" and 0x1A3 gives "A3".
void setHex2(Coll* coll, const char* item, unsigned v) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", v & 0xFFu);
  collSetString(coll, item, text);
}

// Two is the least width, not the greatest: 7 gives "07", 123 gives "123".
void setDec2(Coll* coll, const char* item, unsigned v) {
  char text[8];
  std::snprintf(text, sizeof text, "%02u", v);
  collSetString(coll, item, text);
}

// The shared path of the four dialog procedures. The dialog runs only when statusRequest returns
// 0, which includes a reply carrying a box error status; the outcome is otherwise dropped, as the
// return value is 1 either way.
int procedure(void* window, Coll* pres, Coll* coll, uint8_t code, bool flush, const char* dialog,
              const char* noticeTitle) {
  if (noticeTitle != nullptr) {
    // Only a procedure with a notice title passes these texts. statusRequest makes the same call
    // again without them, so the other procedures are covered there.
    if (EnsureProtocolThread(coll, noticeTitle, "Protocol Thread Terminated") != 1) return 1;
  }
  if (statusRequest(coll, code, flush) == 0) (void)lpRunDialog(window, dialog, pres, coll);
  return 1;
}

}  // namespace

bool statusFillPatternStatus(Coll* coll, std::span<const uint8_t> reply) {
  BoxPatternStatus s;
  // Decoding goes into a local first; `coll` is touched only once the whole reply has been read.
  if (boxReadPatternStatus(reply, s) != BoxResult::Ok) return false;
  collSetNumeric(coll, kItemStatusCode, s.status);
  collSetNumeric(coll, kItemDir, s.side);
  collSetNumeric(coll, kItemNRows, s.rows);
  collSetNumeric(coll, kItemNStitches, s.stitches);
  setChecksum(coll, s.checksum);
  collSetString(coll, kItemName, s.name.data());
  return true;
}

void statusFillStored(Coll* coll, std::span<const uint8_t> reply) {
  BoxPatternStatus s;
  // An unreadable reply counts as an unknown pattern, so a "Stored" value from an earlier request
  // is removed instead of being shown beside the wrong pattern.
  const StoredPattern stored =
      boxReadPatternStatus(reply, s) == BoxResult::Ok ? sendStateOf(s) : StoredPattern::Unknown;
  switch (stored) {
    case StoredPattern::Complete: collSetString(coll, kItemStored, "complete"); break;
    case StoredPattern::Incomplete: collSetString(coll, kItemStored, "incomplete"); break;
    case StoredPattern::Unknown: collSetItem(coll, kItemStored, nullptr, 0); break;
  }
}

bool statusFillKnitStatus(Coll* coll, std::span<const uint8_t> reply) {
  BoxKnitStatus s;
  if (boxReadKnitStatus(reply, s) != BoxResult::Ok) return false;
  collSetNumeric(coll, kItemStatusCode, s.status);
  // Every position other than the left side shows as "Right".
  collSetString(coll, kItemPosition, s.position == kBoxSideLeft ? "Left" : "Right");
  collSetNumeric(coll, kItemIRow, s.row);
  collSetNumeric(coll, kItemTemperature, s.temperature);
  setChecksum(coll, s.checksum);
  return true;
}

bool statusFillInfo(Coll* coll, std::span<const uint8_t> reply) {
  BoxInfo i;
  if (boxReadInfo(reply, i) != BoxResult::Ok) return false;
  collSetNumeric(coll, kItemStatusCode, i.status);
  collSetNumeric(coll, kItemMajorVersion, i.major);
  collSetNumeric(coll, kItemMinorVersion, i.minor);
  setHex2(coll, kItemResetCause, i.resetCause);
  setHex2(coll, kItemInfoBits, i.infoBits);
  collSetString(coll, kItemInterface, boxInterfaceText(i.interfaceType));
  collSetString(coll, kItemMemoryType, boxMemoryTypeText(i.memoryType));
  collSetNumeric(coll, kItemChips, i.chips);
  setDec2(coll, kItemYear, i.year);
  setDec2(coll, kItemMonth, i.month);
  char serial[16];
  // Padded to five digits, so 42 becomes "00042"; a longer number is printed in full.
  std::snprintf(serial, sizeof serial, "%05u", static_cast<unsigned>(i.serial));
  collSetString(coll, kItemSerial, serial);
  // Without a counter in the reply the item is not touched.
  if (i.hasCounter) collSetNumeric(coll, kItemCounter, i.counter);
  return true;
}

// Ensures the thread, builds the request, flushes if asked, then sends and waits. Whatever reply
// comes back is checked for its kind before a filler sees it, and it is freed on both paths that
// follow.
int statusRequest(Coll* coll, uint8_t requestCode, bool flush) {
  if (EnsureProtocolThread(coll, nullptr, nullptr) != 1) return 1;
  BoxRequest r;
  if (boxBuildShort(r, requestCode) != BoxResult::Ok) return kMsgBadArgument;
  // Comes after the build, so a request code that cannot be built flushes nothing, and before the
  // send, so it cannot touch this request's own reply.
  if (flush) protoFlush();
  Msg* reply = nullptr;
  const int rc = ProtoRequest(coll, r.bytes.data(), static_cast<int32_t>(r.size), &reply, kAttempts);
  if (rc != kMsgOk) return rc;
  // This is a view into the reply, not a copy, so msgFree has to wait until the last use of
  // `bytes`. Null data gives an empty span, which the next test turns into the wrong-reply result.
  const std::span<const uint8_t> bytes(reply->data, reply->data != nullptr ? static_cast<size_t>(reply->length) : 0);
  if (bytes.empty() || bytes[0] != boxReplyCode(requestCode)) {
    // Not the box's answer to this request (the link's 0xA6 0x8F when it
    // gave up the port): say so and fill nothing.
    lpShowBoxCheck("", boxReplyCheck(requestCode, bytes));
    msgFree(reply);
    return kStatusWrongReply;
  }
  bool filled = false;
  switch (requestCode) {
    case RQ_PATTERN_STATUS:
      filled = statusFillPatternStatus(coll, bytes);
      // Runs only after the pattern fields were accepted, so "Stored" is worked out from a reply
      // that is known to decode.
      if (filled) statusFillStored(coll, bytes);
      break;
    case RQ_KNIT_STATUS: filled = statusFillKnitStatus(coll, bytes); break;
    case RQ_INFO: filled = statusFillInfo(coll, bytes); break;
    default: break;
  }
  // A reply of the right kind that its filler refused still carries a status in its second byte.
  // That number is passed on and the result is 0, so the dialog opens with the status while the
  // other items stay as they were.
  if (!filled && bytes.size() >= 2) collSetNumeric(coll, kItemStatusCode, bytes[1]);
  msgFree(reply);
  return 0;
}

int PatternStatus(void* window, int, const char* const*, Coll* pres, Coll* coll) {
  return procedure(window, pres, coll, RQ_PATTERN_STATUS, false, "PatternStatus", nullptr);
}

int KnitStatus(void* window, int, const char* const*, Coll* pres, Coll* coll) {
  return procedure(window, pres, coll, RQ_KNIT_STATUS, true, "KnitStatus", nullptr);
}

int GeneralInfo(void* window, int, const char* const*, Coll* pres, Coll* coll) {
  return procedure(window, pres, coll, RQ_INFO, true, "GeneralInfo", nullptr);
}

int Info(void* window, int, const char* const*, Coll* pres, Coll* coll) {
  // Sends the same request as GeneralInfo, but with its own dialog and with notice texts for the
  // thread start.
  return procedure(window, pres, coll, RQ_INFO, true, "LpRes|Info", "Info");
}
