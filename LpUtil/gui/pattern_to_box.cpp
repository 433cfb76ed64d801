// From the current pattern to the box (see pattern_to_box.h).
#include "LpUtil/gui/pattern_to_box.h"

#include <QApplication>
#include <QCursor>
#include <QProgressBar>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>

#include "LpUtil/box/send.h"
#include "LpUtil/box/worker.h"
#include "LpUtil/convert/convert.h"
#include "LpUtil/convert/knit_options.h"
#include "LpUtil/convert/preview.h"
#include "LpUtil/gui/pattern_field.h"
#include "LpUtil/items.h"
#include "LpUtil/link/lp_message.h"
#include "platform/coll.h"
#include "platform/dia/dia.h"

namespace {

constexpr int kMsgConvTitle = 3031;
constexpr int kMsgNoFileChosen = 3038;
// Takes one argument, the error number from starting the send thread.
constexpr int kMsgFailedWithCode = 3030;

std::string itemText(Coll* coll, const char* name) {
  char buf[1024];
  return collGetString(coll, name, buf, sizeof buf) > 1 ? std::string(buf) : std::string();
}

Coll* collOf(DiaItem* item) { return reinterpret_cast<Coll*>(diaGetInfo(item, kDiaInfoCollection)); }

bool firmwareAllowsSend(Coll* coll) {
  // Whether a version is known is passed separately, because a missing item would otherwise be
  // indistinguishable from version 0.
  const bool haveVersion = collGetType(coll, kItemMajorVersion) != 0;
  return knitFirmwareAllowsSend(haveVersion, collGetNumeric(coll, kItemMajorVersion),
                                collGetNumeric(coll, kItemMinorVersion));
}

// Shows one message of the conversion; answers the Yes/No of a question.
int showConversionMessage(void* window, const ConvMessage& m) {
  const std::string title = convMessageTitle(m);
  const std::string text = convMessageText(m);
  // The warning style covers each outcome not picked out below. Only AskAnotherFile offers Yes and
  // No, so only there does the caller look at the answer.
  unsigned style = kDiaMbOk | kDiaMbIconWarning;
  if (m.next == ConvNext::AskAnotherFile) style = kDiaMbYesNo | kDiaMbIconQuestion;
  if (m.next == ConvNext::Continue) style = kDiaMbOk | kDiaMbIconInformation;
  return diaDoMessage(m.ownerWindow ? window : nullptr, style, title.c_str(), text.c_str());
}

// Carries the record to the send thread on the heap. Once the thread has started, the job belongs
// to sendBody.
struct SendJob {
  SendRecord rec;
};

int sendBody(void* arg) {
  auto* job = static_cast<SendJob*>(arg);
  // The result is kept in a local so that the job can be deleted before returning; transfer
  // collects it through lpWorkerWait.
  const int r = PatternSendRun(job->rec);
  delete job;
  return r;
}

// The transfer: the send thread and its progress dialog. True when the box
// confirmed the pattern and the user took it with OK.
bool transfer(void* window, Coll* pres, Coll* coll, const std::string& path, ConvOutput& out) {
  // These items are the link between the send, the progress dialog and its buttons. They are set
  // before the thread starts, so a Cancelling or XfrComplete left by an earlier transfer cannot
  // stop this one or enable OK too early.
  collSetNumeric(coll, kItemInProgress, 1);
  collSetNumeric(coll, kItemXfrComplete, 0);
  collSetItem(coll, kItemCancelling, nullptr, 0);
  auto* job = new SendJob;
  job->rec.path = path;
  // Moves the rows out of the conversion result, which leaves out.image untouched; Pattern2Vt4
  // still needs that image after a confirmed transfer.
  job->rec.rowImage = std::move(out.rowImage);
  job->rec.rows = out.rows;
  job->rec.paddedWidth = out.paddedWidth;
  job->rec.startPos = out.startPos;
  job->rec.coll = coll;
  int err = 0;
  // From a successful start on, the job must not be touched here, since the thread may already
  // have deleted it.
  LpWorker* worker = lpWorkerStart(sendBody, job, &err);
  if (worker == nullptr) {
    // No send thread: nobody else will clear the flag or free the rows.
    delete job;
    collSetNumeric(coll, kItemInProgress, 0);
    lpShowMessage(lpMessageFormat(kMsgConvTitle), kMsgFailedWithCode, kDiaMbOk | kDiaMbIconError,
                  {std::to_string(err)});
    return false;
  }
  // Runs while the thread sends. The dialog follows the transfer through the shared collection
  // only.
  const int r = diaDoDialog(window, "LpRes|XfrProgress", pres, coll);
  // A dialog that could not be shown must not leave the send running.
  if (r < 0) collSetNumeric(coll, kItemCancelling, 1);
  // Starts as failed, so a wait that delivers no result cannot pass for a confirmation.
  int result = kSendFailed;
  (void)lpWorkerWait(worker, UINT32_MAX, &result);
  // The thread works on the caller's collection, so this function waits for its end before letting
  // go of the worker and returning.
  lpWorkerRelease(worker);
  // Both are required: a pattern the box confirmed but the user did not take with OK is not kept,
  // nor is one accepted without confirmation.
  return r == kDiaOk && result == kSendConfirmed;
}

// The file dialog when the conversion asks for another file, or in
// maintenance: message 3038 when the user cancels.
bool askForFile(void* window, Coll* coll, std::string& path) {
  if (patternOpenFileDialog(window, itemText(coll, kItemCurrentFolder), path)) return true;
  lpShowMessage(lpMessageFormat(kMsgConvTitle), kMsgNoFileChosen, kDiaMbOk | kDiaMbIconInformation);
  return false;
}

}  // namespace

void optionsPrepare(Coll* coll) {
  // The machine: an index, or a machine's name as the settings may keep it.
  int machine = kMachineDefault;
  const std::string kept = itemText(coll, kItemMachine);
  if (!kept.empty()) {
    char* end = nullptr;
    const long n = std::strtol(kept.c_str(), &end, 10);
    // Only text that is a number to its last character counts as an index. "3" gives machine 3;
    // "SK840" stops strtol at the first letter and "3x" at the second character, so both are
    // looked up as names.
    if (end != kept.c_str() && *end == '\0') {
      machine = static_cast<int>(n);
    } else {
      machine = machineFindByName(kept);
    }
  }
  // Catches an unknown name as well as an index outside the table, which makes the row fetched
  // below valid for the limits read from it.
  if (machineByIndex(machine) == nullptr) machine = kMachineDefault;
  // Writes the index back, so a machine kept by name is a plain number from now on.
  collSetNumeric(coll, kItemMachine, machine);
  const MachineRow* row = machineByIndex(machine);
  collSetNumeric(coll, kItemNeedles, row->Needles);
  collSetNumeric(coll, kItemMinNeedles, row->MinNeedles);

  CollTable* t = tableCreate(3, 0);
  // Each name ends in a zero and the literal adds one more, so the list closes with an empty
  // entry. sizeof counts that last zero: 8 + 8 + 11 + 1 = 28 bytes.
  const char names[] = "Machine\0Needles\0MinNeedles\0";
  tableSetRow(t, kTableRowNames, names, sizeof names);
  for (int i = 0; i < kMachineCount; ++i) {
    const MachineRow* m = machineByIndex(i);
    const std::string r = std::string(m->Machine) + '\0' + std::to_string(m->Needles) + '\0' +
                          std::to_string(m->MinNeedles) + '\0';
    // Same layout as the row of names: the string holds a zero after each of its three fields, and
    // the extra 1 takes in the terminator of c_str.
    tableSetRow(t, kTableRowAppend, r.c_str(), static_cast<int32_t>(r.size() + 1));
  }
  // Rows were appended in index order, so the machine's index is also its row number.
  tableSetSelection(t, machine);
  collSetTable(coll, kItemMachineTable, t);
  tableDestroy(t);

  // Centre, repeat and wrap start ticked.
  for (const char* name : {kItemCenter, kItemRepeat, kItemWrap}) {
    // Type 0 means the item does not exist yet. An option the user has unticked exists with the
    // value 0 and keeps it when the dialog comes round again.
    if (collGetType(coll, name) == 0) collSetNumeric(coll, name, 1);
  }
}

int Pattern2Vt4(void* window, int, const char* const*, Coll* pres, Coll* coll) {
  std::string path;
  // With this item set, the current pattern is used as it is; otherwise the user picks a file
  // first, and cancelling ends the procedure before any item is changed.
  if (collGetNumeric(coll, kItemTarravelle) != 0) {
    path = itemText(coll, kItemCurrentPattern);
  } else if (!askForFile(window, coll, path)) {
    return kDiaCancel;
  }
  int result = kDiaCancel;
  // One pass is one showing of the options. A preview or a correctable problem comes back here
  // with the choices still in the collection; a cancel, a final error or a transfer attempt leaves
  // the loop.
  for (;;) {
    std::string name, folder;
    convSplitPath(path, name, folder);
    collSetString(coll, kItemPattern2Load, name.c_str());
    collSetString(coll, kItemCurrentFolder, folder.c_str());
    optionsPrepare(coll);
    result = diaDoDialog(window, "LpRes|Settings", pres, coll);
    if (result == kDiaCancel || result < 0) break;

    KnitOptions opts;
    knitOptionsRead(coll, opts);
    // Any dialog result other than OK that got past the test above means a preview.
    const ConvMode mode = result == kDiaOk ? ConvMode::Real : ConvMode::Preview;
    ConvReport report;
    ConvOutput out;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ConvStatus st = convertFile(path, opts, mode, report, out);
    QApplication::restoreOverrideCursor();

    // Points into report.messages, which is why the loop below can recognise it by address. It is
    // held back and shown last, because its answer decides what happens next.
    const ConvMessage* stop = report.stop();
    for (const ConvMessage& m : report.messages) {
      if (&m != stop) (void)showConversionMessage(window, m);
    }
    if (st != ConvStatus::Ok && stop != nullptr) {
      const int answer = showConversionMessage(window, *stop);
      if (stop->next == ConvNext::End) break;
      if (stop->next == ConvNext::AskAnotherFile && answer == kDiaIdYes) {
        // A Yes replaces the path, and the next pass derives name and folder from it again. A No
        // keeps the path and returns to the options with the same file.
        if (!askForFile(window, coll, path)) {
          result = kDiaCancel;
          break;
        }
      }
      continue;  // the options again
    }
    if (mode == ConvMode::Preview) {
      std::string page;
      // The browser starts only if the page was written; in either case the options come back.
      if (previewWriteConversion(out.image, name, page) == 0) (void)previewStartBrowser(page);
      continue;
    }
    if (transfer(window, pres, coll, path, out)) {
      // The box's pattern changes only after a confirmed transfer, so a failed or cancelled one
      // leaves the earlier Sti and Pattern in place.
      collSetItem(coll, kItemSti, out.image.data(), static_cast<int32_t>(out.image.size()));
      collSetString(coll, kItemPattern, name.c_str());
    }
    break;
  }
  // Each way out of the loop passes here, so no status text from the conversion or transfer
  // remains.
  collSetString(coll, kItemStatus, "");
  return result;
}

int CB_Config_OK(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  Coll* coll = collOf(item);
  if (event == CB_QUERYSTATE) {
    if (!firmwareAllowsSend(coll)) return kDiaNotAvailable;
    return diaCtlDefProc(item, event, value1, value2);
  }
  if (event != CB_ACTIVATE) return diaCtlDefProc(item, event, value1, value2);
  const int r = diaCtlDefProc(item, event, value1, value2);
  KnitOptions opts;
  knitOptionsRead(coll, opts);
  // The number returned is itself the message to show, with 0 for options that fit together. It is
  // checked after default processing, on the options as the collection then holds them.
  const int conflict = knitOptionsConflict(opts);
  if (conflict != 0) {
    const std::string title = lpMessageFormat(kMsgConvTitle);
    const std::string text = lpMessageFormat(conflict);
    (void)diaDoMessage(reinterpret_cast<void*>(diaGetInfo(item, kDiaInfoWindow)), kDiaMbIconWarning, title.c_str(),
                       text.c_str());
    // Refusing keeps the options dialog open, so the user can change the combination.
    return kDiaRefuse;
  }
  return r;
}

int CB_Download(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  if (event == CB_QUERYSTATE && !firmwareAllowsSend(collOf(item))) return kDiaNotAvailable;
  return diaCtlDefProc(item, event, value1, value2);
}

int CB_Width(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  return diaCtlDefProc(item, event, value1, value2);
}

int CB_Progress(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  auto* bar = qobject_cast<QProgressBar*>(reinterpret_cast<QWidget*>(diaGetItemInfo(item, kDiaSelf, kDiaItemWidget)));
  // Without a progress bar behind the control there is nothing to set, and the item gets standard
  // handling.
  if (bar == nullptr) return diaCtlDefProc(item, event, value1, value2);
  char name[64] = "";
  diaGetProperty(item, kDiaSelf, kDiaPropData, name, sizeof name);
  const std::string rangeItem = std::string(name) + "Range";
  Coll* coll = collOf(item);
  switch (event) {
    case CB_INITIALISE: {
      const int32_t range = collGetNumeric(coll, rangeItem.c_str());
      // A missing, zero or negative range becomes 100, so the bar has a real span; Qt would show a
      // 0 to 0 range as a busy indicator.
      bar->setRange(0, range > 0 ? range : 100);
      bar->setValue(std::max(0, collGetNumeric(coll, name)));
      return 0;
    }
    case CB_UPDATE:
    case CB_SETTEXT:
      if (collGetType(coll, rangeItem.c_str()) != 0) {
        const int32_t range = collGetNumeric(coll, rangeItem.c_str());
        bar->setRange(0, range > 0 ? range : 100);
        // The range item is used up once applied, so later updates move the value without
        // resetting the range until a new one arrives.
        collSetItem(coll, rangeItem.c_str(), nullptr, 0);
      }
      // Keeps the value inside the bar, since Qt ignores values out of range: with a maximum of
      // 200, 250 shows as 200 and -5 as 0.
      bar->setValue(std::min(bar->maximum(), std::max(0, collGetNumeric(coll, name))));
      return 0;
    default:
      return diaCtlDefProc(item, event, value1, value2);
  }
}

int CB_Progress_OK(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  Coll* coll = collOf(item);
  if (event == CB_QUERYSTATE) {
    // OK stays unavailable until XfrComplete is set, which transfer resets to 0 before each send.
    if (collGetNumeric(coll, kItemXfrComplete) == 0) return kDiaNotAvailable;
    return diaCtlDefProc(item, event, value1, value2);
  }
  if (event != CB_ACTIVATE) return diaCtlDefProc(item, event, value1, value2);
  const int r = diaCtlDefProc(item, event, value1, value2);
  // Removes what the transfer showed, so the next progress dialog starts empty. The decision in
  // transfer does not depend on these items, but on the dialog's result and the thread's.
  for (const char* name : {kItemKnitting, kItemPChecksum, kItemPnRows, kItemPnStitches, kItemPiRow, kItemPCamLeft,
                           kItemPCamRight, kItemProgress, kItemXfrComplete}) {
    collSetItem(coll, name, nullptr, 0);
  }
  return r;
}

int CB_Cancel(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  Coll* coll = collOf(item);
  if (event == CB_QUERYSTATE) {
    // Once the box has confirmed, Enter should take the pattern: the focus
    // goes to OK, once.
    auto* moved = static_cast<bool*>(diaCtlMemAlloc(item, sizeof(bool)));
    if (collGetNumeric(coll, kItemXfrComplete) != 0 && moved != nullptr && !*moved) {
      *moved = true;
      const int ok = diaGetIndexFromName(item, "ok");
      if (auto* w = reinterpret_cast<QWidget*>(diaGetItemInfo(item, ok, kDiaItemWidget))) w->setFocus();
    }
    return diaCtlDefProc(item, event, value1, value2);
  }
  if (event != CB_ACTIVATE) return diaCtlDefProc(item, event, value1, value2);
  // InProgress tells whether a send is still running. While it is, Cancel only leaves a request in
  // the collection and does not wait for the thread itself.
  if (collGetNumeric(coll, kItemInProgress) != 0) {
    // The send stops before its next row; the dialog stays until it has.
    collSetNumeric(coll, kItemCancelling, 1);
    return kDiaRefuse;
  }
  // Closed without taking a pattern: never the OK result, so a transfer the
  // box did not confirm is never kept as the box's pattern.
  return kDiaCancel;
}
