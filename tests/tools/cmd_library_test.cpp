// Runs the built lptool on a pattern library, as a user or a script would.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string toolPath() {
  const char* dir = std::getenv("LP_TEST_TOOLS");
  return std::string(dir != nullptr ? dir : LP_BINARY_DIR) + "/tools/lptool";
}

std::string workDir() {
  std::string d = std::string(LP_BINARY_DIR) + "/test-home/lptool-library";
  ::mkdir((std::string(LP_BINARY_DIR) + "/test-home").c_str(), 0755);
  ::mkdir(d.c_str(), 0755);
  return d;
}

// A library of two patterns: "KSL5", count 2 at 172, 52-byte directory
// entries from 196 {unused, name, u16 B, u16 rows, u16 stitches, u32 offset,
// u32 type}, data from 52,196: 2 rows of 2 bytes (0x12, 0x34 each).
std::string writeLibrary() {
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
  const std::string p = workDir() + "/lace.ksl";
  FILE* f = std::fopen(p.c_str(), "wb");
  std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
  return p;
}

struct ToolRun {
  int exit = -1;
  std::string out;
};

ToolRun lptool(const std::string& args) {
  ToolRun r;
  FILE* p = ::popen(("'" + toolPath() + "' " + args + " 2>&1").c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = ::pclose(p);
  r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(LptoolLibrary, ListsTheEntries) {
  ToolRun r = lptool("library '" + writeLibrary() + "'");
  ASSERT_EQ(r.exit, 0) << r.out;
  EXPECT_NE(r.out.find("leaf.pat"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("3101"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("fern.pat"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("3119"), std::string::npos) << r.out;
}

TEST(LptoolLibrary, PickWritesTheBitmap) {
  const std::string lib = writeLibrary();
  const std::string out = workDir() + "/leaf.bmp";
  std::remove(out.c_str());
  ToolRun r = lptool("library '" + lib + "' --pick 0 -o '" + out + "'");
  ASSERT_EQ(r.exit, 0) << r.out;
  struct stat st {};
  ASSERT_EQ(::stat(out.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 118 + 2 * 4);
  // The bitmap loads as a picture of 4 x 2.
  ToolRun info = lptool("info '" + out + "'");
  EXPECT_EQ(info.exit, 0) << info.out;
}

TEST(LptoolLibrary, RefusesBadUse) {
  const std::string lib = writeLibrary();
  EXPECT_EQ(lptool("library '" + lib + "' --pick 2 -o '" + workDir() + "/x.bmp'").exit, 2);
  EXPECT_EQ(lptool("library '" + lib + "' --pick 0").exit, 2);
  EXPECT_EQ(lptool("library").exit, 2);
  ToolRun notLib = lptool("library '" + workDir() + "/missing.ksl'");
  EXPECT_EQ(notLib.exit, 1);
  EXPECT_NE(notLib.out.find("cannot be opened"), std::string::npos) << notLib.out;
}

}  // namespace
