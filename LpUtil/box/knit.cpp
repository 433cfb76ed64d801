// The knitting run: finding the pattern image of the box's pattern, the
// preparation and the knit thread.
#include "LpUtil/box/knit.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "LpUtil/box/knit_position.h"
#include "LpUtil/box/send_state.h"
#include "LpUtil/box/worker.h"
#include "LpUtil/convert/convert.h"
#include "LpUtil/convert/row_image.h"
#include "LpUtil/items.h"
#include "LpUtil/link/lp_message.h"
#include "LpUtil/link/msg.h"
#include "LpUtil/link/protocol_thread.h"
#include "LpUtil/strings.h"
#include "platform/clock.h"
#include "platform/coll.h"
#include "platform/hook_slot.h"
#include "platform/log.h"
#include "platform/msgbox.h"

namespace {

// The run's two hooks share one context, so the slot keeps them as one
// record: a reader gets both hooks and their context from the same install.
struct KnitHookPair {
  decltype(KnitHooks::beep) beep = nullptr;
  decltype(KnitHooks::rowDone) rowDone = nullptr;
};

HookSlot<KnitHookPair>& hookSlot() {
  static HookSlot<KnitHookPair> h;
  return h;
}

KnitHooks currentHooks() {
  const auto [fns, context] = hookSlot().get();
  return {fns.beep, fns.rowDone, context};
}

}  // namespace

KnitHooks knitSetHooks(const KnitHooks& hooks) {
  const auto [old, context] = hookSlot().exchange({hooks.beep, hooks.rowDone}, hooks.context);
  return {old.beep, old.rowDone, context};
}

// ---- finding the pattern image ----------------------------------------------

namespace {

// The checks on a converted image file read back for the box's pattern:
// whole, the box's rows, and a row image whose checksum is the box's
// (computed with the box's rows, stitches and carriage side).
KnitResult knitCheckFileImage(std::span<const uint8_t> image, const BoxPatternStatus& box) {
  if (KnitResult r = knitCheckImage(image); r != KnitResult::Ok)
    return r == KnitResult::BadArgument ? KnitResult::Short : r;
  const auto* s = reinterpret_cast<const Sti*>(image.data());
  if (s->rows != box.rows) return KnitResult::OtherRows;
  uint16_t padded = 0;
  size_t bytes = 0;
  // The box is told the padded width as its stitch count; another width
  // cannot give the box's checksum.
  if (!rowImageSize(s->rows, s->stitches, padded, bytes) || padded != box.stitches) return KnitResult::OtherChecksum;
  std::vector<uint8_t> rowImage(bytes);
  if (!rowImageBuild(s, rowImage)) return KnitResult::OtherChecksum;
  const PatternChecksum want = box.checksum;
  // The first checksum byte holds the start position the pattern was sent
  // with, while the box reports where its carriage stands now; the two part
  // after every odd number of rows knitted. So besides the carriage side the
  // two start positions a send uses (1 left, 2 right) are tried: the rest of
  // the sum still has to match the row image exactly.
  const uint8_t starts[] = {box.side, 1, 2};
  for (uint8_t start : starts) {
    if (patternChecksum(rowImage, box.rows, box.stitches, start) == want) return KnitResult::Ok;
  }
  return KnitResult::OtherChecksum;
}

}  // namespace

KnitResult knitFindImage(Coll* coll, const BoxPatternStatus& box, PoolBlock& image, bool& fromFile) {
  image = PoolBlock{};
  fromFile = false;
  if (coll == nullptr) return KnitResult::BadArgument;

  // The image the last send stored in this run, used as it is.
  const int32_t itemSize = collGetItem(coll, kItemSti, nullptr, 0);
  if (itemSize > 0 && collGetType(coll, kItemSti) == kCollTypeBlock) {
    PoolBlock copy;
    copy.data.reset(static_cast<uint8_t*>(POOL_ALLOC(static_cast<size_t>(itemSize))));
    if (!copy.data) return KnitResult::NoMemory;
    copy.size = static_cast<size_t>(collGetItem(coll, kItemSti, copy.data.get(), itemSize));
    // The item is used without comparing it with the box, but it is read
    // like any other block: it must hold what its header says.
    if (KnitResult r = knitCheckImage({copy.data.get(), copy.size}); r != KnitResult::Ok) return KnitResult::Short;
    image = std::move(copy);
    return KnitResult::Ok;
  }

  // Else the converted image file that the send wrote for this name. The
  // name comes from the box: convStiFilePath keeps it a plain file name
  // inside the cache folder.
  std::string name(box.name.data(), strnlen(box.name.data(), box.name.size()));
  std::string path;
  if (convStiFilePath(name, path) != PathResult::Ok) return KnitResult::NoFile;
  PoolBlock file;
  const int rc = stiLoadFile(path.c_str(), 0, file);
  if (rc == kStiNoMemory) return KnitResult::NoMemory;
  if (rc != 0) return KnitResult::NoFile;
  if (KnitResult r = knitCheckFileImage({file.data.get(), file.size}, box); r != KnitResult::Ok) return r;
  image = std::move(file);
  fromFile = true;
  return KnitResult::Ok;
}

// ---- the run ------------------------------------------------------------------

namespace {

constexpr const char* kNoticeTitle = "Info";
constexpr const char* kNoticeText = "Protocol Thread Terminated";
// Status and cam-set requests may be sent again when their reply came
// damaged: asking twice changes nothing in the box.
constexpr int kRequestAttempts = 5;
// How long a whole copy of a damaged reply is waited for before a request
// is sent again: a box that repeats a frame after the PC's NAK sends it at
// the very next poll.
constexpr unsigned kSecondCopyMs = 300;
// The bound of a wait for a row report: the stop item and the protocol
// thread are looked at this often, but a report wakes the wait at once.
// Short, so that Close ends the run well within 100 ms.
constexpr unsigned kRowWaitMs = 20;

const char* knitTitle() {
  const char* t = stringText(kMsgKnitTitle);
  return t != nullptr ? t : "Knitting";
}

void setStatusText(Coll* coll, int id, const char* fallback) {
  const char* t = stringText(id);
  if (t == nullptr || *t == '\0') t = fallback;
  if (t == nullptr || *t == '\0') t = "not available";
  collSetString(coll, kItemStatus, t);
}

void beep() {
  const KnitHooks h = currentHooks();
  if (h.beep != nullptr) h.beep(h.context);
}

std::span<const uint8_t> bytesOf(const Msg* m) {
  return {m->data, m->data != nullptr && m->length > 0 ? static_cast<size_t>(m->length) : 0u};
}

// A reply to act on: its frame passed the block check, and it holds at
// least the code and the status every reply has. A frame that lost its
// length byte on the line can pass the check by chance with no data at all.
bool believable(const Msg* m) { return protoReplyTrusted(m) && m->length >= 2; }

uint8_t codeOf(const Msg* m) { return m->data != nullptr && m->length > 0 ? m->data[0] : 0; }

// The link's own answer to a request it gave up with the port (0xA6 0x8F):
// the request never reached the box, so asking again is safe.
bool givenBack(const Msg* m) {
  return m->length >= 2 && m->data[0] == kBoxStopReply && m->data[1] == kBoxStatusGaveUp;
}

void setChecksumItem(Coll* coll, const BoxChecksum& sum) {
  char text[17];
  boxChecksumText(sum, text);
  collSetString(coll, kItemPChecksum, text);
}

int sendRequest(const BoxRequest& rq) {
  return mymsgSend(kVtMailbox, kVtKnitMailbox, rq.bytes.data(), static_cast<int32_t>(rq.size));
}

uint16_t rowOf(std::span<const uint8_t> b) { return b.size() >= 5 ? static_cast<uint16_t>(b[3] | b[4] << 8) : 0; }

// What a damaged frame (its block check failed) still looks like, when one
// arrives while the reply with code `want` is awaited (for a row report,
// of row `row`): a copy of another reply, or possibly the awaited one (its
// bytes say so, or they say nothing usable). Damaged bytes are never acted
// on; they only decide whether a damaged frame may be dropped unseen.
bool damagedIsOther(const Msg* m, uint8_t want, uint16_t row) {
  const std::span<const uint8_t> b = bytesOf(m);
  if (b.size() < 2) return false;
  const uint8_t code = b[0];
  const bool known = code == boxReplyCode(RQ_PATTERN_STATUS) || code == boxReplyCode(RQ_KNIT_STATUS) ||
                     code == boxReplyCode(RQ_KNIT_ROW) || code == boxReplyCode(RQ_CAM_SET);
  if (!known) return false;
  if (code != want) return true;
  return want == boxReplyCode(RQ_KNIT_ROW) && b.size() >= 5 && rowOf(b) != row;
}

// True for the code of a reply to one of the box's requests: one that may
// come late or twice and is dropped when another reply is awaited.
bool isBoxReply(uint8_t code) {
  for (uint8_t rq : {RQ_PATTERN_STATUS, RQ_PATTERN_HEADER, RQ_PATTERN_ROW, RQ_PATTERN_END, RQ_READ_ROW, RQ_KNIT_STATUS,
                     RQ_KNIT_ROW, RQ_CAM_SET, RQ_CALIBRATE, RQ_INFO})
    if (code == boxReplyCode(rq)) return true;
  return false;
}

// Results of a request's wait beyond the message layer's codes.
constexpr int kReplyStopped = -2;  // "Knitting" was cleared while waiting

// Sends `rq` and waits for its reply: the first whole message with the
// request's reply code. Replies to earlier requests (late ones, second
// copies) are dropped by their code; a whole report of knit row
// `reportRow` (when not 0) that comes meanwhile is kept in *report. A
// damaged frame that may be the reply is given kSecondCopyMs for a whole
// copy (a box may repeat a frame after the NAK), and only then is the
// request sent again, at most kRequestAttempts times: so a request goes out
// only once the reply to the one before has come. With `watchStop` the
// wait ends when "Knitting" is cleared. Returns 0 with the reply in *reply,
// kProtoReplyDamaged, kReplyStopped, or the reply wait's code (an ended
// protocol thread, which the wait has reported).
int requestReply(Coll* coll, const BoxRequest& rq, bool watchStop, uint16_t reportRow, Msg** reply,
                 Msg** report) {
  *reply = nullptr;
  const uint8_t want = boxReplyCode(rq.bytes[0]);
  int sent = 1;
  int rc = sendRequest(rq);
  if (rc != kMsgOk) return rc;
  bool copyWait = false;
  Deadline copyEnd{};
  for (;;) {
    unsigned step = watchStop ? kRowWaitMs : 1000;
    if (copyWait) {
      if (deadlineExpired(copyEnd)) {
        copyWait = false;
        if (++sent > kRequestAttempts) return kProtoReplyDamaged;
        DebugTrace("KnitProc: damaged reply, asking %02X again\n", rq.bytes[0]);
        if ((rc = sendRequest(rq)) != kMsgOk) return rc;
        continue;
      }
      step = std::min(step, std::max(1u, deadlineRemainingMs(copyEnd)));
    }
    Msg* m = nullptr;
    rc = ProtoReplyWaitFor(coll, &m, step);
    if (rc == kMsgNoMessage) {
      if (watchStop && collGetNumeric(coll, kItemKnitting) == 0) return kReplyStopped;
      continue;
    }
    if (rc != kMsgOk) return rc;
    if (!believable(m)) {
      if (!damagedIsOther(m, want, reportRow) && !copyWait) {
        copyWait = true;
        copyEnd = deadlineIn(kSecondCopyMs);
      }
      msgFree(m);
      continue;
    }
    if (givenBack(m)) {
      // The link gave the request back with the port: it never reached the box.
      msgFree(m);
      if (++sent > kRequestAttempts) return kProtoReplyDamaged;
      if ((rc = sendRequest(rq)) != kMsgOk) return rc;
      continue;
    }
    const std::span<const uint8_t> b = bytesOf(m);
    if (report != nullptr && *report == nullptr && reportRow != 0 && codeOf(m) == boxReplyCode(RQ_KNIT_ROW) &&
        rowOf(b) == reportRow) {
      *report = m;
      continue;
    }
    if (codeOf(m) != want && isBoxReply(codeOf(m))) {
      msgFree(m);
      continue;
    }
    // The reply, or something no request of ours is answered with, which
    // the caller's reply check reports rather than the wait going on.
    *reply = m;
    return 0;
  }
}

// RQ_PATTERN_STATUS and its checked reply. 0, or -1 after the messages.
int askPatternStatus(Coll* coll, BoxPatternStatus& st) {
  BoxRequest rq;
  (void)boxBuildShort(rq, RQ_PATTERN_STATUS);
  Msg* reply = nullptr;
  const int rc = requestReply(coll, rq, false, 0, &reply, nullptr);
  if (rc != kMsgOk) {
    lpShowMessage(knitTitle(), kMsgNoPatternStatus, kMbOk | kMbIconWarning, {std::to_string(rc)});
    return -1;
  }
  const BoxCheck check = boxReplyCheck(RQ_PATTERN_STATUS, bytesOf(reply));
  lpShowBoxCheck(knitTitle(), check);
  int result = check.status == 0 ? 0 : -1;
  // A good status in a reply too short for its fields is no answer either.
  if (result == 0 && boxReadPatternStatus(bytesOf(reply), st) != BoxResult::Ok) {
    lpShowMessage(knitTitle(), kMsgNoPatternStatus, kMbOk | kMbIconWarning, {std::to_string(kBoxStatusNoStatus)});
    result = -1;
  }
  msgFree(reply);
  return result;
}

}  // namespace

int KnitPrepare(Coll* coll, bool* ready, BoxPatternStatus* boxOut) {
  if (ready != nullptr) *ready = false;
  if (coll == nullptr) return 1;
  if (!EnsureProtocolThread(coll, kNoticeTitle, kNoticeText)) return 1;
  protoFlush();
  BoxPatternStatus st;
  if (askPatternStatus(coll, st) != 0) return -1;
  if (boxOut != nullptr) *boxOut = st;
  setChecksumItem(coll, st.checksum);
  collSetNumeric(coll, kItemPnRows, st.rows);
  collSetNumeric(coll, kItemPnStitches, st.stitches);
  collSetNumeric(coll, kItemRowsKnitted, 0);
  collSetNumeric(coll, kItemPiStartRow, 1);
  collSetNumeric(coll, kItemKnitLastRow, 0);
  collSetNumeric(coll, kItemKnitResume, 0);
  collSetNumeric(coll, kItemKnitLinkLost, 0);

  // The box reports a half-sent pattern as whole; only our own record of
  // the send tells, and knitting it would knit the zeros never sent.
  if (sendStateOf(st) == StoredPattern::Incomplete) {
    DebugTrace("Knit: \"%s\" is a send the box never confirmed\n", st.name.data());
    lpShowMessage(knitTitle(), kMsgPatternIncomplete, kMbOk | kMbIconWarning);
    return 1;
  }
  PoolBlock image;
  bool fromFile = false;
  const KnitResult found = knitFindImage(coll, st, image, fromFile);
  if (found != KnitResult::Ok) {
    DebugTrace("Knit: no pattern image for \"%s\": %s\n", st.name.data(), knitResultName(found));
    lpShowMessage(knitTitle(), kMsgNoMatchingPattern, kMbOk | kMbIconWarning);
    return 1;
  }
  const auto* sti = reinterpret_cast<const Sti*>(image.data.get());
  if (fromFile) collSetNumeric(coll, kItemWrap, stiGetWrap(sti) ? 1 : 0);

  int32_t camLeft = 0, camRight = 0;
  knitCamsFor(sti->stitches, camLeft, camRight);
  collSetNumeric(coll, kItemPCamLeft, camLeft);
  collSetNumeric(coll, kItemPCamRight, camRight);
  collSetNumeric(coll, kItemPnStitches, sti->stitches);

  CollTable* table = nullptr;
  if (knitBuildTable({image.data.get(), image.size}, st.side, &table) != KnitResult::Ok) {
    lpShowMessage(knitTitle(), kMsgNoMatchingPattern, kMbOk | kMbIconWarning);
    return 1;
  }
  collSetTable(coll, kItemKnitTable, table);
  tableDestroy(table);
  collSetItem(coll, kItemKnitTablePalette, sti->palette, static_cast<int32_t>(sizeof sti->palette));
  const int32_t last = static_cast<int32_t>(sti->rows) - 1;
  collSetNumeric(coll, kItemKnitTableYPos, last);
  char color[17] = {};
  if (last >= 0) (void)collTableGetField(coll, kItemKnitTable, last, 5, color, sizeof color);
  collSetString(coll, kItemCurrentContrastColor, color);
  const bool left = st.side == kBoxSideLeft;
  collSetString(coll, kItemLeft, left ? "carriage" : "dot");
  collSetString(coll, kItemRight, left ? "dot" : "carriage");
  collSetNumeric(coll, kItemKnitting, 0);
  // The thread's parameter record: five fields the run does not use, then
  // the collection (the thread is handed the collection itself).
  const uint8_t patStruct[24] = {};
  collSetItem(coll, kItemPatStruct, patStruct, sizeof patStruct);
  if (ready != nullptr) *ready = true;
  return 1;
}

void KnitEnd(Coll* coll) {
  if (coll == nullptr) return;
  collSetItem(coll, kItemKnitting, nullptr, 0);
  collSetItem(coll, kItemStatus, nullptr, 0);
  collSetItem(coll, kItemHKnitThread, nullptr, 0);
  collSetItem(coll, kItemPatStruct, nullptr, 0);
}

namespace {

// The knit thread in steps: set the cams, then for each row ask for it,
// follow the box's report (moving a cam when the box knitted another
// width), tell the row-done hook and go on with the next row or wrap; every
// end goes through endOfRun.

// LinkLost: the protocol thread ended under the run (the port went away or
// the box stopped answering for good); the rows reported so far stand.
enum class RowWait { Done, Stop, Failed, Again, LinkLost };

// The protocol thread ended: a lost link, unless the run was being stopped
// (a shutdown ends the thread too).
RowWait linkEnded(Coll* coll) {
  return collGetNumeric(coll, kItemKnitting) == 0 ? RowWait::Stop : RowWait::LinkLost;
}

// Sets the cams in the box and waits for its answer, which carries the
// checksum every row request must repeat. Done; Stop when "Knitting" was
// cleared during the wait; LinkLost; Failed after a failure (shown to the
// user where the box or the wait said why).
RowWait setCams(Coll* coll, const BoxPatternStatus& st, int32_t startRow, int32_t camLeft, int32_t camRight,
                BoxChecksum& sum) {
  BoxRequest camSet;
  if (boxBuildCamSet(camSet, knitDirectionCode(st.side, static_cast<uint32_t>(startRow - 1)),
                     static_cast<int16_t>(camLeft), static_cast<int16_t>(camRight), st.checksum) != BoxResult::Ok) {
    return RowWait::Failed;
  }
  // Setting the cams twice does no harm; acting on damaged bytes would. A
  // box that keeps its answer back must not hold a stop up.
  Msg* reply = nullptr;
  const int rc = requestReply(coll, camSet, true, 0, &reply, nullptr);
  if (rc == kReplyStopped) return RowWait::Stop;
  if (rc >= 0x10000) return linkEnded(coll);  // the wait told the user
  if (rc != kMsgOk) {
    lpShowMessage(knitTitle(), kMsgNoCamSet, kMbOk | kMbIconWarning, {std::to_string(rc)});
    return RowWait::Failed;
  }
  const BoxCheck check = boxReplyCheck(RQ_CAM_SET, bytesOf(reply));
  lpShowBoxCheck(knitTitle(), check);
  BoxCamSet cs;
  const bool camsSet = check.status == 0 && boxReadCamSet(bytesOf(reply), cs) == BoxResult::Ok;
  msgFree(reply);
  if (!camsSet) return RowWait::Failed;
  sum = cs.checksum;
  return RowWait::Done;
}

// The items of a run under way: the checksum the box gave, its sizes, the
// status line and the width between the cams.
void showRunStart(Coll* coll, const BoxPatternStatus& st, const BoxChecksum& sum, int32_t camLeft,
                  int32_t camRight) {
  setChecksumItem(coll, sum);
  collSetNumeric(coll, kItemPnRows, st.rows);
  collSetNumeric(coll, kItemPnStitches, st.stitches);
  setStatusText(coll, kMsgKnitting, ">>Knitting");
  collSetNumeric(coll, kItemPnStitches, camRight - camLeft);
}

// Asks the box for row `n` (request kept in `rq` for asking again) and shows
// it as the row under way: "piRow", "Progress" and the knit table's
// selection (the table holds the top row first).
bool askForRow(Coll* coll, BoxRequest& rq, uint8_t direction, uint16_t n, const BoxChecksum& sum, int32_t rows) {
  if (boxBuildKnitRow(rq, direction, n, sum) != BoxResult::Ok || sendRequest(rq) != kMsgOk) return false;
  collSetNumeric(coll, kItemPiRow, n);
  collSetNumeric(coll, kItemProgress, n);
  collTableSetSelection(coll, kItemKnitTable, rows - n);
  return true;
}

// The cam update: the box reports the width it knitted; a cam moves, with a
// beep, when that differs from the cams set.
void moveCam(Coll* coll, const BoxKnitRow& kr, int32_t half) {
  int32_t camLeft = collGetNumeric(coll, kItemPCamLeft);
  int32_t camRight = collGetNumeric(coll, kItemPCamRight);
  if (!knitCamUpdate(kr.side, half, kr.needles, camLeft, camRight)) return;
  beep();
  collSetNumeric(coll, kItemPCamLeft, camLeft);
  collSetNumeric(coll, kItemPCamRight, camRight);
  collSetNumeric(coll, kItemPnStitches, camRight - camLeft);
}

// A whole message while the report of row `n` is awaited (it is freed):
// Done when it is that report (a cam moved by it, the carriage side in
// `side`), Failed when the box reported an error (shown), Again when it is
// another reply, late or a second copy, which is dropped.
RowWait takeReport(Coll* coll, Msg* m, uint16_t n, int32_t half, uint8_t& side) {
  if (codeOf(m) != boxReplyCode(RQ_KNIT_ROW)) {
    msgFree(m);
    return RowWait::Again;
  }
  const BoxCheck check = boxReplyCheck(RQ_KNIT_ROW, bytesOf(m));
  lpShowBoxCheck(knitTitle(), check);
  BoxKnitRow kr;
  if (check.status != 0 || boxReadKnitRow(bytesOf(m), kr) != BoxResult::Ok) {
    msgFree(m);
    return RowWait::Failed;
  }
  if (kr.row != n) {  // a report of another row: not ours
    msgFree(m);
    return RowWait::Again;
  }
  side = kr.side;
  moveCam(coll, kr, half);
  msgFree(m);
  return RowWait::Done;
}

// After a damaged frame that may have been the report of row `n`: a box
// may send the report again whole at the next poll, so that is waited for
// a little; then the box is asked which row it knitted last (a report that
// comes meanwhile is taken as it is). Done (with the carriage side) when
// the row is knitted; Again when the box has not knitted it yet, so its
// report is still to come: the row is never asked for again, as the box
// has the request and would knit it twice.
RowWait confirmRow(Coll* coll, uint16_t n, int32_t half, uint8_t& side) {
  const Deadline end = deadlineIn(kSecondCopyMs);
  while (!deadlineExpired(end)) {
    Msg* m = nullptr;
    const int rc = ProtoReplyWaitFor(coll, &m, std::max(1u, std::min(kRowWaitMs, deadlineRemainingMs(end))));
    if (rc == kMsgNoMessage) {
      if (collGetNumeric(coll, kItemKnitting) == 0) return RowWait::Stop;
      continue;
    }
    if (rc >= 0x10000) return linkEnded(coll);
    if (rc != kMsgOk) {
      lpShowMessage(knitTitle(), kMsgRowReceive, kMbOk | kMbIconWarning, {std::to_string(rc)});
      return RowWait::Failed;
    }
    if (!believable(m) || givenBack(m)) {
      msgFree(m);
      continue;
    }
    const RowWait w = takeReport(coll, m, n, half, side);
    if (w != RowWait::Again) return w;
  }
  BoxRequest rq;
  (void)boxBuildShort(rq, RQ_KNIT_STATUS);
  Msg* status = nullptr;
  Msg* report = nullptr;
  const int rc = requestReply(coll, rq, true, n, &status, &report);
  const RowWait reported = report != nullptr ? takeReport(coll, report, n, half, side) : RowWait::Again;
  if (rc != kMsgOk) {
    if (reported == RowWait::Done || reported == RowWait::Failed) return reported;
    if (rc == kReplyStopped) return RowWait::Stop;
    if (rc >= 0x10000) return linkEnded(coll);
    lpShowMessage(knitTitle(), kMsgRowReceive, kMbOk | kMbIconWarning, {std::to_string(rc)});
    return RowWait::Failed;
  }
  BoxKnitStatus ks;
  const bool good = boxReadKnitStatus(bytesOf(status), ks) == BoxResult::Ok && ks.status == 0;
  msgFree(status);
  if (reported == RowWait::Done || reported == RowWait::Failed) return reported;
  if (good && ks.row == n) {
    side = ks.position;
    return RowWait::Done;
  }
  return RowWait::Again;
}

// Waits for the box's report of row `n` (asked for with `rq`) and moves a
// cam by it. Done with the carriage side in `side`; Stop when "Knitting" was
// cleared or the protocol thread ended; Failed after an error (shown). The
// wait wakes as soon as a message arrives; between messages it looks at the
// stop item every kRowWaitMs.
RowWait followRowReport(Coll* coll, const BoxRequest& rq, uint16_t n, int32_t half, uint8_t& side) {
  int returned = 0;
  for (;;) {
    Msg* reply = nullptr;
    const int rc = ProtoReplyWaitFor(coll, &reply, kRowWaitMs);
    if (rc == kMsgNoMessage) {
      if (collGetNumeric(coll, kItemKnitting) == 0) return RowWait::Stop;
      continue;
    }
    if (rc >= 0x10000) return linkEnded(coll);  // the protocol thread ended; the wait told the user
    if (rc != kMsgOk) {
      lpShowMessage(knitTitle(), kMsgRowReceive, kMbOk | kMbIconWarning, {std::to_string(rc)});
      return RowWait::Failed;
    }
    if (!believable(reply)) {
      const bool other = damagedIsOther(reply, boxReplyCode(RQ_KNIT_ROW), n);
      msgFree(reply);
      if (other) continue;  // a damaged copy of an earlier reply
      const RowWait w = confirmRow(coll, n, half, side);
      if (w != RowWait::Again) return w;
      continue;  // not knitted yet: its report is still to come
    }
    if (givenBack(reply)) {
      // The link reopened the port and gave the request back without
      // handing it to the box: ask for the row again, a few times.
      if (++returned > kRequestAttempts || sendRequest(rq) != kMsgOk) {
        lpShowBoxCheck(knitTitle(), boxReplyCheck(RQ_KNIT_ROW, bytesOf(reply)));
        msgFree(reply);
        return RowWait::Failed;
      }
      msgFree(reply);
      continue;
    }
    const RowWait w = takeReport(coll, reply, n, half, side);
    if (w != RowWait::Again) return w;
  }
}

// The position after row `n`, saved for a run that is cut short. A failed
// save does not stop the knitting: the knitter is at the machine, and the
// run itself does not need the file.
void savePosition(Coll* coll, uint16_t n, uint8_t side) {
  KnitPosition p;
  char sum[17] = "";
  (void)collGetString(coll, kItemPChecksum, sum, sizeof sum);
  p.checksum = sum;
  p.row = n;
  p.camLeft = collGetNumeric(coll, kItemPCamLeft);
  p.camRight = collGetNumeric(coll, kItemPCamRight);
  p.side = side;
  (void)knitPositionSave(p);
}

// A row the box reported knitted: counted in "RowsKnitted" (the rows done
// since the dialog opened, over restarts), kept as "KnitLastRow" and in the
// position file, then the row-done hook is told, right after the row's cam
// update.
void tellRowDone(Coll* coll, uint16_t n, uint8_t side) {
  collSetNumeric(coll, kItemRowsKnitted, collGetNumeric(coll, kItemRowsKnitted) + 1);
  collSetNumeric(coll, kItemKnitLastRow, n);
  savePosition(coll, n, side);
  const KnitHooks h = currentHooks();
  if (h.rowDone != nullptr)
    h.rowDone(h.context, n, side, collGetNumeric(coll, kItemPCamLeft), collGetNumeric(coll, kItemPCamRight));
}

// The 0-based index of the row after row `n`: the next one, or row 1 again
// after the last when "Wrap" is set. False at the end of the pattern.
bool nextRow(Coll* coll, uint16_t n, int32_t rows, int32_t& k) {
  if (n == rows) {
    if (collGetNumeric(coll, kItemWrap) == 0) return false;
    k = 0;
  } else {
    k = n;
  }
  return true;
}

// A run that goes on after row `last` (a lost link, a program that ended):
// the box may have taken the next row and knitted it while its report was
// lost, so it is asked which row it knitted last. When that is the row
// after `last`, the row counts as knitted here too. Gives the row the run
// starts at, 0 when the pattern is done, or -1 (shown) / kKnitLinkLost when
// the box cannot be asked.
int32_t resumeAt(Coll* coll, int32_t last, int32_t rows) {
  int32_t k = 0;
  if (last > rows || !nextRow(coll, static_cast<uint16_t>(last), rows, k)) return 0;
  BoxRequest rq;
  (void)boxBuildShort(rq, RQ_KNIT_STATUS);
  Msg* reply = nullptr;
  const int rc = requestReply(coll, rq, false, 0, &reply, nullptr);
  if (rc != kMsgOk) {
    if (rc >= 0x10000) return kKnitLinkLost;
    lpShowMessage(knitTitle(), kMsgRowReceive, kMbOk | kMbIconWarning, {std::to_string(rc)});
    return -1;
  }
  BoxKnitStatus ks;
  const bool good = codeOf(reply) == boxReplyCode(RQ_KNIT_STATUS) &&
                    boxReadKnitStatus(bytesOf(reply), ks) == BoxResult::Ok && ks.status == 0;
  msgFree(reply);
  if (good && ks.row == k + 1) {
    tellRowDone(coll, ks.row, ks.position);
    if (!nextRow(coll, ks.row, rows, k)) return 0;
  }
  return k + 1;
}

// The run from the pattern status to the last row: 1 when it ended
// normally or was stopped, -1 after a box error, kKnitLinkLost when the link
// went under it.
int knitRun(Coll* coll) {
  const int32_t resumeAfter = collGetNumeric(coll, kItemKnitResume);
  collSetNumeric(coll, kItemKnitResume, 0);
  // Going on after a lost link, the ended protocol thread is no news.
  const bool resuming = resumeAfter > 0;
  if (!EnsureProtocolThread(coll, resuming ? nullptr : kNoticeTitle, resuming ? nullptr : kNoticeText))
    return resuming ? kKnitLinkLost : 1;
  protoFlush();
  BoxPatternStatus st;
  if (askPatternStatus(coll, st) != 0) return -1;
  const int32_t half = st.stitches / 2;
  const int32_t rows = st.rows;
  int32_t startRow = collGetNumeric(coll, kItemPiStartRow);
  if (resumeAfter > 0) {
    startRow = resumeAt(coll, resumeAfter, rows);
    if (startRow == 0) {
      (void)knitPositionClear();
      return 1;
    }
    if (startRow < 0) return startRow;
    collSetNumeric(coll, kItemPiStartRow, startRow);
  }
  if (startRow < 1) startRow = 1;
  const int32_t camLeft = collGetNumeric(coll, kItemPCamLeft);
  const int32_t camRight = collGetNumeric(coll, kItemPCamRight);

  BoxChecksum sum{};
  const RowWait cams = setCams(coll, st, startRow, camLeft, camRight, sum);
  if (cams == RowWait::Failed) return -1;
  if (cams == RowWait::LinkLost) return kKnitLinkLost;
  if (cams != RowWait::Done) return 1;  // stopped before the first row
  showRunStart(coll, st, sum, camLeft, camRight);

  int32_t k = startRow - 1;
  while (k < rows) {
    if (collGetNumeric(coll, kItemKnitting) == 0) break;
    const auto n = static_cast<uint16_t>(k + 1);
    const uint8_t direction = knitDirectionCode(st.side, static_cast<uint32_t>(k));
    BoxRequest rq;
    if (!askForRow(coll, rq, direction, n, sum, rows)) return -1;
    uint8_t side = 0;
    const RowWait w = followRowReport(coll, rq, n, half, side);
    if (w == RowWait::Failed) return -1;
    if (w == RowWait::LinkLost) return kKnitLinkLost;
    if (w != RowWait::Done) break;
    tellRowDone(coll, n, side);
    if (!nextRow(coll, n, rows, k)) {
      (void)knitPositionClear();  // the pattern is done: nothing to go on with
      break;
    }
  }
  return 1;
}

// Every end of the run: "Knitting" back to 0, the status line, the beep.
void endOfRun(Coll* coll) {
  if (coll != nullptr) {
    collSetNumeric(coll, kItemKnitting, 0);
    setStatusText(coll, kMsgKnittingFinished, ">>Knitting finished");
  }
  beep();
}

}  // namespace

int KnitProc(Coll* coll) {
  SetThreadName("KnitProc");
  const int result = coll != nullptr ? knitRun(coll) : 1;
  if (coll != nullptr) collSetNumeric(coll, kItemKnitLinkLost, result == kKnitLinkLost ? 1 : 0);
  endOfRun(coll);
  ReleaseThreadName();
  return result;
}

// ---- the knit thread ------------------------------------------------------------

namespace {

// The knit thread is one of the command workers (worker.h). The dialog and
// lptool hold a number instead of the worker itself, as the item
// "hKnitThread" keeps it; the table maps the numbers to their workers.
// A worker is shared with a caller that is waiting on it, so that a release
// from another thread cannot free it under that wait.
struct KnitThreads {
  std::mutex mu;
  std::map<int32_t, std::shared_ptr<LpWorker>> workers;
  int32_t next = 1;  // handles are never reused while the process runs
};
KnitThreads& knitThreads() {
  static KnitThreads t;
  return t;
}

std::shared_ptr<LpWorker> findWorker(int32_t handle) {
  KnitThreads& t = knitThreads();
  std::lock_guard<std::mutex> lock(t.mu);
  auto it = t.workers.find(handle);
  return it != t.workers.end() ? it->second : nullptr;
}

int knitBody(void* coll) { return KnitProc(static_cast<Coll*>(coll)); }

// A release waits for as long as the thread runs, in steps of this length.
constexpr uint32_t kReleaseWaitMs = 1000;

}  // namespace

int32_t KnitThreadStart(Coll* coll) {
  if (coll == nullptr) return 0;
  // "Knitting" is set before the thread runs, so that the thread cannot
  // find it still 0 at its first row and end at once.
  collSetNumeric(coll, kItemKnitting, 1);
  LpWorker* worker = lpWorkerStart(knitBody, coll, nullptr);
  if (worker == nullptr) {
    collSetNumeric(coll, kItemKnitting, 0);
    return 0;
  }
  KnitThreads& t = knitThreads();
  int32_t handle = 0;
  {
    std::lock_guard<std::mutex> lock(t.mu);
    handle = t.next++;
    t.workers.emplace(handle, std::shared_ptr<LpWorker>(worker, lpWorkerRelease));
  }
  collSetNumeric(coll, kItemHKnitThread, handle);
  return handle;
}

bool KnitThreadWait(int32_t handle, unsigned ms) {
  const std::shared_ptr<LpWorker> worker = findWorker(handle);
  return worker == nullptr || lpWorkerWait(worker.get(), ms, nullptr);
}

int KnitThreadRelease(int32_t handle) {
  std::shared_ptr<LpWorker> worker;
  {
    KnitThreads& t = knitThreads();
    std::lock_guard<std::mutex> lock(t.mu);
    auto it = t.workers.find(handle);
    if (it == t.workers.end()) return 0;
    worker = std::move(it->second);
    t.workers.erase(it);
  }
  int result = 0;
  while (!lpWorkerWait(worker.get(), kReleaseWaitMs, &result)) {
  }
  return result;
}

void KnitStop(Coll* coll) {
  if (coll != nullptr) collSetNumeric(coll, kItemKnitting, 0);
}
