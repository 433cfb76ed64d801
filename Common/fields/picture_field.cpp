// PictureFld: a picture on a label, drawn by an event filter that the field
// installs on the label's window.
#include "Common/fields/picture_field.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Common/fields/picture_source.h"
#include "platform/coll.h"
#include "platform/dia/dia.h"

namespace {

// What the field keeps between events; a child of the label, so it goes
// with it.
class PictureState : public QObject {
 public:
  explicit PictureState(QWidget* label) : QObject(label), label_(label) { label->installEventFilter(this); }

  QImage image;
  // Counts successful loads only; an unchanged file or a failed read leaves it alone.
  int loads = 0;
  bool fit = false;
  // Takes effect only together with fit, since paint returns before the grid when the picture is
  // drawn at its own size.
  bool grid = false;
  // Borrowed from the dialog at creation and read at each paint, so the grid uses the current
  // counts.
  Coll* coll = nullptr;
  // Path of the file shown, empty for a resource. With the two times below it decides whether a
  // file must be read again.
  std::string loadedFile;
  struct timespec changed {};
  struct timespec written {};

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != label_ || event->type() != QEvent::Paint) return false;
    // Returning true afterwards keeps the label from painting itself, so paint must also fill the
    // background.
    paint();
    return true;
  }

 private:
  void paint() {
    QPainter p(label_);
    p.fillRect(label_->rect(), label_->palette().window());
    if (image.isNull()) return;
    const QRect field = label_->contentsRect();
    if (!fit) {
      // At its own size, centred; a picture larger than the field shows
      // its middle.
      const int x = field.x() + (field.width() - image.width()) / 2;
      const int y = field.y() + (field.height() - image.height()) / 2;
      p.setClipRect(field);
      p.drawImage(QPoint(x, y), image);
      return;
    }
    const PictureRect r = pictureFitRect(image.width(), image.height(), field.width(), field.height());
    const QRect target(field.x() + r.x, field.y() + r.y, r.width, r.height);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(target, image);
    if (!grid || coll == nullptr) return;
    const int stitches = collGetNumeric(coll, "nStitches");
    const int rows = collGetNumeric(coll, "nRows");
    const double cell = pictureGridCell(image.width(), stitches, r);
    // The rows test comes before the remainder, which would otherwise divide by zero; a stitch
    // count of zero or less has already given a cell of 0.
    if (cell <= 0 || rows <= 0 || image.height() % rows != 0) return;
    const double cellH = static_cast<double>(r.height) / rows;
    QPen pen(QColor(0, 0, 0, 60));
    pen.setCosmetic(true);
    p.setPen(pen);
    // Lines go between cells only, so 20 stitches get 19 lines and the outer edges none.
    for (int i = 1; i < stitches; ++i) {
      const double x = target.x() + i * cell;
      // QRect::bottom() is top + height - 1, so the added 1 takes the line to the real edge.
      p.drawLine(QPointF(x, target.top()), QPointF(x, target.bottom() + 1));
    }
    for (int j = 1; j < rows; ++j) {
      const double y = target.y() + j * cellH;
      p.drawLine(QPointF(target.left(), y), QPointF(target.right() + 1, y));
    }
  }

  QWidget* label_;
};

PictureState* stateOf(DiaItem* item) {
  void* mem = diaCtlMemRetrieve(item);
  return mem != nullptr ? *static_cast<PictureState**>(mem) : nullptr;
}

bool sameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Loads the picture `name` names into the state; leaves it as it was when
// nothing can be loaded.
void load(PictureState* s, std::string name) {
  // The substitute name takes the same path as any other, so a regular file of that name in the
  // working directory comes before the resource.
  if (name.empty()) name = "no_file";
  struct stat st {};
  if (::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    // The same file unchanged: nothing to do.
    if (name == s->loadedFile && sameTime(st.st_ctim, s->changed) && sameTime(st.st_mtim, s->written)) return;
    QImageReader reader(QString::fromStdString(name));
    reader.setDecideFormatFromContent(true);
    QImage img = reader.read();
    // A file that exists but cannot be decoded does not fall through to the resources; the old
    // picture and its recorded path and times stay.
    if (img.isNull()) return;
    s->image = std::move(img);
    ++s->loads;
    s->loadedFile = name;
    // These times were taken before the read, so a file written meanwhile differs at the next
    // check and is loaded again.
    s->changed = st.st_ctim;
    s->written = st.st_mtim;
    return;
  }
  const std::string path = pictureResourcePath(name);
  if (path.empty()) return;
  QImage img(QString::fromStdString(path));
  if (img.isNull()) return;
  s->image = std::move(img);
  ++s->loads;
  // Forgetting the file matters: otherwise setting the earlier file name again would count as
  // unchanged and leave this resource on display.
  s->loadedFile.clear();
  s->changed = {};
  s->written = {};
}

// Matches whole words between spaces, with regard to case: "PictureFld fit" contains "fit", but
// "PictureFld fitted" does not.
bool hasWord(const std::string& text, const char* word) {
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ') ++j;
    if (text.compare(i, j - i, word) == 0 && j - i == std::strlen(word)) return true;
    i = j;
  }
  return false;
}

}  // namespace

// Cross-multiplying in 64 bits compares the shapes without rounding or int overflow. A 40 x 30
// picture in a 200 x 100 field is limited by height: 100 high, 100 * 40 / 30 = 133 wide, at x =
// 33. Very flat pictures keep at least 1 pixel, and an empty picture or field gives an empty
// rectangle.
PictureRect pictureFitRect(int width, int height, int fieldW, int fieldH) {
  PictureRect r;
  if (width <= 0 || height <= 0 || fieldW <= 0 || fieldH <= 0) return r;
  // The larger of the two limits decides; sizes stay whole pixels.
  if (static_cast<int64_t>(fieldW) * height <= static_cast<int64_t>(fieldH) * width) {
    r.width = fieldW;
    r.height = std::max(1, static_cast<int>(static_cast<int64_t>(fieldW) * height / width));
  } else {
    r.height = fieldH;
    r.width = std::max(1, static_cast<int>(static_cast<int64_t>(fieldH) * width / height));
  }
  r.x = (fieldW - r.width) / 2;
  r.y = (fieldH - r.height) / 2;
  return r;
}

// The cell may be fractional: 20 stitches drawn 133 pixels wide give 6.65 and a grid, while 100
// pixels give 5, below the minimum, and so 0.
double pictureGridCell(int pictureWidth, int stitches, const PictureRect& drawn) {
  if (stitches <= 0 || pictureWidth <= 0 || pictureWidth % stitches != 0 || drawn.width <= 0) return 0;
  const double cell = static_cast<double>(drawn.width) / stitches;
  return cell >= kGridMinCell ? cell : 0;
}

bool pictureFieldInfo(const void* widget, PictureFieldInfo& out) {
  const auto* w = static_cast<const QWidget*>(widget);
  if (w == nullptr) return false;
  for (QObject* child : w->children()) {
    // PictureState has no Q_OBJECT macro, so qobject_cast could not pick it out; dynamic_cast can.
    if (auto* s = dynamic_cast<PictureState*>(child)) {
      out.loads = s->loads;
      out.width = s->image.width();
      out.height = s->image.height();
      out.fit = s->fit;
      return true;
    }
  }
  return false;
}

int PictureFld(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  switch (event) {
    case CB_CREATE: {
      const int r = diaCtlDefProc(item, event, value1, value2);
      auto* label = reinterpret_cast<QWidget*>(diaGetItemInfo(item, kDiaSelf, kDiaItemWidget));
      if (label == nullptr) return r;
      auto* state = new PictureState(label);
      char words[128] = "";
      diaGetProperty(item, kDiaSelf, kDiaPropClassText, words, sizeof words);
      state->fit = hasWord(words, "fit");
      state->grid = hasWord(words, "grid");
      state->coll = reinterpret_cast<Coll*>(diaGetInfo(item, kDiaInfoCollection));
      if (auto* l = qobject_cast<QLabel*>(label)) l->setText(QString());
      *static_cast<PictureState**>(diaCtlMemAlloc(item, sizeof(PictureState*))) = state;
      return r;
    }
    case CB_SETTEXT: {
      PictureState* s = stateOf(item);
      if (s == nullptr) return 0;
      const char* text = reinterpret_cast<const char*>(value2);
      // A null text becomes an empty name and so shows "no_file", where BitmapFld ignores it. A
      // negative value1 gives no length, and then at most 4096 bytes are read.
      std::string name = text != nullptr ? std::string(text, strnlen(text, static_cast<size_t>(value1 < 0 ? 4096 : value1)))
                                         : std::string();
      load(s, name);
      if (auto* w = reinterpret_cast<QWidget*>(diaGetItemInfo(item, kDiaSelf, kDiaItemWidget))) w->update();
      return 0;
    }
    case CB_UPDATE:
      // Stitch counts change with the picture: the grid follows.
      if (auto* w = reinterpret_cast<QWidget*>(diaGetItemInfo(item, kDiaSelf, kDiaItemWidget))) w->update();
      return diaCtlDefProc(item, event, value1, value2);
    default:
      return diaCtlDefProc(item, event, value1, value2);
  }
}
