// The live preview of the options dialog: the conversion run again on a
// thread of its own whenever an option changes, its result drawn on the
// machine's needle bed (see live_preview.h).
#include "LpUtil/gui/live_preview.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QMetaObject>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include <strings.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Common/readers.h"
#include "Common/sti.h"
#include "LpUtil/convert/convert.h"
#include "LpUtil/convert/knit_options.h"
#include "LpUtil/gui/bed_layout.h"
#include "LpUtil/items.h"
#include "platform/coll.h"
#include "platform/dia/dia.h"
#include "platform/pool.h"

namespace {

// What a conversion gives the view: the converted image, or why there is
// none.
struct PreviewResult {
  std::vector<uint8_t> image;
  std::string message;
};

class BedView;

// Shared by the view and its worker threads; the view may go away while a
// conversion still runs.
struct PreviewState {
  std::mutex mu;
  std::vector<uint8_t> pattern;  // the loaded pattern image
  std::string source;
  bool running = false;
  bool again = false;  // options changed while a conversion ran
  KnitOptions next;
  BedView* view = nullptr;  // read and written on the GUI thread only
};

constexpr int kRulerHeight = 22;

class BedView : public QWidget {
 public:
  explicit BedView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(200, 150);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }

  void show(PreviewResult r, int needles) {
    result_ = std::move(r);
    needles_ = needles;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const Sti* img = nullptr;
    if (result_.image.size() >= kStiPixelOffset + 1) img = reinterpret_cast<const Sti*>(result_.image.data());
    if (img == nullptr) {
      p.setPen(palette().text().color());
      const QString text = result_.message.empty() ? QCoreApplication::translate("LivePreview", "Converting ...")
                                                   : QString::fromStdString(result_.message);
      p.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, text);
      return;
    }
    const int stitches = img->stitches, rows = img->rows;
    const BedLayout l = bedLayout(needles_, stitches, rows, width(), height() - 18, kRulerHeight);
    // The bed, and the needles the pattern leaves free.
    p.fillRect(QRectF(l.bedLeft, l.patternTop, l.bedWidth, l.patternBottom - l.patternTop), QColor(225, 225, 225));
    // The pattern: row 0 at the bottom, as it is knitted first.
    QImage picture(stitches, l.shownRows, QImage::Format_RGB32);
    for (int y = 0; y < l.shownRows; ++y) {
      const uint8_t* row = img->pixels + static_cast<size_t>(y) * stitches;
      auto* out = reinterpret_cast<QRgb*>(picture.scanLine(l.shownRows - 1 - y));
      for (int x = 0; x < stitches; ++x) {
        const StiColor& c = img->palette[row[x]];
        out[x] = qRgb(c.red, c.green, c.blue);
      }
    }
    const QRectF target(l.left + l.firstColumn * l.cell, l.patternTop, stitches * l.cell, l.shownRows * l.cell);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(target, picture);
    if (l.overflow) {
      // Stitches beyond the bed: marked, the knitter must narrow the pattern.
      p.setPen(QPen(QColor(192, 28, 40), 2));
      p.drawRect(target);
    }
    // The ruler: ticks every 10 needles from the middle, the middle itself.
    p.setPen(palette().text().color());
    const double mid = l.left + (needles_ / 2) * l.cell;
    p.drawLine(QPointF(l.bedLeft, kRulerHeight - 1), QPointF(l.bedLeft + l.bedWidth, kRulerHeight - 1));
    if (mid >= l.bedLeft && mid <= l.bedLeft + l.bedWidth) p.drawLine(QPointF(mid, 2), QPointF(mid, kRulerHeight - 1));
    QFont small = font();
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.8));
    p.setFont(small);
    for (const RulerTick& t : l.ticks) {
      p.drawLine(QPointF(t.x, t.labelled ? kRulerHeight - 9 : kRulerHeight - 5), QPointF(t.x, kRulerHeight - 1));
      if (t.labelled) p.drawText(QRectF(t.x - 20, 0, 40, kRulerHeight - 9), Qt::AlignCenter, QString::fromStdString(t.label));
    }
    // Size and needles used, below.
    const QString size = QCoreApplication::translate("LivePreview", "%1 stitches x %2 rows, needles %3 to %4")
                             .arg(stitches)
                             .arg(rows)
                             .arg(QString::fromStdString(bedNeedleName(needles_, l.firstColumn)))
                             .arg(QString::fromStdString(bedNeedleName(needles_, l.firstColumn + stitches - 1)));
    p.setFont(font());
    p.drawText(QRectF(0, height() - 18, width(), 18), Qt::AlignCenter, size);
  }

 private:
  PreviewResult result_;
  int needles_ = 200;
};

void startConversion(const std::shared_ptr<PreviewState>& state);

// Runs on its own thread: the conversion, then the result to the view on
// the GUI thread, then the next conversion if the options changed meanwhile.
void convertOnThread(std::shared_ptr<PreviewState> state, KnitOptions opts) {
  PreviewResult result;
  {
    ConvReport report;
    ConvOutput out;
    const ConvStatus st = convertImage(state->pattern, state->source, opts, ConvMode::Real, report, out);
    if (st == ConvStatus::Ok) {
      result.image = std::move(out.image);
    } else if (const ConvMessage* m = report.stop()) {
      result.message = convMessageText(*m);
    }
  }
  const int needles = opts.Needles > 0 ? opts.Needles : 200;
  // The view is looked at on the GUI thread only: it may be gone by then.
  QMetaObject::invokeMethod(
      qApp, [state, result = std::move(result), needles]() mutable {
        if (state->view != nullptr) state->view->show(std::move(result), needles);
      },
      Qt::QueuedConnection);
  bool again = false;
  {
    std::lock_guard<std::mutex> lock(state->mu);
    state->running = false;
    again = state->again;
    state->again = false;
  }
  if (again) startConversion(state);
}

void startConversion(const std::shared_ptr<PreviewState>& state) {
  KnitOptions opts;
  {
    std::lock_guard<std::mutex> lock(state->mu);
    if (state->running) {
      state->again = true;  // the newest options win once this one ends
      return;
    }
    state->running = true;
    opts = state->next;
  }
  std::thread(convertOnThread, state, opts).detach();
}

struct PreviewControl {
  std::shared_ptr<PreviewState> state;
  Coll* coll = nullptr;
  int advice = 0;
};

// Options change on any thread: the new ones are read and converted.
void onAdvice(void* context, Coll* coll, const char* item) {
  auto* c = static_cast<PreviewControl*>(context);
  bool option = false;
  for (const KnitOptionField& f : kKnitOptionFields) option = option || strcasecmp(f.name, item) == 0;
  if (!option) return;
  KnitOptions opts;
  knitOptionsRead(coll, opts);
  {
    std::lock_guard<std::mutex> lock(c->state->mu);
    c->state->next = opts;
  }
  startConversion(c->state);
}

}  // namespace

int CB_LivePreview(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  switch (event) {
    case CB_CREATE: {
      auto* frame = reinterpret_cast<QWidget*>(diaGetItemInfo(item, kDiaSelf, kDiaItemWidget));
      Coll* coll = reinterpret_cast<Coll*>(diaGetInfo(item, kDiaInfoCollection));
      if (frame == nullptr || coll == nullptr) break;
      auto* control = new PreviewControl;
      control->state = std::make_shared<PreviewState>();
      control->coll = coll;
      *static_cast<PreviewControl**>(diaCtlMemAlloc(item, sizeof(PreviewControl*))) = control;
      auto* layout = new QVBoxLayout(frame);
      layout->setContentsMargins(2, 2, 2, 2);
      auto* view = new BedView(frame);
      layout->addWidget(view);
      control->state->view = view;
      // The pattern is read once; every change of the options converts it.
      char path[1024] = "";
      collGetString(coll, kItemCurrentPattern, path, sizeof path);
      if (collGetNumeric(coll, kItemTarravelle) == 0 || path[0] == '\0') {
        // In maintenance the file is the one Pattern2Load names, in CurrentFolder.
        char folder[768] = "", name[256] = "";
        collGetString(coll, kItemCurrentFolder, folder, sizeof folder);
        collGetString(coll, kItemPattern2Load, name, sizeof name);
        std::snprintf(path, sizeof path, "%.767s%.255s", folder, name);
      }
      Sti* image = nullptr;
      size_t size = 0;
      if (stiLoad(path, &image, &size) && image != nullptr) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(image);
        control->state->pattern.assign(bytes, bytes + size);
        control->state->source = path;
        POOL_FREE(image);
      }
      control->advice = collRequestAdvice(coll, onAdvice, control);
      break;
    }
    case CB_INITIALISE: {
      auto* mem = static_cast<PreviewControl**>(diaCtlMemRetrieve(item));
      if (mem == nullptr || *mem == nullptr) break;
      PreviewControl* control = *mem;
      if (control->state->pattern.empty()) {
        if (BedView* v = control->state->view)
          v->show(PreviewResult{{}, QCoreApplication::translate("LivePreview", "The pattern file cannot be read.")
                                        .toStdString()},
                  200);
        break;
      }
      KnitOptions opts;
      knitOptionsRead(control->coll, opts);
      {
        std::lock_guard<std::mutex> lock(control->state->mu);
        control->state->next = opts;
      }
      startConversion(control->state);
      break;
    }
    case CB_DESTROY: {
      auto* mem = static_cast<PreviewControl**>(diaCtlMemRetrieve(item));
      if (mem != nullptr && *mem != nullptr) {
        PreviewControl* control = *mem;
        // No more advice; a conversion still running finds no view.
        if (control->advice != 0) collCancelAdvice(control->coll, control->advice);
        {
          std::lock_guard<std::mutex> lock(control->state->mu);
          control->state->view = nullptr;
          control->state->again = false;
        }
        delete control;
        *mem = nullptr;
      }
      break;
    }
    default:
      break;
  }
  return diaCtlDefProc(item, event, value1, value2);
}
