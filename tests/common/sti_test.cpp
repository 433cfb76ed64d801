/*
 * Checks the Sti image record from allocation through colour statistics to its path into and out
 * of files. Most tests build an image in memory, run one call on it, then compare header fields,
 * palette flags or raw bytes with values worked out by hand. Images are held by PoolPtr, except in
 * the delivery test, where raw pointers are handed over and the callee or the receiver frees them.
 * The file tests share one folder under the build directory and use different file names there, so
 * they don't depend on run order.
 */
#include "Common/sti.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// mkdir creates one level at a time, so the parent comes first. Its results are ignored because
// the folders usually exist from an earlier test; a real failure shows up when a file can't be
// opened.
std::string testDir() {
  std::string dir = std::string(LP_BINARY_DIR) + "/test-home/sti";
  ::mkdir((std::string(LP_BINARY_DIR) + "/test-home").c_str(), 0755);
  ::mkdir(dir.c_str(), 0755);
  return dir;
}

// String 0 becomes row 0, the bottom row. Each string must hold at least `stitches` characters and
// there may be no more strings than rows, since neither is checked before the copy.
PoolPtr<Sti> makeImage(uint16_t rows, uint16_t stitches, const std::vector<std::string>& rowsBottomFirst,
                       size_t extra = 0, size_t* size = nullptr) {
  size_t n = 0;
  PoolPtr<Sti> s(stiAlloc(rows, stitches, extra, &n));
  for (size_t r = 0; r < rowsBottomFirst.size(); ++r) {
    std::memcpy(stiRow(s.get(), static_cast<unsigned>(r)), rowsBottomFirst[r].data(), stitches);
  }
  if (size != nullptr) *size = n;
  return s;
}

TEST(StiRecord, AllocSizesAndHeader) {
  struct Case {
    uint16_t rows, stitches;
    size_t extra, size;
  } cases[] = {
      {0, 0, 0, 1041},               // empty image: header, palette, terminator
      {3, 4, 0, 1041 + 12},          //
      {3, 4, 3, 1040 + 12 + 3 + 1},  // row colours: block + spare byte
      {5, 2, 3, 1040 + 10 + 3 + 1},  // memo for 5 rows is 3 bytes
  };
  // Each size is 1040 + rows x stitches + extra + 1; for 5 x 2 with 3 extra bytes that gives 1054.
  for (const auto& c : cases) {
    size_t size = 0;
    PoolPtr<Sti> s(stiAlloc(c.rows, c.stitches, c.extra, &size));
    ASSERT_TRUE(s);
    EXPECT_EQ(size, c.size);
    // Comparing four bytes includes the zero that ends the magic.
    EXPECT_EQ(std::memcmp(s->magic, "Sti\0", 4), 0);
    EXPECT_EQ(s->rows, c.rows);
    EXPECT_EQ(s->stitches, c.stitches);
    EXPECT_EQ(s->mainColor, 255);
    EXPECT_EQ(s->kind, 0);
    EXPECT_EQ(s->colorCount, 0);
    EXPECT_EQ(s->flags, 0u);
  }
}

TEST(StiRecord, FlagSettersTouchOnlyTheirBit) {
  PoolPtr<Sti> s(stiAlloc(1, 1, 0, nullptr));
  struct Case {
    void (*set)(Sti*, int);
    bool (*get)(const Sti*);
    uint32_t bit;
  } cases[] = {{stiSetWrap, stiGetWrap, 1},
               {stiSetMemo, stiHasMemo, 2},
               {stiSetRowColors, stiHasRowColors, 4},
               {stiSetFeeders, stiHasFeeders, 8}};
  for (const auto& c : cases) {
    // The upper bits hold a pattern and the low four start clear, so a setter that disturbs any
    // neighbouring bit changes the compared value. For wrap the flags go 0xF0F0F0F0, 0xF0F0F0F1
    // and back.
    s->flags = 0xF0F0F0F0u & ~0xFu;
    // Storing 7 unreduced would also switch on bits 1, 2 and 4 together, which the exact
    // comparison below would catch.
    c.set(s.get(), 7);  // any non-zero value sets
    EXPECT_TRUE(c.get(s.get()));
    EXPECT_EQ(s->flags, (0xF0F0F0F0u & ~0xFu) | c.bit);
    c.set(s.get(), 0);
    EXPECT_FALSE(c.get(s.get()));
    EXPECT_EQ(s->flags, 0xF0F0F0F0u & ~0xFu);
  }
}

TEST(StiRecord, MirrorSymbol) {
  const std::pair<uint8_t, uint8_t> cases[] = {
      {'(', '\''}, {'\'', '('}, {')', '*'}, {'*', ')'}, {0xB3, 0xB1}, {0xB1, 0xB3}, {'!', '!'},
      {'"', '"'},  {'#', '#'},  {'/', '/'}, {'H', 'H'}, {0x8A, 0x8A}, {5, 5},       {0, 0}};
  // The cast makes a failure print the code as a number instead of a raw character.
  for (auto [in, out] : cases) EXPECT_EQ(stiMirrorSymbol(in), out) << int(in);
}

TEST(StiRecord, CountsOfColours) {
  // The rows hold 2, 4 and 1 different values, so the maximum is 4; the whole image also uses four
  // values, a to d.
  auto s = makeImage(3, 4, {"aabb", "abcd", "aaaa"});
  EXPECT_EQ(stiMaxColorsPerRow(s.get()), 4);
  EXPECT_EQ(stiCountColors(s.get()), 4);
  auto empty = makeImage(0, 7, {});
  EXPECT_EQ(stiMaxColorsPerRow(empty.get()), 0);
}

// With no pixels to count, index 0 still becomes main and the count is 1, not 0. Its flag is the
// plain main one, because no stitch uses it.
TEST(StiStatistics, EmptyImageMakesIndexZeroMain) {
  auto s = makeImage(0, 0, {});
  stiColorStatistics(s.get(), StiTieRule::Strict);
  EXPECT_EQ(s->colorCount, 1);
  EXPECT_EQ(s->mainColor, 0);
  EXPECT_EQ(s->palette[0].flags, kStiEntryMain);
}

// The tie rules differ only when a later value has the same row count as the
// best so far but a greater total.
TEST(StiStatistics, TieRules) {
  // In the last case 'a' has 1 row and 4 stitches, 'b' 2 rows and 2 stitches, 'd' 2 rows and 6
  // stitches. 'b' fails on its total of 2 against 4, then 'd' beats 'a' on both.
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    StiTieRule rule;
    int main;
  } cases[] = {
      {"more rows and stitches win", {"aab", "abb", "bbb"}, StiTieRule::Strict, 'b'},
      // 'a' and 'b' both in 2 rows; 'b' has more stitches.
      {"equal rows strict", {"aabb", "abbb"}, StiTieRule::Strict, 'a'},
      {"equal rows or-equal", {"aabb", "abbb"}, StiTieRule::OrEqual, 'b'},
      // 'b' is in more rows than 'a' but has fewer stitches: it never wins.
      {"total must beat", {"aaaa", "bddd", "bddd"}, StiTieRule::OrEqual, 'd'},
  };
  for (const auto& c : cases) {
    // The first row sets the width, so all rows of a case must be equally long.
    auto width = static_cast<uint16_t>(c.rows[0].size());
    auto s = makeImage(static_cast<uint16_t>(c.rows.size()), width, c.rows);
    s->palette['z'].flags = 0x33;  // unused values keep their flags
    s->palette['a'].flags = 0x07;  // used values get exactly 0x10
    stiColorStatistics(s.get(), c.rule);
    EXPECT_EQ(s->mainColor, c.main) << c.name;
    EXPECT_EQ(s->palette[c.main].flags, kStiEntryUsedMain) << c.name;
    EXPECT_EQ(s->palette['z'].flags, 0x33) << c.name;
    if (c.main != 'a') {
      EXPECT_EQ(s->palette['a'].flags, kStiEntryUsed) << c.name;
    }
    // The stored count is the largest number of colours in one row, not in the image: the last
    // case uses three values but stores 2.
    EXPECT_EQ(s->colorCount, stiMaxColorsPerRow(s.get())) << c.name;
  }
}

TEST(StiStatistics, AllValuesInOneRowStayNonZero) {
  PoolPtr<Sti> s(stiAlloc(1, 256, 0, nullptr));
  // The counter is wider than a byte so that it can reach 256 and end the loop.
  for (unsigned i = 0; i < 256; ++i) s->pixels[i] = static_cast<uint8_t>(i);
  stiColorStatistics(s.get(), StiTieRule::Strict);
  // The stored count stops at 255 while the function below still returns the true 256.
  EXPECT_EQ(s->colorCount, 255);
  EXPECT_EQ(stiMaxColorsPerRow(s.get()), 256);
}

// A dot counts only after the last slash or backslash, and only the last such dot: "dir.d/file"
// gains an extension, "arch.tar.pat" loses just ".pat".
TEST(StiFiles, AutoPathReplacesOnlyTheFileNamesExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"x.pat", "x.sti"},          {"/a/b/x.mt", "/a/b/x.sti"},      {"dir.d/file", "dir.d/file.sti"},
      {"arch.tar.pat", "arch.tar.sti"}, {"noext", "noext.sti"},   {"c:\\p.q\\f.txt", "c:\\p.q\\f.sti"},
      {"trail.", "trail.sti"}};
  for (auto [in, out] : cases) EXPECT_EQ(stiAutoPath(in), out) << in;
}

TEST(StiFiles, RoundTripWithExtraBlock) {
  size_t size = 0;
  auto s = makeImage(3, 2, {"ab", "cd", "ef"}, 3, &size);
  stiSetRowColors(s.get(), 1);
  // The offset is in bytes from the start of the record, so the cast must come before the
  // addition; adding to an Sti pointer would step by whole records.
  uint8_t* extra = reinterpret_cast<uint8_t*>(s.get()) + stiExtraOffset(s.get());
  extra[0] = 7;
  extra[1] = 8;
  extra[2] = 9;
  // No pixel uses entry 200, so this shows that unused palette entries survive the round trip too.
  s->palette[200] = {1, 2, 3, 0x50};
  std::string path = testDir() + "/round.sti";
  ASSERT_EQ(stiWriteFile(path.c_str(), s.get(), size), 0);
  Sti* back = nullptr;
  size_t backSize = 0;
  ASSERT_EQ(stiReadFile(path.c_str(), &back, &backSize), 0);
  // The reader's result belongs to the caller; the owner frees it even if a later assertion leaves
  // the test.
  PoolPtr<Sti> owner(back);
  ASSERT_EQ(backSize, size);
  EXPECT_EQ(std::memcmp(back, s.get(), size), 0);
}

TEST(StiFiles, ReadBackRefusesBadFiles) {
  std::string dir = testDir();
  auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string p = dir + "/" + name;
    FILE* f = std::fopen(p.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return p;
  };
  // Room for exactly 2 x 2 pixels: 1041 + 4 = 1045 bytes. The bad variants each change one byte of
  // this, so a refusal can be traced to that byte. Three rows would need 1047.
  std::vector<uint8_t> good(1041 + 4, 0);
  std::memcpy(good.data(), "Sti", 4);
  good[4] = 2;  // rows
  good[6] = 2;  // stitches
  std::vector<uint8_t> badMagic = good;
  badMagic[0] = 's';
  std::vector<uint8_t> shortPixels = good;
  shortPixels[4] = 3;  // 3 x 2 pixels do not fit
  struct Case {
    std::string path;
    int rc;
  } cases[] = {
      {write("good.sti", good), 0},
      {write("magic.sti", badMagic), kStiBadFormat},
      {write("short.sti", shortPixels), kStiBadFormat},
      {write("tiny.sti", {'S', 't', 'i', 0}), kStiBadFormat},
      {dir + "/missing.sti", kStiCannotOpen},
      {dir, kStiCannotOpen},  // a folder is not a file
  };
  for (const auto& c : cases) {
    Sti* img = nullptr;
    size_t n = 0;
    EXPECT_EQ(stiReadFile(c.path.c_str(), &img, &n), c.rc) << c.path;
    PoolPtr<Sti> owner(img);
    // On failure the pointer must stay null, so callers never receive a partly read image.
    EXPECT_EQ(img != nullptr, c.rc == 0) << c.path;
  }
}

TEST(StiFiles, DeliverFollowsTheContractRules) {
  std::string dir = testDir();
  // Rule 3: handed out.
  size_t size = 0;
  Sti* img = stiAlloc(1, 1, 0, &size);
  Sti* out = nullptr;
  size_t outSize = 0;
  // Delivery takes over the image. Here it passes the same pointer on without copying, and the
  // receiver must free it.
  ASSERT_EQ(stiDeliver(img, size, nullptr, &out, &outSize, "ignored.txt"), 0);
  EXPECT_EQ(out, img);
  EXPECT_EQ(outSize, size);
  POOL_FREE(out);

  // Rule 1: outPath wins over outImage; the image is not handed out.
  std::string p1 = dir + "/rule1.sti";
  ::unlink(p1.c_str());
  // Cleared because the old pointer has been freed, and so that the check below can tell that
  // nothing was handed out.
  out = nullptr;
  img = stiAlloc(1, 1, 0, &size);
  ASSERT_EQ(stiDeliver(img, size, p1.c_str(), &out, &outSize, "x.txt"), 0);
  EXPECT_EQ(out, nullptr);
  struct stat st {};
  // The file was unlinked beforehand, so finding it proves that this call wrote it, not an earlier
  // run.
  ASSERT_EQ(::stat(p1.c_str(), &st), 0);
  EXPECT_EQ(static_cast<size_t>(st.st_size), size);

  // Rule 2: beside inPath, extension replaced.
  std::string in = dir + "/pattern.mt";
  std::string auto2 = dir + "/pattern.sti";
  ::unlink(auto2.c_str());
  img = stiAlloc(2, 3, 0, &size);
  ASSERT_EQ(stiDeliver(img, size, nullptr, nullptr, nullptr, in.c_str()), 0);
  ASSERT_EQ(::stat(auto2.c_str(), &st), 0);
  EXPECT_EQ(static_cast<size_t>(st.st_size), 1041u + 6);

  // An output that cannot be created: -3 and the image is still freed.
  std::string bad = dir + "/no/such/folder/x.sti";
  img = stiAlloc(1, 1, 0, &size);
  EXPECT_EQ(stiDeliver(img, size, bad.c_str(), nullptr, nullptr, nullptr), kStiCannotOpen);
}

TEST(StiFiles, InputUsesBufferOrLoadsFileWithExtraZeros) {
  std::string p = testDir() + "/input.bin";
  FILE* f = std::fopen(p.c_str(), "wb");
  std::fputs("abc", f);
  std::fclose(f);
  PoolBlock owned;
  std::span<const uint8_t> bytes;
  const uint8_t buf[] = {1, 2};
  // A given buffer wins over the path: the span points straight at the caller's memory and nothing
  // is loaded.
  ASSERT_EQ(stiInput(p.c_str(), buf, 2, 2, owned, bytes), 0);
  EXPECT_EQ(bytes.data(), buf);
  EXPECT_FALSE(owned.data);
  // Without a buffer the file is loaded into `owned`, which must outlive `bytes`. The span's size
  // leaves out the two extra zeros, though they can be read behind it.
  ASSERT_EQ(stiInput(p.c_str(), nullptr, 0, 2, owned, bytes), 0);
  ASSERT_EQ(bytes.size(), 3u);
  EXPECT_EQ(std::memcmp(bytes.data(), "abc\0\0", 5), 0);  // two zero bytes behind
  EXPECT_EQ(stiInput(nullptr, nullptr, 0, 0, owned, bytes), kStiCannotOpen);
}

TEST(StiFiles, ResultNames) {
  // The codes are listed by hand, so a new result code is checked only once it is added here.
  for (int rc : {kStiTooLarge, kStiCannotOpen, kStiBadFormat, kStiUnsupported, kStiUnsupported2,
                 kStiInconsistent, kStiTooManyColors, kStiDanglingRef, kStiBadSequence, kStiNoMemory}) {
    EXPECT_STRNE(stiResultName(rc), "unknown failure") << rc;
  }
  EXPECT_STREQ(stiResultName(-99), "unknown failure");
}

}  // namespace
