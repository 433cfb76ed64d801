// Reading the stored pattern back from the box: the dump lines and the
// retrieval thread.
#include "LpUtil/box/retrieve.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "LpUtil/box/worker.h"
#include "LpUtil/items.h"
#include "LpUtil/link/lp_message.h"
#include "LpUtil/link/msg.h"
#include "LpUtil/link/protocol_thread.h"
#include "platform/coll.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

namespace {

// What the ensure-running procedure says when the last thread has ended.
constexpr const char* kNoticeTitle = "Info";
constexpr const char* kNoticeText = "Protocol Thread Terminated";

// Each byte becomes two upper-case digits and a blank, so 0x3F gives "3F ". The blank also follows
// the last byte, which makes the output exactly three characters per byte.
void appendHex(std::string& out, std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
    out.push_back(' ');
  }
}

}  // namespace

// The longest line has five digits in both counts: 37 characters up to the checksum, 16 digits and
// the line break, 54 in all, so 80 bytes hold it with its terminator.
std::string retrieveDumpHeadLine(uint16_t rows, uint16_t stitches, const BoxChecksum& checksum) {
  char sum[17];
  boxChecksumText(checksum, sum);
  char line[80];
  std::snprintf(line, sizeof line, "Rows %d, Stitches %d, Checksum %s\n", rows, stitches, sum);
  return line;
}

BoxResult retrieveDumpRowLine(std::span<const uint8_t> reply, std::string& line) {
  // Cleared before the reply is parsed, because the row loop passes the same string for every row:
  // a failed parse then leaves no text of the row before.
  line.clear();
  BoxReadRow row;
  const BoxResult r = boxReadReadRow(reply, row);
  if (r != BoxResult::Ok) return r;
  // Three characters per byte, plus two separating blanks and the line break. A row of 256
  // stitches has 32 bytes, so with its 16 head bytes the line takes 3 * 48 + 3 = 147 characters.
  line.reserve(3 * (row.head.size() + row.row.size()) + 3);
  appendHex(line, row.head);
  line += "  ";
  appendHex(line, row.row);
  line.push_back('\n');
  return BoxResult::Ok;
}

namespace {

constexpr unsigned kWarn = kMbOk | kMbIconWarning;

const char* retrieveTitle() {
  const char* t = lpMessageFormat(kMsgRetrieveTitle);
  return t[0] != '\0' ? t : "Read pattern";
}

// The span borrows the message's bytes, so it must not be used after msgFree. A length of zero or
// below gives an empty span; a negative one cast to size_t would become huge.
std::span<const uint8_t> bytesOf(const Msg* m) {
  if (m == nullptr || m->data == nullptr || m->length <= 0) return {};
  return {m->data, static_cast<size_t>(m->length)};
}

// Sends `req` from "VTKnit" and takes its reply into *reply. A reply whose
// frame arrived damaged is dropped and the request sent again: every request
// of the retrieval reads, or writes the same head again, so a repeat is
// harmless, while acting on damaged bytes is not. Returns false after
// showing `waitMsg` (the protocol thread ended) or the damaged-reply message.
bool exchange(Coll* coll, const BoxRequest& req, int waitMsg, Msg** reply) {
  *reply = nullptr;
  // Counting starts at 1 and the limit is tested after the reply, so with a limit of 5 the request
  // goes out five times at most.
  for (int attempt = 1;; ++attempt) {
    // rc carries the send's code or, if sending worked, the wait's. Either failure ends the
    // exchange at once; only damaged replies lead to another try.
    int rc = mymsgSend(kVtMailbox, kVtKnitMailbox, req.bytes.data(), static_cast<int32_t>(req.size));
    Msg* m = nullptr;
    if (rc == kMsgOk) rc = ProtoReplyWait(coll, &m);
    if (rc != kMsgOk) {
      lpShowMessage(retrieveTitle(), waitMsg, kWarn, {std::to_string(rc)});
      return false;
    }
    // From here the caller owns the message and must free it on each of its paths. When false is
    // returned, *reply stays null and there is nothing to free.
    if (protoReplyTrusted(m)) {
      *reply = m;
      return true;
    }
    // Copied out before msgFree, since the trace and the message below still need it. An empty
    // reply counts as code 0.
    const int code = m->length > 0 && m->data != nullptr ? m->data[0] : 0;
    msgFree(m);
    DebugTrace("PatternFromVT4: damaged reply 0x%02X to request 0x%02X, try %d\n", code, req.bytes[0], attempt);
    if (attempt >= kRetrieveDamagedTries) {
      lpShowMessage(retrieveTitle(), kMsgRetrieveDamaged, kWarn, {std::to_string(code)});
      return false;
    }
  }
}

// The reply check under the retrieval's title; true when the box said yes.
bool replyOk(uint8_t request, const Msg* reply) {
  // The check is passed on for display whatever its status, but the status alone decides whether
  // the retrieval goes on.
  const BoxCheck check = boxReplyCheck(request, bytesOf(reply));
  lpShowBoxCheck(retrieveTitle(), check);
  return check.status == 0;
}

// A reply that passed its check but is too short for its fields.
void showShort(const Msg* reply) {
  const auto b = bytesOf(reply);
  lpShowMessage(retrieveTitle(), kMsgRetrieveDamaged, kWarn, {std::to_string(b.empty() ? 0 : b[0])});
}

// A null file means that no dump was asked for. Once set, failed stays set, so later writes are
// skipped and the user sees one message for the first error.
struct Dump {
  FILE* file = nullptr;
  std::string path;
  bool failed = false;
};

// True means the retrieval may go on, which includes the case without a dump file.
bool dumpWrite(Dump& d, const std::string& line) {
  if (d.file == nullptr || d.failed) return !d.failed;
  if (std::fwrite(line.data(), 1, line.size(), d.file) != line.size()) {
    // Saved at once, because later library calls may change errno.
    const int err = errno;
    d.failed = true;
    char text[600];
    std::snprintf(text, sizeof text, "The dump file %s cannot be written: %s.", d.path.c_str(), std::strerror(err));
    msgBoxShow(text, retrieveTitle(), kWarn);
  }
  return !d.failed;
}

// Returns 1 after the last row and -1 at the first failure. Each reply is freed before the next
// exchange, which overwrites the pointer.
int retrieveSteps(Coll* coll, Dump& dump) {
  protoFlush();
  BoxRequest req;
  Msg* reply = nullptr;
  (void)boxBuildShort(req, RQ_PATTERN_STATUS);
  if (!exchange(coll, req, kMsgRetrieveNoStatus, &reply)) return -1;
  if (!replyOk(RQ_PATTERN_STATUS, reply)) {
    msgFree(reply);
    return -1;
  }
  BoxPatternStatus ps;
  if (boxReadPatternStatus(bytesOf(reply), ps) != BoxResult::Ok) {
    showShort(reply);
    msgFree(reply);
    return -1;
  }
  msgFree(reply);
  // Written from the status reply, before the empty-box branch: for a box without a pattern this
  // line says 0 rows, while the items set later take their counts from the stored head.
  if (!dumpWrite(dump, retrieveDumpHeadLine(ps.rows, ps.stitches, ps.checksum))) return -1;

  // Wider than the 16-bit counts of the reply, so that the row loop can pass 65535 and end instead
  // of wrapping to 0.
  int32_t rows = ps.rows, stitches = ps.stitches;
  if (rows == 0) {
    // No pattern: give the box a head to answer the head read with.
    const BoxChecksum zero{};
    (void)boxBuildPatternHeader(req, kRetrieveTestRows, kRetrieveTestStitches, zero, kRetrieveTestName);
    if (!exchange(coll, req, kMsgRetrieveNoHeader, &reply)) return -1;
    const bool headOk = replyOk(RQ_PATTERN_HEADER, reply);
    msgFree(reply);
    if (!headOk) return -1;
    (void)boxBuildReadHeadShort(req);
    if (!exchange(coll, req, kMsgRetrieveNoRow, &reply)) return -1;
    if (!replyOk(RQ_READ_ROW, reply)) {
      msgFree(reply);
      return -1;
    }
    int16_t r16 = 0, s16 = 0;
    if (boxReadStoredHead(bytesOf(reply), r16, s16) != BoxResult::Ok) {
      showShort(reply);
      msgFree(reply);
      return -1;
    }
    msgFree(reply);
    rows = r16;
    stitches = s16;
  }

  // The checksum, sizes and progress range are set before the first row is asked for, so whoever
  // watches the items has the range before Progress starts to move.
  char sum[17];
  boxChecksumText(ps.checksum, sum);
  collSetString(coll, kItemPChecksum, sum);
  collSetNumeric(coll, kItemPnRows, rows);
  collSetNumeric(coll, kItemPnStitches, stitches);
  collSetNumeric(coll, kItemProgressRange, rows);
  SetStatusText(coll, kMsgRetrieving, kRetrievingFallback);

  std::string line;
  // Rows are numbered from 1. If the stored head gives 4 rows, rows 1 to 4 are read; with 0 rows
  // the loop is skipped and the result is still 1.
  for (int32_t i = 1; i <= rows; ++i) {
    collSetNumeric(coll, kItemPiRow, i);
    collSetNumeric(coll, kItemProgress, i);
    (void)boxBuildReadRow(req, static_cast<uint16_t>(i));
    if (!exchange(coll, req, kMsgRetrieveNoRow, &reply)) return -1;
    if (!replyOk(RQ_READ_ROW, reply)) {
      msgFree(reply);
      return -1;
    }
    if (retrieveDumpRowLine(bytesOf(reply), line) != BoxResult::Ok) {
      showShort(reply);
      msgFree(reply);
      return -1;
    }
    msgFree(reply);
    // A failed write ends the retrieval here, as the remaining rows would have nowhere to go.
    if (!dumpWrite(dump, line)) return -1;
  }
  return 1;
}

// Adapts the body to the worker's untyped argument, which must be the Coll pointer given to
// lpWorkerStart.
int retrieveBody(void* coll) { return PatternFromVt4Thread(static_cast<Coll*>(coll)); }

}  // namespace

int PatternFromVt4Thread(Coll* coll) {
  (void)SetThreadName("PatternFromVT4");
  Dump dump;
  int result = 1;
  if (collGetNumeric(coll, kItemPatternDump) != 0) {
    if (pathCacheFile(kRetrieveDumpFile, dump.path) != PathResult::Ok) {
      msgBoxShow("The cache folder for the dump file cannot be made.", retrieveTitle(), kWarn);
      result = -1;
    } else {
      // Truncates an earlier dump, and binary mode keeps each line break a single "\n" on every
      // platform.
      dump.file = std::fopen(dump.path.c_str(), "wb");
      if (dump.file == nullptr) {
        char text[600];
        std::snprintf(text, sizeof text, "The dump file %s cannot be created: %s.", dump.path.c_str(),
                      std::strerror(errno));
        msgBoxShow(text, retrieveTitle(), kWarn);
        result = -1;
      }
    }
  }
  // Still 1 only if no dump is wanted or its file is open, so a dump that cannot be created stops
  // the retrieval before anything is sent to the box.
  if (result == 1) result = retrieveSteps(coll, dump);
  if (dump.file != nullptr) {
    // A dump cut short by a full disk must not pass for a whole one.
    if (std::fclose(dump.file) != 0 && !dump.failed) {
      dump.failed = true;
      char text[600];
      std::snprintf(text, sizeof text, "The dump file %s cannot be written: %s.", dump.path.c_str(),
                    std::strerror(errno));
      msgBoxShow(text, retrieveTitle(), kWarn);
    }
    // Buffered data may fail to reach the disk only at fclose, so even a retrieval that read every
    // row can turn into -1 here.
    if (dump.failed) result = -1;
  }
  SetStatusText(coll, kMsgRetrieveFinished, kRetrieveFinishedFallback);
  (void)ReleaseThreadName();
  return result;
}

// The worker gets the bare pointer, so `coll` must outlive it.
LpWorker* RetrieveStart(Coll* coll, int* sysError) {
  // Zeroed first, so a null return caused by a missing collection or protocol thread leaves 0 here
  // rather than a stale error.
  if (sysError != nullptr) *sysError = 0;
  if (coll == nullptr || EnsureProtocolThread(coll, kNoticeTitle, kNoticeText) == 0) return nullptr;
  return lpWorkerStart(retrieveBody, coll, sysError);
}
