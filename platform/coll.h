// The collection store: named collections of typed items through which
// dialogs, procedures and worker threads exchange data.
//
// A collection maps item names to items of one of four kinds: a 32-bit
// number, a text, a byte block or a table. Item names are compared without
// regard to ASCII case ("Port1" and "PORT1" are one item), so that names
// built with different spellings (mailbox names, "Thread%u") meet.
//
// Two kinds of collection:
//   private  collOpen: a new, empty collection that belongs to the opener;
//            collClose destroys it. The handle is passed to whoever needs it.
//   shared   collOpenShared: one collection per name in the process; every
//            opener gets the same handle and each open is matched by one
//            collClose; the collection ends with the last close.
//
// Tables: a fixed number of fields per row, rows of field texts counted from
// 0, an optional selected row (-1 = none) and these special rows:
//   -4  (tableSetRow, tableAddRow) append a row at the end
//   -5  the field names (tableSetField/tableGetField row -1 with a field
//       index reaches the same list)
//   -6  a second per-field list of texts (the knit table keeps its display
//       format here, in field 0)
// and two table-wide texts, reached as row -1 with field -4 or -5.
// Row lists are passed as NUL-separated field texts followed by one more NUL:
// "a\0b\0\0" is the row ("a", "b").
//
// Advice: collRequestAdvice registers a procedure that is told the name of
// every item set in the collection (every collSet*, collCopyItem into it,
// collTableSetSelection and deletions). The procedure runs on the setting
// thread, while the collection is locked: it must be quick and must not wait
// for another thread that uses this collection; it may call this collection
// (the lock is recursive) and other collections. The dialog engine bridges
// advice onto the GUI thread, the message layer onto its own thread.
//
// Thread safety: every function may be called from any thread. Each call is
// atomic on its collection. collLock/collUnlock make a sequence of calls
// atomic (the same recursive lock: other threads' calls wait meanwhile).
// Tables outside a collection (CollTable*) are plain values: one thread at a
// time.
//
// Handles are opaque; null means failure. Functions that return int return 1
// for done and 0 for refused (bad arguments, absent item, wrong kind) unless
// stated otherwise. Name and text arguments may be null: that counts as a
// bad argument, never a crash.
//
// Memory: items and tables are held in ordinary heap memory owned by the
// store. collAlloc/collFree are plain zero-filled malloc/free blocks that may
// pass between threads; they are not pool blocks (the pool allocator sits
// beside this layer, not under it).
#pragma once

#include <cstddef>
#include <cstdint>

struct Coll;       // a collection
struct CollTable;  // a table outside any collection

// Item kinds given by collGetType (0 = absent).
inline constexpr int kCollTypeNumeric = 1;
inline constexpr int kCollTypeString = 2;
inline constexpr int kCollTypeBlock = 3;
inline constexpr int kCollTypeTable = 4;

// Special rows and fields of a table.
inline constexpr int32_t kTableRowAppend = -4;
inline constexpr int32_t kTableRowNames = -5;
inline constexpr int32_t kTableRowFormat = -6;
inline constexpr int32_t kTableRowWide = -1;     // row -1: names (field >= 0) or table-wide texts
inline constexpr int32_t kTableFieldWide1 = -4;  // (-1, -4): first table-wide text
inline constexpr int32_t kTableFieldWide2 = -5;  // (-1, -5): second table-wide text
inline constexpr int32_t kTableMaxFields = 1024;

// ---- collections ----------------------------------------------------------

// A new empty private collection. `name` is kept for diagnostics only
// ("appmain:Perm", "PresMain:Pres", "PermColl"). Null when name is null.
Coll* collOpen(const char* name);

// The process's shared collection of that name (created empty on first
// open). Null when the name is null or empty.
Coll* collOpenShared(const char* name);

// Closes a handle: destroys a private collection, drops one reference to a
// shared one. Null does nothing. The handle must not be used afterwards.
void collClose(Coll* coll);

// The kind of item `name` (kCollType*), 0 when absent.
int collGetType(Coll* coll, const char* name);

// The item's number. A text item made of an optional sign and decimal digits
// (blanks around allowed) reads as that number; any other text, a number
// out of 32-bit range, a block, a table or an absent item read as 0.
int32_t collGetNumeric(Coll* coll, const char* name);
int collSetNumeric(Coll* coll, const char* name, int32_t value);

// Copies the item's text into `buffer` (always terminated when size > 0,
// cut to size - 1 characters). A number gives its decimal text; a block gives
// its bytes up to the first NUL. Result: the characters stored plus one for
// the terminator; 1 for an empty text, 0 when absent, a table, or no buffer.
int32_t collGetString(Coll* coll, const char* name, char* buffer, int32_t size);
// Stores a text item (a copy). A null text stores the empty text.
int collSetString(Coll* coll, const char* name, const char* text);

// Stores a copy of `length` bytes as a block item. Null data with length 0
// deletes the item (1 even when it was absent). Null data with a length, or
// a negative length, is refused.
int collSetItem(Coll* coll, const char* name, const void* data, int32_t length);
// The item's length in bytes: a block its size, a text its characters plus
// the terminator, a number 4 (the int32_t in host order). Copies at most
// `size` bytes into `buffer`; a null buffer only asks for the length.
// 0 when absent or a table.
int32_t collGetItem(Coll* coll, const char* name, void* buffer, int32_t size);

// Copies item `name` of any kind from `source` into `target` (advice in
// target). 0 when absent in source (target unchanged). The same collection
// as source and target is allowed and changes nothing but advises.
int collCopyItem(Coll* target, Coll* source, const char* name);

// Stores a copy of `table` under `name`.
int collSetTable(Coll* coll, const char* name, const CollTable* table);
// A copy of the table item; the caller destroys it (tableDestroy). Null
// when absent or not a table.
CollTable* collGetTable(Coll* coll, const char* name);

// Row access to a table item without copying it. Rows count from 0; the
// special rows and fields above work as for tableGetRow/tableGetField.
int32_t collTableRowCount(Coll* coll, const char* table);      // 0 when absent
int32_t collTableGetSelection(Coll* coll, const char* table);  // -1 when none or absent
// Selects `row` (-1 clears) and advises `table`. 0 when absent or out of range.
int collTableSetSelection(Coll* coll, const char* table, int32_t row);
// As tableGetRow / tableGetField.
int32_t collTableGetRow(Coll* coll, const char* table, int32_t row, char* buffer, int32_t size);
int32_t collTableGetField(Coll* coll, const char* table, int32_t row, int32_t field, char* buffer,
                          int32_t size);

// Exclusive use between threads: other threads' calls on this collection
// wait until the matching collUnlock. Recursive; unlock on the locking thread.
int collLock(Coll* coll);
int collUnlock(Coll* coll);

// Advice. The procedure gets the context, the collection and the item name
// (valid during the call only).
using CollAdviceProc = void (*)(void* context, Coll* coll, const char* item);
// Registers `proc`; the result (non-zero) identifies the registration, 0
// when refused (null proc).
int collRequestAdvice(Coll* coll, CollAdviceProc proc, void* context);
// Ends a registration. When this returns, the procedure is not running for
// this collection on another thread and will not be called again. 0 when
// `id` is not registered. May be called from inside the procedure.
int collCancelAdvice(Coll* coll, int id);

// Memory that may pass between threads: `size` zero-filled bytes (size 0
// gives a valid block), null when there is no memory. collFree(null) does
// nothing.
void* collAlloc(size_t size);
void collFree(void* block);

// ---- tables ---------------------------------------------------------------

// A table with `fields` fields (1..kTableMaxFields), no rows and no
// selection. `flags` must be 0. Null otherwise.
CollTable* tableCreate(int32_t fields, int32_t flags);
void tableDestroy(CollTable* table);  // null does nothing
int32_t tableFieldCount(const CollTable* table);

// Sets a whole row from `length` bytes of NUL-separated field texts: every
// NUL ends one text (so "a\0\0c\0\0" is ("a", "", "c")); texts past the
// field count are ignored, missing ones become empty. `row`: an existing row, -4 to append,
// -5 the field names, -6 the second list. Result: the row index (the new
// row's for -4), 0 for -5 and -6, -1 when refused (bad row, null data with
// a length, negative length).
int32_t tableSetRow(CollTable* table, int32_t row, const char* data, int32_t length);
// Reads a row (also -5 and -6) as NUL-separated texts plus the extra NUL.
// Result: the full length of that list; at most `size` bytes are copied and
// a cut list still ends with two NULs (size >= 2). Null buffer: length only.
// 0 when the row does not exist.
int32_t tableGetRow(const CollTable* table, int32_t row, char* buffer, int32_t size);

// Inserts an empty row before `position` (0..count) or at the end (-4).
// Result: the new row's index, -1 when refused. A selection at or after the
// position moves down with its row.
int32_t tableAddRow(CollTable* table, int32_t position);

// One field of a row. Rows as for tableSetRow plus row -1: field >= 0 is that
// field's name, field -4 and -5 the table-wide texts. A null text stores "".
int tableSetField(CollTable* table, int32_t row, int32_t field, const char* text);
// Copies the field into `buffer` (terminated, cut to size - 1). Result: the
// characters stored plus one; 0 when the row or field does not exist.
int32_t tableGetField(const CollTable* table, int32_t row, int32_t field, char* buffer,
                      int32_t size);

int32_t tableRowCount(const CollTable* table);  // 0 for null
// Selects `row` (0..count-1) or clears the selection (-1).
int tableSetSelection(CollTable* table, int32_t row);
int32_t tableGetSelection(const CollTable* table);  // -1 when none

// The first row at or after `startRow` whose field 0 begins with the first
// `length` characters of `text` (ASCII case ignored; length < 0: all of
// text). -1 when none. `flags` must be 0. Callers pass 0, 0 for the last two.
int32_t tableFindAbbrev(const CollTable* table, const char* text, int32_t length, int32_t startRow,
                        int32_t flags);
