// One binder per widget kind: what a control shows of its collection item,
// what text it gives back, and how the user's value reaches the collection.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/coll.h"
#include "platform/dia/dia_check.h"
#include "platform/dia/dia_internal.h"
#include "platform/log.h"


namespace {

// Moves values between Qt widgets and collection items in both directions. diaBindShowText and
// diaBindShowTable write to the widget with its signals blocked and the item's showing flag set,
// so that showing a value is not taken for user input. diaBindConnect wires the user's signals to
// CB_EVALUATE or to the item's activation. diaBindCommit then fetches the control's text through
// CB_GETTEXT, tests it against the check and stores it, or for table controls stores the selected
// row and what depends on it.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// A whole decimal number (blanks around allowed), as the collection reads one.
bool parseNumber(const std::string& text, int64_t& out) {
  const char* s = text.c_str();
  while (*s == ' ' || *s == '\t') ++s;
  // Empty or blank text is no number, rather than 0.
  if (*s == '\0') return false;
  char* end = nullptr;
  // strtoll reports overflow only through errno and never clears it, so an old error would
  // otherwise reject a good number.
  errno = 0;
  const long long v = std::strtoll(s, &end, 10);
  if (errno != 0 || end == s) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // Anything but blanks after the digits rejects the text: " 12 " gives 12, "12a" fails.
  if (*end != '\0') return false;
  out = v;
  return true;
}

// Compares as numbers when both texts are numbers, so "01" equals "1"; otherwise the texts must
// match exactly, case included.
bool sameValue(const std::string& a, const std::string& b) {
  int64_t x = 0, y = 0;
  if (parseNumber(a, x) && parseNumber(b, y)) return x == y;
  return a == b;
}

QString fromUtf8(const char* text, int32_t length) {
  if (text == nullptr) return QString();
  if (length < 0) return QString::fromUtf8(text);
  // Stops at the terminator or at length bytes, whichever comes first, so a length larger than the
  // text does no harm to the result.
  const size_t n = strnlen(text, static_cast<size_t>(length));
  return QString::fromUtf8(text, static_cast<qsizetype>(n));
}

// The field indexes of a table that a control shows.
std::vector<int32_t> shownFields(const DiaItem* item, const CollTable* t) {
  std::vector<int32_t> out;
  const int32_t count = tableFieldCount(t);
  if (item->columns.empty()) {
    for (int32_t f = 0; f < count; ++f) out.push_back(f);
    return out;
  }
  // The outer loop runs over the wanted names, so the result follows the order of the column
  // property and not that of the table. A name the table lacks is dropped.
  for (const std::string& col : item->columns) {
    for (int32_t f = 0; f < count; ++f) {
      char name[256];
      if (tableGetField(t, kTableRowWide, f, name, sizeof name) > 0 && sameName(name, col)) {
        out.push_back(f);
        break;
      }
    }
  }
  return out;
}

std::string field(const CollTable* t, int32_t row, int32_t f) {
  std::vector<char> buf(1024);
  const int32_t n = tableGetField(t, row, f, buf.data(), static_cast<int32_t>(buf.size()));
  // An empty field and a failed read both come back as an empty string, so callers cannot tell
  // them apart.
  return n > 0 ? std::string(buf.data()) : std::string();
}

// What checkLookup needs behind its untyped context pointer. Both pointers are borrowed and must
// stay valid while the check is evaluated.
struct CheckContext {
  const DiaItem* item;
  const std::string* text;
};

// Resolves a name in a check condition to a number. IsEmpty comes first, then the item's own data
// name, then the collection, so an item called IsEmpty could not be reached from a check.
bool checkLookup(void* context, std::string_view name, int64_t& value) {
  auto* c = static_cast<CheckContext*>(context);
  if (sameName(name, "IsEmpty")) {
    // Text made of blanks and tabs alone counts as empty.
    value = c->text->find_first_not_of(" \t") == std::string::npos ? 1 : 0;
    return true;
  }
  if (sameName(name, c->item->data)) {
    // The field's own value is the one being entered; a text that is not a
    // number cannot meet a numeric condition.
    return parseNumber(*c->text, value);
  }
  const std::string n(name);
  if (collGetType(c->item->dialog->coll, n.c_str()) == 0) {
    value = 0;  // an absent item reads as 0, as the collection says
    return true;
  }
  value = collGetNumeric(c->item->dialog->coll, n.c_str());
  return true;
}

// A list whose "activate" property names a button: a double click or Enter
// on a row presses that button, as choosing and confirming in one go.
void pressActivateButton(DiaItem* item) {
  if (item->dialog->ended || item->widget == nullptr) return;
  const QString name = item->widget->property("activate").toString();
  if (name.isEmpty() || item->dialog->window == nullptr) return;
  auto* button = item->dialog->window->findChild<QAbstractButton*>(name);
  // click() goes through the button's own clicked signal, so the button's action runs just as if
  // the user had pressed it. A disabled button is left alone.
  if (button != nullptr && button->isEnabled()) button->click();
}

}  // namespace

bool diaIsTableWidget(QWidget* w) {
  return qobject_cast<QComboBox*>(w) != nullptr || qobject_cast<QListWidget*>(w) != nullptr ||
         qobject_cast<QTableWidget*>(w) != nullptr;
}

int diaKindOf(QWidget* w) {
  // Check boxes and radio buttons are also QAbstractButtons, so they must be tested before the
  // general button case or they would be classed as buttons.
  if (qobject_cast<QCheckBox*>(w) != nullptr || qobject_cast<QRadioButton*>(w) != nullptr) return kDiaKindCheckBox;
  if (qobject_cast<QAbstractButton*>(w) != nullptr) return kDiaKindButton;
  if (diaIsTableWidget(w)) return kDiaKindList;
  if (qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QPlainTextEdit*>(w) != nullptr ||
      qobject_cast<QTextEdit*>(w) != nullptr || qobject_cast<QSpinBox*>(w) != nullptr)
    return kDiaKindField;
  if (qobject_cast<QLabel*>(w) != nullptr) return kDiaKindLabel;
  return kDiaKindOther;
}

// Shows text in a widget that holds a single value. Combo boxes, lists and tables match no branch
// here; diaBindShowTable fills those.
void diaBindShowText(DiaItem* item, const char* text, int32_t length) {
  QWidget* w = item->widget;
  if (w == nullptr) return;
  const QString t = fromUtf8(text, length);
  // The blocker silences the widget's signals until the function returns, and the showing flag
  // makes the handlers of diaBindConnect ignore a change that still gets through.
  const QSignalBlocker block(w);
  item->showing = true;
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    // Setting equal text again would lose the user's cursor and selection, so unchanged text is
    // left alone.
    if (e->text() != t) {
      e->setText(t);
      // Setting text puts the cursor at the end; moving it back shows the beginning of a long
      // value.
      e->setCursorPosition(0);
    }
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(t);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    if (p->toPlainText() != t) p->setPlainText(t);
  } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
    te->setPlainText(t);
  } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
    // The box is checked only when the value matches onValue; any other text, not just offValue,
    // clears it. With onValue "1", the text "01" checks it.
    c->setChecked(sameValue(item->onValue, diaUtf8(t)));
  } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
    r->setChecked(sameValue(item->onValue, diaUtf8(t)));
  } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
    // Text that is not a number reads as 0, which the spin box then fits into its own range.
    s->setValue(t.toInt());
  } else if (auto* pb = qobject_cast<QProgressBar*>(w)) {
    pb->setValue(t.toInt());
  }
  item->showing = false;
}

// Reads what the widget currently shows, as UTF-8. Widgets without text of their own, such as
// plain push buttons, give an empty string.
std::string diaBindGetText(DiaItem* item) {
  QWidget* w = item->widget;
  if (w == nullptr) return std::string();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return diaUtf8(e->text());
  if (auto* l = qobject_cast<QLabel*>(w)) return diaUtf8(l->text());
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return diaUtf8(p->toPlainText());
  if (auto* te = qobject_cast<QTextEdit*>(w)) return diaUtf8(te->toPlainText());
  // Covers check boxes, radio buttons and push buttons made checkable; what counts is the state
  // mapped to onValue or offValue, not the caption.
  if (auto* c = qobject_cast<QAbstractButton*>(w); c != nullptr && c->isCheckable())
    return c->isChecked() ? item->onValue : item->offValue;
  if (auto* s = qobject_cast<QSpinBox*>(w)) return std::to_string(s->value());
  if (auto* pb = qobject_cast<QProgressBar*>(w)) return std::to_string(pb->value());
  if (auto* cb = qobject_cast<QComboBox*>(w)) return diaUtf8(cb->currentText());
  if (auto* lw = qobject_cast<QListWidget*>(w)) {
    return lw->currentItem() != nullptr ? diaUtf8(lw->currentItem()->text()) : std::string();
  }
  if (auto* tw = qobject_cast<QTableWidget*>(w)) {
    const int row = tw->currentRow();
    // A table answers with the first shown column of the current row, or with an empty string when
    // no row is current.
    QTableWidgetItem* cell = row >= 0 ? tw->item(row, 0) : nullptr;
    return cell != nullptr ? diaUtf8(cell->text()) : std::string();
  }
  return std::string();
}

// Brings a combo box, list or table widget in line with its collection table, reusing rows and
// cells already there and touching only those whose text differs.
void diaBindShowTable(DiaItem* item) {
  QWidget* w = item->widget;
  Coll* coll = item->dialog->coll;
  CollTable* t = collGetTable(coll, item->data.c_str());
  // Without a table the control is shown with no rows and no selection, and the field list stays
  // empty so the code below never reads from a null table.
  const int32_t rows = t != nullptr ? tableRowCount(t) : 0;
  const int32_t selected = t != nullptr ? tableGetSelection(t) : -1;
  const std::vector<int32_t> fields = t != nullptr ? shownFields(item, t) : std::vector<int32_t>();
  const QSignalBlocker block(w);
  item->showing = true;
  if (auto* tw = qobject_cast<QTableWidget*>(w)) {
    const int cols = static_cast<int>(fields.size());
    // Headers are written only when the column count differs, so headers set in the form survive
    // when it has as many columns as are shown.
    if (tw->columnCount() != cols) {
      // The form names its columns (translated headers); a table the form
      // does not describe shows the field names.
      tw->setColumnCount(cols);
      QStringList headers;
      for (int32_t f : fields) headers << QString::fromStdString(field(t, kTableRowWide, f));
      tw->setHorizontalHeaderLabels(headers);
    }
    tw->setRowCount(rows);
    for (int32_t r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        const QString text = QString::fromStdString(field(t, r, fields[static_cast<size_t>(c)]));
        QTableWidgetItem* cell = tw->item(r, c);
        if (cell == nullptr) {
          cell = new QTableWidgetItem(text);
          // Leaving out the editable flag keeps the user from typing into cells; a row can only be
          // selected.
          cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
          tw->setItem(r, c, cell);
        } else if (cell->text() != text) {
          cell->setText(text);
        }
      }
    }
    // A selection beyond the rows counts as none: selected 5 with 3 rows clears the current cell.
    if (selected >= 0 && selected < rows) {
      tw->setCurrentCell(selected, 0);
    } else {
      // Qt keeps the current cell and the selection apart, so both are reset.
      tw->setCurrentCell(-1, -1);
      tw->clearSelection();
    }
  } else if (auto* lw = qobject_cast<QListWidget*>(w)) {
    // Lists and combo boxes have room for one text per row and use the first shown field, or field
    // 0 when none of the named columns exists.
    const int32_t f = fields.empty() ? 0 : fields[0];
    while (lw->count() > rows) delete lw->takeItem(lw->count() - 1);
    for (int32_t r = 0; r < rows; ++r) {
      const QString text = QString::fromStdString(field(t, r, f));
      if (r < lw->count()) {
        if (lw->item(r)->text() != text) lw->item(r)->setText(text);
      } else {
        lw->addItem(text);
      }
    }
    lw->setCurrentRow(selected >= 0 && selected < rows ? selected : -1);
  } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
    const int32_t f = fields.empty() ? 0 : fields[0];
    while (cb->count() > rows) cb->removeItem(cb->count() - 1);
    for (int32_t r = 0; r < rows; ++r) {
      const QString text = QString::fromStdString(field(t, r, f));
      if (r < cb->count()) {
        if (cb->itemText(r) != text) cb->setItemText(r, text);
      } else {
        cb->addItem(text);
      }
    }
    cb->setCurrentIndex(selected >= 0 && selected < rows ? selected : -1);
  }
  item->showing = false;
  // The table handle is released here, after the last read; an early return added above would have
  // to release it too.
  tableDestroy(t);
}

// Tells whether text meets the item's check. An item without a check passes, and a check that
// cannot be evaluated counts as failed, with the reason going to the trace.
bool diaBindCheckPasses(DiaItem* item, const std::string& text) {
  if (item->check.empty()) return true;
  CheckContext c{item, &text};
  bool ok = false;
  std::string why;
  if (diaCheckEval(item->check, checkLookup, &c, ok, &why) != DiaCheckResult::Ok) {
    DebugTrace("dia: check of %s: %s\n", item->objectName.c_str(), why.c_str());
    return false;
  }
  return ok;
}

// Records the state in the item and shows it on the widget. Passing false also clears the style
// sheet and description, including any that were set by other means.
void diaBindMarkInvalid(DiaItem* item, bool invalid) {
  item->invalid = invalid;
  QWidget* w = item->widget;
  if (w == nullptr) return;
  // A red frame for the eye, a description for the screen reader.
  w->setStyleSheet(invalid ? QStringLiteral("QLineEdit { border: 2px solid #c01c28; }") : QString());
  w->setAccessibleDescription(invalid ? QString::fromUtf8(item->checkMessage.c_str()) : QString());
}

// Stores the control's present value in the collection. Returns kDiaRefuse when the check fails,
// leaving the collection unchanged, and 0 otherwise, including when there is nothing to store.
int diaBindCommit(DiaItem* item) {
  Coll* coll = item->dialog->coll;
  QWidget* w = item->widget;
  if (w == nullptr || item->data.empty()) return 0;
  if (diaIsTableWidget(w)) {
    // At most one of the casts below succeeds, so row ends up as that widget's current row, or -1
    // when none is current.
    int row = -1;
    if (auto* tw = qobject_cast<QTableWidget*>(w)) row = tw->currentRow();
    if (auto* lw = qobject_cast<QListWidget*>(w)) row = lw->currentRow();
    if (auto* cb = qobject_cast<QComboBox*>(w)) row = cb->currentIndex();
    (void)collTableSetSelection(coll, item->data.c_str(), row);
    // With no row selected only the selection is stored; the copied items and the index item keep
    // their earlier values.
    if (row < 0) return 0;
    CollTable* t = collGetTable(coll, item->data.c_str());
    if (t == nullptr) return 0;
    for (const std::string& name : item->copies) {
      for (int32_t f = 0; f < tableFieldCount(t); ++f) {
        // The first field whose name matches, ignoring case, is copied and ends the search. A name
        // the table lacks leaves its collection item untouched.
        if (sameName(field(t, kTableRowWide, f), name)) {
          collSetString(coll, name.c_str(), field(t, row, f).c_str());
          break;
        }
      }
    }
    // The row number counts from 0, so choosing the third row stores 2.
    if (!item->indexItem.empty()) collSetNumeric(coll, item->indexItem.c_str(), row);
    tableDestroy(t);
    return 0;
  }
  // The text the control holds; a callback may answer for it (event 23).
  std::vector<char> buf(4096);
  // Going through diaDeliver rather than calling diaBindGetText directly is what lets an item's
  // callback supply a different text.
  const int n = diaDeliver(item, CB_GETTEXT, static_cast<intptr_t>(buf.size()), reinterpret_cast<intptr_t>(buf.data()));
  // An answer of 0 or less becomes empty text, which still goes through the check, where IsEmpty
  // then reads as 1.
  const std::string text = n > 0 ? std::string(buf.data()) : std::string();
  if (!diaBindCheckPasses(item, text)) {
    // The refused text stays in the control, marked, so the user can correct it.
    diaBindMarkInvalid(item, true);
    return kDiaRefuse;
  }
  // Touches the widget only if it was marked before, so a valid entry does not reset its style
  // each time.
  if (item->invalid) diaBindMarkInvalid(item, false);
  int64_t number = 0;
  // A check box whose value is a number in the 32-bit range is stored as a number: "1" becomes 1,
  // while "yes" or "5000000000" is stored as text. Other controls store text even when it looks
  // like a number.
  if (item->kind == kDiaKindCheckBox && parseNumber(text, number) && number >= INT32_MIN && number <= INT32_MAX) {
    collSetNumeric(coll, item->data.c_str(), static_cast<int32_t>(number));
  } else {
    collSetString(coll, item->data.c_str(), text.c_str());
  }
  return 0;
}

// Connects the signals that carry user input. The handlers keep the bare item pointer, so the item
// must live for as long as its widget or action can send signals. Calling this twice for one item
// would make each input count twice.
void diaBindConnect(DiaItem* item) {
  if (item->action != nullptr) {
    // The action is its own context object, so Qt drops the connection when the action is
    // destroyed.
    QObject::connect(item->action.data(), &QAction::triggered, item->action.data(), [item] {
      if (!item->dialog->ended) diaActivateItem(item);
    });
    return;
  }
  QWidget* w = item->widget;
  if (w == nullptr) return;
  auto evaluate = [item] {
    // Two cases are ignored: changes made while the engine shows a value, and signals that arrive
    // once the dialog has ended.
    if (item->showing || item->dialog->ended) return;
    diaDeliver(item, CB_EVALUATE);
  };
  if (item->kind == kDiaKindCheckBox) {
    auto* b = qobject_cast<QAbstractButton*>(w);
    QObject::connect(b, &QAbstractButton::toggled, w, [item, evaluate](bool) {
      // The value is evaluated before the action runs, so a procedure called by the action finds
      // the new state in the collection.
      evaluate();
      // The ended flag is tested again because the evaluation just above may have ended the
      // dialog.
      if (!item->steps.empty() && !item->dialog->ended && !item->showing) diaActivateItem(item);
    });
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    QObject::connect(b, &QAbstractButton::clicked, w, [item] {
      if (!item->dialog->ended) diaActivateItem(item);
    });
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    // textEdited fires for the user's typing but not for setText, so values shown by the program
    // do not mark the field as edited.
    QObject::connect(e, &QLineEdit::textEdited, w, [w] { w->setProperty("diaEdited", true); });
    QObject::connect(e, &QLineEdit::editingFinished, w, [w, evaluate] {
      // editingFinished also fires when the field loses focus without a change; the mark keeps
      // such a pass from storing and checking the value again.
      if (!w->property("diaEdited").toBool()) return;
      // Cleared before evaluating, because the evaluation may move the focus, for instance by
      // opening a box, and so raise editingFinished a second time.
      w->setProperty("diaEdited", false);
      evaluate();
    });
  } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
    // Each step of the arrows is a value entered.
    QObject::connect(s, &QSpinBox::valueChanged, w, [evaluate](int) { evaluate(); });
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    // textChanged fires with each keystroke, so the handler only sets the mark and does not
    // evaluate.
    QObject::connect(p, &QPlainTextEdit::textChanged, w, [w, item] {
      if (!item->showing) w->setProperty("diaEdited", true);
    });
  } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
    // This signal also fires when the program changes the index; diaBindShowTable blocks it while
    // refilling the box.
    QObject::connect(cb, &QComboBox::currentIndexChanged, w, [evaluate](int) { evaluate(); });
  } else if (auto* lw = qobject_cast<QListWidget*>(w)) {
    QObject::connect(lw, &QListWidget::currentRowChanged, w, [evaluate](int) { evaluate(); });
    QObject::connect(lw, &QListWidget::itemActivated, w, [item](QListWidgetItem*) { pressActivateButton(item); });
  } else if (auto* tw = qobject_cast<QTableWidget*>(w)) {
    // Moving between the cells of one row changes the current cell but not the selected row, so
    // nothing is evaluated then.
    QObject::connect(tw, &QTableWidget::currentCellChanged, w, [evaluate](int row, int, int previous, int) {
      if (row != previous) evaluate();
    });
    QObject::connect(tw, &QTableWidget::cellActivated, w, [item](int, int) { pressActivateButton(item); });
  }
}
