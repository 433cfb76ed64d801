// Calibrating the box's two carriage sensors.
//
// While the user moves the carriage across the bed, the calibration thread
// asks the box again and again (RQ_CALIBRATE); each reply carries two counts
// per sensor, "before" and "after", and a bit for the direction of the pass.
// The thread and whoever shows the measurement share the collection
// "CalibrateColl" (opened shared by both) and these items (constants in
// LpUtil/items.h):
//
//   ProtocolThread       copied from the caller's collection at the start
//   Calibrating          1 while the measurement goes on; deleting it asks
//                        the thread to stop after the outstanding reply (at
//                        once when the box does not answer the link)
//   CalibrateInProgress  1 while a request waits for its reply
//   _Status              status byte of the last reply
//   PC1Before, PC1After  sensor 1 counts
//   PC2Before, PC2After  sensor 2 counts
//   Direction            "Right to Left" (bit 0x10 of reply byte 2) or
//                        "Left to Right"
//   Bits                 reply byte 2
//   pc1r2l, pc2r2l, pc1l2r, pc2l2r      bar values: the "before" count of
//                        each sensor, per direction of the pass
//   pc1r2lrange, ...     bar ranges: "before" + "after" of the same pass
//
// The bars are written by calibrateUpdateBars, the logic of the direction
// field's callback; the close button's logic is calibrateClose.
//
// Messages (lp_message.h) under title 3060: 3056 when the box reports that
// calibration failed (status 0xFF), 3057 when the user stops the
// measurement; 3003 (and the end) when the link gave up a box that did not
// answer; 3014/3015 when the protocol thread ends.
//
// Thread safety: the collection serialises the items; the functions may be
// called from any thread.
#pragma once

#include <cstdint>
#include <span>

#include "LpUtil/items.h"
#include "LpUtil/strings.h"
#include "LpUtil/link/box_messages.h"

struct Coll;
struct LpWorker;

inline constexpr const char* kCalibrateColl = "CalibrateColl";

inline constexpr const char* kCalRightToLeft = LP_TRANSLATE_NOOP("Calibration", "Right to Left");
inline constexpr const char* kCalLeftToRight = LP_TRANSLATE_NOOP("Calibration", "Left to Right");

// Numbered messages.
inline constexpr int kMsgCalibrateTitle = 3060;
inline constexpr int kMsgCalibrateStopping = 3057;
// 3056 (the box's calibration failed) is kMsgCalibrationFailed in box_messages.h.

// The bar items of one direction of the pass.
struct CalibrateBars {
  const char* sensor1;
  const char* sensor1Range;
  const char* sensor2;
  const char* sensor2Range;
};
inline constexpr CalibrateBars kCalBarsR2L = {kItemPc1r2l, kItemPc1r2lrange, kItemPc2r2l, kItemPc2r2lrange};
inline constexpr CalibrateBars kCalBarsL2R = {kItemPc1l2r, kItemPc1l2rrange, kItemPc2l2r, kItemPc2l2rrange};

// Writes a good 0xA0 reply's measurement into `coll`: _Status, PC1Before,
// PC1After, PC2Before, PC2After, Direction and Bits (Bits last, so that a
// watcher of Bits sees a whole measurement). Truncated (nothing written)
// when the reply is too short for the counts.
BoxResult calibrateStoreReply(Coll* coll, std::span<const uint8_t> reply);

// The direction field's logic: reads Direction and the counts from `coll`
// and sets the bar value and range of both sensors for that direction
// ("Right to Left": the r2l bars, anything else the l2r bars). Returns the
// bars it set.
const CalibrateBars& calibrateUpdateBars(Coll* coll);

// The close button's logic. When "Calibrating" or "CalibrateInProgress" is
// set it deletes "Calibrating" (the thread stops) and shows message 3057.
// Returns true when the caller may close now, false while a request is still
// outstanding: the caller asks again after the next reply.
bool calibrateClose(Coll* coll);

// The beep with which the thread ends (the GUI sounds the system's). The
// hook is process-wide; null (the default) stays silent. Install it before
// a calibration starts.
using CalibrateBeepHook = void (*)(void* context);
void calibrateSetBeepHook(CalibrateBeepHook hook, void* context);

// The start of the calibration: runs the ensure-running procedure on
// `coll` (so that the command also works when nothing has started the
// protocol thread yet), opens "CalibrateColl" (returned in *calColl; the
// caller closes it with CalibrateFinish), copies "ProtocolThread" into it,
// sets "Calibrating" and starts the thread. Null when no protocol thread runs or no thread could be made
// (*sysError, may be null); *calColl is then null.
LpWorker* CalibrateStart(Coll* coll, Coll** calColl, int* sysError);

// The end, once the dialog (or its stand-in) returned: waits up to 2000 ms
// for the thread, lets go of the worker and closes `calColl`. Returns true
// when the thread had ended.
bool CalibrateFinish(LpWorker* worker, Coll* calColl);
