// HEX reading into the flash image: the record rules, the image's bounds,
// the 79-character lines of files, blank pages and the last used page; and
// the built-in images' published form.
#include "lploader/hex_image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "lploader/images.h"

namespace {

// Builds one record with its checksum (upper-case digits).
std::string record(uint8_t type, uint16_t address, const std::vector<uint8_t>& data) {
  std::string s = ":";
  char b[3];
  unsigned sum = 0;
  // Writes the low byte of v as two digits, with b holding them and the terminating zero, and adds
  // v to the running sum so that the checksum covers what was written.
  auto byte = [&](unsigned v) {
    std::snprintf(b, sizeof b, "%02X", v & 0xFF);
    s += b;
    sum += v;
  };
  byte(static_cast<unsigned>(data.size()));
  byte(address >> 8);
  byte(address & 0xFF);
  byte(type);
  for (uint8_t v : data) byte(v);
  // The checksum brings the sum of all bytes in a record to 0 modulo 256. For record(1, 0, {}) the
  // sum is 1, -1 & 0xFF is 0xFF, and the text becomes ":00000001FF". No line end is added; the
  // callers append one where the case needs it.
  byte(-sum & 0xFF);
  return s;
}

// Clears the image first, so a result never depends on bytes left by an earlier text. Passing
// nullptr means the error position is not asked for.
HexResult parse(const std::string& text, FlashImage& image) {
  flashImageClear(image);
  return hexParseText(std::span<const char>(text.data(), text.size()), image, nullptr);
}

struct Case {
  const char* name;
  std::string text;
  HexResult want;
};

TEST(HexImage, RecordRules) {
  const std::vector<uint8_t> sixteen(16, 0x5A);
  // The limits follow from the 0x1800-byte flash: 0x17F0 + 16 ends exactly at 0x1800, while 0x17F8
  // + 16 reaches 0x1808. A segment value counts in units of 16, so 0x0180 gives 0x1800, the first
  // address outside. With linear address 0xFFFF and offset 0xFFFF the first byte is at 0xFFFFFFFF,
  // and the second would be at 0 in 32-bit arithmetic.
  const Case cases[] = {
      {"data record", record(0, 0x0100, {1, 2, 3}) + "\r\n", HexResult::Ok},
      {"LF only", record(0, 0x0100, {1, 2, 3}) + "\n", HexResult::Ok},
      {"no line end at the end", record(0, 0x0100, {1, 2, 3}), HexResult::Ok},
      {"lower-case digits", ":0300300002337a1e\r\n", HexResult::BadDigit},
      {"lower-case digit in data", ":03010000aa0203" "4F\r\n", HexResult::BadDigit},
      {"no colon", "0300300002337A1E\r\n", HexResult::BadStart},
      {"leading blank", " " + record(0, 0, {1}) + "\r\n", HexResult::BadStart},
      {"wrong checksum", ":0300300002337A1F\r\n", HexResult::BadChecksum},
      {"count longer than the record", ":10000000AABB45\r\n", HexResult::Truncated},
      {"0x17F0 with 16 bytes fits", record(0, 0x17F0, sixteen) + "\r\n", HexResult::Ok},
      {"0x17F8 with 16 bytes does not", record(0, 0x17F8, sixteen) + "\r\n", HexResult::OutOfRange},
      {"other types beyond the image are ignored", record(0x03, 0xFFF0, {0, 0, 0, 0}) + "\r\n", HexResult::Ok},
      {"end-of-file record does not stop reading",
       record(1, 0, {}) + "\r\n" + record(0, 0x17F8, sixteen) + "\r\n", HexResult::OutOfRange},
      {"empty lines are skipped", "\r\n\r\n" + record(0, 0, {7}) + "\r\n\r\n", HexResult::Ok},
      // An extended address other than 0 puts the data after it outside the
      // flash; the highest one must not wrap around into it.
      {"segment address 0", record(2, 0, {0, 0}) + "\r\n" + record(0, 0, {1}) + "\r\n", HexResult::Ok},
      {"segment address 0x0180 (0x1800)", record(2, 0, {0x01, 0x80}) + "\r\n" + record(0, 0, {1}) + "\r\n",
       HexResult::OutOfRange},
      {"linear address 0xFFFF", record(4, 0, {0xFF, 0xFF}) + "\r\n" + record(0, 0xFFFF, {1, 2}) + "\r\n",
       HexResult::OutOfRange},
      {"linear address back to 0", record(4, 0, {0, 1}) + "\r\n" + record(4, 0, {0, 0}) + "\r\n" +
       record(0, 0, {1}) + "\r\n", HexResult::Ok},
  };
  for (const Case& c : cases) {
    FlashImage image;
    EXPECT_EQ(parse(c.text, image), c.want) << c.name;
  }
}

TEST(HexImage, DataLandsAtItsAddressAndTheRestStaysBlank) {
  FlashImage image;
  // The higher address comes first, so records need not be in ascending order.
  ASSERT_EQ(parse(record(2, 0, {0, 0}) + "\r\n" + record(0, 0x17F0, std::vector<uint8_t>(16, 0x11)) + "\r\n" +
                      record(0, 0x0002, {0xAB, 0xCD}) + "\r\n",
                  image),
            HexResult::Ok);
  EXPECT_EQ(image[0x0002], 0xAB);
  EXPECT_EQ(image[0x0003], 0xCD);
  EXPECT_EQ(image[0x17FF], 0x11);
  EXPECT_EQ(image[0x0000], 0xFF);
  // The byte just below the 0x17F0 record shows that the record did not start early.
  EXPECT_EQ(image[0x17EF], 0xFF);
}

TEST(HexImage, ErrorNamesTheLine) {
  // The third line would be a valid end-of-file record but for the lower-case "f", so the digit is
  // its one fault.
  const std::string text = record(0, 0, {1}) + "\r\n" + record(0, 1, {2}) + "\r\n:00000001fF\r\n";
  FlashImage image;
  flashImageClear(image);
  HexError where;
  EXPECT_EQ(hexParseText(std::span<const char>(text.data(), text.size()), image, &where), HexResult::BadDigit);
  EXPECT_EQ(where.line, 3u);
}

TEST(HexImage, AnImageWithoutDataIsRefused) {
  FlashImage image;
  flashImageClear(image);
  EXPECT_EQ(flashImageCheckData(image), HexResult::NoData);
  // One cleared bit in the very last byte is enough to count as data, so the check has to reach
  // the end of the image.
  image[0x17FF] = 0xFE;
  EXPECT_EQ(flashImageCheckData(image), HexResult::Ok);
}

TEST(HexImage, PagesAndLastUsedPage) {
  FlashImage image;
  flashImageClear(image);
  // The result 0 also stands for an image with only page 0 in use; flashPageBlank tells the two
  // apart.
  EXPECT_EQ(flashLastUsedPage(image), 0u);  // all blank: the first page
  EXPECT_TRUE(flashPageBlank(image, 0));
  // Pages are 64 bytes, so 2048 bytes fill pages 0 to 31. The values repeat every 256 bytes and
  // include 0xFF, which does not make a page blank while its other bytes differ.
  for (size_t i = 0; i < 2048; ++i) image[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(flashLastUsedPage(image), 31u);  // pages 32 to 95 blank
  // Byte 6143 is the last of page 95 (6143 / 64 = 95). Pages 32 to 94 stay blank, so the result is
  // the highest used page and not the number of used pages.
  image[6143] = 0x00;
  EXPECT_EQ(flashLastUsedPage(image), 95u);
  EXPECT_FALSE(flashPageBlank(image, 95));
  EXPECT_TRUE(flashPageBlank(image, 94));
}

class HexFile : public ::testing::Test {
 protected:
  // ctest runs each case as its own process, side by side: one file per case.
  std::string path = std::string(LP_BINARY_DIR) + "/test-home/hex_file_test_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".hex";
  // Binary mode and the explicit size keep CR LF and embedded zero bytes unchanged. A failed
  // ASSERT leaves only this helper, and the calling test goes on.
  void write(const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  void TearDown() override { std::remove(path.c_str()); }
};

TEST_F(HexFile, LinesOfUpTo79CharactersAreRead) {
  // 32 data bytes: 1 + 8 + 64 + 2 = 75 characters, within the limit.
  write(record(0, 0x0040, std::vector<uint8_t>(32, 0x42)) + "\r\n" + record(1, 0, {}) + "\r\n");
  FlashImage image;
  flashImageClear(image);
  EXPECT_EQ(hexParseFile(path, image, nullptr), HexResult::Ok);
  // 0x0040 + 32 - 1 = 0x005F, the last byte of the record.
  EXPECT_EQ(image[0x005F], 0x42);
}

TEST_F(HexFile, LongerLinesAreCutAndFail) {
  // 36 data bytes: 83 characters; the cut-off rest is no record.
  write(record(0, 0x0040, std::vector<uint8_t>(36, 0x42)) + "\r\n");
  FlashImage image;
  flashImageClear(image);
  HexError where;
  // The first 79 characters are the colon and 78 digits, or 39 bytes: 4 of header and 35 of data,
  // one short of the 36 that the count announces.
  EXPECT_EQ(hexParseFile(path, image, &where), HexResult::Truncated);
  EXPECT_EQ(where.line, 1u);
}

TEST_F(HexFile, ZeroByteIsABadCharacter) {
  // With the digit 0 in place of the zero byte this would be the valid record ":00000001FF". The
  // zero byte is added as a std::string because a literal would end at it.
  write(":00000" + std::string(1, '\0') + "01FF\r\n");
  FlashImage image;
  flashImageClear(image);
  EXPECT_NE(hexParseFile(path, image, nullptr), HexResult::Ok);
}

TEST_F(HexFile, MissingFileCannotBeOpened) {
  FlashImage image;
  // The image is left uncleared because only the result code is examined.
  EXPECT_EQ(hexParseFile(path + ".none", image, nullptr), HexResult::CannotOpen);
}

// The built-in images keep the published form: 17147 characters, 383 records,
// data from 0x0000 to 0x17E9, and the two differ in three records.
TEST(BuiltInImages, HaveThePublishedForm) {
  const LoaderEmbeddedImage* lp22 = loaderFindImage(loaderEmbeddedImages(), "IDR_LP22");
  const LoaderEmbeddedImage* lp23 = loaderFindImage(loaderEmbeddedImages(), "IDR_LP23");
  ASSERT_NE(lp22, nullptr);
  ASSERT_NE(lp23, nullptr);
  std::vector<std::string> lines[2];
  size_t i = 0;
  for (const LoaderEmbeddedImage* img : {lp22, lp23}) {
    EXPECT_EQ(img->size, 17147u) << img->resource;
    const std::string text(img->text, img->size);
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find("\r\n", at);
      // Has to stop the test: npos + 2 wraps around to 1, and the loop would start over near the
      // beginning of the text.
      ASSERT_NE(end, std::string::npos) << "every record ends with CR LF";
      lines[i].push_back(text.substr(at, end - at));
      at = end + 2;
    }
    EXPECT_EQ(lines[i].size(), 383u);
    EXPECT_EQ(lines[i].front(), ":020000020000FC");
    EXPECT_EQ(lines[i].back(), ":00000001FF");
    FlashImage image;
    EXPECT_EQ(parse(text, image), HexResult::Ok);
    EXPECT_NE(image[0x17E9], 0xFF);
    // 0x17EA is 6122, still inside page 95, which starts at 6080; the last page is therefore only
    // partly filled.
    EXPECT_EQ(image[0x17EA], 0xFF);
    EXPECT_EQ(flashLastUsedPage(image), 95u);
    ++i;
  }
  size_t differing = 0;
  // Compares records by position and stops at the shorter list, since a wrong record count above
  // does not end the test.
  for (size_t k = 0; k < lines[0].size() && k < lines[1].size(); ++k) differing += lines[0][k] != lines[1][k];
  EXPECT_EQ(differing, 3u);
}

}  // namespace
