// Runs the built lptool on a pattern library, as a user or a script would.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/tools/child_run.h"

namespace {

using childtest::ChildRun;

class LptoolLibrary : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(home_.ok()); }
  std::string writeLibrary();
  ChildRun lptool(const std::vector<std::string>& args) { return childtest::runLptool(home_, args); }

  childtest::ScratchHome home_{"lptool_library"};
};

// A library of two patterns: "KSL5", count 2 at 172, 52-byte directory
// entries from 196 {unused, name, u16 B, u16 rows, u16 stitches, u32 offset,
// u32 type}, data from 52,196: 2 rows of 2 bytes (0x12, 0x34 each).
std::string LptoolLibrary::writeLibrary() {
  std::vector<uint8_t> b(52196, 0);
  b[0] = 'K', b[1] = 'S', b[2] = 'L', b[3] = '5';
  b[172] = 2;
  auto entry = [&](size_t i, const char* name, uint8_t rowBytes, uint8_t rows, uint8_t stitches, uint8_t type) {
    const size_t at = 196 + 52 * i;
    for (size_t k = 0; name[k] != '\0'; ++k) b[at + 1 + k] = static_cast<uint8_t>(name[k]);
    b[at + 34] = rowBytes;
    b[at + 36] = rows;
    b[at + 38] = stitches;
    b[at + 44] = type;
  };
  entry(0, "leaf.pat", 2, 2, 4, 2);
  entry(1, "fern.pat", 2, 1, 0, 0);
  for (int x : {0x12, 0x34, 0x12, 0x34}) b.push_back(static_cast<uint8_t>(x));
  const std::string p = home_.file("lace.ksl");
  FILE* f = std::fopen(p.c_str(), "wb");
  std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
  return p;
}

TEST_F(LptoolLibrary, ListsTheEntries) {
  ChildRun r = lptool({"library", writeLibrary()});
  ASSERT_EQ(r.exit, 0) << r.out;
  EXPECT_NE(r.out.find("leaf.pat"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Tuck stitch"), std::string::npos) << "type 2: the text of bit 1\n" << r.out;
  EXPECT_NE(r.out.find("fern.pat"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("No type"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("31"), std::string::npos) << "no string numbers\n" << r.out;
}

TEST_F(LptoolLibrary, PickWritesTheBitmap) {
  const std::string lib = writeLibrary();
  const std::string out = home_.file("leaf.bmp");
  std::remove(out.c_str());
  ChildRun r = lptool({"library", lib, "--pick", "0", "-o", out});
  ASSERT_EQ(r.exit, 0) << r.out;
  struct stat st {};
  ASSERT_EQ(::stat(out.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 118 + 2 * 4);
  // The bitmap loads as a picture of 4 x 2.
  ChildRun info = lptool({"info", out});
  EXPECT_EQ(info.exit, 0) << info.out;
}

TEST_F(LptoolLibrary, RefusesBadUse) {
  const std::string lib = writeLibrary();
  EXPECT_EQ(lptool({"library", lib, "--pick", "2", "-o", home_.file("x.bmp")}).exit, 2);
  EXPECT_EQ(lptool({"library", lib, "--pick", "0"}).exit, 2);
  EXPECT_EQ(lptool({"library"}).exit, 2);
  ChildRun notLib = lptool({"library", home_.file("missing.ksl")});
  EXPECT_EQ(notLib.exit, 3);
  EXPECT_NE(notLib.out.find("cannot be opened"), std::string::npos) << notLib.out;
}

}  // namespace
