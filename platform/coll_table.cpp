// Tables of the collection store: rows of field texts, the field names,
// a second per-field list, two table-wide texts and a selection. Tables here
// are plain values; coll.cpp stores copies of them under its lock.
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "platform/coll.h"
#include "platform/coll_internal.h"

namespace collinternal {

// The result never exceeds `size` and does not tell that a text was cut: "hello" into 4 bytes
// stores "hel" plus the terminator and returns 4, just as "hel" would.
int32_t copyText(std::string_view text, char* buffer, int32_t size) {
  if (buffer == nullptr || size <= 0) return 0;
  size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int32_t>(n) + 1;
}

// Folds A-Z only and compares other bytes as unsigned values. "Port1" and "PORT1" are each not
// less than the other, which std::map takes as the same key; "Port" sorts before "Port1" because
// the shorter one wins when the common part is equal.
bool CaseLess::operator()(std::string_view a, std::string_view b) const noexcept {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char ca = static_cast<unsigned char>(a[i]);
    unsigned char cb = static_cast<unsigned char>(b[i]);
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca + 32);
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb + 32);
    if (ca != cb) return ca < cb;
  }
  return a.size() < b.size();
}

}  // namespace collinternal

namespace {

using collinternal::copyText;

unsigned char lowerAscii(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u + 32) : u;
}

// The list a row index names, or null: an existing row, -5, -6.
std::vector<std::string>* rowList(CollTable* t, int32_t row) {
  if (t == nullptr) return nullptr;
  if (row >= 0 && static_cast<size_t>(row) < t->rows.size()) return &t->rows[static_cast<size_t>(row)];
  if (row == kTableRowNames) return &t->names;
  if (row == kTableRowFormat) return &t->format;
  return nullptr;
}

const std::vector<std::string>* rowList(const CollTable* t, int32_t row) {
  // Casting const away is harmless because the overload only looks the list up and the result
  // becomes const again.
  return rowList(const_cast<CollTable*>(t), row);
}

// The texts of a NUL-separated list, read without passing `length`. Every
// NUL ends a text, so empty fields inside a row survive a round trip; the
// list's extra NUL (and any zero padding behind it) only yields empty texts
// past the last field, which are empty anyway.
void splitFields(const char* data, int32_t length, int32_t fields, std::vector<std::string>& out) {
  // Sizing the list first gives exactly `fields` entries whatever the data holds. The table code
  // relies on this for each row, for the names and for the second list when it indexes by field.
  out.assign(static_cast<size_t>(fields), std::string());
  size_t len = static_cast<size_t>(length);
  size_t pos = 0;
  for (size_t f = 0; pos < len && f < out.size(); ++f) {
    const char* start = data + pos;
    const void* nul = std::memchr(start, '\0', len - pos);
    // A last text without a NUL runs to the end of the data: "a\0bc" with length 4 gives "a" and
    // "bc", after which `pos` is 5 and the loop ends. With one field only "a" is kept.
    size_t n = nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - start) : len - pos;
    out[f].assign(start, n);
    pos += n + 1;
  }
}

}  // namespace

CollTable* tableCreate(int32_t fields, int32_t flags) {
  // At least one field is required, which lets tableFindAbbrev read field 0 of any row without a
  // test.
  if (fields < 1 || fields > kTableMaxFields || flags != 0) return nullptr;
  auto* t = new (std::nothrow) CollTable;
  if (t == nullptr) return nullptr;
  t->fields = fields;
  t->names.assign(static_cast<size_t>(fields), std::string());
  t->format.assign(static_cast<size_t>(fields), std::string());
  return t;
}

void tableDestroy(CollTable* table) { delete table; }

int32_t tableFieldCount(const CollTable* table) { return table != nullptr ? table->fields : 0; }

int32_t tableRowCount(const CollTable* table) {
  return table != nullptr ? static_cast<int32_t>(table->rows.size()) : 0;
}

int32_t tableAddRow(CollTable* table, int32_t position) {
  if (table == nullptr) return -1;
  size_t count = table->rows.size();
  // Row indexes are int32_t, so a table that has reached that limit takes no more rows.
  if (count >= static_cast<size_t>(std::numeric_limits<int32_t>::max())) return -1;
  size_t at;
  if (position == kTableRowAppend) {
    at = count;
  } else if (position >= 0 && static_cast<size_t>(position) <= count) {
    at = static_cast<size_t>(position);
  } else {
    return -1;
  }
  table->rows.insert(table->rows.begin() + static_cast<std::ptrdiff_t>(at),
                     std::vector<std::string>(static_cast<size_t>(table->fields)));
  // The selection follows its row: with row 2 selected, inserting at 1 or 2 makes it 3, and
  // inserting at 3 leaves it at 2. Appending never moves it, since a selected row lies before the
  // end.
  if (table->selection >= 0 && static_cast<size_t>(table->selection) >= at) ++table->selection;
  return static_cast<int32_t>(at);
}

int32_t tableSetRow(CollTable* table, int32_t row, const char* data, int32_t length) {
  if (table == nullptr || length < 0 || (data == nullptr && length > 0)) return -1;
  std::vector<std::string> texts;
  // Split before the row is looked up, so the texts are complete before the table changes, and a
  // bad row leaves it as it was.
  splitFields(data, length, table->fields, texts);
  if (row == kTableRowAppend) {
    int32_t at = tableAddRow(table, kTableRowAppend);
    if (at < 0) return -1;
    table->rows[static_cast<size_t>(at)] = std::move(texts);
    return at;
  }
  std::vector<std::string>* list = rowList(table, row);
  if (list == nullptr) return -1;
  *list = std::move(texts);
  // The special rows report 0 instead of their own negative index, so that a negative result means
  // refusal only.
  return row >= 0 ? row : 0;
}

int32_t tableGetRow(const CollTable* table, int32_t row, char* buffer, int32_t size) {
  const std::vector<std::string>* list = rowList(table, row);
  if (list == nullptr) return 0;
  // One byte for the list's extra NUL, then each text with its own: ("a", "b") needs 1 + 2 + 2 =
  // 5.
  size_t need = 1;
  for (const auto& s : *list) need += s.size() + 1;
  if (need > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return 0;
  if (buffer != nullptr && size > 0) {
    size_t cap = static_cast<size_t>(size);
    size_t pos = 0;
    for (const auto& s : *list) {
      for (char c : s) {
        if (pos < cap) buffer[pos++] = c;
      }
      if (pos < cap) buffer[pos++] = '\0';
    }
    if (pos < cap) buffer[pos++] = '\0';
    // A cut list still ends as a list: the last two bytes become NULs.
    if (need > cap) {
      // With size 4, ("a", "b") first fills the buffer with "a\0b\0"; overwriting the last two
      // bytes leaves "a\0\0\0", so the cut text "b" is lost but a reader still finds the end of
      // the list.
      buffer[cap - 1] = '\0';
      if (cap >= 2) buffer[cap - 2] = '\0';
    }
  }
  return static_cast<int32_t>(need);
}

int tableSetField(CollTable* table, int32_t row, int32_t field, const char* text) {
  if (table == nullptr) return 0;
  const char* value = text != nullptr ? text : "";
  if (row == kTableRowWide) {
    if (field == kTableFieldWide1) {
      table->wide1 = value;
      return 1;
    }
    if (field == kTableFieldWide2) {
      table->wide2 = value;
      return 1;
    }
    // Any other field on row -1 is taken as an index into the names, so a negative one is refused
    // by the range test below.
    row = kTableRowNames;
  }
  std::vector<std::string>* list = rowList(table, row);
  if (list == nullptr || field < 0 || field >= table->fields) return 0;
  (*list)[static_cast<size_t>(field)] = value;
  return 1;
}

int32_t tableGetField(const CollTable* table, int32_t row, int32_t field, char* buffer,
                      int32_t size) {
  if (table == nullptr) return 0;
  if (row == kTableRowWide) {
    if (field == kTableFieldWide1) return copyText(table->wide1, buffer, size);
    if (field == kTableFieldWide2) return copyText(table->wide2, buffer, size);
    row = kTableRowNames;
  }
  const std::vector<std::string>* list = rowList(table, row);
  // Testing against `fields` is enough, as each list has exactly that many entries. On refusal the
  // buffer is left as it was.
  if (list == nullptr || field < 0 || field >= table->fields) return 0;
  return copyText((*list)[static_cast<size_t>(field)], buffer, size);
}

int tableSetSelection(CollTable* table, int32_t row) {
  if (table == nullptr) return 0;
  // -1 is let through before the range test, so clearing works on an empty table too.
  if (row != -1 && (row < 0 || static_cast<size_t>(row) >= table->rows.size())) return 0;
  table->selection = row;
  return 1;
}

int32_t tableGetSelection(const CollTable* table) {
  return table != nullptr ? table->selection : -1;
}

int32_t tableFindAbbrev(const CollTable* table, const char* text, int32_t length, int32_t startRow,
                        int32_t flags) {
  if (table == nullptr || text == nullptr || flags != 0 || startRow < 0) return -1;
  size_t n = std::strlen(text);
  // `length` can only shorten the text: "COM12" with length 3 searches for "COM" and finds "com1",
  // while a length of 9 still compares five characters. `text` must be terminated in either case
  // because strlen runs first.
  if (length >= 0) n = std::min(n, static_cast<size_t>(length));
  for (size_t r = static_cast<size_t>(startRow); r < table->rows.size(); ++r) {
    const std::string& first = table->rows[r][0];
    // Too short to begin with the text; skipping it also keeps the loop below inside `first`. With
    // n of 0 nothing is compared, so the row at `startRow` matches if it exists.
    if (first.size() < n) continue;
    bool same = true;
    for (size_t i = 0; i < n && same; ++i) same = lowerAscii(first[i]) == lowerAscii(text[i]);
    if (same) return static_cast<int32_t>(r);
  }
  return -1;
}
