// Calibrating the carriage sensors: the measurement items, the bars, the
// close logic and the calibration thread.
#include "LpUtil/box/calibrate.h"

#include <cstring>
#include <string>

#include "LpUtil/box/worker.h"
#include "LpUtil/items.h"
#include "LpUtil/link/lp_message.h"
#include "LpUtil/link/msg.h"
#include "LpUtil/link/protocol_thread.h"
#include "platform/coll.h"
#include "platform/hook_slot.h"
#include "platform/log.h"
#include "platform/msgbox.h"

namespace {

// The direction text of reply byte 2.
const char* calibrateDirectionText(uint8_t bits) {
  return (bits & kBoxCalRightToLeft) != 0 ? kCalRightToLeft : kCalLeftToRight;
}

}  // namespace

BoxResult calibrateStoreReply(Coll* coll, std::span<const uint8_t> reply) {
  BoxCalibration m;
  const BoxResult r = boxReadCalibration(reply, m);
  if (r != BoxResult::Ok) return r;
  collSetNumeric(coll, kItemStatus, m.status);
  collSetNumeric(coll, kItemPC1Before, m.sensor1Before);
  collSetNumeric(coll, kItemPC1After, m.sensor1After);
  collSetNumeric(coll, kItemPC2Before, m.sensor2Before);
  collSetNumeric(coll, kItemPC2After, m.sensor2After);
  collSetString(coll, kItemDirection, calibrateDirectionText(m.bits));
  collSetNumeric(coll, kItemBits, m.bits);
  return BoxResult::Ok;
}

const CalibrateBars& calibrateUpdateBars(Coll* coll) {
  // Read one measurement as a whole: the thread may be writing the next.
  collLock(coll);
  char direction[32] = "";
  collGetString(coll, kItemDirection, direction, sizeof direction);
  const CalibrateBars& bars = std::strcmp(direction, kCalRightToLeft) == 0 ? kCalBarsR2L : kCalBarsL2R;
  const int32_t b1 = collGetNumeric(coll, kItemPC1Before), a1 = collGetNumeric(coll, kItemPC1After);
  const int32_t b2 = collGetNumeric(coll, kItemPC2Before), a2 = collGetNumeric(coll, kItemPC2After);
  collSetNumeric(coll, bars.sensor1, b1);
  collSetNumeric(coll, bars.sensor1Range, b1 + a1);
  collSetNumeric(coll, bars.sensor2, b2);
  collSetNumeric(coll, bars.sensor2Range, b2 + a2);
  collUnlock(coll);
  return bars;
}

namespace {

constexpr unsigned kWarn = kMbOk | kMbIconWarning;
// What the ensure-running procedure says when the last thread has ended.
constexpr const char* kNoticeTitle = "Info";
constexpr const char* kNoticeText = "Protocol Thread Terminated";
// How long one wait for a reply lasts before the stop item is looked at
// again.
constexpr unsigned kPollMs = 100;

const char* calibrateTitle() {
  const char* t = lpMessageFormat(kMsgCalibrateTitle);
  return t[0] != '\0' ? t : "Calibration";
}

bool isSet(Coll* coll, const char* item) { return collGetNumeric(coll, item) != 0; }

void deleteItem(Coll* coll, const char* item) { collSetItem(coll, item, nullptr, 0); }

bool sendCalibrate() {
  BoxRequest req;
  (void)boxBuildShort(req, RQ_CALIBRATE);
  return mymsgSend(kVtMailbox, kVtKnitMailbox, req.bytes.data(), static_cast<int32_t>(req.size)) == kMsgOk;
}

HookSlot<CalibrateBeepHook>& beepHook() {
  static HookSlot<CalibrateBeepHook> b;
  return b;
}

enum class Step { Measured, Ignored, BoxFailed, Ended };

// Waits for the reply to the outstanding request while "Calibrating" may be
// deleted meanwhile; the measurement it carries goes into `coll`.
Step takeReply(Coll* coll) {
  for (;;) {
    Msg* m = nullptr;
    const int rc = ProtoReplyWaitFor(coll, &m, kPollMs);
    if (rc == kMsgNoMessage) {
      // The thread lives; the reply is a carriage pass away. After a stop
      // the pass is awaited, unless the box does not answer at all: then
      // it would only come when the link gives the box up, some 13 s on.
      if (!isSet(coll, kItemCalibrating) && ProtocolThreadSilent(collGetNumeric(coll, kItemProtocolThread)))
        return Step::Ignored;
      continue;
    }
    if (rc != kMsgOk) return Step::Ended;  // the reply wait showed 3014/3015
    if (m->data != nullptr && boxReplyIsGiveUp(std::span<const uint8_t>(m->data, static_cast<size_t>(m->length)))) {
      // Not a reply of the box: the link gave up a box that does not answer.
      lpShowBoxCheck(calibrateTitle(), boxReplyCheck(RQ_CALIBRATE, std::span<const uint8_t>(m->data, 2)));
      msgFree(m);
      return Step::Ended;
    }
    // A damaged frame is not acted on: the box will not send it again, so
    // ask again as for a reply of another request.
    Step step = Step::Ignored;
    if (protoReplyTrusted(m) && m->data != nullptr && m->length >= 2) {
      const std::span<const uint8_t> bytes(m->data, static_cast<size_t>(m->length));
      if (bytes[1] == kBoxStatusCalFailed) {
        step = Step::BoxFailed;
      } else if (bytes[0] == boxReplyCode(RQ_CALIBRATE) && calibrateStoreReply(coll, bytes) == BoxResult::Ok) {
        step = Step::Measured;
      }
    }
    msgFree(m);
    return step;
  }
}

}  // namespace

bool calibrateClose(Coll* coll) {
  collLock(coll);
  const bool calibrating = isSet(coll, kItemCalibrating);
  const bool outstanding = isSet(coll, kItemCalibrateInProgress);
  if (calibrating || outstanding) deleteItem(coll, kItemCalibrating);
  collUnlock(coll);
  if (calibrating || outstanding) lpShowMessage(calibrateTitle(), kMsgCalibrateStopping, kWarn);
  return !outstanding;
}

void calibrateSetBeepHook(CalibrateBeepHook hook, void* context) {
  (void)beepHook().set(hook, context);
}

namespace {

// The calibration thread's body, run on the worker CalibrateStart makes:
// opens the shared collection named `name` ("CalibrateColl"), names the
// thread "calibrate" and asks the box again and again while "Calibrating"
// is set. A reply that is not a measurement, or whose frame arrived
// damaged, is passed over and the box asked again. It ends when
// "Calibrating" is deleted (result 1), or with -1 when the box reports 0xFF
// (message 3056) or the protocol thread ends (3014/3015 unless it stopped
// normally). At its end it beeps, deletes Calibrating, CalibrateInProgress
// and _Status and closes the collection; the last measurement stays.
int CalibrateThread(void* name) {
  Coll* coll = collOpenShared(name != nullptr ? static_cast<const char*>(name) : kCalibrateColl);
  if (coll == nullptr) return -1;
  (void)SetThreadName("calibrate");
  protoFlush();
  int result = 1;
  while (isSet(coll, kItemCalibrating)) {
    if (!sendCalibrate()) {
      result = -1;
      break;
    }
    collSetNumeric(coll, kItemCalibrateInProgress, 1);
    const Step step = takeReply(coll);
    if (step == Step::Ended) {
      result = -1;
      break;
    }
    if (step == Step::BoxFailed) {
      lpShowMessage(calibrateTitle(), kMsgCalibrationFailed, kWarn);
      result = -1;
      break;
    }
    if (step == Step::Measured) deleteItem(coll, kItemCalibrateInProgress);
  }
  if (const auto [beep, context] = beepHook().get(); beep != nullptr) beep(context);
  deleteItem(coll, kItemCalibrating);
  deleteItem(coll, kItemCalibrateInProgress);
  deleteItem(coll, kItemStatus);
  (void)ReleaseThreadName();
  collClose(coll);
  return result;
}

}  // namespace

LpWorker* CalibrateStart(Coll* coll, Coll** calColl, int* sysError) {
  if (calColl != nullptr) *calColl = nullptr;
  if (sysError != nullptr) *sysError = 0;
  if (coll == nullptr || calColl == nullptr) return nullptr;
  if (EnsureProtocolThread(coll, kNoticeTitle, kNoticeText) == 0) return nullptr;
  Coll* cal = collOpenShared(kCalibrateColl);
  if (cal == nullptr) return nullptr;
  collCopyItem(cal, coll, kItemProtocolThread);
  // Set here rather than by the thread, so that a close that comes before
  // the thread has run cannot be undone by it.
  collSetNumeric(cal, kItemCalibrating, 1);
  LpWorker* w = lpWorkerStart(CalibrateThread, const_cast<char*>(kCalibrateColl), sysError);
  if (w == nullptr) {
    deleteItem(cal, kItemCalibrating);
    collClose(cal);
    return nullptr;
  }
  *calColl = cal;
  return w;
}

bool CalibrateFinish(LpWorker* worker, Coll* calColl) {
  const bool ended = lpWorkerWait(worker, 2000, nullptr);
  lpWorkerRelease(worker);
  collClose(calColl);
  return ended;
}
