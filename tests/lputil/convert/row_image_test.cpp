#include "LpUtil/convert/row_image.h"

#include <gtest/gtest.h>

#include "tests/lputil/conv_fixture.h"

namespace {

TEST(RowImage, SeventeenStitchRowIsCentredInThirtyTwoBits) {
  // Background 'a'; every stitch is contrast except none: all 17 bits set.
  const auto img = makeImage({.rows = {std::string(17, 'b')}, .background = "a"});
  uint16_t padded = 0;
  size_t bytes = 0;
  ASSERT_TRUE(rowImageSize(1, 17, padded, bytes));
  EXPECT_EQ(padded, 32);
  EXPECT_EQ(bytes, 4u);
  std::vector<uint8_t> out(bytes);
  ASSERT_TRUE(rowImageBuild(asSti(img), out));
  // 7 zero bits, 17 one bits, 8 zero bits.
  EXPECT_EQ(out, (std::vector<uint8_t>{0x01, 0xFF, 0xFF, 0x00}));
}

TEST(RowImage, ReferenceIsFirstMainColourStitchElse255) {
  // Row 0 has main colour 'a' at stitch 2: 'c' and 'b' differ from it.
  // Row 1 has no main colour: the reference is 255, so 'c' counts as 1 and
  // the stitch of value 255 as 0.
  std::string r1 = "cccccccccccccccc";
  r1[3] = static_cast<char>(255);
  const auto img = makeImage({.rows = {"cbaaaaaaaaaaaaab", r1}, .background = "a"});
  std::vector<uint8_t> out(4);
  ASSERT_TRUE(rowImageBuild(asSti(img), out));
  EXPECT_EQ(out, (std::vector<uint8_t>{0xC0, 0x01, 0xEF, 0xFF}));
}

TEST(RowImage, SizeLimits) {
  uint16_t padded = 0;
  size_t bytes = 0;
  EXPECT_TRUE(rowImageSize(2047, 256, padded, bytes));  // 65 504 bytes
  EXPECT_FALSE(rowImageSize(2048, 256, padded, bytes)); // 65 536 bytes
  EXPECT_FALSE(rowImageSize(1, 65530, padded, bytes));  // padded width overflows
  std::vector<uint8_t> wrong(3);
  const auto img = makeImage({.rows = {std::string(17, 'b')}});
  EXPECT_FALSE(rowImageBuild(asSti(img), wrong));
}

TEST(PatternChecksum, DocumentedExample) {
  const uint8_t row[] = {0xFF, 0x0F};
  const PatternChecksum s = patternChecksum(row, 1, 16, 2);
  EXPECT_EQ(s, (PatternChecksum{0xFD, 0x1F, 0x01, 0x00, 0x0F, 0x0F, 0x0F, 0x0F}));
  EXPECT_EQ(patternChecksumText(s), "FD1F01000F0F0F0F");
}

TEST(PatternChecksum, CountersRunOnAcrossRows) {
  // Two rows of 2 bytes each: bytes 0..3 = 1, 2, 4, 8 land in bytes 0..3
  // (c4) and, where c5/c7/c11/c13 are odd (positions 1 and 3), in 4..7.
  const uint8_t img[] = {1, 2, 4, 8};
  const PatternChecksum s = patternChecksum(img, 2, 16, 1);
  EXPECT_EQ(s, (PatternChecksum{1 ^ 1, 16 ^ 2, 2 ^ 4, 0 ^ 8, 2 ^ 8, 2 ^ 8, 2 ^ 8, 2 ^ 8}));
}

}  // namespace
