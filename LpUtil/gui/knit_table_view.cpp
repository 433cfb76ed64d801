// The knit table view: the rows of the pattern as strips of stitch cells,
// the row being knitted selected and kept in sight (see knit_table_view.h).
#include "LpUtil/gui/knit_table_view.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVarLengthArray>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "LpUtil/gui/knit_table_geometry.h"
#include "LpUtil/items.h"
#include "platform/coll.h"
#include "platform/dia/dia.h"

namespace {

// The fields of one table row.
std::vector<std::string> rowFields(Coll* coll, int row) {
  std::vector<char> buf(4096);
  const int32_t n = collTableGetRow(coll, kItemKnitTable, row, buf.data(), static_cast<int32_t>(buf.size()));
  std::vector<std::string> out;
  if (n <= 0) return out;
  const size_t size = std::min<size_t>(static_cast<size_t>(n), buf.size());
  size_t start = 0;
  while (start < size && buf[start] != '\0') {
    const size_t end = std::strlen(buf.data() + start);
    out.emplace_back(buf.data() + start, end);
    start += end + 1;
  }
  return out;
}

class KnitModel : public QAbstractListModel {
 public:
  explicit KnitModel(Coll* coll, QObject* parent) : QAbstractListModel(parent), coll_(coll) { refresh(); }
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
  QVariant data(const QModelIndex&, int) const override { return QVariant(); }
  Coll* coll() const { return coll_; }
  // Rebuilt when the table's size changed; true when it did.
  bool refresh() {
    const int rows = collTableRowCount(coll_, kItemKnitTable);
    if (rows == rows_) return false;
    beginResetModel();
    rows_ = rows;
    endResetModel();
    return true;
  }

 private:
  Coll* coll_;
  int rows_ = -1;
};

// Paints a row as the knit table shows it; brushes are made once per
// palette index.
class KnitDelegate : public QStyledItemDelegate {
 public:
  KnitDelegate(Coll* coll, QObject* parent) : QStyledItemDelegate(parent), coll_(coll) {
    char format[256] = "";
    collTableGetField(coll, kItemKnitTable, kTableRowFormat, 0, format, sizeof format);
    columns_ = knitParseFormat(format);
    std::array<uint8_t, 1024> palette{};
    if (collGetItem(coll, kItemKnitTablePalette, palette.data(), static_cast<int32_t>(palette.size())) == 1024) {
      for (int i = 0; i < 256; ++i)
        colors_[static_cast<size_t>(i)] = QColor(palette[i * 4 + 2], palette[i * 4 + 1], palette[i * 4]);
    }
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    const QFontMetrics fm(option.font);
    int chars = 0;
    for (const KnitColumn& c : columns_) chars = std::max(chars, c.first + c.width);
    return QSize(chars * fm.averageCharWidth() + 2, fm.height() + 2);
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const std::vector<std::string> f = rowFields(coll_, index.row());
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QRect r = option.rect;
    const double w = QFontMetrics(option.font).averageCharWidth();
    p->save();
    p->fillRect(r, selected ? QColor(10, 36, 106) : option.palette.base().color());
    p->setPen(selected ? Qt::white : option.palette.text().color());
    // Text columns: the row number at both ends.
    for (size_t c = 0; c < columns_.size() && c < f.size(); ++c) {
      const KnitColumn& col = columns_[c];
      const QRectF cell(r.left() + col.first * w, r.top(), col.width * w, r.height());
      if (col.kind == KnitColumnKind::Text) {
        p->drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(f[c]));
      } else if (col.kind == KnitColumnKind::Color) {
        const KnitRgb rgb = knitRgbFromValue(f[c]);
        p->fillRect(cell, QColor(rgb.red, rgb.green, rgb.blue));
      }
    }
    // The stitches, two character widths each, then the grid and the
    // centre line.
    const std::vector<uint8_t> stitches = f.size() > 2 ? knitRowStitches(f[2]) : std::vector<uint8_t>();
    const KnitStitchLayout l = knitStitchLayout(columns_, static_cast<int>(stitches.size()), w);
    if (l.first >= 0) {
      // A run of stitches in one yarn is one rectangle; the grid goes over
      // it in a single call.
      const int n = static_cast<int>(stitches.size());
      for (int s = 0; s < n;) {
        int end = s + 1;
        while (end < n && stitches[static_cast<size_t>(end)] == stitches[static_cast<size_t>(s)]) ++end;
        const double x0 = r.left() + knitStitchX(l, s, w);
        const double x1 = r.left() + knitStitchX(l, end - 1, w) + l.cellWidth;
        p->fillRect(QRectF(x0, r.top(), x1 - x0, r.height()), colors_[stitches[static_cast<size_t>(s)]]);
        s = end;
      }
      const QPen grid(QColor(200, 208, 212));
      const QPen marker(Qt::red);
      p->setPen(selected ? marker : grid);
      p->drawLine(r.topLeft(), r.topRight());
      p->drawLine(r.bottomLeft(), r.bottomRight());
      p->setPen(grid);
      QVarLengthArray<QLineF, 512> lines;
      for (int s = 1; s <= n; ++s) {
        const double x = r.left() + knitStitchX(l, s, w) - 1;
        lines.append(QLineF(x, r.top(), x, r.bottom()));
      }
      p->drawLines(lines.constData(), static_cast<int>(lines.size()));
      p->setPen(marker);
      const double centre = r.left() + l.centreLine;
      p->drawLine(QPointF(centre, r.top()), QPointF(centre, r.bottom()));
    }
    p->restore();
  }

 private:
  Coll* coll_;
  std::vector<KnitColumn> columns_;
  std::array<QColor, 256> colors_{};
};

KnitModel* attach(QListView* view, Coll* coll) {
  auto* model = new KnitModel(coll, view);
  view->setModel(model);
  view->setItemDelegate(new KnitDelegate(coll, view));
  view->setUniformItemSizes(true);  // only the visible rows are measured and painted
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return model;
}

struct ViewState {
  QListView* view = nullptr;
  KnitModel* model = nullptr;
  bool moving = false;  // the program moves the selection, not the user
};

ViewState* stateOf(DiaItem* item) {
  void* mem = diaCtlMemRetrieve(item);
  return mem != nullptr ? *static_cast<ViewState**>(mem) : nullptr;
}

std::string tableWide(Coll* coll) {
  char side[16] = "";
  collTableGetField(coll, kItemKnitTable, kTableRowWide, kTableFieldWide1, side, sizeof side);
  return side;
}

// What a newly selected row sets: the start row, the yarn colour and the
// carriage's side (the pictures at the two ends).
void applySelection(DiaItem* item, Coll* coll, int s) {
  const int rows = collTableRowCount(coll, kItemKnitTable);
  if (s < 0 || s >= rows || s == collGetNumeric(coll, kItemKnitTableYPos)) return;
  const int row = rows - s;
  const bool left = knitCarriageLeft(tableWide(coll), row);
  collSetString(coll, kItemLeft, left ? "carriage" : "dot");
  collSetString(coll, kItemRight, left ? "dot" : "carriage");
  const std::vector<std::string> f = rowFields(coll, s);
  if (!f.empty()) collSetString(coll, kItemPiStartRow, f[0].c_str());
  if (!f.empty()) collSetString(coll, kItemCurrentContrastColor, f.back().substr(0, 16).c_str());
  collSetNumeric(coll, kItemKnitTableYPos, s);
  for (const char* tag : {kItemCurrentContrastColor, kItemRight, kItemLeft}) {
    const int index = diaGetIndexFromTag(item, tag);
    if (index >= 0) diaTellItem(item, index);
  }
}

// The view follows the table's selection; it keeps the row in sight unless
// the user has scrolled it out of sight on purpose.
void showSelection(ViewState* s, Coll* coll) {
  const int sel = collTableGetSelection(coll, kItemKnitTable);
  if (sel < 0 || sel >= s->model->rowCount(QModelIndex())) return;
  const QModelIndex before = s->view->currentIndex();
  const bool wasVisible = !before.isValid() || s->view->viewport()->rect().intersects(s->view->visualRect(before));
  const QModelIndex next = s->model->index(sel);
  s->moving = true;
  s->view->setCurrentIndex(next);
  s->moving = false;
  if (wasVisible) s->view->scrollTo(next, QAbstractItemView::EnsureVisible);
}

}  // namespace

void knitTableAttach(QListView* view, Coll* coll) {
  if (view != nullptr && coll != nullptr) (void)attach(view, coll);
}

int CB_KnitTable(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  Coll* coll = reinterpret_cast<Coll*>(diaGetInfo(item, kDiaInfoCollection));
  switch (event) {
    case CB_CREATE: {
      auto* view = qobject_cast<QListView*>(reinterpret_cast<QWidget*>(diaGetItemInfo(item, kDiaSelf, kDiaItemWidget)));
      if (view == nullptr || coll == nullptr) break;
      auto* s = new ViewState;
      s->view = view;
      s->model = attach(view, coll);
      *static_cast<ViewState**>(diaCtlMemAlloc(item, sizeof(ViewState*))) = s;
      // A row the user chooses: the start row, the yarn, the carriage's
      // side; and a run under way stops, so that it starts again there.
      QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, view,
                       [item, s, coll](const QModelIndex& now, const QModelIndex&) {
                         if (s->moving || !now.isValid()) return;
                         if (collGetNumeric(coll, kItemKnitting) != 0) collSetNumeric(coll, kItemKnitting, 0);
                         // A row chosen here is a fresh start, not the
                         // continuation of an earlier run.
                         collSetNumeric(coll, kItemKnitResume, 0);
                         (void)collTableSetSelection(coll, kItemKnitTable, now.row());
                         applySelection(item, coll, now.row());
                       });
      break;
    }
    case CB_INITIALISE:
    case CB_UPDATE: {
      ViewState* s = stateOf(item);
      if (s == nullptr) break;
      s->model->refresh();
      showSelection(s, coll);
      // The knit thread moves the selection to the row it asks for: the
      // row's start row, yarn and carriage side follow it, and knitting
      // goes on.
      applySelection(item, coll, collTableGetSelection(coll, kItemKnitTable));
      return 0;
    }
    case CB_DESTROY: {
      ViewState* s = stateOf(item);
      delete s;
      if (void* mem = diaCtlMemRetrieve(item)) *static_cast<ViewState**>(mem) = nullptr;
      break;
    }
    default:
      break;
  }
  return diaCtlDefProc(item, event, value1, value2);
}
