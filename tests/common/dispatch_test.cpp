/*
 * Checks which reader a file name selects and what the two load calls hand back on success, on a
 * warning and on failure, including the built-in pattern that stands in for a ReadMe. Tests that
 * need input write it with writeFile or fopen into one scratch folder under the build directory
 * and load it by path. The files stay there afterwards, so each test uses its own names, and names
 * meant to be missing must not be created there. Loaded images belong to the caller and are
 * released through PoolPtr.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "Common/readers.h"
#include "Common/sti.h"

namespace {

// mkdir makes one level at a time, so the parent comes first. The results are ignored because both
// folders usually exist already.
std::string dir() {
  std::string d = std::string(LP_BINARY_DIR) + "/test-home/dispatch";
  ::mkdir((std::string(LP_BINARY_DIR) + "/test-home").c_str(), 0755);
  ::mkdir(d.c_str(), 0755);
  return d;
}

// Writes by size rather than up to a terminator, so the zero bytes in kBpfWithGaps reach the file.
std::string writeFile(const std::string& name, const std::string& text) {
  std::string p = dir() + "/" + name;
  FILE* f = std::fopen(p.c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  return p;
}

// Only the part after the last dot of the file name counts: d.jpg.png is a PNG, and the dot in
// dir.txt/file belongs to the folder.
TEST(Dispatch, ExtensionChoosesTheReaderWithoutRegardToCase) {
  const std::pair<const char*, StiReader> cases[] = {
      {"a.txt", stiReadText},  {"A.TXT", stiReadText},   {"x/archive.tar.txt", stiReadText},
      {"a.Txt", stiReadText},  {"lib.ksl", nullptr},     {"noextension", nullptr},
      {"a.txt.bak", nullptr},  {"dir.txt/file", nullptr}, {"a.", nullptr},
      {"p.png", stiReadPng},   {"P.PNG", stiReadPng},    {"x/photo.pNg", stiReadPng},
      {"a.jpg", stiReadJpeg},  {"A.JPG", stiReadJpeg},   {"b.jpeg", stiReadJpeg},
      {"B.JpEg", stiReadJpeg}, {"c.jpe", nullptr},       {"d.jpg.png", stiReadPng},
      {"e.gif", stiReadGif},   {"F.GIF", stiReadGif},    {"g.Gif", stiReadGif},
  };
  for (auto [path, reader] : cases) EXPECT_EQ(stiReaderFor(path), reader) << path;
}

// A six-colour carriage-pass file (width 4, two passes per byte) whose
// second group leaves stitches of one rebuilt row unfilled: the reader hands
// the image out with -64, and the load counts that as an image.
const std::string kBpfWithGaps = std::string("\x00\x02\x18\x00\x04\x00", 6) +  // T, K0, N = 24, W = 4
                                 std::string("\x21\x32\x43\x54\x65\x16\x21\x32\x43\x54\x65\x16", 12) +
                                 std::string("\xC3\x0F\x00\x00\x00\x00\xC3\x01\x00\x00\x00\x00", 12);

TEST(Dispatch, AnImageHandedOutWithAWarningIsLoaded) {
  const std::string p = writeFile("gap12.bpf", kBpfWithGaps);
  Sti* img = nullptr;
  size_t size = 0;
  EXPECT_EQ(stiLoadCode(p.c_str(), &img, &size), kStiBadSequence);
  ASSERT_NE(img, nullptr);
  { PoolPtr<Sti> owner(img); }  // the caller owns it, as after success
  // The first image is already released; clearing the pointer keeps the second load from being
  // judged by it.
  img = nullptr;
  ASSERT_TRUE(stiLoad(p.c_str(), &img, &size));
  PoolPtr<Sti> owner(img);
  EXPECT_EQ(img->rows, 4);
  EXPECT_EQ(img->stitches, 4);
  EXPECT_EQ(img->colorCount, 6);
}

TEST(Dispatch, LoadHandsOutTheImage) {
  std::string p = writeFile("pattern.TXT", "Tarravelle\n0110\n1001\n");
  Sti* img = nullptr;
  size_t size = 0;
  ASSERT_TRUE(stiLoad(p.c_str(), &img, &size));
  PoolPtr<Sti> owner(img);
  EXPECT_EQ(img->rows, 2);
  // The data is 2 rows of 4 stitches, one byte each, after a fixed 1041 bytes.
  EXPECT_EQ(size, 1041u + 8);
  struct stat st {};
  EXPECT_NE(::stat((dir() + "/pattern.sti").c_str(), &st), 0) << "nothing written beside the input";
}

TEST(Dispatch, FailuresHandOutNothingAndKeepTheCode) {
  std::string bad = writeFile("bad.txt", "not a pattern\n");
  std::string ragged = writeFile("ragged.txt", "Tarravelle\n01\n0\n");
  const std::pair<std::string, int> cases[] = {
      {bad, kStiBadFormat},
      {ragged, kStiInconsistent},
      {dir() + "/other.txt", kStiCannotOpen},
      {dir() + "/library.ksl", kStiNoReader},
      {dir() + "/noext", kStiNoReader},
  };
  for (const auto& [path, rc] : cases) {
    Sti* img = nullptr;
    // Starts at 7 so that the check for 0 proves the failing call reset it.
    size_t size = 7;
    EXPECT_EQ(stiLoadCode(path.c_str(), &img, &size), rc) << path;
    EXPECT_EQ(img, nullptr) << path;
    EXPECT_EQ(size, 0u) << path;
    EXPECT_FALSE(stiLoad(path.c_str(), &img, &size)) << path;
  }
}

TEST(Dispatch, MissingReadMeLoadsTheBuiltInPattern) {
  for (const char* path : {"/no/such/folder/ReadMe.TXT", "/no/such/folder/readme.txt", "C:\\x\\README.txt"}) {
    Sti* img = nullptr;
    size_t size = 0;
    ASSERT_EQ(stiLoadCode(path, &img, &size), 0) << path;
    PoolPtr<Sti> owner(img);
    EXPECT_EQ(img->rows, 25);
    EXPECT_EQ(img->stitches, 28);
    EXPECT_EQ(size, 1041u + 25 * 28);
    EXPECT_EQ(img->kind, 0);
    EXPECT_EQ(stiCountColors(img), 2);
    EXPECT_EQ(img->mainColor, '0');
    // The frame rows are blank; the top band (READ) has ink.
    for (unsigned r : {0u, 8u, 16u, 24u}) {
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(stiRow(img, r)), 28), std::string(28, '0')) << r;
    }
    // Row 23 lies just below the frame row 24 and belongs to the top band, so rows count from the
    // bottom up.
    EXPECT_NE(std::string(reinterpret_cast<const char*>(stiRow(img, 23)), 28), std::string(28, '0'));
  }
  // A bare name (no folder) and another name get no fallback.
  for (const char* path : {"readme.txt", "/no/such/folder/other.txt", "/no/such/folder/readme.txt.txt"}) {
    Sti* img = nullptr;
    size_t size = 0;
    EXPECT_FALSE(stiLoad(path, &img, &size)) << path;
  }
}

// Here the file opens but lacks the signature, unlike the missing ones above; the 28 stitches
// identify the built-in pattern.
TEST(Dispatch, AnUnreadableReadMeFallsBackToo) {
  std::string dirWithReadMe = dir() + "/broken";
  ::mkdir(dirWithReadMe.c_str(), 0755);
  std::string broken = dirWithReadMe + "/readme.txt";
  FILE* f = std::fopen(broken.c_str(), "wb");
  std::fputs("no signature here\n", f);
  std::fclose(f);
  Sti* img = nullptr;
  size_t size = 0;
  ASSERT_EQ(stiLoadCode(broken.c_str(), &img, &size), 0);
  PoolPtr<Sti> owner(img);
  EXPECT_EQ(img->stitches, 28);
}

TEST(Dispatch, AnExistingReadMeIsReadNotReplaced) {
  std::string p = writeFile("README.txt", "Tarravelle\n012\n");
  Sti* img = nullptr;
  size_t size = 0;
  ASSERT_TRUE(stiLoad(p.c_str(), &img, &size));
  PoolPtr<Sti> owner(img);
  // Three stitches come from the 012 in the file; the built-in pattern would give 28.
  EXPECT_EQ(img->stitches, 3);
}

}  // namespace
