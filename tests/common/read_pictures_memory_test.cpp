// The picture readers when memory runs out: the pool's system requests are
// made to fail from the Nth on, for N = 0, 1, 2, ... until a read goes
// through. Every read must then succeed or answer "no memory", hand out
// nothing on failure, and leave no block behind: the pool gives a segment
// back once all its blocks are freed, so no more segments may stay in use
// than after a clean read whose image was freed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Common/readers.h"
#include "Common/sti.h"
#include "platform/pool_internal.h"
#include "tests/common/picture_tools.h"

namespace {

void put16(std::vector<uint8_t>& b, size_t at, unsigned v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Pictures of 1024 x 1024 stitches: the file and the image each need a
// segment of their own.
std::vector<uint8_t> bigBmp() {
  std::vector<uint8_t> b(54 + 1024 + 1024 * 1024, 0);
  b[0] = 'B';
  b[1] = 'M';
  b[10] = 54 + 0;
  b[11] = 4;  // pixel data at 54 + 1024 (table of 256 entries)
  b[14] = 40;
  put16(b, 18, 1024);
  put16(b, 22, 1024);
  b[26] = 1;
  b[28] = 8;
  for (size_t i = 0; i < 1024 * 1024; ++i) b[54 + 1024 + i] = static_cast<uint8_t>(i % 7);
  return b;
}
std::vector<uint8_t> bigPcx() {
  std::vector<uint8_t> b(128, 0);
  b[0] = 10;
  b[2] = 1;
  b[3] = 8;
  put16(b, 8, 1023);
  put16(b, 10, 1023);
  b[65] = 1;
  put16(b, 66, 1024);
  for (int i = 0; i < 1024 * 1024 / 63 + 1; ++i) {
    b.push_back(0xFF);
    b.push_back(static_cast<uint8_t>(i % 5));
  }
  b.push_back(12);
  b.resize(b.size() + 768, 0x40);
  return b;
}
std::vector<uint8_t> bigPnm() {
  std::string head = "P5 1024 1024 255\n";
  std::vector<uint8_t> b(head.begin(), head.end());
  for (size_t i = 0; i < 1024 * 1024; ++i) b.push_back(static_cast<uint8_t>(i % 9));
  return b;
}
std::vector<uint8_t> bigCut() {
  std::vector<uint8_t> b = {0, 4, 0, 4, 0, 0};  // 1024 x 1024
  for (int r = 0; r < 1024; ++r) {
    b.insert(b.end(), {18, 0});  // byte count
    for (uint8_t v = 0; v < 8; ++v) b.insert(b.end(), {0xFF, v});  // 8 runs of 127
    b.insert(b.end(), {0x88, static_cast<uint8_t>(r % 3), 0});   // 8 more, end of line
  }
  return b;
}

// The pictures decoded through a library, written by ImageMagick: a black
// quarter on white, so that every format keeps exactly two colours.
std::vector<uint8_t> byMagick(const char* format) {
  pictest::TempDir dir;
  const std::string out = dir.file("big");
  if (pictest::runTool({pictest::kConvert, "-size", "1024x1024", "xc:white", "-fill", "black", "-draw",
                        "rectangle 0,0 511,511", std::string(format) + ":" + out}) != 0)
    return {};
  return pictest::readBytes(out);
}
std::vector<uint8_t> bigPng() { return byMagick("PNG24"); }
std::vector<uint8_t> bigJpeg() { return byMagick("JPEG"); }
std::vector<uint8_t> bigGif() { return byMagick("GIF"); }

struct MemoryCase {
  const char* name;
  StiReader reader;
  std::vector<uint8_t> (*make)();
  const char* fileName;
};
void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.name; }

class ReadPicturesMemory : public testing::TestWithParam<MemoryCase> {};

TEST_P(ReadPicturesMemory, FailingSystemMemoryGivesNoMemoryAndLeavesNothing) {
  const MemoryCase& c = GetParam();
  pictest::TempDir dir;
  const std::string path = dir.file(c.fileName);
  const std::vector<uint8_t> bytes = c.make();
  if (bytes.empty()) GTEST_SKIP() << "ImageMagick not installed";
  pictest::writeBytes(path, bytes.data(), bytes.size());

  poolTestReset(kPoolDefault);
  {
    Sti* image = nullptr;
    size_t size = 0;
    ASSERT_GE(c.reader(nullptr, &image, &size, path.c_str(), nullptr, 0), 0);
    PoolFree(kPoolDefault, image);
  }
  const size_t cleanSegments = poolTestSegmentCount(kPoolDefault);

  bool succeeded = false;
  for (int n = 0; n < 16 && !succeeded; ++n) {
    poolTestReset(kPoolDefault);
    poolTestFailMapAfter(n);
    Sti* image = nullptr;
    size_t size = 0;
    const int rc = c.reader(nullptr, &image, &size, path.c_str(), nullptr, 0);
    poolTestFailMapAfter(-1);
    if (rc >= 0) {
      succeeded = true;
      ASSERT_NE(image, nullptr);
      EXPECT_EQ(size, 1041u + 1024 * 1024);
      PoolFree(kPoolDefault, image);
    } else {
      EXPECT_EQ(rc, kStiNoMemory) << "after " << n << " segments";
      EXPECT_EQ(image, nullptr);
    }
    EXPECT_TRUE(poolTestCheck(kPoolDefault));
    EXPECT_LE(poolTestSegmentCount(kPoolDefault), cleanSegments) << "a block was left behind after " << n << " segments";
  }
  EXPECT_TRUE(succeeded);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadPicturesMemory,
                         testing::Values(MemoryCase{"Bmp", stiReadBmp, bigBmp, "big.bmp"},
                                         MemoryCase{"Pcx", stiReadPcx, bigPcx, "big.pcx"},
                                         MemoryCase{"Pnm", stiReadPnm, bigPnm, "big.pgm"},
                                         MemoryCase{"Cut", stiReadCut, bigCut, "big.cut"},
                                         MemoryCase{"Png", stiReadPng, bigPng, "big.png"},
                                         MemoryCase{"Jpeg", stiReadJpeg, bigJpeg, "big.jpg"},
                                         MemoryCase{"Gif", stiReadGif, bigGif, "big.gif"}),
                         [](const testing::TestParamInfo<MemoryCase>& i) { return std::string(i.param.name); });

// Big pictures written by real tools, read from their path (the file mapped
// and its pages given back behind the parse) and from a buffer holding the
// same bytes: the two images must be identical. Each file is more than a
// megabyte, so pages are given back at least once during the read (the
// uncompressed ones several times).
struct PathCase {
  const char* name;
  StiReader reader;
  std::vector<std::string> argv;  // writes {dir}/big.X from {dir}/src.ppm
  bool toStdout;
  const char* outName;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class ReadBigPictureByPath : public testing::TestWithParam<PathCase> {};

TEST_P(ReadBigPictureByPath, GivesTheImageItGivesFromABuffer) {
  const PathCase& c = GetParam();
  if (!pictest::toolsPresent({pictest::kConvert, "ppmtopcx", "pnmtoplainpnm"})) GTEST_SKIP() << "tools missing";
  pictest::TempDir dir;
  ASSERT_EQ(pictest::runTool({pictest::kConvert, "-size", "1300x1100", "-seed", "3", "plasma:fractal", "-colors",
                              "200", "-depth", "8", "ppm:" + dir.file("src.ppm")}),
            0);
  const std::string path = pictest::makeToolFile({c.name, c.argv, c.toStdout, c.outName}, dir);
  ASSERT_FALSE(path.empty());
  const std::vector<uint8_t> bytes = pictest::readBytes(path);
  ASSERT_GT(bytes.size(), StiInput::kReleaseStep + 4096);

  pictest::Image byPath, byBuffer;
  const int pathResult = c.reader(nullptr, &byPath.sti, &byPath.size, path.c_str(), nullptr, 0);
  const int bufferResult = c.reader(nullptr, &byBuffer.sti, &byBuffer.size, path.c_str(), bytes.data(), bytes.size());
  ASSERT_GE(pathResult, 0);
  EXPECT_EQ(pathResult, bufferResult);
  ASSERT_EQ(byPath.size, 1041u + 1300 * 1100);
  ASSERT_EQ(byPath.size, byBuffer.size);
  EXPECT_EQ(std::memcmp(byPath.sti, byBuffer.sti, byPath.size), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadBigPictureByPath,
    testing::Values(
        PathCase{"Bmp24", stiReadBmp, {pictest::kConvert, "{dir}/src.ppm", "-type", "TrueColor", "BMP3:{dir}/big.bmp"}, false, "big.bmp"},
        PathCase{"PpmRaw", stiReadPnm, {pictest::kConvert, "{dir}/src.ppm", "ppm:{dir}/big.ppm"}, false, "big.ppm"},
        PathCase{"PpmPlain", stiReadPnm, {"pnmtoplainpnm", "{dir}/src.ppm"}, true, "big.ppm"},
        PathCase{"Pcx8", stiReadPcx, {"ppmtopcx", "-8bit", "{dir}/src.ppm"}, true, "big.pcx"},
        PathCase{"Pcx24", stiReadPcx, {"ppmtopcx", "-24bit", "{dir}/src.ppm"}, true, "big.pcx"}),
    [](const testing::TestParamInfo<PathCase>& i) { return std::string(i.param.name); });

// Pages given back behind the parse read back as the file's bytes.
TEST(StiInputMapped, ReleasedBytesReadBackFromTheFile) {
  pictest::TempDir dir;
  const std::string path = dir.file("bytes.bin");
  std::vector<uint8_t> bytes(5 * StiInput::kReleaseStep + 123);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + (i >> 12));
  pictest::writeBytes(path, bytes.data(), bytes.size());

  StiInput in;
  ASSERT_EQ(stiOpenInput(path.c_str(), nullptr, 0, 0, in), 0);
  ASSERT_NE(in.mapped, nullptr);
  ASSERT_EQ(in.bytes.size(), bytes.size());
  in.releaseBefore(StiInput::kReleaseStep - 1);  // less than a step: nothing yet
  EXPECT_EQ(in.released, 0u);
  in.releaseBefore(3 * StiInput::kReleaseStep + 5);
  EXPECT_EQ(in.released, 3 * StiInput::kReleaseStep);
  in.releaseBefore(bytes.size() + 4096);  // past the end: up to the end
  EXPECT_LE(in.released, bytes.size());
  EXPECT_TRUE(std::equal(in.bytes.begin(), in.bytes.end(), bytes.begin()));

  // A buffer or a file with spare bytes behind it is never mapped.
  StiInput buffered;
  ASSERT_EQ(stiOpenInput(path.c_str(), bytes.data(), bytes.size(), 0, buffered), 0);
  EXPECT_EQ(buffered.mapped, nullptr);
  EXPECT_EQ(buffered.bytes.data(), bytes.data());
  StiInput loaded;
  ASSERT_EQ(stiOpenInput(path.c_str(), nullptr, 0, 2, loaded), 0);
  EXPECT_EQ(loaded.mapped, nullptr);
  EXPECT_TRUE(std::equal(loaded.bytes.begin(), loaded.bytes.end(), bytes.begin(), bytes.end()));
}

// A file another program shortens while it is mapped: the bytes past its
// new end read as zeros and the input says it was cut, where the next read
// would otherwise stop the whole program with SIGBUS.
TEST(StiInputMapped, AFileShortenedUnderTheReadIsReportedNotACrash) {
  pictest::TempDir dir;
  const std::string path = dir.file("shrinking.bin");
  std::vector<uint8_t> bytes(3 * StiInput::kReleaseStep, 0x5A);
  pictest::writeBytes(path, bytes.data(), bytes.size());

  StiInput in;
  ASSERT_EQ(stiOpenInput(path.c_str(), nullptr, 0, 0, in), 0);
  ASSERT_NE(in.mapped, nullptr);
  EXPECT_EQ(in.bytes[bytes.size() - 1], 0x5A);
  EXPECT_FALSE(in.cut());
  ASSERT_EQ(::truncate(path.c_str(), 4096), 0);
  EXPECT_EQ(in.bytes[4095], 0x5A) << "the part the file still has";
  EXPECT_EQ(in.bytes[bytes.size() / 2], 0) << "past the new end";
  EXPECT_EQ(in.bytes[bytes.size() - 1], 0);
  EXPECT_TRUE(in.cut());

  // Another mapping, untouched, is not affected.
  const std::string other = dir.file("steady.bin");
  pictest::writeBytes(other, bytes.data(), bytes.size());
  StiInput steady;
  ASSERT_EQ(stiOpenInput(other.c_str(), nullptr, 0, 0, steady), 0);
  EXPECT_EQ(steady.bytes[bytes.size() - 1], 0x5A);
  EXPECT_FALSE(steady.cut());
}

// Rows read through the window: the file's bytes, and a file shortened
// under the read gives zeros past its new end and a cut input, as the
// mapping does.
TEST(StiInputMapped, RowsReadThroughTheWindowAreTheFilesBytes) {
  pictest::TempDir dir;
  const std::string path = dir.file("rows.bin");
  std::vector<uint8_t> bytes(3 * StiInput::kWindowBytes);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
  pictest::writeBytes(path, bytes.data(), bytes.size());

  StiInput in;
  ASSERT_EQ(stiOpenInput(path.c_str(), nullptr, 0, 0, in), 0);
  ASSERT_NE(in.mapped, nullptr);
  const size_t rowBytes = 6000;
  for (size_t at = 0; at + rowBytes <= StiInput::kWindowBytes * 2; at += rowBytes) {
    const std::span<const uint8_t> row = in.view(in.bytes.subspan(at, rowBytes));
    ASSERT_EQ(row.size(), rowBytes);
    ASSERT_NE(row.data(), in.bytes.data() + at) << "read through the window, not the mapping";
    ASSERT_TRUE(std::equal(row.begin(), row.end(), bytes.begin() + static_cast<long>(at))) << at;
  }
  EXPECT_FALSE(in.cut());

  // Past what the window holds now, 50 bytes before the new end.
  const size_t shortened = bytes.size() - 1000;
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(shortened)), 0);
  const size_t at = shortened - 50;
  const std::span<const uint8_t> row = in.view(in.bytes.subspan(at, 100));
  EXPECT_TRUE(std::equal(row.begin(), row.begin() + 50, bytes.begin() + static_cast<long>(at)));
  EXPECT_TRUE(std::all_of(row.begin() + 50, row.end(), [](uint8_t b) { return b == 0; }));
  EXPECT_TRUE(in.cut());

  // A buffer's rows are the buffer's own bytes.
  StiInput buffer;
  ASSERT_EQ(stiOpenInput(nullptr, bytes.data(), bytes.size(), 0, buffer), 0);
  EXPECT_EQ(buffer.view(buffer.bytes.subspan(10, 20)).data(), bytes.data() + 10);
}

}  // namespace
