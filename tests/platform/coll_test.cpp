/*
 * Checks named-item collections, the tables stored in them, change advice and locking by writing
 * through the set calls and comparing what the get calls return and copy. String and row lengths
 * count their NULs; item calls answer 0 when refused, while row calls answer -1. Private
 * collections and loose tables sit in small owner structs that release them at scope end, but
 * shared collections are closed by hand because the closes are part of what is tested. Advice
 * procedures get a context pointer to a local log or counter, which the later checks read.
 */
#include "platform/coll.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Closes the collection when the scope ends, also when a failed ASSERT leaves the test early.
struct CollOwner {
  Coll* c;
  explicit CollOwner(Coll* coll) : c(coll) {}
  ~CollOwner() { collClose(c); }
};

// Storing a table in a collection copies it, so the caller's own table still has to be destroyed;
// this does it at scope end.
struct TableOwner {
  CollTable* t;
  explicit TableOwner(CollTable* table) : t(table) {}
  ~TableOwner() { tableDestroy(t); }
};

// Reads an item as text. The buffer is one character longer than the size passed on and starts
// filled with 'X', so text the call did not write cannot pass for an empty string. The result ends
// at the terminator that collGetString puts there.
std::string getString(Coll* c, const char* name, int32_t size = 256) {
  std::vector<char> buf(static_cast<size_t>(size) + 1, 'X');
  collGetString(c, name, buf.data(), size);
  return buf.data();
}

// A row list as a string with the NULs kept.
std::string list(std::initializer_list<const char*> fields) {
  std::string s;
  for (const char* f : fields) {
    s += f;
    s.push_back('\0');
  }
  // The extra NUL closes the list: {"a", "b"} becomes a, NUL, b, NUL, NUL, five bytes.
  s.push_back('\0');
  return s;
}

// Asks for the length with a null buffer first, then reads into a string of just that size. The
// second call must report the same length, and the returned string keeps its NULs.
std::string getRow(const CollTable* t, int32_t row) {
  int32_t n = tableGetRow(t, row, nullptr, 0);
  std::string s(static_cast<size_t>(n), '?');
  EXPECT_EQ(tableGetRow(t, row, s.data(), n), n);
  return s;
}

// ---- items ----------------------------------------------------------------

TEST(CollItems, EachKindStoresAndReadsBack) {
  CollOwner o(collOpen("appmain:Perm"));
  ASSERT_NE(o.c, nullptr);
  // An absent item has type 0 and reads as 0 in every form, so only the type tells it from a
  // stored number 0.
  EXPECT_EQ(collGetType(o.c, "Missing"), 0);
  EXPECT_EQ(collGetNumeric(o.c, "Missing"), 0);
  EXPECT_EQ(collGetString(o.c, "Missing", nullptr, 0), 0);

  ASSERT_EQ(collSetNumeric(o.c, "RowsKnitted", -17), 1);
  EXPECT_EQ(collGetType(o.c, "RowsKnitted"), kCollTypeNumeric);
  EXPECT_EQ(collGetNumeric(o.c, "RowsKnitted"), -17);
  // A number can also be read as decimal text, or as the four raw bytes of an int32_t.
  EXPECT_EQ(getString(o.c, "RowsKnitted"), "-17");
  int32_t raw = 0;
  EXPECT_EQ(collGetItem(o.c, "RowsKnitted", &raw, sizeof raw), 4);
  EXPECT_EQ(raw, -17);

  ASSERT_EQ(collSetString(o.c, "_Status", "ready"), 1);
  EXPECT_EQ(collGetType(o.c, "_Status"), kCollTypeString);
  char buf[16];
  EXPECT_EQ(collGetString(o.c, "_Status", buf, sizeof buf), 6);  // counts the terminator
  EXPECT_STREQ(buf, "ready");
  EXPECT_EQ(collGetItem(o.c, "_Status", nullptr, 0), 6);
  ASSERT_EQ(collSetString(o.c, "_Status", ""), 1);
  // An empty string still has its terminator and gives 1, whereas an absent item gives 0.
  EXPECT_EQ(collGetString(o.c, "_Status", buf, sizeof buf), 1);

  // The zero in the middle shows that a block is kept by its length and not cut at the first NUL.
  const uint8_t block[] = {1, 0, 2, 0xFF};
  ASSERT_EQ(collSetItem(o.c, "Sti", block, sizeof block), 1);
  EXPECT_EQ(collGetType(o.c, "Sti"), kCollTypeBlock);
  EXPECT_EQ(collGetItem(o.c, "Sti", nullptr, 0), 4);  // null buffer asks for the length
  uint8_t back[2] = {};
  // The answer is the full length of 4 although two bytes were copied, so a caller can tell that
  // its buffer was too small.
  EXPECT_EQ(collGetItem(o.c, "Sti", back, sizeof back), 4);  // copies only what fits
  EXPECT_EQ(back[0], 1);
  EXPECT_EQ(back[1], 0);
  EXPECT_EQ(getString(o.c, "Sti"), "\x01");  // text up to the first NUL
  EXPECT_EQ(collGetNumeric(o.c, "Sti"), 0);

  // Null data with length 0 deletes; a length without data is refused.
  EXPECT_EQ(collSetItem(o.c, "Sti", nullptr, 4), 0);
  // The refused call must leave the old block in place.
  EXPECT_EQ(collGetType(o.c, "Sti"), kCollTypeBlock);
  EXPECT_EQ(collSetItem(o.c, "Sti", nullptr, 0), 1);
  EXPECT_EQ(collGetType(o.c, "Sti"), 0);
  EXPECT_EQ(collSetItem(o.c, "Sti", nullptr, 0), 1);  // deleting an absent item is fine
  // An empty block is an item, not a deletion.
  EXPECT_EQ(collSetItem(o.c, "Empty", block, 0), 1);
  EXPECT_EQ(collGetType(o.c, "Empty"), kCollTypeBlock);
  EXPECT_EQ(collGetItem(o.c, "Empty", nullptr, 0), 0);
}

TEST(CollItems, NamesIgnoreCaseAndTheLastSetDecidesTheKind) {
  CollOwner o(collOpen("x"));
  collSetString(o.c, "CurrentPattern", "a.bmp");
  EXPECT_EQ(getString(o.c, "CURRENTPATTERN"), "a.bmp");
  // The second set replaces value and kind under the one name; it does not add a second item that
  // differs in case.
  collSetNumeric(o.c, "currentpattern", 5);
  EXPECT_EQ(collGetType(o.c, "CurrentPattern"), kCollTypeNumeric);
  EXPECT_EQ(getString(o.c, "CurrentPattern"), "5");
}

TEST(CollItems, DecimalTextsReadAsNumbers) {
  struct Case {
    const char* text;
    int32_t number;
  };
  // Blanks around the number and a leading sign are accepted, but the rest must be digits to the
  // end: "12abc" gives 0, not 12. Values outside int32_t also give 0 instead of wrapping or
  // stopping at the limit, so 2147483647 is read and 2147483648 is not.
  const Case cases[] = {
      {"0", 0},           {"42", 42},           {"-7", -7},     {"+12", 12},
      {" 60 ", 60},       {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
      {"2147483648", 0},  {"99999999999", 0},   {"", 0},        {"-", 0},
      {"12abc", 0},       {"0x10", 0},          {"1 2", 0},     {"3.5", 0},
  };
  CollOwner o(collOpen("x"));
  for (const Case& c : cases) {
    collSetString(o.c, "Needles", c.text);
    EXPECT_EQ(collGetNumeric(o.c, "Needles"), c.number) << "text '" << c.text << "'";
  }
}

TEST(CollItems, StringsAreCutToTheBuffer) {
  CollOwner o(collOpen("x"));
  collSetString(o.c, "Port1", "/dev/ttyUSB0");
  char buf[5];
  std::memset(buf, 'X', sizeof buf);
  // The count is what was written, four characters and the terminator, and not the 13 bytes of the
  // whole string. The row and block reads differ here: they report the full length even when they
  // cut.
  EXPECT_EQ(collGetString(o.c, "Port1", buf, sizeof buf), 5);
  EXPECT_STREQ(buf, "/dev");
  EXPECT_EQ(collGetString(o.c, "Port1", buf, 0), 0);
  // A buffer of one byte has room for the terminator alone.
  EXPECT_EQ(collGetString(o.c, "Port1", buf, 1), 1);
  EXPECT_STREQ(buf, "");
}

// A null collection, name or source is answered with the call's own failure value, 0 or a null
// pointer. An empty name is refused for an item and for a shared collection.
TEST(CollItems, NullArgumentsAreRefused) {
  CollOwner o(collOpen("x"));
  EXPECT_EQ(collOpen(nullptr), nullptr);
  EXPECT_EQ(collOpenShared(nullptr), nullptr);
  EXPECT_EQ(collOpenShared(""), nullptr);
  EXPECT_EQ(collSetNumeric(nullptr, "a", 1), 0);
  EXPECT_EQ(collSetNumeric(o.c, nullptr, 1), 0);
  EXPECT_EQ(collSetString(o.c, "", "x"), 0);
  EXPECT_EQ(collGetType(o.c, nullptr), 0);
  // A negative length is refused even though data is given.
  EXPECT_EQ(collSetItem(o.c, "a", "x", -1), 0);
  EXPECT_EQ(collSetTable(o.c, "t", nullptr), 0);
  EXPECT_EQ(collGetTable(o.c, nullptr), nullptr);
  EXPECT_EQ(collCopyItem(o.c, nullptr, "a"), 0);
  EXPECT_EQ(collRequestAdvice(o.c, nullptr, nullptr), 0);
  // Closing or freeing null has no result to compare; the calls just have to return.
  collClose(nullptr);
  collFree(nullptr);
}

TEST(CollItems, CopyItemCopiesEveryKindAndLeavesTheSourceAlone) {
  CollOwner src(collOpen("src")), dst(collOpen("dst"));
  collSetNumeric(src.c, "n", 3);
  collSetString(src.c, "s", "text");
  // The block begins with a NUL, so a copy that treated it as text would lose both bytes.
  collSetItem(src.c, "b", "\0\1", 2);
  TableOwner t(tableCreate(2, 0));
  // The literal's own terminator is the fifth byte and serves as the NUL that ends the list.
  tableSetRow(t.t, kTableRowAppend, "a\0b\0", 5);
  collSetTable(src.c, "t", t.t);
  for (const char* name : {"n", "s", "b", "t"}) {
    EXPECT_EQ(collCopyItem(dst.c, src.c, name), 1) << name;
    EXPECT_EQ(collGetType(dst.c, name), collGetType(src.c, name)) << name;
  }
  EXPECT_EQ(collGetNumeric(dst.c, "n"), 3);
  EXPECT_EQ(getString(dst.c, "s"), "text");
  EXPECT_EQ(collGetItem(dst.c, "b", nullptr, 0), 2);
  EXPECT_EQ(collTableRowCount(dst.c, "t"), 1);
  collTableSetSelection(dst.c, "t", 0);  // the copy is independent
  EXPECT_EQ(collTableGetSelection(src.c, "t"), -1);
  EXPECT_EQ(collCopyItem(dst.c, src.c, "absent"), 0);
  // Source and destination are the same item here; the value must survive being replaced by
  // itself.
  EXPECT_EQ(collCopyItem(src.c, src.c, "n"), 1);
  EXPECT_EQ(collGetNumeric(src.c, "n"), 3);
}

TEST(CollItems, AllocGivesZeroFilledBlocks) {
  for (size_t size : {size_t{0}, size_t{1}, size_t{1240}}) {
    auto* p = static_cast<unsigned char*>(collAlloc(size));
    // Size 0 still yields a pointer, which is freed like the others.
    ASSERT_NE(p, nullptr);
    for (size_t i = 0; i < size; ++i) ASSERT_EQ(p[i], 0);
    collFree(p);
  }
}

// ---- shared collections -----------------------------------------------------

TEST(CollShared, OneCollectionPerNameUntilTheLastClose) {
  Coll* a = collOpenShared("DsbMsgSharedColl");
  // The names differ only in case and must lead to the same collection. Each open counts as a
  // reference, so a and b need a close each although the pointers are equal.
  Coll* b = collOpenShared("dsbmsgsharedcoll");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  Coll* other = collOpenShared("DsbMsgAdviceColl");
  EXPECT_NE(a, other);
  collSetNumeric(a, "VT", 9);
  EXPECT_EQ(collGetNumeric(b, "VT"), 9);
  EXPECT_EQ(collGetNumeric(other, "VT"), 0);
  collClose(a);
  EXPECT_EQ(collGetNumeric(b, "VT"), 9);  // b still holds it
  collClose(b);
  collClose(other);
  Coll* again = collOpenShared("DsbMsgSharedColl");
  // The new pointer may equal the old one, so the test looks for the old item instead of comparing
  // addresses.
  EXPECT_EQ(collGetType(again, "VT"), 0);  // a fresh collection after the last close
  collClose(again);

  // Private collections never meet, whatever their names.
  CollOwner p1(collOpen("PermColl")), p2(collOpen("PermColl"));
  collSetNumeric(p1.c, "x", 1);
  EXPECT_EQ(collGetType(p2.c, "x"), 0);
}

// ---- tables -----------------------------------------------------------------

TEST(CollTables, SpecialRowsAndTableWideTexts) {
  TableOwner t(tableCreate(6, 0));
  ASSERT_NE(t.t, nullptr);
  const std::string names = list({"c1", "c2", "c3", "c4", "c5", "CurrentContrastColor"});
  // Five names of 3 bytes each make 15, the long one takes 21 with its NUL, and the closing NUL
  // brings the total to 37.
  ASSERT_EQ(names.size(), 37u);
  // For the names and the format, 0 means success. Only for ordinary rows is the answer a
  // position.
  EXPECT_EQ(tableSetRow(t.t, kTableRowNames, names.data(), static_cast<int32_t>(names.size())), 0);
  EXPECT_EQ(getRow(t.t, kTableRowNames), names);
  char buf[64];
  EXPECT_EQ(tableGetField(t.t, -1, 5, buf, sizeof buf), 21);  // row -1 names a field
  EXPECT_STREQ(buf, "CurrentContrastColor");
  EXPECT_EQ(tableSetField(t.t, -1, 0, "row"), 1);
  EXPECT_EQ(getRow(t.t, kTableRowNames).substr(0, 4), std::string("row\0", 4));

  const char* format = "%3.3s  %-1.1S %-120.120hS %-1.1S %3.3s";
  const std::string formatRow = list({format});
  EXPECT_EQ(tableSetRow(t.t, kTableRowFormat, formatRow.data(), static_cast<int32_t>(formatRow.size())), 0);
  // The list gives one of six fields. The 7 extra bytes are the NUL of the format, one for each of
  // the five empty fields, and the closing NUL.
  EXPECT_EQ(tableGetRow(t.t, kTableRowFormat, buf, sizeof buf), static_cast<int32_t>(std::strlen(format)) + 7);
  EXPECT_STREQ(buf, format);

  // On row -1 these two field numbers reach texts that belong to the whole table, outside its six
  // named fields.
  EXPECT_EQ(tableSetField(t.t, -1, kTableFieldWide1, "Left"), 1);
  EXPECT_EQ(tableSetField(t.t, -1, kTableFieldWide2, "59"), 1);
  tableGetField(t.t, -1, kTableFieldWide1, buf, sizeof buf);
  EXPECT_STREQ(buf, "Left");
  tableGetField(t.t, -1, kTableFieldWide2, buf, sizeof buf);
  EXPECT_STREQ(buf, "59");
  EXPECT_EQ(tableRowCount(t.t), 0);  // none of these is a row
}

TEST(CollTables, RowsSetAppendAndReadBack) {
  TableOwner t(tableCreate(3, 0));
  struct Case {
    const char* what;
    std::string data;  // what tableSetRow gets
    std::string back;  // what tableGetRow gives
  };
  // A row always comes back with exactly three fields and the closing NUL, whatever was passed in.
  // The given length bounds the reading, so "x", NUL, "y" in 3 bytes needs no terminator after the
  // y, and a length of 0 gives three empty fields.
  const Case cases[] = {
      {"full row", list({"1", "16777215", "0A0B"}), list({"1", "16777215", "0A0B"})},
      {"empty middle field", list({"a", "", "c"}), list({"a", "", "c"})},
      {"missing fields become empty", list({"a"}), list({"a", "", ""})},
      {"extra fields ignored", list({"a", "b", "c", "d"}), list({"a", "b", "c"})},
      {"no final NULs", std::string("x\0y", 3), list({"x", "y", ""})},
      {"zero padding", list({"p", "q"}) + std::string(20, '\0'), list({"p", "q", ""})},
      {"empty list", std::string(), list({"", "", ""})},
  };
  for (const Case& c : cases) {
    int32_t row = tableSetRow(t.t, kTableRowAppend, c.data.data(), static_cast<int32_t>(c.data.size()));
    ASSERT_GE(row, 0) << c.what;
    EXPECT_EQ(getRow(t.t, row), c.back) << c.what;
  }
  // Each case appended one row, so rows 0 to 6 exist and 7 is the first position that does not.
  EXPECT_EQ(tableRowCount(t.t), 7);
  // Overwrite an existing row; refuse rows that do not exist.
  const std::string z = list({"z", "z", "z"});
  EXPECT_EQ(tableSetRow(t.t, 1, z.data(), static_cast<int32_t>(z.size())), 1);
  EXPECT_EQ(getRow(t.t, 1), z);
  // A set does not extend the table, not even by the next free position; a new row needs
  // kTableRowAppend or tableAddRow.
  EXPECT_EQ(tableSetRow(t.t, 7, z.data(), 4), -1);
  EXPECT_EQ(tableSetRow(t.t, -2, z.data(), 4), -1);
  EXPECT_EQ(tableSetRow(t.t, 0, nullptr, 4), -1);
  EXPECT_EQ(tableGetRow(t.t, 7, nullptr, 0), 0);
  char cell[8];
  // Fields count from 0, so a table of three ends at field 2.
  EXPECT_EQ(tableGetField(t.t, 0, 3, cell, sizeof cell), 0);  // no such field
  EXPECT_EQ(tableSetField(t.t, 0, 3, "x"), 0);
  EXPECT_EQ(tableSetField(t.t, 0, 2, "FF"), 1);
  EXPECT_EQ(tableGetField(t.t, 0, 2, cell, sizeof cell), 3);
  EXPECT_STREQ(cell, "FF");
}

TEST(CollTables, CutRowListStillEndsWithTwoNuls) {
  TableOwner t(tableCreate(2, 0));
  const std::string row = list({"abcdef", "ghij"});
  tableSetRow(t.t, kTableRowAppend, row.data(), static_cast<int32_t>(row.size()));
  char buf[6];
  std::memset(buf, 'X', sizeof buf);
  // The two fields take 7 and 5 bytes and the closing NUL one more, 13 in all.
  EXPECT_EQ(tableGetRow(t.t, 0, buf, sizeof buf), 13);  // the full length
  // Two of the six bytes are kept for the NULs, which leaves four characters. A reader walking the
  // list field by field thus finds its end even after a cut.
  EXPECT_EQ(std::string(buf, 6), std::string("abcd\0\0", 6));
}

TEST(CollTables, AddRowInsertsAndTheSelectionFollowsItsRow) {
  TableOwner t(tableCreate(1, 0));
  EXPECT_EQ(tableGetSelection(t.t), -1);
  EXPECT_EQ(tableSetSelection(t.t, 0), 0);  // no rows yet
  // The append returns the new row's position, which the field set then uses.
  for (const char* s : {"a", "b", "c"}) tableSetField(t.t, tableAddRow(t.t, kTableRowAppend), 0, s);
  EXPECT_EQ(tableSetSelection(t.t, 1), 1);  // "b"
  EXPECT_EQ(tableAddRow(t.t, 0), 0);
  // The new row at 0 pushes "b" from 1 to 2, and the selection goes with it.
  EXPECT_EQ(tableGetSelection(t.t), 2);
  EXPECT_EQ(tableAddRow(t.t, 4), 4);  // at the end, given as a position
  // There are now five rows: position 5 would still be the end, but 6 would leave a gap.
  EXPECT_EQ(tableAddRow(t.t, 6), -1);
  EXPECT_EQ(tableAddRow(t.t, -2), -1);
  // The insertion behind the selected row and the two refused ones have not moved it.
  EXPECT_EQ(tableGetSelection(t.t), 2);
  char buf[4];
  tableGetField(t.t, 2, 0, buf, sizeof buf);
  EXPECT_STREQ(buf, "b");
  // Setting -1 clears the selection and counts as success, while a row past the last, 5 here, is
  // refused.
  EXPECT_EQ(tableSetSelection(t.t, -1), 1);
  EXPECT_EQ(tableSetSelection(t.t, 5), 0);
  // A table needs at least one field, and a second argument of 1 is refused.
  EXPECT_EQ(tableCreate(0, 0), nullptr);
  EXPECT_EQ(tableCreate(2, 1), nullptr);
}

TEST(CollTables, FindAbbrevMatchesTheStartOfFieldZeroIgnoringCase) {
  TableOwner t(tableCreate(2, 0));
  for (const char* name : {"SK830", "SK840", "sa-3E", "SK890"}) {
    std::string row = list({name, "other"});
    tableSetRow(t.t, kTableRowAppend, row.data(), static_cast<int32_t>(row.size()));
  }
  struct Case {
    const char* text;
    int32_t length;
    int32_t start;
    int32_t row;
  };
  // The length limits how much of the text is compared: "sk890x" with 5 matches SK890 in row 3,
  // but with -1 the whole text counts and nothing matches. The search begins at the start row, so
  // "SK8" from 1 skips SK830 and finds row 1. An empty text matches the first row looked at; a
  // text longer than the field, or a start past the end, matches none.
  const Case cases[] = {
      {"sk8", 3, 0, 0},   {"SK84", 4, 0, 1},  {"SA", 2, 0, 2},    {"sk890x", 5, 0, 3},
      {"sk890x", -1, 0, -1}, {"SK8", 3, 1, 1}, {"other", 5, 0, -1}, {"SK8300", 6, 0, -1},
      {"", 0, 0, 0},      {"SK8", 3, 9, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tableFindAbbrev(t.t, c.text, c.length, c.start, 0), c.row)
        << "'" << c.text << "' length " << c.length << " from " << c.start;
  }
  EXPECT_EQ(tableFindAbbrev(t.t, nullptr, 1, 0, 0), -1);
}

TEST(CollTables, StoredTablesAreCopiesReachedByName) {
  CollOwner o(collOpen("x"));
  TableOwner t(tableCreate(2, 0));
  std::string row = list({"7", "white"});
  tableSetRow(t.t, kTableRowAppend, row.data(), static_cast<int32_t>(row.size()));
  tableSetField(t.t, -1, kTableFieldWide1, "Right");
  ASSERT_EQ(collSetTable(o.c, "KnitTable", t.t), 1);
  tableAddRow(t.t, kTableRowAppend);  // changing ours leaves the stored one alone
  EXPECT_EQ(collGetType(o.c, "KnitTable"), kCollTypeTable);
  EXPECT_EQ(collTableRowCount(o.c, "KnitTable"), 1);
  // A table has neither raw bytes nor a text form, so both reads give 0 as if the item were
  // absent.
  EXPECT_EQ(collGetItem(o.c, "KnitTable", nullptr, 0), 0);
  EXPECT_EQ(collGetString(o.c, "KnitTable", nullptr, 0), 0);

  char buf[32];
  EXPECT_EQ(collTableGetField(o.c, "KnitTable", 0, 1, buf, sizeof buf), 6);
  EXPECT_STREQ(buf, "white");
  EXPECT_EQ(collTableGetField(o.c, "KnitTable", -1, kTableFieldWide1, buf, sizeof buf), 6);
  EXPECT_STREQ(buf, "Right");
  ASSERT_EQ(collTableGetRow(o.c, "KnitTable", 0, buf, sizeof buf), static_cast<int32_t>(row.size()));
  EXPECT_EQ(std::string(buf, row.size()), row);

  EXPECT_EQ(collTableSetSelection(o.c, "KnitTable", 0), 1);
  // Row 1 exists in the caller's table since the append above, but not in the stored copy, so it
  // is refused.
  EXPECT_EQ(collTableSetSelection(o.c, "KnitTable", 1), 0);
  // The refused selection leaves the earlier one standing.
  EXPECT_EQ(collTableGetSelection(o.c, "KnitTable"), 0);
  // The table handed out belongs to the caller, who must destroy it. It brings the selection
  // along.
  CollTable* copy = collGetTable(o.c, "knittable");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(tableGetSelection(copy), 0);
  EXPECT_EQ(tableFieldCount(copy), 2);
  tableDestroy(copy);

  collSetString(o.c, "NotATable", "x");
  EXPECT_EQ(collGetTable(o.c, "NotATable"), nullptr);
  EXPECT_EQ(collTableRowCount(o.c, "NotATable"), 0);
  // Without a table there is no selection, hence -1; 0 would name the first row.
  EXPECT_EQ(collTableGetSelection(o.c, "Absent"), -1);
  EXPECT_EQ(collTableSetSelection(o.c, "Absent", 0), 0);
}

// ---- advice -----------------------------------------------------------------

struct AdviceLog {
  // Item names in the order in which the procedure was called.
  std::vector<std::string> names;
  Coll* seenColl = nullptr;
};

// Stores the name as a string of its own, so the log does not depend on how long the item pointer
// stays valid.
void recordAdvice(void* context, Coll* coll, const char* item) {
  auto* log = static_cast<AdviceLog*>(context);
  log->names.emplace_back(item);
  log->seenColl = coll;
}

TEST(CollAdvice, EverySetTellsTheItemName) {
  CollOwner o(collOpen("x"));
  AdviceLog log;
  // The id is needed to cancel later; 0 would mean that the request was refused.
  int id = collRequestAdvice(o.c, recordAdvice, &log);
  ASSERT_NE(id, 0);
  TableOwner t(tableCreate(1, 0));
  // Without this row, selecting row 0 further down would be refused and would tell nothing.
  tableAddRow(t.t, kTableRowAppend);
  CollOwner other(collOpen("y"));
  collSetNumeric(other.c, "Copied", 1);

  collSetNumeric(o.c, "Progress", 1);
  collSetNumeric(o.c, "Progress", 1);  // the same value is still a set
  collSetString(o.c, "_Status", "x");
  collSetItem(o.c, "Sti", "ab", 2);
  collSetItem(o.c, "Sti", nullptr, 0);
  collSetTable(o.c, "KnitTable", t.t);
  collTableSetSelection(o.c, "KnitTable", 0);
  collCopyItem(o.c, other.c, "Copied");
  collGetNumeric(o.c, "Progress");  // reads tell nothing
  collTableSetSelection(o.c, "KnitTable", 5);  // refused: nothing to tell
  // Deleting Sti tells its name just as setting it did, and KnitTable appears once for the store
  // and once for the selection. The copy is told to the destination, under the item's name.
  const std::vector<std::string> want = {"Progress", "Progress",  "_Status",   "Sti",
                                         "Sti",      "KnitTable", "KnitTable", "Copied"};
  EXPECT_EQ(log.names, want);
  EXPECT_EQ(log.seenColl, o.c);

  EXPECT_EQ(collCancelAdvice(o.c, id), 1);
  // The id is used up by the first cancel.
  EXPECT_EQ(collCancelAdvice(o.c, id), 0);
  collSetNumeric(o.c, "Progress", 2);
  EXPECT_EQ(log.names.size(), want.size());
}

// Context of a procedure that cancels itself. The id must be filled in before the first set,
// because the procedure reads it from here.
struct SelfCancel {
  Coll* coll = nullptr;
  int id = 0;
  int calls = 0;
};

// The cancel has to come before the set: that set gives advice again, and a procedure still
// registered would call itself without end.
void cancelOnFirstCall(void* context, Coll* coll, const char*) {
  auto* s = static_cast<SelfCancel*>(context);
  ++s->calls;
  EXPECT_EQ(collCancelAdvice(coll, s->id), 1);
  collSetNumeric(coll, "SetFromAdvice", 1);  // the lock is recursive
}

TEST(CollAdvice, AProcedureMayCancelItselfAndSetItems) {
  CollOwner o(collOpen("x"));
  SelfCancel s;
  s.coll = o.c;
  s.id = collRequestAdvice(o.c, cancelOnFirstCall, &s);
  AdviceLog log;
  collRequestAdvice(o.c, recordAdvice, &log);
  collSetNumeric(o.c, "Knitting", 1);
  collSetNumeric(o.c, "Knitting", 0);
  EXPECT_EQ(s.calls, 1);
  EXPECT_EQ(collGetNumeric(o.c, "SetFromAdvice"), 1);
  // The nested set comes first. Setting Knitting to 1 calls the cancelling procedure, whose own
  // set reaches the log before the outer call gets to it; then the outer Knitting is logged, and
  // last the second one.
  const std::vector<std::string> want = {"SetFromAdvice", "Knitting", "Knitting"};
  EXPECT_EQ(log.names, want);
}

// ---- threads ----------------------------------------------------------------

struct CountingAdvice {
  // Atomic because several setting threads may count.
  std::atomic<int> calls{0};
};

void countAdvice(void* context, Coll*, const char*) {
  // Relaxed order is enough for a plain count, since the total is read only after the threads are
  // joined.
  static_cast<CountingAdvice*>(context)->calls.fetch_add(1, std::memory_order_relaxed);
}

TEST(CollThreads, ConcurrentSetsLocksAndSharedOpens) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 500;
  Coll* shared = collOpenShared("CollThreadsTest");
  CountingAdvice counter;
  // Requested before any thread starts, so no set escapes the count.
  int id = collRequestAdvice(shared, countAdvice, &counter);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      Coll* c = collOpenShared("CollThreadsTest");  // each thread opens its own reference
      std::string own = "Thread" + std::to_string(t);
      for (int i = 0; i < kRounds; ++i) {
        // Without the lock around both calls, two threads could read the same n and one of the
        // increments would be lost. The set inside takes the lock again, which works because it is
        // recursive.
        collLock(c);  // read-modify-write as the mailboxes do it
        int32_t n = collGetNumeric(c, "Counter");
        collSetNumeric(c, "Counter", n + 1);
        collUnlock(c);
        collSetString(c, own.c_str(), std::to_string(i).c_str());
        CollTable* tbl = tableCreate(1, 0);
        tableSetField(tbl, tableAddRow(tbl, kTableRowAppend), 0, own.c_str());
        collSetTable(c, "Table", tbl);
        tableDestroy(tbl);
        // Another thread may have replaced the table by now, but every version has one row, so
        // selecting row 0 succeeds and gives its advice each time.
        collTableSetSelection(c, "Table", 0);
        char buf[32];
        collTableGetField(c, "Table", 0, 0, buf, sizeof buf);
        // Only the common start is compared, because the number may be that of whichever thread
        // stored its table last.
        EXPECT_EQ(std::strncmp(buf, "Thread", 6), 0);
      }
      collClose(c);
    });
  }
  for (auto& th : threads) th.join();
  // Four threads of 500 rounds must give 2000; a smaller number means lost increments.
  EXPECT_EQ(collGetNumeric(shared, "Counter"), kThreads * kRounds);
  for (int t = 0; t < kThreads; ++t) {
    // The last text each thread wrote is "499", read here as a number.
    EXPECT_EQ(collGetNumeric(shared, ("Thread" + std::to_string(t)).c_str()), kRounds - 1);
  }
  // Four sets per round and thread: Counter, ThreadN, Table, the selection.
  EXPECT_EQ(counter.calls.load(), kThreads * kRounds * 4);
  collCancelAdvice(shared, id);
  collClose(shared);
}

// Holds an advice procedure open in one thread while another cancels it. This wait lets a caller
// free the context once the cancel has returned.
TEST(CollThreads, CancelWaitsForARunningProcedure) {
  Coll* c = collOpen("x");
  std::atomic<bool> inside{false}, release{false}, finished{false};
  struct Ctx {
    std::atomic<bool>* inside;
    std::atomic<bool>* release;
    std::atomic<bool>* finished;
  } ctx{&inside, &release, &finished};
  int id = collRequestAdvice(
      c,
      [](void* context, Coll*, const char*) {
        auto* x = static_cast<Ctx*>(context);
        // Tells the main thread that the procedure is running, so the cancel cannot start before
        // it.
        x->inside->store(true);
        while (!x->release->load()) std::this_thread::yield();
        // Set as the procedure's last step, so a canceller that sees it knows the context is no
        // longer used.
        x->finished->store(true);
      },
      &ctx);
  // The set needs a thread of its own because it does not return until the procedure does.
  std::thread setter([c] { collSetNumeric(c, "Progress", 1); });
  while (!inside.load()) std::this_thread::yield();
  std::thread canceller([&] {
    EXPECT_EQ(collCancelAdvice(c, id), 1);
    EXPECT_TRUE(finished.load());  // cancel returned only after the procedure ended
  });
  // Gives the canceller time to enter the cancel while the procedure is still held. If it starts
  // late the test still passes, but then it has not shown the waiting.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  release.store(true);
  // Both threads use c, so both must have ended before it is closed.
  setter.join();
  canceller.join();
  collClose(c);
}

}  // namespace
