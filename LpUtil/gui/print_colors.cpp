// Printing, the full view, the custom colours, right-aligned fields.
#include "LpUtil/gui/print_colors.h"

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <string>

#include "LpUtil/convert/preview.h"
#include "LpUtil/gui/main_procedure.h"
#include "LpUtil/items.h"
#include "LpUtil/link/lp_message.h"
#include "platform/coll.h"
#include "platform/dia/dia.h"
#include "platform/settings.h"

namespace {

constexpr int kMsgPrinting = 3009;
// The setting is stored in decimal, so this bit is 256 there.
constexpr unsigned kShowPrintDialogFlag = 0x100;

std::string gPdf;
ColorDialogHook gColorHook = nullptr;

bool printDialogWanted() {
  char flags[32] = "";
  (void)settingsGetProfileString(kWinIniFile, "Wnd2Prt", "Flags", "0", flags, sizeof flags);
  // Tests the one bit and ignores the others: "256" and "257" ask for the dialog, "255" and the
  // default "0" do not.
  return (std::strtoul(flags, nullptr, 10) & kShowPrintDialogFlag) != 0;
}

}  // namespace

void printSetPdfOutput(const std::string& path) { gPdf = path; }
void colorSetDialogHook(ColorDialogHook hook) { gColorHook = hook; }

bool printWidget(void* widget, bool askFirst) {
  auto* w = static_cast<QWidget*>(widget);
  if (w == nullptr) return false;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(w->windowTitle());
  // A PDF path set beforehand takes priority over askFirst and prints without any dialog, even
  // where no printer exists.
  if (!gPdf.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(gPdf));
  } else if (askFirst || QPrinterInfo::defaultPrinter().isNull()) {
    // Without a printer set up, the dialog still offers printing to a file.
    QPrintDialog dialog(&printer, w);
    if (dialog.exec() != QDialog::Accepted) return false;
  }
  // Grabbed after the print dialog has closed, as a picture of the widget with its children.
  const QPixmap picture = w->grab();
  QPainter p;
  // Fails when the printer or output file cannot be opened; nothing has been drawn by then.
  if (!p.begin(&printer)) return false;
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  // Fits the picture to the printable area without distortion: 800 x 600 on an area of 4000 x 6000
  // becomes 4000 x 3000, placed at the top left.
  const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
  p.drawPixmap(QRect(QPoint(0, 0), size), picture);
  p.end();
  return true;
}

int CB_Print(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  if (event == CB_ACTIVATE) {
    auto* dialog = reinterpret_cast<QWidget*>(diaGetInfo(item, kDiaInfoWindow));
    // The status line says so at once, before the collection's advice could.
    const int status = diaGetIndexFromTag(item, kItemStatus);
    auto* field = reinterpret_cast<QWidget*>(diaGetItemInfo(item, status, kDiaItemWidget));
    const char* text = lpMessageFormat(kMsgPrinting);
    // The built-in text steps in when the message comes back empty.
    const QString shown = QString::fromUtf8(*text != '\0' ? text : ">>Printing...");
    if (auto* l = qobject_cast<QLabel*>(field)) {
      l->setText(shown);
      // setText only schedules painting, and printing holds up the event loop, so the label is
      // painted at once.
      l->repaint();
    } else if (auto* e = qobject_cast<QLineEdit*>(field)) {
      e->setText(shown);
      e->repaint();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    (void)printWidget(dialog, printDialogWanted());
    QApplication::restoreOverrideCursor();
    // Has the status item brought up to date again, replacing the text that was put straight into
    // the widget.
    if (status >= 0) diaTellItem(item, status);
  }
  return diaCtlDefProc(item, event, value1, value2);
}

int CB_RightAlign(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  const int r = diaCtlDefProc(item, event, value1, value2);
  if (event == CB_SETTEXT) {
    // The timer is tied to the field, so it does not fire if the field is gone by then.
    if (auto* e = qobject_cast<QLineEdit*>(reinterpret_cast<QWidget*>(diaGetItemInfo(item, kDiaSelf, kDiaItemWidget)))) {
      // After the text is in: the end of a long path shows.
      QTimer::singleShot(0, e, [e] { e->selectAll(); });
    }
  }
  return r;
}

int DP_ShowFull(void*, int, const char* const*, Coll*, Coll* coll) {
  char path[1024] = "";
  // No current pattern means nothing to show, answered with -1 like a page that could not be made.
  if (collGetString(coll, kItemCurrentPattern, path, sizeof path) <= 1) return -1;
  std::string page;
  if (previewShowFull(path, page) < 0) return -1;
  (void)previewStartBrowser(page);
  return 1;
}

int DP_DefColors(void* window, int, const char* const*, Coll*, Coll* coll) {
  uint32_t* colors = mainCustomColors();
  uint32_t edited[16];
  // Editing happens on a copy, so a cancelled dialog leaves the program's colours unchanged.
  for (int i = 0; i < 16; ++i) edited[i] = colors[i];
  bool confirmed = false;
  if (gColorHook != nullptr) {
    confirmed = gColorHook(edited);
  } else {
    // The custom colours are Qt's too while the dialog is open.
    for (int i = 0; i < 16; ++i) {
      // Red is in the lowest byte and blue in the third: 0x00FF8000 gives red 0, green 128, blue
      // 255. The loop after the dialog packs them in the same order.
      const uint32_t v = edited[i];
      QColorDialog::setCustomColor(i, QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                                             static_cast<int>((v >> 16) & 0xFF)));
    }
    QColorDialog dialog(Qt::black, static_cast<QWidget*>(window));
    confirmed = dialog.exec() == QDialog::Accepted;
    for (int i = 0; i < 16; ++i) {
      const QColor c = QColorDialog::customColor(i);
      edited[i] = static_cast<uint32_t>(c.blue()) << 16 | static_cast<uint32_t>(c.green()) << 8 |
                  static_cast<uint32_t>(c.red());
    }
  }
  if (confirmed) {
    for (int i = 0; i < 16; ++i) colors[i] = edited[i];
    // Marks the colours as changed, and only after a confirmation; the procedure returns 1 either
    // way.
    collSetNumeric(coll, kItemCustomColors, 1);
  }
  return 1;
}
