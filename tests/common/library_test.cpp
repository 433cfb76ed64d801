// Pattern libraries: checks, directory, "KslTable", the bitmap of an entry,
// its file name and the selection with the choice given as an argument.
#include "Common/library.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Common/sti.h"
#include "platform/coll.h"
#include "platform/paths.h"
#include "tests/common/chart_fixture.h"

namespace {

using fixture::Bytes;

struct Pattern {
  const char* name;
  uint16_t rowBytes, rows, stitches;
  uint32_t offset, type;
};

// A library: "KSL5", u32 count at 172, 52-byte directory entries from 196
// {unused, name (33 bytes, NUL-terminated), u16 B, u16 rows, u16 stitches,
// u32 offset into the data area, u32 type}, the data area from 52,196.
Bytes library(const std::vector<Pattern>& patterns, const std::vector<uint8_t>& data = {}) {
  Bytes b(52196);
  b.text(0, "KSL5").set32(172, static_cast<uint32_t>(patterns.size()));
  for (size_t i = 0; i < patterns.size(); ++i) {
    const size_t at = 196 + 52 * i;
    const Pattern& p = patterns[i];
    b.text(at + 1, p.name).set16(at + 34, p.rowBytes).set16(at + 36, p.rows).set16(at + 38, p.stitches);
    b.set32(at + 40, p.offset).set32(at + 44, p.type);
  }
  b.put(data);
  return b;
}

std::string folder() {
  std::string d = std::string(LP_BINARY_DIR) + "/test-home/library";
  ::mkdir((std::string(LP_BINARY_DIR) + "/test-home").c_str(), 0755);
  ::mkdir(d.c_str(), 0755);
  return d;
}
std::string writeLibrary(const std::string& name, const Bytes& b) {
  const std::string p = folder() + "/" + name;
  FILE* f = std::fopen(p.c_str(), "wb");
  std::fwrite(b.v.data(), 1, b.size(), f);
  std::fclose(f);
  return p;
}

TEST(Library, ChecksSignatureAndSize) {
  Bytes ok = library({});
  EXPECT_EQ(kslCheck(ok.v), 0);
  EXPECT_TRUE(kslEntries(ok.v).empty());
  Bytes sig = library({});
  sig.text(0, "KSL4");
  EXPECT_EQ(kslCheck(sig.v), kKslBadSignature);
  Bytes shortFile = library({});
  shortFile.v.pop_back();
  EXPECT_EQ(kslCheck(shortFile.v), kKslTooShort);
  PoolBlock block;
  EXPECT_EQ(kslLoad((folder() + "/missing.ksl").c_str(), block), kKslCannotOpen);
}

TEST(Library, DirectoryCountIsBoundedByTheFile) {
  Bytes b = library({{"a.pat", 1, 1, 2, 0, 1}});
  b.set32(172, 0xFFFFFFFFu);
  EXPECT_EQ(kslEntries(b.v).size(), (52196u - 196) / 52);
}

TEST(Library, TypeStringNumbers) {
  struct Case {
    uint32_t type;
    int string;
  } cases[] = {{0, 3119}, {1, 3100}, {6, 3101}, {1u << 17, 3117}, {1u << 18, 3118}, {0x80000000u, 3118}};
  for (const auto& c : cases) EXPECT_EQ(kslTypeString(c.type), c.string) << c.type;
}

TEST(Library, TypeColumnShowsTheTypeText) {
  // The programs hand in their numbered strings; a string the provider does
  // not know keeps its number.
  Bytes b = library({{"a.pat", 10, 3, 0, 0, 6}, {"b.pat", 2, 12, 3, 30, 0}});
  Coll* coll = collOpen("PermColl");
  ASSERT_NE(coll, nullptr);
  const KslStringText text = [](int id) -> const char* { return id == 3101 ? "bit one" : nullptr; };
  ASSERT_EQ(kslBuildTable(coll, kslEntries(b.v), text), 0);
  char cell[64];
  collTableGetField(coll, "KslTable", 0, 3, cell, sizeof cell);
  EXPECT_STREQ(cell, "bit one");
  collTableGetField(coll, "KslTable", 1, 3, cell, sizeof cell);
  EXPECT_STREQ(cell, "3119");
  collClose(coll);
}

TEST(Library, TableListsEveryEntryFormatted) {
  Bytes b = library({{"a-rather-long-pattern-name.pat", 10, 3, 0, 0, 6}, {"b.pat", 2, 12, 3, 30, 0}});
  Coll* coll = collOpen("PermColl");
  ASSERT_NE(coll, nullptr);
  ASSERT_EQ(kslBuildTable(coll, kslEntries(b.v)), 0);
  EXPECT_EQ(collTableRowCount(coll, "KslTable"), 2);
  char cell[64];
  const char* names[] = {"Name", "Sts", "Rows", "Type", "pDir"};
  for (int f = 0; f < 5; ++f) {
    collTableGetField(coll, "KslTable", -1, f, cell, sizeof cell);
    EXPECT_STREQ(cell, names[f]);
  }
  const char* row0[] = {"a-rather-long-patter", " 20", "  3", "3101", "0"};
  const char* row1[] = {"b.pat               ", "  3", " 12", "3119", "1"};
  for (int f = 0; f < 5; ++f) {
    collTableGetField(coll, "KslTable", 0, f, cell, sizeof cell);
    EXPECT_STREQ(cell, row0[f]) << f;
    collTableGetField(coll, "KslTable", 1, f, cell, sizeof cell);
    EXPECT_STREQ(cell, row1[f]) << f;
  }
  // An empty library gives an empty table.
  ASSERT_EQ(kslBuildTable(coll, {}), 0);
  EXPECT_EQ(collGetType(coll, "KslTable"), kCollTypeTable);
  EXPECT_EQ(collTableRowCount(coll, "KslTable"), 0);
  collClose(coll);
}

TEST(Library, BitmapOfAnEntryWithoutStitchCount) {
  // B = 10, stitches 0: 20 pixels wide, bitmap rows of 12 bytes. Two rows
  // of data at offset 4 of the data area: 0x12 x 10 then 0x34 x 10.
  std::vector<uint8_t> data(4, 0xEE);
  data.insert(data.end(), 10, 0x12);
  data.insert(data.end(), 10, 0x34);
  Bytes b = library({{"leaf.pat", 10, 2, 0, 4, 1}}, data);
  const auto entries = kslEntries(b.v);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].stitches, 20);
  std::vector<uint8_t> bmp;
  ASSERT_EQ(kslBitmap(b.v, entries[0], bmp), 0);
  ASSERT_EQ(bmp.size(), 118u + 2 * 12);
  auto u32 = [&](size_t at) { return static_cast<uint32_t>(bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | bmp[at + 3] << 24); };
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(u32(2), 118u + 24);
  EXPECT_EQ(u32(10), 118u);
  EXPECT_EQ(u32(14), 40u);
  EXPECT_EQ(u32(18), 20u);
  EXPECT_EQ(u32(22), 2u);
  EXPECT_EQ(bmp[26], 1);
  EXPECT_EQ(bmp[28], 4);
  EXPECT_EQ(u32(30), 0u);
  // Colour 0 is text colour "1" (red), colour 15 text colour "0".
  EXPECT_EQ(bmp[54], 0);
  EXPECT_EQ(bmp[56], 255);
  EXPECT_EQ(bmp[54 + 60], 255);
  EXPECT_EQ(bmp[55 + 60], 128);
  EXPECT_EQ(bmp[56 + 60], 0);
  EXPECT_EQ(bmp[118], 0x12);
  EXPECT_EQ(bmp[118 + 9], 0x12);
  EXPECT_EQ(bmp[118 + 10], 0);  // padding
  EXPECT_EQ(bmp[118 + 12], 0x34);

  // Rows that lie past the end of the file are refused.
  Bytes outside = library({{"leaf.pat", 10, 3, 0, 4, 1}}, data);
  EXPECT_EQ(kslBitmap(outside.v, kslEntries(outside.v)[0], bmp), kKslUnreadable);
}

// Found by fuzzing: an entry of 0 stored bytes per row, 65535 rows and
// 65535 stitches asked for a bitmap of 2 GiB.
TEST(Library, HugeEntryWithoutStoredBytesIsRefused) {
  Bytes b = library({{"big.pat", 0, 0xFFFF, 0xFFFF, 0, 1}});
  std::vector<uint8_t> bmp;
  EXPECT_EQ(kslBitmap(b.v, kslEntries(b.v)[0], bmp), kKslUnreadable);
}

TEST(Library, BitmapNameRule) {
  EXPECT_EQ(kslBitmapPath("/tmp/c", "/home/u/lace.ksl", "leaf.pat"), "/tmp/c/lace_leaf.bmp");
  EXPECT_EQ(kslBitmapPath("/tmp/c", "my.lib.ksl", "a.b.pat"), "/tmp/c/my.lib_a.b.bmp");
  EXPECT_EQ(kslBitmapPath("/tmp/c", "lace.ksl", "noext"), "/tmp/c/lace_noext.bmp");
  // A name from the file never leaves the folder.
  EXPECT_EQ(kslBitmapPath("/tmp/c", "lace.ksl", "../../x.pat").find(".."), std::string::npos);
}

TEST(Library, SelectionWritesTheChosenPatternAndReplacesThePath) {
  std::vector<uint8_t> data(20, 0x56);
  const std::string lib = writeLibrary("lace.ksl", library({{"other.pat", 1, 1, 2, 0, 1}, {"leaf.pat", 2, 2, 4, 4, 2}}, data));
  char path[kKslPathSize];
  std::snprintf(path, sizeof path, "%s", lib.c_str());

  EXPECT_EQ(stiSelectFromLibrary(path, kKslCancel), kKslCancelled);
  EXPECT_EQ(lib, path);

  ASSERT_EQ(stiSelectFromLibrary(path, 1), 0);
  std::string cache;
  ASSERT_EQ(pathCacheDir(cache), PathResult::Ok);
  EXPECT_EQ(std::string(path), cache + "/lace_leaf.bmp");
  // The written file is the entry's bitmap and loads as a picture.
  Sti* image = nullptr;
  size_t size = 0;
  ASSERT_TRUE(stiLoad(path, &image, &size));
  PoolPtr<Sti> owner(image);
  EXPECT_EQ(image->stitches, 4);
  EXPECT_EQ(image->rows, 2);
}

TEST(Library, SelectionFailuresLeaveThePath) {
  struct Case {
    const char* name;
    Bytes bytes;
    int rc;
  };
  Bytes sig = library({});
  sig.text(0, "KSL6");
  Bytes shortFile(100);
  shortFile.text(0, "KSL5");
  Case cases[] = {
      {"sig.ksl", sig, kKslBadSignature},
      {"short.ksl", shortFile, kKslTooShort},
      {"outside.ksl", library({{"x.pat", 4, 4, 8, 1000000, 1}}), kKslUnreadable},
  };
  for (const auto& c : cases) {
    const std::string lib = writeLibrary(c.name, c.bytes);
    char path[kKslPathSize];
    std::snprintf(path, sizeof path, "%s", lib.c_str());
    EXPECT_EQ(stiSelectFromLibrary(path, 0), c.rc) << c.name;
    EXPECT_EQ(lib, path) << c.name;
  }
  char missing[kKslPathSize] = "/nonexistent/lib.ksl";
  EXPECT_EQ(stiSelectFromLibrary(missing, 0), kKslCannotOpen);
}

}  // namespace
