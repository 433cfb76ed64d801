// The knit dialog and its run (see knit_dialog.h).
#include "LpUtil/gui/knit_dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cstring>
#include <strings.h>
#include <string>

#include "Common/fields/picture_field.h"
#include "LpUtil/box/knit.h"
#include "LpUtil/box/knit_position.h"
#include "LpUtil/gui/box_dialogs.h"
#include "LpUtil/gui/knit_sounds.h"
#include "LpUtil/gui/knit_table_geometry.h"
#include "LpUtil/items.h"
#include "platform/coll.h"
#include "platform/dia/dia.h"

namespace {

// The run behind the one knit dialog that can be open.
struct KnitSession {
  Coll* coll = nullptr;
  int32_t thread = 0;            // the knit thread while it runs (or winds down)
  bool stopRequested = false;    // Close pressed: the end is no fault and no finish
  std::atomic<int> lastDone{0};  // the last row the box reported knitted (knit thread)
};
KnitSession* gSession = nullptr;
// The knitter already said yes to going on with a run cut short, when the
// program started: the knit dialog does not ask again.
bool gResumeAccepted = false;

Coll* collOf(DiaItem* item) { return reinterpret_cast<Coll*>(diaGetInfo(item, kDiaInfoCollection)); }
QWidget* widgetOf(DiaItem* item) { return reinterpret_cast<QWidget*>(diaGetItemInfo(item, kDiaSelf, kDiaItemWidget)); }

std::string itemText(Coll* coll, const char* name) {
  char buf[1024] = "";
  return collGetString(coll, name, buf, sizeof buf) > 1 ? std::string(buf) : std::string();
}

QString tr(const char* text) { return QCoreApplication::translate("Knit", text); }

bool runUnderWay(Coll* coll) {
  return collGetNumeric(coll, kItemKnitting) != 0 || (gSession != nullptr && gSession->thread != 0);
}

// ---- the knit thread's hooks ----------------------------------------------------

void rowDone(void* context, uint16_t row, uint8_t, int32_t, int32_t) {
  static_cast<KnitSession*>(context)->lastDone.store(row);
}

// The row a run goes on with after row `last` of the pattern in the box
// (0: none left).
int32_t rowAfter(Coll* coll, int32_t last) {
  const int32_t rows = collGetNumeric(coll, kItemPnRows);
  if (last < 0 || last > UINT16_MAX || rows < 0 || rows > UINT16_MAX) return 0;
  return knitPositionNextRow(static_cast<uint16_t>(last), static_cast<uint16_t>(rows),
                             collGetNumeric(coll, kItemWrap) != 0);
}

// The link went under the run: the knitter is told at once which row was
// the last one knitted, and the table stands on the row that comes next,
// which Reconnect goes on with.
void showLinkLost(Coll* coll) {
  const int32_t last = collGetNumeric(coll, kItemKnitLastRow);
  const int32_t rows = collGetNumeric(coll, kItemPnRows);
  const int32_t next = last > 0 ? rowAfter(coll, last) : collGetNumeric(coll, kItemPiStartRow);
  if (next >= 1 && next <= rows) (void)collTableSetSelection(coll, kItemKnitTable, rows - next);
  const QString text =
      last > 0 ? QCoreApplication::translate("Knit",
                                            "The connection to the box was lost after row %1. Connect the box "
                                            "again, then press Reconnect to go on at row %2.")
                     .arg(last)
                     .arg(next)
               : QCoreApplication::translate("Knit",
                                            "The connection to the box was lost before a row was knitted. "
                                            "Connect the box again, then press Reconnect.");
  collSetString(coll, kItemStatus, text.toUtf8().constData());
}

// When the knit thread has ended: forget it, and let the knitter hear how
// the run ended.
void watchThread(KnitSession* s) {
  if (s->thread == 0 || !KnitThreadWait(s->thread, 0)) return;
  const int result = KnitThreadRelease(s->thread);
  s->thread = 0;
  if (result == kKnitLinkLost && !s->stopRequested) showLinkLost(s->coll);
  collSetNumeric(s->coll, kItemHKnitThread, 0);  // Knit and the options come back
  if (result < 0) {
    knitSoundPlay(s->coll, KnitSound::Failed);
  } else if (!s->stopRequested && collGetNumeric(s->coll, kItemWrap) == 0 &&
             s->lastDone.load() == collGetNumeric(s->coll, kItemPnRows)) {
    knitSoundPlay(s->coll, KnitSound::Finished);
  }
}

// The carriage positions the "OPTIONS" and "SETCAMS" forms show: where the
// carriage stands before row 1, as the box said.
void fillCarriagePositions(Coll* coll) {
  CollTable* t = tableCreate(1, 0);
  if (t == nullptr) return;
  (void)tableSetField(t, kTableRowWide, 0, "Side");
  for (const char* side : {QT_TRANSLATE_NOOP("Knit", "Left"), QT_TRANSLATE_NOOP("Knit", "Right")}) {
    const int32_t row = tableAddRow(t, -4);
    (void)tableSetField(t, row, 0, tr(side).toUtf8().constData());
  }
  char start[16] = "";
  collTableGetField(coll, kItemKnitTable, kTableRowWide, kTableFieldWide1, start, sizeof start);
  const int dir = std::strcmp(start, "Left") == 0 ? 0 : 1;
  (void)tableSetSelection(t, dir);
  collSetTable(coll, kItemCarriagePositions, t);
  tableDestroy(t);
  collSetNumeric(coll, kItemPDir, dir);
}

// A run of this pattern was cut short before (the program ended, the link
// went): offer to go on after its last row, with its cams.
void offerResume(void* window, Coll* coll) {
  KnitPosition saved;
  if (knitPositionLoad(saved) != KnitPositionResult::Ok || saved.checksum != itemText(coll, kItemPChecksum)) return;
  const int32_t rows = collGetNumeric(coll, kItemPnRows);
  const int32_t next = rowAfter(coll, saved.row);
  if (next == 0) return;
  const bool accepted = gResumeAccepted;
  gResumeAccepted = false;
  const QString question = QCoreApplication::translate("Knit",
                                                       "Knitting of this pattern stopped after row %1 last time. "
                                                       "Go on at row %2, with the cams at %3 and %4?")
                               .arg(saved.row)
                               .arg(next)
                               .arg(saved.camLeft)
                               .arg(saved.camRight);
  if (!accepted && diaDoMessage(window, kDiaMbYesNo | kDiaMbIconQuestion,
                                QCoreApplication::translate("Knit", "Knit").toUtf8().constData(),
                                question.toUtf8().constData()) != kDiaIdYes) {
    return;
  }
  collSetNumeric(coll, kItemPCamLeft, saved.camLeft);
  collSetNumeric(coll, kItemPCamRight, saved.camRight);
  collSetNumeric(coll, kItemPnStitches, saved.camRight - saved.camLeft);
  // The table shows the row that comes next; the run asks the box first
  // whether it already knitted it.
  (void)collTableSetSelection(coll, kItemKnitTable, rows - next);
  collSetNumeric(coll, kItemPiStartRow, next);
  collSetNumeric(coll, kItemKnitResume, saved.row);
}

// Starts the knit thread for the dialog's run.
void startRun(DiaItem* item, Coll* coll) {
  // Knit after a lost connection, on the row that comes next, goes on as
  // Reconnect does: the box may have knitted that row already.
  const int32_t last = collGetNumeric(coll, kItemKnitLastRow);
  if (collGetNumeric(coll, kItemKnitLinkLost) != 0 && last > 0 && collGetNumeric(coll, kItemKnitResume) == 0 &&
      collGetNumeric(coll, kItemPiStartRow) == rowAfter(coll, last)) {
    collSetNumeric(coll, kItemKnitResume, last);
  }
  gSession->stopRequested = false;
  gSession->lastDone.store(0);
  collSetNumeric(coll, kItemKnitLinkLost, 0);
  gSession->thread = KnitThreadStart(coll);
  if (gSession->thread == 0) {
    (void)diaDoMessage(reinterpret_cast<void*>(diaGetInfo(item, kDiaInfoWindow)), kDiaMbOk | kDiaMbIconError,
                       QCoreApplication::translate("Knit", "Knit").toUtf8().constData(),
                       QCoreApplication::translate("Knit",
                                                   "Knitting cannot start: the program could not start its "
                                                   "knitting thread.")
                           .toUtf8()
                           .constData());
  }
}

// The row counter's text.
std::string counterText(Coll* coll) {
  const int rows = collGetNumeric(coll, kItemPnRows);
  const int row = collGetNumeric(coll, kItemPiStartRow);
  if (rows <= 0) return std::string();
  const bool left = itemText(coll, kItemLeft) == "carriage";
  // The carriage knits the row on its way to the other side.
  const QString arrow = left ? QStringLiteral("\u2192") : QStringLiteral("\u2190");
  const QString text = runUnderWay(coll) ? QCoreApplication::translate("Knit", "Row %1 of %2, carriage %3") : QCoreApplication::translate("Knit", "Start at row %1 of %2, carriage %3");
  return text.arg(row).arg(rows).arg(arrow).toStdString();
}

}  // namespace

// ---- the procedure ----------------------------------------------------------------

int Knit(void* window, int, const char* const*, Coll* pres, Coll* coll) {
  if (coll == nullptr || gSession != nullptr) return 1;
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  bool ready = false;
  BoxPatternStatus box;
  const int result = KnitPrepare(coll, &ready, &box);
  QApplication::restoreOverrideCursor();
  if (!ready) return result;

  KnitSession session;
  session.coll = coll;
  gSession = &session;
  collSetString(coll, kItemKnitPatternName, box.name.data());
  fillCarriagePositions(coll);
  if (!knitSupported(collGetNumeric(coll, kItemMajorVersion), collGetNumeric(coll, kItemMinorVersion))) {
    const std::string why = QCoreApplication::translate("Knit", "The box's firmware %1.%2 cannot knit under the computer's control. Update the "
                               "firmware (Maintenance menu) to knit from here.")
                                .arg(collGetNumeric(coll, kItemMajorVersion))
                                .arg(collGetNumeric(coll, kItemMinorVersion))
                                .toStdString();
    collSetString(coll, kItemStatus, why.c_str());
  } else {
    offerResume(window, coll);
  }

  KnitHooks hooks;
  hooks.beep = boxDialogsBeep;
  hooks.rowDone = rowDone;
  hooks.context = &session;
  const KnitHooks before = knitSetHooks(hooks);

  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&session] { watchThread(&session); });
  watch.start(20);
  (void)diaDoDialog(window, "LpRes|KnitProgress", pres, coll);
  watch.stop();

  // The dialog is gone: the run stops, and the windows keep painting while
  // the knit thread ends.
  session.stopRequested = true;
  KnitStop(coll);
  while (session.thread != 0 && !KnitThreadWait(session.thread, 25)) QCoreApplication::processEvents();
  if (session.thread != 0) (void)KnitThreadRelease(session.thread);

  knitSetHooks(before);
  gSession = nullptr;
  KnitEnd(coll);
  for (const char* name : {kItemKnitPatternName, kItemCarriagePositions}) collSetItem(coll, name, nullptr, 0);
  return result;
}

void knitOfferAtStart(void* window, Coll* pres, Coll* coll, const char* boxChecksum, const char* name,
                      uint16_t rows) {
  KnitPosition saved;
  if (coll == nullptr || boxChecksum == nullptr || *boxChecksum == '\0' ||
      knitPositionLoad(saved) != KnitPositionResult::Ok || saved.checksum != boxChecksum ||
      knitPositionNextRow(saved.row, rows, false) == 0 ||
      !knitSupported(collGetNumeric(coll, kItemMajorVersion), collGetNumeric(coll, kItemMinorVersion))) {
    return;
  }
  const QString question =
      QCoreApplication::translate("Knit",
                                  "Knitting of \"%1\" stopped after row %2 of %3 last time. Open the knit window "
                                  "to go on at row %4?")
          .arg(QString::fromUtf8(name != nullptr ? name : ""))
          .arg(saved.row)
          .arg(rows)
          .arg(saved.row + 1);
  if (diaDoMessage(window, kDiaMbYesNo | kDiaMbIconQuestion,
                   QCoreApplication::translate("Knit", "Knit").toUtf8().constData(),
                   question.toUtf8().constData()) != kDiaIdYes) {
    return;
  }
  gResumeAccepted = true;
  (void)Knit(window, 0, nullptr, pres, coll);
  gResumeAccepted = false;
}

// ---- the buttons ----------------------------------------------------------------------

int CB_Knit(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  Coll* coll = collOf(item);
  switch (event) {
    case CB_CREATE:
      (void)diaCtlSetParentProc(item, "=CB_KnitDialog", 0);
      break;
    case CB_QUERYSTATE:
      if (!knitSupported(collGetNumeric(coll, kItemMajorVersion), collGetNumeric(coll, kItemMinorVersion)) ||
          runUnderWay(coll))
        return kDiaNotAvailable;
      break;
    case CB_ACTIVATE: {
      const int r = diaCtlDefProc(item, event, value1, value2);
      if (gSession == nullptr || runUnderWay(coll)) return r;
      startRun(item, coll);
      return r;
    }
    default:
      break;
  }
  return diaCtlDefProc(item, event, value1, value2);
}

int CB_Reconnect(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  Coll* coll = collOf(item);
  if (event == CB_QUERYSTATE && (collGetNumeric(coll, kItemKnitLinkLost) == 0 || runUnderWay(coll)))
    return kDiaNotAvailable;
  if (event != CB_ACTIVATE) return diaCtlDefProc(item, event, value1, value2);
  const int r = diaCtlDefProc(item, event, value1, value2);
  if (gSession == nullptr || runUnderWay(coll)) return r;
  // The run goes on after the last row the box reported; the protocol
  // thread that ended with the link starts again as the run begins.
  const int32_t last = collGetNumeric(coll, kItemKnitLastRow);
  const int32_t start = collGetNumeric(coll, kItemPiStartRow);
  collSetNumeric(coll, kItemKnitResume, last > 0 ? last : start - 1);
  startRun(item, coll);
  return r;
}

int CB_CloseKnit(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  if (event == CB_ACTIVATE) {
    if (gSession != nullptr) gSession->stopRequested = true;
    KnitStop(collOf(item));
  }
  return diaCtlDefProc(item, event, value1, value2);
}

int CB_KnitOptions(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  Coll* coll = collOf(item);
  if (event == CB_QUERYSTATE && runUnderWay(coll)) return kDiaNotAvailable;
  if (event != CB_ACTIVATE) return diaCtlDefProc(item, event, value1, value2);

  const int32_t rows = collGetNumeric(coll, kItemPnRows);
  const std::string startBefore = itemText(coll, kItemPiStartRow);
  const int32_t leftBefore = collGetNumeric(coll, kItemPCamLeft);
  const int32_t rightBefore = collGetNumeric(coll, kItemPCamRight);
  const int r = diaCtlDefProc(item, event, value1, value2);  // runs the form

  // A start row of the pattern moves the table's selection there (the
  // table then sets the yarn and the carriage's side); anything else is
  // not kept.
  const int32_t start = collGetNumeric(coll, kItemPiStartRow);
  if (start >= 1 && start <= rows) {
    (void)collTableSetSelection(coll, kItemKnitTable, rows - start);
  } else {
    collSetString(coll, kItemPiStartRow, startBefore.c_str());
  }
  // The cams must leave room for at least one stitch.
  const int32_t left = collGetNumeric(coll, kItemPCamLeft);
  const int32_t right = collGetNumeric(coll, kItemPCamRight);
  if (left == leftBefore && right == rightBefore) return r;
  if (left >= right || left < -255 || right > 255) {
    collSetNumeric(coll, kItemPCamLeft, leftBefore);
    collSetNumeric(coll, kItemPCamRight, rightBefore);
    (void)diaDoMessage(reinterpret_cast<void*>(diaGetInfo(item, kDiaInfoWindow)), kDiaMbOk | kDiaMbIconWarning,
                       QCoreApplication::translate("Knit", "Cams").toUtf8().constData(),
                       QCoreApplication::translate("Knit", "The left cam must stand left of the right cam. The cams were not changed.")
                           .toUtf8()
                           .constData());
    return r;
  }
  collSetNumeric(coll, kItemPnStitches, right - left);
  return r;
}

// ---- the fields ----------------------------------------------------------------------------

int CB_CarriagePosition(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  // Shown, never chosen: the box knows where its carriage stands.
  if (event == CB_QUERYSTATE) return kDiaNotAvailable;
  return diaCtlDefProc(item, event, value1, value2);
}

int CB_RowCounter(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  switch (event) {
    case CB_CREATE:
      if (QWidget* w = widgetOf(item)) {
        // Readable from the machine: half as large again, bold.
        QFont f = w->font();
        f.setPointSizeF(f.pointSizeF() * 1.6);
        f.setBold(true);
        w->setFont(f);
      }
      break;
    case CB_INITIALISE:
    case CB_UPDATE:
    case CB_SETTEXT: {
      const std::string text = counterText(collOf(item));
      return diaCtlDefProc(item, CB_SETTEXT, static_cast<intptr_t>(text.size()),
                           reinterpret_cast<intptr_t>(text.c_str()));
    }
    default:
      break;
  }
  return diaCtlDefProc(item, event, value1, value2);
}

int CB_Color(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  QWidget* w = widgetOf(item);
  std::string text;
  switch (event) {
    case CB_INITIALISE:
    case CB_UPDATE: {
      char name[64] = "";
      (void)diaGetProperty(item, kDiaSelf, kDiaPropData, name, sizeof name);
      text = itemText(collOf(item), name);
      break;
    }
    case CB_SETTEXT:
      if (value2 != 0) text.assign(reinterpret_cast<const char*>(value2), static_cast<size_t>(value1 > 0 ? value1 : 0));
      break;
    default:
      return diaCtlDefProc(item, event, value1, value2);
  }
  if (w != nullptr) {
    const KnitRgb rgb = knitRgbFromValue(text);
    const QColor color(rgb.red, rgb.green, rgb.blue);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
    w->setAccessibleDescription(color.name());
    w->setToolTip(QCoreApplication::translate("Knit", "Yarn colour %1").arg(color.name()));
    w->update();
  }
  return 0;
}

int CB_Carriage(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  if (event == CB_UPDATE || event == CB_INITIALISE) {
    // The value names the picture: "carriage" or "dot".
    char name[16] = "";
    (void)diaGetProperty(item, kDiaSelf, kDiaPropData, name, sizeof name);
    const std::string picture = itemText(collOf(item), name);
    (void)PictureFld(item, CB_SETTEXT, static_cast<intptr_t>(picture.size()), reinterpret_cast<intptr_t>(picture.c_str()));
    if (QWidget* w = widgetOf(item)) {
      w->setAccessibleDescription(picture == "carriage" ? QCoreApplication::translate("Knit", "The carriage stands here.") : QString());
    }
    return 0;
  }
  return PictureFld(item, event, value1, value2);
}

int CB_KnitDialog(DiaItem* item, int event, intptr_t, intptr_t value2) {
  Coll* coll = collOf(item);
  if (event == CB_INITIALISE) {
    // The title names the pattern in the box.
    if (auto* w = reinterpret_cast<QWidget*>(diaGetInfo(item, kDiaInfoWindow))) {
      const std::string name = itemText(coll, kItemKnitPatternName);
      if (!name.empty()) w->setWindowTitle(w->windowTitle() + QStringLiteral(" \u2013 ") + QString::fromStdString(name));
    }
    return 0;
  }
  if (event != CB_UPDATE || value2 == 0) return 0;
  const char* name = reinterpret_cast<const char*>(value2);
  if (strcasecmp(name, kItemPiRow) == 0 && collGetNumeric(coll, kItemKnitting) != 0) {
    knitSoundPlay(coll, KnitSound::Row);
  }
  // The row counter follows the run, the rows and the carriage.
  for (const char* watched : {kItemKnitting, kItemHKnitThread, kItemPnRows, kItemLeft}) {
    if (strcasecmp(name, watched) != 0) continue;
    const int index = diaGetIndexFromName(item, "rowCounter");
    if (index >= 0) (void)diaTellItem(item, index);
    break;
  }
  return 0;
}
