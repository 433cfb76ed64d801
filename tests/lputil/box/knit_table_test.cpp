// The knitting run's pure part and the pattern image lookup: direction
// codes, cams, the knit table of a small pattern, and the converted image
// file with its refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "LpUtil/box/knit.h"
#include "LpUtil/convert/convert.h"
#include "LpUtil/convert/row_image.h"
#include "platform/coll.h"
#include "tests/lputil/conv_fixture.h"

namespace {

TEST(KnitCams, OddStitchGoesLeft) {
  struct Case {
    uint16_t stitches;
    int32_t left, right;
  } cases[] = {{60, -30, 30}, {61, -31, 30}, {1, -1, 0}, {0, 0, 0}, {250, -125, 125}};
  for (const Case& c : cases) {
    int32_t l = 99, r = 99;
    knitCamsFor(c.stitches, l, r);
    EXPECT_EQ(l, c.left) << c.stitches;
    EXPECT_EQ(r, c.right) << c.stitches;
  }
}

TEST(KnitDirection, AlternatesFromTheStartSide) {
  // Carriage on the left: odd rows (index 0, 2, ...) get 1.
  EXPECT_EQ(knitDirectionCode(1, 0), 1);
  EXPECT_EQ(knitDirectionCode(1, 1), 2);
  EXPECT_EQ(knitDirectionCode(1, 4), 1);
  // Any other side: odd rows get 2.
  for (uint8_t side : {uint8_t{0}, uint8_t{2}, uint8_t{7}}) {
    EXPECT_EQ(knitDirectionCode(side, 0), 2);
    EXPECT_EQ(knitDirectionCode(side, 1), 1);
    EXPECT_EQ(knitDirectionCode(side, 5), 1);
  }
}

TEST(KnitCamUpdate, MovesTheCamOppositeTheCarriage) {
  struct Case {
    const char* name;
    uint8_t side;
    int32_t half;
    uint8_t needles;
    int32_t left, right;  // before
    bool changed;
    int32_t newLeft, newRight;
  } cases[] = {
      {"distance unchanged", 1, 30, 60, -30, 30, false, -30, 30},
      {"left side narrows right cam", 1, 30, 50, -30, 30, true, -30, 20},
      {"left cam beyond the pattern", 1, 30, 40, -45, 30, true, -45, 10},
      {"right side narrows left cam", 2, 30, 50, -30, 30, true, -20, 30},
      {"right cam beyond the pattern", 2, 30, 40, -30, 45, true, -10, 45},
      {"right side unchanged", 0, 30, 60, -30, 30, false, -30, 30},
      {"byte 7 of 255", 1, 30, 255, -30, 30, true, -30, 225},
  };
  for (const Case& c : cases) {
    int32_t l = c.left, r = c.right;
    EXPECT_EQ(knitCamUpdate(c.side, c.half, c.needles, l, r), c.changed) << c.name;
    EXPECT_EQ(l, c.newLeft) << c.name;
    EXPECT_EQ(r, c.newRight) << c.name;
  }
}

TEST(KnitSupported, FirmwareVersions) {
  struct Case {
    int32_t major, minor;
    bool ok;
  } cases[] = {{1, 129, false}, {1, 130, true}, {1, 255, true}, {2, 1, false},
               {2, 2, true},    {2, 3, true},   {3, 5, false},  {0, 200, false}};
  for (const Case& c : cases) EXPECT_EQ(knitSupported(c.major, c.minor), c.ok) << c.major << "." << c.minor;
}

TEST(KnitTableFormat, WidthIsTwiceTheStitches) {
  EXPECT_EQ(knitTableFormat(60), "%3.3s  %-1.1S %-120.120hS %-1.1S %3.3s");
  EXPECT_EQ(knitTableFormat(1), "%3.3s  %-1.1S %-2.2hS %-1.1S %3.3s");
}

// A small pattern: 'a' is the main colour, 'b' and 'c' are yarns, and
// palette entries carry distinct colours.
std::vector<uint8_t> smallPattern(std::vector<std::string> rows, std::vector<uint8_t> rowColors = {}) {
  TestImage t;
  t.rows = std::move(rows);
  t.rowColors = std::move(rowColors);
  std::vector<uint8_t> b = makeImage(t);
  auto entry = [&](unsigned i, uint8_t blue, uint8_t green, uint8_t red, uint8_t flags) {
    b[16 + 4 * i] = blue;
    b[16 + 4 * i + 1] = green;
    b[16 + 4 * i + 2] = red;
    b[16 + 4 * i + 3] = flags;
  };
  entry('a', 200, 200, 200, kStiEntryUsedMain);
  entry('b', 1, 2, 3, kStiEntryUsed);
  entry('c', 4, 5, 6, kStiEntryUsed);
  entry(255, 255, 255, 255, 0);
  entry(5, 0, 0, 9, 0);
  entry(6, 0, 9, 0, 0);
  return b;
}

constexpr uint32_t kColorB = 1 * 65536 + 2 * 256 + 3;
constexpr uint32_t kColorC = 4 * 65536 + 5 * 256 + 6;

struct TableOwner {
  CollTable* t = nullptr;
  ~TableOwner() { tableDestroy(t); }
};

std::string field(const CollTable* t, int32_t row, int32_t f) {
  char buf[256] = {};
  EXPECT_GT(tableGetField(t, row, f, buf, sizeof buf), 0) << row << "," << f;
  return buf;
}

TEST(KnitTable, RowsColumnsAndTableWideFields) {
  // Row 0 (bottom) first. The top row has no yarn, so it shows the first
  // yarn found from the top down ('c' in row 1); row 0 has its own.
  const std::vector<uint8_t> img = smallPattern({"abaa", "acaa", "aaaa"});
  TableOwner o;
  ASSERT_EQ(knitBuildTable(img, 2, &o.t), KnitResult::Ok);
  ASSERT_EQ(tableRowCount(o.t), 3);
  ASSERT_EQ(tableFieldCount(o.t), 6);
  struct Want {
    const char* number;
    const char* cells;
    uint32_t color;
  } want[] = {{"3", "61616161", kColorC}, {"2", "61636161", kColorC}, {"1", "61626161", kColorB}};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(field(o.t, i, 0), want[i].number);
    EXPECT_EQ(field(o.t, i, 1), "16777215");
    EXPECT_EQ(field(o.t, i, 2), want[i].cells);
    EXPECT_EQ(field(o.t, i, 3), "16777215");
    EXPECT_EQ(field(o.t, i, 4), want[i].number);
    EXPECT_EQ(field(o.t, i, 5), std::to_string(want[i].color)) << i;
  }
  char names[64] = {};
  ASSERT_EQ(tableGetRow(o.t, kTableRowNames, names, sizeof names), 37);
  EXPECT_EQ(std::string(names, 37), std::string("c1\0c2\0c3\0c4\0c5\0CurrentContrastColor\0\0", 37));
  EXPECT_EQ(field(o.t, kTableRowFormat, 0), "%3.3s  %-1.1S %-8.8hS %-1.1S %3.3s");
  EXPECT_EQ(field(o.t, kTableRowWide, kTableFieldWide1), "Right");
  EXPECT_EQ(field(o.t, kTableRowWide, kTableFieldWide2), "2");
  EXPECT_EQ(tableGetSelection(o.t), 2);  // pattern row 1
}

TEST(KnitTable, YarnRules) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<uint8_t> rowColors;
    std::vector<uint32_t> colors;  // table order: top row first
  } cases[] = {
      {"main colour only is white", {"aaa", "aaa"}, {}, {kKnitWhite, kKnitWhite}},
      {"rightmost yarn of a row wins", {"aaa", "bac"}, {}, {kColorC, kColorC}},
      {"row colours win over the yarn", {"abc", "aaa"}, {6, 5}, {9u, 9u * 256}},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> img = smallPattern(c.rows, c.rowColors);
    TableOwner o;
    ASSERT_EQ(knitBuildTable(img, 1, &o.t), KnitResult::Ok) << c.name;
    for (int32_t i = 0; i < static_cast<int32_t>(c.colors.size()); ++i)
      EXPECT_EQ(field(o.t, i, 5), std::to_string(c.colors[i])) << c.name << " row " << i;
    EXPECT_EQ(field(o.t, kTableRowWide, kTableFieldWide1), "Left") << c.name;
  }
}

TEST(KnitTable, RefusesABrokenImage) {
  std::vector<uint8_t> img = smallPattern({"abaa", "acaa"});
  TableOwner o;
  EXPECT_EQ(knitBuildTable(std::span<const uint8_t>(img.data(), 100), 1, &o.t), KnitResult::BadArgument);
  EXPECT_EQ(knitBuildTable(std::span<const uint8_t>(img.data(), kStiPixelOffset + 5), 1, &o.t),
            KnitResult::Short);
  EXPECT_EQ(o.t, nullptr);
  img[0] = 'X';
  EXPECT_EQ(knitBuildTable(img, 1, &o.t), KnitResult::BadArgument);
}

// ---- the converted image file -------------------------------------------------

struct Stored {
  std::vector<uint8_t> image;
  BoxPatternStatus box;
};

// What the box reports after a send of `img` under `name` with start
// position `startPos`, its carriage standing on `side`.
Stored boxFor(std::vector<uint8_t> img, const char* name, uint8_t startPos, uint8_t side) {
  Stored s;
  s.image = std::move(img);
  const Sti* sti = asSti(s.image);
  uint16_t padded = 0;
  size_t bytes = 0;
  EXPECT_TRUE(rowImageSize(sti->rows, sti->stitches, padded, bytes));
  std::vector<uint8_t> rows(bytes);
  EXPECT_TRUE(rowImageBuild(sti, rows));
  s.box.side = side;
  s.box.rows = sti->rows;
  s.box.stitches = padded;
  s.box.checksum = patternChecksum(rows, sti->rows, padded, startPos);
  std::snprintf(s.box.name.data(), s.box.name.size(), "%s", name);
  return s;
}

void writeStiFile(const char* name, const std::vector<uint8_t>& bytes) {
  std::string path;
  ASSERT_EQ(convStiFilePath(name, path), PathResult::Ok);
  ASSERT_EQ(stiWriteBytes(path.c_str(), bytes.data(), bytes.size()), 0);
}

struct CollOwner {
  Coll* c = collOpen("knit test");
  ~CollOwner() { collClose(c); }
};

TEST(KnitFindImage, TemporaryFileAndItsRefusals) {
  const std::vector<uint8_t> img = smallPattern({"abaa", "acaa", "aaaa"});
  CollOwner coll;
  PoolBlock found;
  bool fromFile = false;

  // Accepted: whole, the same rows, the same checksum.
  Stored s = boxFor(img, "lookup.pat", 2, 2);
  writeStiFile("lookup.pat", img);
  ASSERT_EQ(knitFindImage(coll.c, s.box, found, fromFile), KnitResult::Ok);
  EXPECT_TRUE(fromFile);
  ASSERT_EQ(found.size, img.size());
  EXPECT_EQ(std::vector<uint8_t>(found.data.get(), found.data.get() + found.size), img);

  // The carriage has crossed once since the send: still the same pattern.
  s.box.side = 1;
  EXPECT_EQ(knitFindImage(coll.c, s.box, found, fromFile), KnitResult::Ok);

  // Missing.
  Stored none = boxFor(img, "never-sent.pat", 2, 2);
  EXPECT_EQ(knitFindImage(coll.c, none.box, found, fromFile), KnitResult::NoFile);
  EXPECT_FALSE(found.data);

  // Short: the last pixel row cut off.
  writeStiFile("short.pat", std::vector<uint8_t>(img.begin(), img.end() - 5));
  Stored shortBox = boxFor(img, "short.pat", 2, 2);
  EXPECT_EQ(knitFindImage(coll.c, shortBox.box, found, fromFile), KnitResult::Short);

  // Another row count.
  Stored rows = boxFor(img, "lookup.pat", 2, 2);
  rows.box.rows = 4;
  EXPECT_EQ(knitFindImage(coll.c, rows.box, found, fromFile), KnitResult::OtherRows);

  // Another checksum: the box holds a different pattern of the same size.
  Stored other = boxFor(smallPattern({"abba", "acaa", "aaaa"}), "lookup.pat", 2, 2);
  EXPECT_EQ(knitFindImage(coll.c, other.box, found, fromFile), KnitResult::OtherChecksum);
  EXPECT_FALSE(found.data);
}

TEST(KnitFindImage, StiItemIsUsedAsItIs) {
  const std::vector<uint8_t> img = smallPattern({"abaa", "acaa"});
  CollOwner coll;
  ASSERT_EQ(collSetItem(coll.c, "Sti", img.data(), static_cast<int32_t>(img.size())), 1);
  // The box reports something else entirely: the item is not compared.
  Stored other = boxFor(smallPattern({"abba", "acaa", "aaaa"}), "nothing-here.pat", 2, 2);
  PoolBlock found;
  bool fromFile = true;
  ASSERT_EQ(knitFindImage(coll.c, other.box, found, fromFile), KnitResult::Ok);
  EXPECT_FALSE(fromFile);
  EXPECT_EQ(std::vector<uint8_t>(found.data.get(), found.data.get() + found.size), img);

  // A broken item is not parsed past its end.
  ASSERT_EQ(collSetItem(coll.c, "Sti", img.data(), static_cast<int32_t>(kStiPixelOffset + 3)), 1);
  EXPECT_EQ(knitFindImage(coll.c, other.box, found, fromFile), KnitResult::Short);
}

TEST(KnitFindImage, BoxNameCannotLeaveTheCacheFolder) {
  // A file outside the cache folder that a hostile name would reach.
  const std::vector<uint8_t> img = smallPattern({"abaa", "acaa"});
  std::string cache;
  ASSERT_EQ(pathCacheDir(cache), PathResult::Ok);
  const std::string outside = cache + "/../escape.sti";
  std::remove((cache + "/escape.sti").c_str());
  ASSERT_EQ(stiWriteBytes(outside.c_str(), img.data(), img.size()), 0);
  Stored s = boxFor(img, "../escape.pat", 2, 2);
  CollOwner coll;
  PoolBlock found;
  bool fromFile = false;
  EXPECT_EQ(knitFindImage(coll.c, s.box, found, fromFile), KnitResult::NoFile);
  // The same name, made safe, is found inside the cache folder.
  writeStiFile("escape.pat", img);
  EXPECT_EQ(knitFindImage(coll.c, s.box, found, fromFile), KnitResult::Ok);
  std::remove(outside.c_str());
}

}  // namespace
