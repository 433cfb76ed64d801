// Collections: typed named items under one recursive lock per collection,
// the process-wide registry of shared collections, and advice.
//
// Everything a collection holds is owned by it; getters copy out, setters
// copy in, so no caller ever holds a pointer into a collection that another
// thread could change.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "platform/coll.h"
#include "platform/coll_internal.h"

namespace {

using collinternal::CaseLess;
using collinternal::copyText;

// One stored value. `type` tells which other member counts: `number` for a number, `bytes` for a
// text or block, `table` for a table. The unique_ptr makes an Item move-only, so copying goes
// through cloneItem.
struct Item {
  int type = 0;
  int32_t number = 0;
  std::string bytes;  // text (without terminator) or block
  std::unique_ptr<CollTable> table;
};

struct Advice {
  int id;
  CollAdviceProc proc;
  void* context;
};

}  // namespace

// `mutex` guards `items`, `advice` and `nextAdviceId`. `name` and `shared` are set at opening and
// not changed afterwards, so collClose reads them without it.
struct Coll {
  std::string name;
  bool shared = false;
  int refs = 1;  // shared only; guarded by the registry lock
  std::recursive_mutex mutex;
  std::map<std::string, Item, CaseLess> items;
  std::vector<Advice> advice;
  int nextAdviceId = 1;
};

namespace {

// Guards the registry and the `refs` of shared collections. Both change under this one lock, so an
// open cannot pick up a collection whose last close is already under way.
std::mutex gSharedMutex;
std::map<std::string, Coll*, CaseLess>& sharedRegistry() {
  // Never deleted, so a collClose that runs during static destruction still finds a live map.
  static auto* registry = new std::map<std::string, Coll*, CaseLess>();  // lives to process end
  return *registry;
}

bool validName(const char* name) { return name != nullptr && name[0] != '\0'; }

// Ids are not reused within a collection, so a match means this very registration and not a later
// one in its place.
bool hasAdvice(const Coll* c, int id) {
  for (const Advice& a : c->advice) {
    if (a.id == id) return true;
  }
  return false;
}

// Tells every subscriber about `name`. Called with the collection locked; a
// procedure that cancels a registration (its own or another) during the loop
// is honoured because each call first checks that the id is still there.
void advise(Coll* c, const char* name) {
  if (c->advice.empty()) return;
  // A procedure may add or cancel registrations, which would invalidate iterators into `advice`,
  // so the loop walks a copy. A registration added during the loop is not in the copy and is not
  // told of this change.
  std::vector<Advice> snapshot = c->advice;
  for (const Advice& a : snapshot) {
    if (hasAdvice(c, a.id)) a.proc(a.context, c, name);
  }
}

Item* findItem(Coll* c, const char* name) {
  // CaseLess is transparent, so the lookup needs no temporary std::string. The pointer returned is
  // good only while the lock is held and the item stays.
  auto it = c->items.find(std::string_view(name));
  return it != c->items.end() ? &it->second : nullptr;
}

// Stores `item` under `name` and advises. The lock must be held.
void storeItem(Coll* c, const char* name, Item&& item) {
  auto it = c->items.find(std::string_view(name));
  if (it != c->items.end()) {
    // Replacing only the value keeps the key as first spelled: after "Port1", storing "PORT1"
    // leaves the key "Port1", while subscribers get the spelling of this call.
    it->second = std::move(item);
  } else {
    c->items.emplace(std::string(name), std::move(item));
  }
  // Advice comes after the store, so a procedure that reads the item sees the new value.
  advise(c, name);
}

// Parses text that is a whole decimal number in 32-bit range: blanks around,
// an optional sign, at least one digit.
bool parseDecimal32(const std::string& s, int32_t& out) {
  size_t i = 0, n = s.size();
  auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
  while (i < n && blank(s[i])) ++i;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int64_t value = 0;
  size_t digits = 0;
  while (i < n && s[i] >= '0' && s[i] <= '9') {
    value = value * 10 + (s[i] - '0');
    // 2147483648 must pass here because a minus sign may still turn it into INT32_MIN; without
    // one, the range test below refuses it. Leaving at once also keeps a long run of digits from
    // overflowing the 64-bit value.
    if (value > 2147483648LL) return false;
    ++i;
    ++digits;
  }
  while (i < n && blank(s[i])) ++i;
  // The whole text must be used up: " -42 " gives -42, but "12a" stops at the 'a' and fails, and a
  // lone "-" fails for want of digits.
  if (digits == 0 || i != n) return false;
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return false;
  out = static_cast<int32_t>(value);
  return true;
}

std::unique_ptr<CollTable> cloneTable(const CollTable* t) {
  // Null passes through, so collGetTable can hand over the result of findTable untested.
  if (t == nullptr) return nullptr;
  return std::unique_ptr<CollTable>(new (std::nothrow) CollTable(*t));
}

Item cloneItem(const Item& src) {
  Item copy;
  copy.type = src.type;
  copy.number = src.number;
  copy.bytes = src.bytes;
  if (src.table) copy.table = std::make_unique<CollTable>(*src.table);
  return copy;
}

// The table item `name`, or null; the lock must be held.
CollTable* findTable(Coll* c, const char* name) {
  if (!validName(name)) return nullptr;
  Item* item = findItem(c, name);
  // Null stands for a bad name, an absent item and an item of another kind alike. The table
  // functions accept null and give their own answer for it, such as 0 rows or selection -1, so
  // callers need not test first.
  return item != nullptr && item->type == kCollTypeTable ? item->table.get() : nullptr;
}

}  // namespace

// Private collections never enter the registry, so two opens with the same name give two
// independent collections, and an empty name is accepted.
Coll* collOpen(const char* name) {
  if (name == nullptr) return nullptr;
  auto* c = new (std::nothrow) Coll;
  if (c == nullptr) return nullptr;
  c->name = name;
  return c;
}

Coll* collOpenShared(const char* name) {
  if (!validName(name)) return nullptr;
  std::lock_guard<std::mutex> guard(gSharedMutex);
  auto& registry = sharedRegistry();
  auto it = registry.find(std::string_view(name));
  if (it != registry.end()) {
    ++it->second->refs;
    return it->second;
  }
  auto* c = new (std::nothrow) Coll;
  if (c == nullptr) return nullptr;
  c->name = name;
  c->shared = true;
  registry.emplace(c->name, c);
  return c;
}

void collClose(Coll* coll) {
  if (coll == nullptr) return;
  if (coll->shared) {
    std::lock_guard<std::mutex> guard(gSharedMutex);
    if (--coll->refs > 0) return;
    // Erased under the registry lock, so a later open of this name starts a fresh, empty
    // collection. The delete follows after the lock is released, when no lookup can reach the
    // object any more.
    sharedRegistry().erase(coll->name);
  }
  // The collection's mutex goes with it, so no thread may still hold it or wait for it; nothing
  // here checks that.
  delete coll;
}

int collGetType(Coll* coll, const char* name) {
  if (coll == nullptr || !validName(name)) return 0;
  std::lock_guard<std::recursive_mutex> guard(coll->mutex);
  Item* item = findItem(coll, name);
  return item != nullptr ? item->type : 0;
}

int32_t collGetNumeric(Coll* coll, const char* name) {
  if (coll == nullptr || !validName(name)) return 0;
  std::lock_guard<std::recursive_mutex> guard(coll->mutex);
  Item* item = findItem(coll, name);
  if (item == nullptr) return 0;
  if (item->type == kCollTypeNumeric) return item->number;
  int32_t value = 0;
  if (item->type == kCollTypeString && parseDecimal32(item->bytes, value)) return value;
  return 0;
}

int collSetNumeric(Coll* coll, const char* name, int32_t value) {
  if (coll == nullptr || !validName(name)) return 0;
  Item item;
  item.type = kCollTypeNumeric;
  item.number = value;
  std::lock_guard<std::recursive_mutex> guard(coll->mutex);
  storeItem(coll, name, std::move(item));
  return 1;
}

int32_t collGetString(Coll* coll, const char* name, char* buffer, int32_t size) {
  // Cleared before the first refusal, so the buffer reads as an empty text even when the result is
  // 0.
  if (buffer != nullptr && size > 0) buffer[0] = '\0';
  if (coll == nullptr || !validName(name)) return 0;
  std::lock_guard<std::recursive_mutex> guard(coll->mutex);
  Item* item = findItem(coll, name);
  if (item == nullptr) return 0;
  switch (item->type) {
    case kCollTypeNumeric: {
      // The longest number text, "-2147483648", needs 12 bytes with its terminator.
      char text[16];
      std::snprintf(text, sizeof text, "%d", static_cast<int>(item->number));
      return copyText(text, buffer, size);
    }
    case kCollTypeString:
      return copyText(item->bytes, buffer, size);
    case kCollTypeBlock: {
      // Without a NUL, find gives npos and substr takes the whole block. A block of the bytes
      // "ab\0cd" reads as "ab" with result 3.
      size_t nul = item->bytes.find('\0');
      return copyText(std::string_view(item->bytes).substr(0, nul), buffer, size);
    }
    default:
      return 0;
  }
}

int collSetString(Coll* coll, const char* name, const char* text) {
  if (coll == nullptr || !validName(name)) return 0;
  Item item;
  item.type = kCollTypeString;
  item.bytes = text != nullptr ? text : "";
  std::lock_guard<std::recursive_mutex> guard(coll->mutex);
  storeItem(coll, name, std::move(item));
  return 1;
}

int collSetItem(Coll* coll, const char* name, const void* data, int32_t length) {
  if (coll == nullptr || !validName(name) || length < 0) return 0;
  if (data == nullptr && length > 0) return 0;
  std::lock_guard<std::recursive_mutex> guard(coll->mutex);
  // Given the checks above, null data means length 0 here, which is a deletion; subscribers are
  // told even if the item was absent. Non-null data with length 0 passes on and stores an empty
  // block, which still counts as present.
  if (data == nullptr) {
    coll->items.erase(std::string(name));
    advise(coll, name);
    return 1;
  }
  Item item;
  item.type = kCollTypeBlock;
  item.bytes.assign(static_cast<const char*>(data), static_cast<size_t>(length));
  storeItem(coll, name, std::move(item));
  return 1;
}

int32_t collGetItem(Coll* coll, const char* name, void* buffer, int32_t size) {
  if (coll == nullptr || !validName(name)) return 0;
  std::lock_guard<std::recursive_mutex> guard(coll->mutex);
  Item* item = findItem(coll, name);
  if (item == nullptr) return 0;
  std::string_view bytes;
  // Declared outside the switch because `bytes` points into it until the copy below. The text
  // "abc" thus counts 4 bytes.
  std::string withTerminator;
  switch (item->type) {
    case kCollTypeNumeric:
      bytes = std::string_view(reinterpret_cast<const char*>(&item->number), sizeof item->number);
      break;
    case kCollTypeString:
      withTerminator = item->bytes;
      withTerminator.push_back('\0');
      bytes = withTerminator;
      break;
    case kCollTypeBlock:
      bytes = item->bytes;
      break;
    default:
      return 0;
  }
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) return 0;
  if (buffer != nullptr && size > 0) {
    std::memcpy(buffer, bytes.data(), std::min(bytes.size(), static_cast<size_t>(size)));
  }
  // This is the full length, not the count copied: reading a number with size 2 copies two bytes
  // and returns 4, so a result above `size` shows that the data was cut.
  return static_cast<int32_t>(bytes.size());
}

int collCopyItem(Coll* target, Coll* source, const char* name) {
  if (target == nullptr || source == nullptr || !validName(name)) return 0;
  Item copy;
  {
    // Copy out first and store afterwards, so that no thread ever holds the
    // locks of two collections at once here.
    std::lock_guard<std::recursive_mutex> guard(source->mutex);
    Item* item = findItem(source, name);
    if (item == nullptr) return 0;
    copy = cloneItem(*item);
  }
  std::lock_guard<std::recursive_mutex> guard(target->mutex);
  storeItem(target, name, std::move(copy));
  return 1;
}

int collSetTable(Coll* coll, const char* name, const CollTable* table) {
  if (coll == nullptr || !validName(name) || table == nullptr) return 0;
  Item item;
  item.type = kCollTypeTable;
  // The copy is made before the lock is taken, so a large table does not hold up other threads;
  // the caller must keep `table` unchanged meanwhile.
  item.table = cloneTable(table);
  if (!item.table) return 0;
  std::lock_guard<std::recursive_mutex> guard(coll->mutex);
  storeItem(coll, name, std::move(item));
  return 1;
}

CollTable* collGetTable(Coll* coll, const char* name) {
  if (coll == nullptr) return nullptr;
  std::lock_guard<std::recursive_mutex> guard(coll->mutex);
  // The lock must cover the copying, since the next store under this name may free the table that
  // findTable points to. release() passes the copy to the caller.
  return cloneTable(findTable(coll, name)).release();
}

int32_t collTableRowCount(Coll* coll, const char* table) {
  if (coll == nullptr) return 0;
  std::lock_guard<std::recursive_mutex> guard(coll->mutex);
  return tableRowCount(findTable(coll, table));
}

int32_t collTableGetSelection(Coll* coll, const char* table) {
  if (coll == nullptr) return -1;
  std::lock_guard<std::recursive_mutex> guard(coll->mutex);
  return tableGetSelection(findTable(coll, table));
}

int collTableSetSelection(Coll* coll, const char* table, int32_t row) {
  if (coll == nullptr) return 0;
  std::lock_guard<std::recursive_mutex> guard(coll->mutex);
  CollTable* t = findTable(coll, table);
  // A refused row gives no advice; choosing the row that is already selected does.
  if (t == nullptr || tableSetSelection(t, row) == 0) return 0;
  advise(coll, table);
  return 1;
}

int32_t collTableGetRow(Coll* coll, const char* table, int32_t row, char* buffer, int32_t size) {
  if (coll == nullptr) return 0;
  std::lock_guard<std::recursive_mutex> guard(coll->mutex);
  // Unlike collTableGetField, this leaves the buffer untouched when the table or row does not
  // exist.
  return tableGetRow(findTable(coll, table), row, buffer, size);
}

int32_t collTableGetField(Coll* coll, const char* table, int32_t row, int32_t field, char* buffer,
                          int32_t size) {
  if (buffer != nullptr && size > 0) buffer[0] = '\0';
  if (coll == nullptr) return 0;
  std::lock_guard<std::recursive_mutex> guard(coll->mutex);
  return tableGetField(findTable(coll, table), row, field, buffer, size);
}

int collLock(Coll* coll) {
  if (coll == nullptr) return 0;
  // Stays held after the return. Two collLock calls need two collUnlock calls, both on this
  // thread.
  coll->mutex.lock();
  return 1;
}

int collUnlock(Coll* coll) {
  if (coll == nullptr) return 0;
  coll->mutex.unlock();
  return 1;
}

int collRequestAdvice(Coll* coll, CollAdviceProc proc, void* context) {
  if (coll == nullptr || proc == nullptr) return 0;
  std::lock_guard<std::recursive_mutex> guard(coll->mutex);
  // Ids start at 1 and only rise, so 0 stays free to mean refused; stopping here keeps the counter
  // from overflowing.
  if (coll->nextAdviceId == INT32_MAX) return 0;
  int id = coll->nextAdviceId++;
  coll->advice.push_back(Advice{id, proc, context});
  return id;
}

int collCancelAdvice(Coll* coll, int id) {
  if (coll == nullptr) return 0;
  // Procedures run under this same lock, so taking it waits out one that is running on another
  // thread. From inside a procedure the recursive lock lets the call straight in.
  std::lock_guard<std::recursive_mutex> guard(coll->mutex);
  for (auto it = coll->advice.begin(); it != coll->advice.end(); ++it) {
    if (it->id == id) {
      coll->advice.erase(it);
      return 1;
    }
  }
  return 0;
}

// calloc may return null for zero bytes, which a caller would take for lack of memory, so size 0
// asks for one byte.
void* collAlloc(size_t size) { return std::calloc(1, size != 0 ? size : 1); }

void collFree(void* block) { std::free(block); }
