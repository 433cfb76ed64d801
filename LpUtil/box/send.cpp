// The send thread (see send.h).
#include "LpUtil/box/send.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>

#include "LpUtil/box/send_state.h"
#include "LpUtil/box/status.h"
#include "LpUtil/convert/knit_options.h"
#include "LpUtil/convert/row_image.h"
#include "LpUtil/items.h"
#include "LpUtil/link/box_messages.h"
#include "LpUtil/link/lp_message.h"
#include "LpUtil/link/msg.h"
#include "LpUtil/link/protocol_thread.h"
#include "platform/clock.h"
#include "platform/coll.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

namespace {

// How often one request is sent again after damaged replies before the
// send gives up.
constexpr int kAttempts = 5;
// How long a second copy of a damaged reply is waited for: a box that
// repeats a frame after the PC's NAK sends it at the very next poll.
constexpr unsigned kSecondCopyMs = 300;
// How long a row's reply is waited for after a damaged frame that looked
// like another row's, before the row counts as answered.
constexpr unsigned kStaleGraceMs = 3000;

struct FileCloser {
  void operator()(FILE* f) const {
    if (f != nullptr) std::fclose(f);
  }
};
using File = std::unique_ptr<FILE, FileCloser>;

std::span<const uint8_t> bytesOf(const Msg* m) {
  return {m->data, m->data != nullptr ? static_cast<size_t>(m->length) : 0};
}

// A reply to act on: its frame passed the block check, and it holds at
// least the code and the status every reply has. A frame that lost its
// length byte on the line can pass the check by chance with no data at all.
bool believable(const Msg* m) { return protoReplyTrusted(m) && m->length >= 2; }

uint16_t u16(std::span<const uint8_t> b, size_t at) {
  return b.size() >= at + 2 ? static_cast<uint16_t>(b[at] | (b[at + 1] << 8)) : 0;
}

void showWaitFailure(int id, int code) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%d", code);
  lpShowMessage(lpMessageFormat(kMsgSendTitle), id, kMbOk | kMbIconWarning, {hex});
}

enum class Step { Head, Row, End };

struct Exchange {
  Coll* coll;
  const BoxRequest* request;
  Step step;
  uint16_t row;  // Row: the row just sent
};

// What to do with a reply of the exchange.
enum class Verdict { Take, Drop, Fault };

Verdict judge(const Exchange& x, std::span<const uint8_t> r) {
  const uint8_t code = r.empty() ? 0 : r[0];
  const uint8_t want = (*x.request).bytes[0];
  switch (x.step) {
    case Step::Head: break;
    case Step::Row:
      // The head's reply may come late, before the first row's.
      if (code == boxReplyCode(RQ_PATTERN_HEADER) && x.row == 1) return Verdict::Drop;
      break;
    case Step::End:
      if (code == boxReplyCode(RQ_PATTERN_ROW)) return Verdict::Drop;
      break;
  }
  // A reply with the wrong code is reported even when its status is good;
  // it does not stop the send by itself.
  const BoxCheck check = boxReplyCheck(want, r);
  lpShowBoxCheck(lpMessageFormat(kMsgSendTitle), check);
  if (check.status != 0) return Verdict::Fault;
  if (x.step == Step::Row && u16(r, 3) != x.row) return Verdict::Drop;  // a row answered late
  if (x.step == Step::End && code != boxReplyCode(RQ_PATTERN_END)) return Verdict::Drop;
  return Verdict::Take;
}

// Returned by exchange when Cancelling was set during the wait.
constexpr int kCancelled = -2;

// The reply wait, looking at "Cancelling" every 100 ms: a box that does not
// answer keeps the wait going until the link gives it up (some 13 s), and a
// cancel must not wait that long.
int replyWaitOrCancel(Coll* coll, Msg** reply) {
  for (;;) {
    const int rc = ProtoReplyWaitFor(coll, reply, 100);
    if (rc != kMsgNoMessage) return rc;
    if (collGetNumeric(coll, kItemCancelling) != 0) return kCancelled;
  }
}

// The same for at most `ms`: kMsgNoMessage when nothing came by then.
int replyWaitOrCancelFor(Coll* coll, Msg** reply, unsigned ms) {
  const Deadline end = deadlineIn(ms);
  for (;;) {
    const unsigned left = deadlineRemainingMs(end);
    if (left == 0) return kMsgNoMessage;
    const int rc = ProtoReplyWaitFor(coll, reply, std::min(100u, left));
    if (rc != kMsgNoMessage) return rc;
    if (collGetNumeric(coll, kItemCancelling) != 0) return kCancelled;
  }
}

// A damaged reply (its frame failed the block check) is judged by what its
// bytes still look like: a copy of an earlier reply is dropped like a whole
// one. Anything else is taken to be the reply to the request just sent.
bool staleDamaged(const Exchange& x, std::span<const uint8_t> r) {
  const uint8_t code = r.empty() ? 0 : r[0];
  switch (x.step) {
    case Step::Head: return false;
    case Step::Row:
      return code == boxReplyCode(RQ_PATTERN_HEADER) ||
             (code == boxReplyCode(RQ_PATTERN_ROW) && r.size() >= 5 && u16(r, 3) != x.row);
    case Step::End:
      return code == boxReplyCode(RQ_PATTERN_HEADER) || code == boxReplyCode(RQ_PATTERN_ROW);
  }
  return false;
}

// After a damaged reply a box may send the same frame again, whole, at the
// next poll. Waits a little for such a copy: 0 with it in *out, 1 when none
// came (the request is to be sent again), a wait code, or -1 on a fault.
int secondCopy(const Exchange& x, Msg** out) {
  const Deadline end = deadlineIn(kSecondCopyMs);
  while (!deadlineExpired(end)) {
    Msg* reply = nullptr;
    const int rc = ProtoReplyWaitFor(x.coll, &reply, std::max(1u, deadlineRemainingMs(end)));
    if (rc == kMsgNoMessage) break;
    if (rc != kMsgOk) return rc;
    if (!believable(reply)) {
      msgFree(reply);
      continue;
    }
    switch (judge(x, bytesOf(reply))) {
      case Verdict::Take: *out = reply; return 0;
      case Verdict::Drop: msgFree(reply); continue;
      case Verdict::Fault: msgFree(reply); return -1;
    }
  }
  return 1;
}

// Sends the request and waits for its reply. 0 with the reply in *out (null
// for a row whose reply came damaged), a wait code (thread ended), -1 on a
// reply fault, or kCancelled.
int exchange(const Exchange& x, Msg** out) {
  *out = nullptr;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const BoxRequest& r = *x.request;
    const int sent = mymsgSend(kVtMailbox, kVtKnitMailbox, r.bytes.data(), static_cast<int32_t>(r.size));
    if (sent != kMsgOk) return sent;
    bool staleSeen = false;
    for (;;) {
      Msg* reply = nullptr;
      // A damaged frame judged stale by bytes that may themselves be
      // damaged could have been the row's reply after all: when nothing
      // more comes, the row counts as answered rather than the send
      // waiting for ever.
      const int rc = staleSeen && x.step == Step::Row ? replyWaitOrCancelFor(x.coll, &reply, kStaleGraceMs)
                                                       : replyWaitOrCancel(x.coll, &reply);
      if (rc == kMsgNoMessage && staleSeen && x.step == Step::Row) return 0;
      if (rc != kMsgOk) return rc;
      if (!believable(reply)) {
        const bool stale = staleDamaged(x, bytesOf(reply));
        msgFree(reply);
        staleSeen = staleSeen || stale;
        if (stale) continue;
        // The box answered, so it has the row: it is not sent again (a row
        // stored twice is harmless, but each row goes once). Whatever the
        // damaged reply said, the end's checksum tells whether the box holds
        // every row right.
        if (x.step == Step::Row) return 0;
        // Head and end are needed whole (the end carries the checksum):
        // a copy the box sends again is waited for, else they are asked for
        // once more, which the box takes as it took the first.
        const int copy = secondCopy(x, out);
        if (copy != 1) return copy;
        DebugTrace("Pattern2VT4: damaged reply, sending request %02X again\n", r.bytes[0]);
        break;
      }
      switch (judge(x, bytesOf(reply))) {
        case Verdict::Take: *out = reply; return 0;
        case Verdict::Drop: msgFree(reply); continue;
        case Verdict::Fault: msgFree(reply); return -1;
      }
    }
  }
  return kProtoReplyDamaged;
}

}  // namespace

namespace {

// The request bytes of the dump file's row line: "%02X " per head byte, two
// blanks, "%02X " per row byte, "\n".
std::string sendDumpLine(const uint8_t* request, size_t size) {
  std::string line;
  char hex[4];
  for (size_t i = 0; i < size && i < kBoxHeadSize; ++i) {
    std::snprintf(hex, sizeof hex, "%02X ", request[i]);
    line += hex;
  }
  line += "  ";
  for (size_t i = kBoxHeadSize; i < size; ++i) {
    std::snprintf(hex, sizeof hex, "%02X ", request[i]);
    line += hex;
  }
  return line + "\n";
}

}  // namespace

int PatternSendRun(const SendRecord& rec) {
  Coll* coll = rec.coll;
  SetThreadName("Pattern2VT4");
  int result = kSendFailed;
  File dump;
  const size_t rowBytes = rec.paddedWidth / 8u;
  // The checksum over the row image, the size and the start position.
  const BoxChecksum sum = patternChecksum(rec.rowImage, rec.rows, rec.paddedWidth, rec.startPos);
  char sumText[17];
  boxChecksumText(sum, sumText);

  auto fail = [&] {
    SetStatusText(coll, kMsgSendAborted, ">>Send aborted");
    return kSendFailed;
  };
  auto cancelled = [&] {
    collSetNumeric(coll, kItemCancelling, 0);
    SetStatusText(coll, kMsgSendCancelled, ">>Send cancelled");
    return kSendCancelled;
  };
  // The end of an exchange that gave no reply.
  auto failed = [&](int rc, int messageId) {
    if (rc == kCancelled) return cancelled();
    if (rc != -1) showWaitFailure(messageId, rc);
    return fail();
  };

  const bool sizesOk = rec.rows != 0 && rec.paddedWidth != 0 && rec.paddedWidth % 16 == 0 &&
                       rec.rowImage.size() >= static_cast<size_t>(rec.rows) * rowBytes;
  if (!sizesOk) {
    result = fail();
  } else if (EnsureProtocolThread(coll, "Pattern2VT4Proc", "Protocol Thread Terminated; will attempt to restart") != 1) {
    // Nothing was sent: that is no success, whatever the old program said.
    result = fail();
  } else {
    protoFlush();
    // From the head on the box's memory is being replaced: until the box
    // confirms the checksum, what it holds counts as incomplete, whatever
    // ends the send (a failure, Cancel, a killed program).
    const SendState pending{sum, rec.rows, rec.paddedWidth, false};
    if (const SendStateResult sr = sendStateSave(pending); sr != SendStateResult::Ok)
      DebugTrace("Pattern2VT4: the send cannot be recorded: %s\n", sendStateResultName(sr));
    result = [&]() -> int {
      BoxRequest req;
      Msg* reply = nullptr;
      if (boxBuildPatternHeader(req, rec.rows, rec.paddedWidth, sum, rec.path) != BoxResult::Ok) return fail();
      int rc = exchange({coll, &req, Step::Head, 0}, &reply);
      if (rc != 0) return failed(rc, kMsgSendHeadWait);
      msgFree(reply);
      collSetString(coll, kItemPChecksum, sumText);
      collSetNumeric(coll, kItemPnRows, rec.rows);
      collSetNumeric(coll, kItemPnStitches, rec.paddedWidth);
      collSetNumeric(coll, kItemProgressRange, rec.rows);
      SetStatusText(coll, kMsgSending, ">>Sending...");

      if (collGetNumeric(coll, kItemPatternDump) != 0) {
        std::string path;
        if (pathCacheFile(kSendDumpFile, path) == PathResult::Ok) dump.reset(std::fopen(path.c_str(), "wb"));
        if (dump) std::fprintf(dump.get(), "Rows %d, Stitches %d, Checksum %s\n", rec.rows, rec.paddedWidth, sumText);
      }

      // Counted in a wider type than the rows: a 16-bit counter would wrap
      // after row 65535 and never end.
      for (uint32_t row = 1; row <= rec.rows; ++row) {
        const auto n = static_cast<uint16_t>(row);
        if (collGetNumeric(coll, kItemCancelling) != 0) return cancelled();
        collSetNumeric(coll, kItemPiRow, n);
        collSetNumeric(coll, kItemProgress, n);
        const std::span<const uint8_t> bits(rec.rowImage.data() + static_cast<size_t>(n - 1) * rowBytes, rowBytes);
        if (boxBuildPatternRow(req, n, rec.paddedWidth, sum, bits) != BoxResult::Ok) return fail();
        if (dump) std::fputs(sendDumpLine(req.bytes.data(), req.size).c_str(), dump.get());
        rc = exchange({coll, &req, Step::Row, n}, &reply);
        if (rc != 0) return failed(rc, kMsgSendRowWait);
        msgFree(reply);
      }
      dump.reset();

      if (boxBuildPatternEnd(req, rec.startPos, rec.rows, rec.paddedWidth, sum) != BoxResult::Ok) return fail();
      rc = exchange({coll, &req, Step::End, 0}, &reply);
      if (rc != 0) return failed(rc, kMsgSendEndWait);
      BoxPatternEnd end;
      const BoxResult read = boxReadPatternEnd(bytesOf(reply), end);
      msgFree(reply);
      if (read != BoxResult::Ok || end.checksum != sum) {
        char boxText[17];
        boxChecksumText(end.checksum, boxText);
        lpShowMessage(lpMessageFormat(kMsgSendTitle), kMsgSendChecksum, kMbOk | kMbIconError, {boxText, sumText});
        return fail();
      }
      SendState done = pending;
      done.confirmed = true;
      if (const SendStateResult sr = sendStateSave(done); sr != SendStateResult::Ok)
        DebugTrace("Pattern2VT4: the confirmed send cannot be recorded: %s\n", sendStateResultName(sr));
      collSetItem(coll, kItemBinaryChecksum, sum.data(), static_cast<int32_t>(sum.size()));
      SetStatusText(coll, kMsgSendFinished, ">>Send finished");
      collSetNumeric(coll, kItemXfrComplete, 1);
      return kSendConfirmed;
    }();
  }
  dump.reset();
  collSetNumeric(coll, kItemInProgress, 0);
  ReleaseThreadName();
  return result;
}

int PatternSendFirmwareCheck(Coll* coll) {
  if (statusRequest(coll, RQ_INFO, true) != 0 || collGetType(coll, kItemMajorVersion) == 0) return kSendFirmwareUnknown;
  return knitFirmwareAllowsSend(true, collGetNumeric(coll, kItemMajorVersion), collGetNumeric(coll, kItemMinorVersion))
             ? 0
             : kSendFirmwareTooOld;
}
