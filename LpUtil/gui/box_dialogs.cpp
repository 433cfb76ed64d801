// The dialogs of the box commands on worker threads (see box_dialogs.h).
#include "LpUtil/gui/box_dialogs.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

#include <climits>
#include <string>

#include "LpUtil/box/calibrate.h"
#include "LpUtil/box/firmware_update.h"
#include "LpUtil/box/retrieve.h"
#include "LpUtil/box/worker.h"
#include "LpUtil/items.h"
#include "LpUtil/link/protocol_thread.h"
#include "platform/coll.h"
#include "platform/dia/dia.h"
#include "platform/serial.h"
#include "sim/sim.h"

namespace {

Coll* collOf(DiaItem* item) { return reinterpret_cast<Coll*>(diaGetInfo(item, kDiaInfoCollection)); }

// A result of 1 or less counts as no text, so a missing item and an empty one both come back as ""
// and callers need only test empty().
std::string itemText(Coll* coll, const char* name) {
  char buf[1024];
  return collGetString(coll, name, buf, sizeof buf) > 1 ? std::string(buf) : std::string();
}

// Waits for a worker while the dialogs stay alive, then lets it go; its
// result in *result.
void finishWorker(LpWorker* worker, int* result) {
  (void)lpWorkerWait(worker, UINT32_MAX, result);
  lpWorkerRelease(worker);
}

// ---- the firmware update ----------------------------------------------------------

struct UpdateJob {
  Coll* coll = nullptr;
  std::string image;
  // Empty when no port is to be named; runUpdate then adds no port argument for lploader.
  std::string port;
  FirmwareProgress progress;
  // The phase whose text the dialog already has. It begins at Starting because DP_UpdateFirmware
  // writes that text itself before the worker runs.
  FirmwarePhase shown = FirmwarePhase::Starting;
};

std::string phaseText(FirmwarePhase phase) {
  // Stands for a phase value that matches no case below.
  const char* text = "Stopping the link to the box ...";
  switch (phase) {
    // The macro only marks the literal for the translation tools; the lookup happens once, at the
    // end, under the same "Firmware" context.
    case FirmwarePhase::Starting: text = QT_TRANSLATE_NOOP("Firmware", "Stopping the link to the box ..."); break;
    case FirmwarePhase::Restarting:
      text = QT_TRANSLATE_NOOP("Firmware", "Restarting the box into its loader ...");
      break;
    case FirmwarePhase::Erasing: text = QT_TRANSLATE_NOOP("Firmware", "Erasing the old firmware ..."); break;
    case FirmwarePhase::Writing: text = QT_TRANSLATE_NOOP("Firmware", "Writing the new firmware ..."); break;
    case FirmwarePhase::Verifying: text = QT_TRANSLATE_NOOP("Firmware", "Checking what was written ..."); break;
  }
  return QCoreApplication::translate("Firmware", text).toStdString();
}

void stopProtocol(void* context) { ProtocolThreadShutdown(static_cast<UpdateJob*>(context)->coll); }

// On the worker: lploader's console becomes the dialog's items.
void loaderOutput(void* context, const char* text, size_t size) {
  auto* job = static_cast<UpdateJob*>(context);
  // Copied before the feed, which updates the progress in place; without the copy there would be
  // nothing to compare the new message with.
  const std::string before = job->progress.lastMessage;
  firmwareProgressFeed(job->progress, std::string_view(text, size));
  collSetNumeric(job->coll, kItemFirmwareProgress, firmwareProgressPercent(job->progress));
  // The phase text is written only when the phase changes, while the percentage is written for
  // each piece of output.
  if (job->progress.phase != job->shown) {
    job->shown = job->progress.phase;
    collSetString(job->coll, kItemFirmwarePhase, phaseText(job->shown).c_str());
  }
  if (job->progress.lastMessage != before) collSetString(job->coll, kItemFirmwareOutput, job->progress.lastMessage.c_str());
}

int runUpdate(void* arg) {
  auto* job = static_cast<UpdateJob*>(arg);
  FirmwareUpdateSetup setup;
  setup.stopProtocol = stopProtocol;
  setup.output = loaderOutput;
  setup.context = job;
  if (!job->port.empty()) setup.extraArgs.push_back(job->port);
  const int r = firmwareUpdateProcedure(job->coll, job->image, setup);
  // Set whatever the procedure returned, so a failed update also lets the dialog go. It must stay
  // the last write, since CB_FirmwareClose ends the dialog on it.
  collSetNumeric(job->coll, kItemFirmwareDone, 1);  // the dialog closes
  return r;
}

}  // namespace

void boxDialogsBeep(void*) {
  // Posted rather than called, because a calibration or knit pass beeps from its own thread. The
  // lambda captures nothing, so it passes as a plain function pointer.
  diaPostToGui([](void*) { diaBeep(); }, nullptr);
}

int DP_UpdateFirmware(void* window, int wordCount, const char* const* words, Coll* pres, Coll* coll) {
  UpdateJob job;
  job.coll = coll;
  job.image = wordCount > 1 && words[1] != nullptr ? words[1] : "";
  // lploader is told the port the box was found on; the built-in box lives
  // in this process, so lploader gets its line.
  job.port = itemText(coll, kItemPort1);
  // Only a simulator name reaches simShared. If that fails, the port is cleared and lploader
  // starts without a port argument.
  if (serialIsSimName(job.port) && simShared(job.port) != SimResult::Ok) job.port.clear();
  // Reset before the worker starts: a 1 left from an earlier update would close the new dialog at
  // its first update, and a later reset could wipe out what the worker has written.
  collSetNumeric(coll, kItemFirmwareDone, 0);
  collSetNumeric(coll, kItemFirmwareProgress, 0);
  collSetString(coll, kItemFirmwarePhase, phaseText(FirmwarePhase::Starting).c_str());
  collSetString(coll, kItemFirmwareOutput, "");
  int err = 0;
  LpWorker* worker = lpWorkerStart(runUpdate, &job, &err);
  if (worker == nullptr) {
    // No worker means no update ran. The procedure returns 1 here as it does after an update, so
    // the caller has to look at this item for the outcome.
    collSetString(coll, kItemFirmwareUpdateResult, "?");
    return 1;
  }
  (void)diaDoDialog(window, "FirmwareProgress", pres, coll);
  // The worker holds a pointer to job, which lives on this stack frame, so the function must not
  // return before the worker has ended.
  finishWorker(worker, nullptr);
  for (const char* name : {kItemFirmwareDone, kItemFirmwareProgress, kItemFirmwarePhase, kItemFirmwareOutput}) {
    // Done only after the wait, as the worker writes these items until it ends.
    collSetItem(coll, name, nullptr, 0);
  }
  return 1;
}

int CB_FirmwareProgress(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  // The cast gives null when the item has no widget or one of another kind; such an item gets the
  // default handling.
  auto* bar = qobject_cast<QProgressBar*>(reinterpret_cast<QWidget*>(diaGetItemInfo(item, kDiaSelf, kDiaItemWidget)));
  if (bar != nullptr && (event == CB_INITIALISE || event == CB_UPDATE || event == CB_SETTEXT)) {
    bar->setRange(0, 100);
    bar->setValue(collGetNumeric(collOf(item), kItemFirmwareProgress));
    return 0;
  }
  return diaCtlDefProc(item, event, value1, value2);
}

int CB_FirmwareClose(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  const bool done = collGetNumeric(collOf(item), kItemFirmwareDone) != 0;
  switch (event) {
    case CB_QUERYSTATE:
      return done ? diaCtlDefProc(item, event, value1, value2) : kDiaNotAvailable;
    case CB_UPDATE: {
      // The default handling comes first, so the control has dealt with the update before the
      // dialog is told to end.
      const int r = diaCtlDefProc(item, event, value1, value2);
      if (done) diaEndDialog(item, kDiaOk);
      return r;
    }
    case CB_ACTIVATE:
      // Holds the dialog open even if an activation arrives without the state having been queried.
      return done ? diaCtlDefProc(item, event, value1, value2) : kDiaRefuse;
    default:
      return diaCtlDefProc(item, event, value1, value2);
  }
}

// ---- reading the pattern back ---------------------------------------------------------

int PatternFromVt4(void* window, int, const char* const*, Coll* pres, Coll* coll) {
  collSetNumeric(coll, kItemInProgress, 1);
  collSetNumeric(coll, kItemXfrComplete, 0);
  int err = 0;
  LpWorker* worker = RetrieveStart(coll, &err);
  if (worker == nullptr) {
    // No worker will ever clear this item, so it is taken back here.
    collSetNumeric(coll, kItemInProgress, 0);
    return 1;
  }
  // The dialog follows the items; the end of the reading is noticed here
  // and becomes the items the dialog's buttons look at.
  int result = -1;
  // Once the end has been seen, later ticks must not ask the worker again or write the items a
  // second time.
  bool ended = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    // A timeout of 0 only polls, so the GUI thread is never held up here.
    if (ended || !lpWorkerWait(worker, 0, &result)) return;
    ended = true;
    // The outcome goes in before InProgress drops, so whoever reacts to the drop finds it in
    // place. Only a result of 1 counts as complete; 0 or -1 gives 0.
    collSetNumeric(coll, kItemXfrComplete, result == 1 ? 1 : 0);
    collSetNumeric(coll, kItemInProgress, 0);
  });
  // The end of the reading shows about a tenth of a second late at most while the dialog's event
  // loop is free.
  watch.start(100);
  (void)diaDoDialog(window, "XfrProgress", pres, coll);
  watch.stop();
  finishWorker(worker, &result);
  // Covers a dialog closed before the timer saw the end; XfrComplete then stays 0, even if the
  // reading finished during the wait.
  collSetNumeric(coll, kItemInProgress, 0);
  return 1;
}

// ---- calibration ------------------------------------------------------------------------

int Calibrate(void* window, int, const char* const*, Coll* pres, Coll* coll) {
  // CalibrateStart hands back a collection of its own here. The dialog is bound to that one, not
  // to coll, and CalibrateFinish takes it together with the worker.
  Coll* cal = nullptr;
  int err = 0;
  LpWorker* worker = CalibrateStart(coll, &cal, &err);
  if (worker == nullptr) return 1;
  // Placed away from the middle, so the knitter sees the bed past it.
  if (pres != nullptr) {
    collSetNumeric(pres, kItemX0, 225);
    collSetNumeric(pres, kItemY0, 0);
  }
  (void)diaDoDialog(window, "CalibrateProgress", pres, cal);
  (void)CalibrateFinish(worker, cal);
  return 1;
}

int CB_Direction(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  if (event != CB_SETTEXT) return diaCtlDefProc(item, event, value1, value2);
  (void)calibrateUpdateBars(collOf(item));
  // The item keeps the English words the bars are chosen by; the field
  // shows them in the user's language.
  const char* text = reinterpret_cast<const char*>(value2);
  const std::string shown =
      QCoreApplication::translate("Calibration", text != nullptr ? text : "").toStdString();
  // The pointer leads into shown, which therefore has to live until this call returns. The length
  // leaves out the closing zero.
  return diaCtlDefProc(item, event, static_cast<intptr_t>(shown.size()), reinterpret_cast<intptr_t>(shown.c_str()));
}

int CB_CloseCalibrate(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  Coll* coll = collOf(item);
  // The flag must last from the press of Close to a later update, so it sits in the control's own
  // memory instead of a local variable.
  auto* closing = static_cast<bool*>(diaCtlMemAlloc(item, sizeof(bool)));
  if (event == CB_ACTIVATE) {
    if (closing != nullptr && *closing) return kDiaRefuse;  // already waiting for the last reply
    if (!calibrateClose(coll)) {
      // A reply is still on its way: the dialog closes when it has come.
      if (closing != nullptr) *closing = true;
      return kDiaRefuse;
    }
    return diaCtlDefProc(item, event, value1, value2);
  }
  if (event == CB_UPDATE) {
    const int r = diaCtlDefProc(item, event, value1, value2);
    // Both conditions are needed: a measurement that ends without Close having been pressed leaves
    // the dialog open.
    if (closing != nullptr && *closing && collGetNumeric(coll, kItemCalibrateInProgress) == 0) {
      diaEndDialog(item, kDiaCancel);
    }
    return r;
  }
  return diaCtlDefProc(item, event, value1, value2);
}
