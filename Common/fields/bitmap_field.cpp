// BitmapFld: a Windows bitmap on a button, a check box or a field.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Common/fields/picture_field.h"
#include "Common/fields/picture_source.h"
#include "platform/dia/dia.h"

namespace {

// Shows a bitmap on a dialog item's widget, as the icon of a button or check box or painted
// centred on other widgets. BitmapFld keeps a pointer to a BitmapState in the item's control
// memory, where later events find it; the state is a child of the widget, so Qt deletes the two
// together. Creation, a new value and Ctrl+V replace the image and then call show, without which a
// button would keep its old icon. The state's event filter handles the copy and paste keys and
// paints fields.
class BitmapState : public QObject {
 public:
  explicit BitmapState(QWidget* w) : QObject(w), widget(w) { w->installEventFilter(this); }

  QWidget* widget;
  QImage image;
  std::string name;  // the file or resource shown, "" when none

  void show() {
    if (auto* b = qobject_cast<QAbstractButton*>(widget)) {
      b->setIcon(QIcon(QPixmap::fromImage(image)));
      // A button shows it inset by 3 pixels, a check box beside its box.
      const bool check = qobject_cast<QCheckBox*>(widget) != nullptr;
      const QSize inner = check ? QSize(widget->height() - 4, widget->height() - 4)
                                : widget->size() - QSize(6, 6);
      // expandedTo keeps the area at least 1 x 1 when the widget is smaller than its inset. A 64 x
      // 32 bitmap on a 46 x 46 button has 40 x 40 to fill and gets an icon size of 40 x 20.
      b->setIconSize(image.size().scaled(inner.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio));
    }
    widget->update();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != widget) return false;
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->matches(QKeySequence::Copy) && !image.isNull()) {
        // A fresh copy of the file when there is one, as shown otherwise.
        const QImage fresh = name.empty() ? QImage() : bitmapFromFile(name);
        QApplication::clipboard()->setImage(fresh.isNull() ? image : fresh);
        return true;
      }
      // Without a name there is no file to read again and the key goes on to the widget. With one
      // the key is consumed even when the read fails, and the old picture stays.
      if (key->matches(QKeySequence::Paste) && !name.empty()) {
        const QImage again = bitmapFromFile(name);
        if (!again.isNull()) {
          image = again;
          show();
        }
        return true;
      }
      return false;
    }
    if (event->type() == QEvent::Paint && qobject_cast<QAbstractButton*>(widget) == nullptr) {
      // A field: not scaled, centred, two pixels of border kept.
      QPainter p(widget);
      p.fillRect(widget->rect(), widget->palette().window());
      if (image.isNull()) return true;
      const QRect inner = widget->rect().adjusted(2, 2, -2, -2);
      // The minimum of 2 pins an oversized bitmap to its top left corner: in a field 100 wide, a
      // bitmap 60 wide starts at 20, one 140 wide at 2 rather than -20, and the clip cuts its
      // right side.
      const int x = std::max((widget->width() - image.width()) / 2, 2);
      const int y = std::max((widget->height() - image.height()) / 2, 2);
      p.setClipRect(inner);
      p.drawImage(QPoint(x, y), image);
      return true;
    }
    return false;
  }
};

BitmapState* stateOf(DiaItem* item) {
  void* mem = diaCtlMemRetrieve(item);
  return mem != nullptr ? *static_cast<BitmapState**>(mem) : nullptr;
}

QImage resourceBitmap(const std::string& name) {
  const std::string path = pictureResourcePath(name);
  return path.empty() ? QImage() : QImage(QString::fromStdString(path));
}

// Loads `name` as a bitmap file; failing that the fallback bitmap, with
// the name emptied.
void load(BitmapState* s, const std::string& name) {
  QImage img = bitmapFromFile(name);
  if (!img.isNull()) {
    s->image = std::move(img);
    s->name = name;
  } else {
    img = resourceBitmap(kBitmapFallback);
    // With no fallback either, image and name both keep their old values and so still belong
    // together.
    if (img.isNull()) return;
    s->image = std::move(img);
    s->name.clear();
  }
  s->show();
}

}  // namespace

int BitmapFld(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  switch (event) {
    case CB_CREATE: {
      auto* w = reinterpret_cast<QWidget*>(diaGetItemInfo(item, kDiaSelf, kDiaItemWidget));
      if (w == nullptr) return 1;
      auto* s = new BitmapState(w);
      *static_cast<BitmapState**>(diaCtlMemAlloc(item, sizeof(BitmapState*))) = s;
      char words[128] = "";
      diaGetProperty(item, kDiaSelf, kDiaPropClassText, words, sizeof words);
      std::string first = words;
      first = first.substr(0, first.find(' '));
      QImage img = first.empty() ? QImage() : bitmapFromFile(first);
      if (!img.isNull()) {
        // Only a bitmap read from a file sets the name. A resource leaves it empty, so Ctrl+C
        // copies the image held here.
        s->name = first;
      } else if (!first.empty()) {
        img = resourceBitmap(first);
      }
      if (img.isNull()) img = resourceBitmap(kBitmapFallback);
      if (img.isNull()) return 1;
      s->image = std::move(img);
      s->show();
      return diaCtlDefProc(item, event, value1, value2);
    }
    case CB_REDRAW:
    case CB_REDRAW_ACTIVE: {
      const int r = diaCtlDefProc(item, event, value1, value2);
      if (BitmapState* s = stateOf(item)) s->show();
      return r;
    }
    case CB_SETTEXT: {
      BitmapState* s = stateOf(item);
      const char* text = reinterpret_cast<const char*>(value2);
      if (s == nullptr || text == nullptr || *text == '\0') return 0;
      std::string value(text, strnlen(text, value1 < 0 ? 4096 : static_cast<size_t>(value1)));
      if (value.size() >= 6 && strncasecmp(value.c_str(), "_table", 6) == 0) {
        // The name comes from the selected row of a table field.
        const std::string tag = value.size() > 7 ? value.substr(7) : std::string();
        const int index = diaGetIndexFromTag(item, tag.c_str());
        if (index < 0) return 0;
        const int row = diaTableGetSelection(item, index);
        char name[256] = "";
        // With no row selected the name stays empty and load is called with an empty string.
        if (row >= 0) diaTableGetField(item, index, row, 0, name, sizeof name);
        value = name;
      }
      load(s, value);
      return 0;
    }
    case CB_GETTEXT: {
      BitmapState* s = stateOf(item);
      char* buffer = reinterpret_cast<char*>(value2);
      const auto size = static_cast<size_t>(value1);
      if (s == nullptr || buffer == nullptr || size == 0) return 0;
      const size_t n = std::min(s->name.size(), size - 1);
      std::memcpy(buffer, s->name.data(), n);
      buffer[n] = '\0';
      // A result equal to size tells the caller the name was cut: 10 characters into a buffer of 8
      // copy 7 plus the terminator and return 8.
      return s->name.size() > size ? static_cast<int>(size) : static_cast<int>(s->name.size());
    }
    default:
      return diaCtlDefProc(item, event, value1, value2);
  }
}
