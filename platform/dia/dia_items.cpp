// Item access for callbacks: the dialog, its items by index, tag, handle or
// id, their properties, texts, access and per-item memory, table controls.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QWidget>

#include <cstring>

#include "platform/coll.h"
#include "platform/dia/dia.h"
#include "platform/dia/dia_internal.h"

namespace {

// Lets a callback reach its dialog and the other items through the one DiaItem it is given. The
// lookup functions turn a tag, handle, id or object name into an index, and most of the others
// pass that index to diaItemAt, which yields the record or null. Reads come straight from the
// record or its Qt widget, while diaSetItem and diaTellItem send an event through diaDeliver, so
// the target's own callback takes part. Per-item memory and the parent procedure act on the
// calling item and its dialog without an index.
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

// Returns the full length of the text, not the number of bytes copied, so a caller can tell that
// its buffer was too small: "abcdef" into 4 bytes stores "abc" and a terminator and returns 6. A
// null buffer or a size of 0 just asks for the length.
int32_t copyOut(const std::string& text, char* buffer, int32_t size) {
  if (buffer != nullptr && size > 0) {
    const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
  }
  return static_cast<int32_t>(text.size());
}

}  // namespace

DiaItem* diaItemAt(DiaItem* item, int index) {
  if (item == nullptr || item->dialog == nullptr) return nullptr;
  // Tested before the range check, so that kDiaSelf works whatever its value is. It gives the
  // calling item, which is the dialog's own record when the dialog itself is calling.
  if (index == kDiaSelf) return item;
  auto& items = item->dialog->items;
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return nullptr;
  return items[static_cast<size_t>(index)].get();
}

intptr_t diaGetInfo(DiaItem* item, int what) {
  if (item == nullptr || item->dialog == nullptr) return 0;
  DiaDialog* d = item->dialog;
  switch (what) {
    case kDiaInfoCollection: return reinterpret_cast<intptr_t>(d->coll);
    case kDiaInfoPresentation: return reinterpret_cast<intptr_t>(d->pres);
    case kDiaInfoWindow: return reinterpret_cast<intptr_t>(d->window.data());
    case kDiaInfoItemCount: return static_cast<intptr_t>(d->items.size());
    case kDiaInfoIndex: return item->index;
    default: return 0;
  }
}

intptr_t diaGetItemInfo(DiaItem* item, int index, int what) {
  DiaItem* it = diaItemAt(item, index);
  if (it == nullptr) return 0;
  switch (what) {
    case kDiaItemKind: return it->kind;
    case kDiaItemControlId: return it->controlId;
    case kDiaItemWidget: return reinterpret_cast<intptr_t>(it->widget.data());
    case kDiaItemAction: return reinterpret_cast<intptr_t>(it->action.data());
    default: return 0;
  }
}

int32_t diaGetProperty(DiaItem* item, int index, int property, char* buffer, int32_t size) {
  DiaItem* it = diaItemAt(item, index);
  if (it == nullptr) {
    // The buffer is emptied as well, so a caller that ignores the -1 does not read old bytes. An
    // unknown property of an existing item returns 0 instead.
    copyOut("", buffer, size);
    return -1;
  }
  switch (property) {
    case kDiaPropData: return copyOut(it->data, buffer, size);
    case kDiaPropClassText: return copyOut(it->classText, buffer, size);
    case kDiaPropAction: return copyOut(it->actionText, buffer, size);
    case kDiaPropCheck: return copyOut(it->check, buffer, size);
    case kDiaPropName: return copyOut(it->objectName, buffer, size);
    case kDiaPropToolText: return copyOut(it->toolText, buffer, size);
    default: return copyOut("", buffer, size);
  }
}

int diaGetIndexFromTag(DiaItem* item, const char* tag) {
  if (item == nullptr || item->dialog == nullptr || tag == nullptr) return -1;
  for (auto& it : item->dialog->items) {
    // The first match in item order wins, ignoring the case of ASCII letters. Items without data
    // are passed over, so an empty tag finds nothing.
    if (!it->data.empty() && sameName(it->data, tag)) return it->index;
  }
  return -1;
}

// Null is refused because it would otherwise match the first item that lacks a widget or an
// action, which is nearly every item.
int diaGetIndexFromHandle(DiaItem* item, const void* widget) {
  if (item == nullptr || item->dialog == nullptr || widget == nullptr) return -1;
  for (auto& it : item->dialog->items) {
    if (it->widget.data() == widget || static_cast<const void*>(it->action.data()) == widget) return it->index;
  }
  return -1;
}

int diaGetIndexFromId(DiaItem* item, int controlId) {
  if (item == nullptr || item->dialog == nullptr) return -1;
  for (auto& it : item->dialog->items) {
    // An item's id is 0 until one is set, so asking for 0 finds the first item without an id.
    if (it->controlId == controlId) return it->index;
  }
  return -1;
}

int diaGetIndexFromName(DiaItem* item, const char* objectName) {
  if (item == nullptr || item->dialog == nullptr || objectName == nullptr) return -1;
  for (auto& it : item->dialog->items) {
    // Unlike tags, object names are compared with their case.
    if (it->objectName == objectName) return it->index;
  }
  return -1;
}

int diaSetItem(DiaItem* item, int index, const char* text, int32_t length) {
  DiaItem* it = diaItemAt(item, index);
  if (it == nullptr || it->index < 0) return 0;
  // A negative length means the text ends at its terminator. Otherwise length is an upper limit:
  // "abc" with 2 gives "ab", and with 10 still gives "abc" because strnlen stops at the
  // terminator.
  const std::string value = text == nullptr ? std::string()
                            : length < 0    ? std::string(text)
                                            : std::string(text, strnlen(text, static_cast<size_t>(length)));
  // The collection is written before the event, so a callback that reads it during CB_SETTEXT
  // finds the new value. For a table widget the collection is left alone and the text travels with
  // the event only.
  if (!it->data.empty() && (it->widget == nullptr || !diaIsTableWidget(it->widget)))
    collSetString(it->dialog->coll, it->data.c_str(), value.c_str());
  // The pointer leads into a local string and is good only during this call; a callback that wants
  // the text later has to copy it.
  diaDeliver(it, CB_SETTEXT, static_cast<intptr_t>(value.size()), reinterpret_cast<intptr_t>(value.c_str()));
  return 1;
}

int diaTellItem(DiaItem* item, int index) {
  DiaItem* it = diaItemAt(item, index);
  if (it == nullptr || it->index < 0) return 0;
  diaDeliver(it, CB_UPDATE);
  return 1;
}

int diaSetAccess(DiaItem* item, int index, int flags) {
  DiaItem* it = diaItemAt(item, index);
  if (it == nullptr) return 0;
  // Actions know only visible and enabled; the editable and focus flags have no effect on them.
  if (it->action != nullptr) {
    it->action->setVisible((flags & kDiaAccessVisible) != 0);
    it->action->setEnabled((flags & kDiaAccessEnabled) != 0);
    return 1;
  }
  QWidget* w = it->widget;
  if (w == nullptr) return 0;
  // The flags describe the whole state, not a change: a flag left out switches its property off,
  // so passing just kDiaAccessEnabled also hides the widget.
  w->setVisible((flags & kDiaAccessVisible) != 0);
  w->setEnabled((flags & kDiaAccessEnabled) != 0);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly((flags & kDiaAccessEditable) == 0);
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setReadOnly((flags & kDiaAccessEditable) == 0);
  w->setFocusPolicy((flags & kDiaAccessFocus) != 0 ? Qt::StrongFocus : Qt::NoFocus);
  return 1;
}

void* diaCtlMemAlloc(DiaItem* item, size_t size) {
  if (item == nullptr) return nullptr;
  // A block that is large enough is returned as it is, with its contents. Growing from 16 to 64
  // bytes makes a new block, copies the 16 and leaves the other 48 zero. The old block is freed
  // then, so pointers kept from an earlier call must be fetched again.
  if (item->memory == nullptr || item->memorySize < size) {
    auto block = std::make_unique<unsigned char[]>(size > 0 ? size : 1);  // zero-filled
    if (item->memory != nullptr) std::memcpy(block.get(), item->memory.get(), item->memorySize);
    item->memory = std::move(block);
    item->memorySize = size;
  }
  return item->memory.get();
}

void* diaCtlMemRetrieve(DiaItem* item) { return item != nullptr ? item->memory.get() : nullptr; }

int diaCtlSetParentProc(DiaItem* item, const char* callbackName, int) {
  if (item == nullptr || item->dialog == nullptr) return 0;
  if (callbackName == nullptr || *callbackName == '\0') {
    item->dialog->parentProc = nullptr;
    return 1;
  }
  const char* name = *callbackName == '=' ? callbackName + 1 : callbackName;
  DiaCallback cb = diaFindCallback(name);
  // A name that is not registered changes nothing; the dialog keeps its current parent procedure.
  // Null or an empty name is the way to remove it.
  if (cb == nullptr) return 0;
  item->dialog->parentProc = cb;
  return 1;
}

int diaTableGetSelection(DiaItem* item, int index) {
  DiaItem* it = diaItemAt(item, index);
  QWidget* w = it != nullptr ? it->widget.data() : nullptr;
  // qobject_cast gives null for a null widget, so a bad index or a destroyed widget falls through
  // to the -1, as does any other kind of widget.
  if (auto* tw = qobject_cast<QTableWidget*>(w)) return tw->currentRow();
  if (auto* lw = qobject_cast<QListWidget*>(w)) return lw->currentRow();
  if (auto* cb = qobject_cast<QComboBox*>(w)) return cb->currentIndex();
  return -1;
}

int diaTableRowCount(DiaItem* item, int index) {
  DiaItem* it = diaItemAt(item, index);
  QWidget* w = it != nullptr ? it->widget.data() : nullptr;
  if (auto* tw = qobject_cast<QTableWidget*>(w)) return tw->rowCount();
  if (auto* lw = qobject_cast<QListWidget*>(w)) return lw->count();
  if (auto* cb = qobject_cast<QComboBox*>(w)) return cb->count();
  return 0;
}

int diaTableColCount(DiaItem* item, int index) {
  DiaItem* it = diaItemAt(item, index);
  QWidget* w = it != nullptr ? it->widget.data() : nullptr;
  if (auto* tw = qobject_cast<QTableWidget*>(w)) return tw->columnCount();
  // Lists and combo boxes count as tables of one column, so diaTableGetField accepts just column 0
  // for them.
  if (qobject_cast<QListWidget*>(w) != nullptr || qobject_cast<QComboBox*>(w) != nullptr) return 1;
  return 0;
}

int32_t diaTableGetField(DiaItem* item, int index, int row, int column, char* buffer, int32_t size) {
  DiaItem* it = diaItemAt(item, index);
  QWidget* w = it != nullptr ? it->widget.data() : nullptr;
  QString text;
  bool found = false;
  if (auto* tw = qobject_cast<QTableWidget*>(w)) {
    if (row >= 0 && row < tw->rowCount() && column >= 0 && column < tw->columnCount()) {
      found = true;
      // A cell that was never filled has no item in Qt. It still counts as found and gives an
      // empty text with length 0, whereas a row or column out of range gives -1.
      if (QTableWidgetItem* cell = tw->item(row, column)) text = cell->text();
    }
  } else if (auto* lw = qobject_cast<QListWidget*>(w)) {
    if (row >= 0 && row < lw->count() && column == 0) {
      found = true;
      text = lw->item(row)->text();
    }
  } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
    if (row >= 0 && row < cb->count() && column == 0) {
      found = true;
      text = cb->itemText(row);
    }
  }
  if (!found) {
    copyOut("", buffer, size);
    return -1;
  }
  return copyOut(diaUtf8(text), buffer, size);
}
