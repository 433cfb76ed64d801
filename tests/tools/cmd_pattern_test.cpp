// Runs the built lptool on pattern files, as a user or a script would.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Common/readers.h"
#include "Common/sti.h"

namespace {

std::string toolPath() {
  const char* dir = std::getenv("LP_TEST_TOOLS");
  return std::string(dir != nullptr ? dir : LP_BINARY_DIR) + "/tools/lptool";
}

std::string workDir() {
  std::string d = std::string(LP_BINARY_DIR) + "/test-home/lptool-pattern";
  ::mkdir((std::string(LP_BINARY_DIR) + "/test-home").c_str(), 0755);
  ::mkdir(d.c_str(), 0755);
  return d;
}

std::string writeFile(const std::string& name, const std::string& text) {
  std::string p = workDir() + "/" + name;
  FILE* f = std::fopen(p.c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  return p;
}

struct ToolRun {
  int exit = -1;
  std::string out;  // standard output and standard error together
};

ToolRun lptool(const std::string& args) {
  ToolRun r;
  std::string cmd = "'" + toolPath() + "' " + args + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int status = ::pclose(p);
  r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string q(const std::string& s) { return "'" + s + "'"; }

TEST(LptoolPattern, InfoPrintsTheImage) {
  std::string f = writeFile("two.txt", "Tarravelle\n0110\n1002\n");
  ToolRun r = lptool("info " + q(f));
  ASSERT_EQ(r.exit, 0) << r.out;
  EXPECT_NE(r.out.find("rows:        2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("stitches:    4"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("main colour: 48"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("result:      0"), std::string::npos) << r.out;

  ToolRun j = lptool("info --json " + q(f));
  ASSERT_EQ(j.exit, 0) << j.out;
  EXPECT_EQ(j.out.rfind("{\"rows\":2,\"stitches\":4,\"mainColor\":48,\"kind\":0,\"colorCount\":3,\"flags\":0,\"result\":0,"
                        "\"palette\":[[0,0,0,0],",
                        0),
            0u)
      << j.out.substr(0, 200);
  // Entry 48 is colour "0" used as main; the pixels list the bottom row first.
  EXPECT_NE(j.out.find("[255,128,0,80]"), std::string::npos);
  EXPECT_NE(j.out.find("\"pixels\":[[49,48,48,50],[48,49,49,48]]}"), std::string::npos) << j.out.substr(j.out.size() - 80);
}

TEST(LptoolPattern, LoadWritesTheRecordByteForByte) {
  std::string f = writeFile("memo.txt", "Tarravelle\n$memo\n01103\n10010\n");
  std::string out = workDir() + "/memo.sti";
  std::remove(out.c_str());
  ToolRun r = lptool("load " + q(f) + " -o " + q(out));
  ASSERT_EQ(r.exit, 0) << r.out;
  Sti* expected = nullptr;
  size_t expectedSize = 0;
  ASSERT_TRUE(stiLoad(f.c_str(), &expected, &expectedSize));
  PoolPtr<Sti> e(expected);
  Sti* got = nullptr;
  size_t gotSize = 0;
  ASSERT_EQ(stiReadFile(out.c_str(), &got, &gotSize), 0);
  PoolPtr<Sti> g(got);
  ASSERT_EQ(gotSize, expectedSize);
  EXPECT_EQ(std::memcmp(got, expected, gotSize), 0);
}

TEST(LptoolPattern, PictureDrawsWithOrWithoutRuler) {
  std::string f = writeFile("pic.txt", "Tarravelle\n012\n210\n");
  std::string out = workDir() + "/pic.bmp";
  struct Case {
    const char* extra;
    uint32_t width;
  } cases[] = {{"", 24}, {" --ruler", 40}};
  for (const auto& c : cases) {
    std::remove(out.c_str());
    ToolRun r = lptool("picture " + q(f) + " -o " + q(out) + c.extra);
    ASSERT_EQ(r.exit, 0) << r.out;
    FILE* bmp = std::fopen(out.c_str(), "rb");
    ASSERT_NE(bmp, nullptr);
    uint8_t h[54] = {};
    ASSERT_EQ(std::fread(h, 1, 54, bmp), 54u);
    std::fclose(bmp);
    EXPECT_EQ(h[0], 'B');
    EXPECT_EQ(h[18] | h[19] << 8, static_cast<int>(c.width)) << c.extra;
  }
}

TEST(LptoolPattern, FailuresNameTheFileAndTheReason) {
  std::string bad = writeFile("bad.txt", "Tarravelle\n01\n012\n");
  std::string dir = workDir();
  struct Case {
    std::string args;
    int exit;
    std::string says;
  } cases[] = {
      {"info " + q(bad), 1, bad + ": inconsistent content"},
      {"info " + q(dir + "/missing.txt"), 1, dir + "/missing.txt: the file cannot be opened"},
      {"info " + q(dir + "/lib.ksl"), 1, "no pattern reader"},
      {"picture", 2, "no pattern file given"},  // (a bare "info" asks the box)
      {"info a.txt --bogus", 2, "unknown option '--bogus'"},
      {"load " + q(bad), 2, "no output file given"},
      {"load " + q(writeFile("ok.txt", "Tarravelle\n01\n")) + " -o " + q(dir + "/no/such/x.sti"), 1,
       "cannot write"},
      {"picture " + q(bad) + " -o " + q(dir + "/x.bmp"), 1, "inconsistent content"},
  };
  for (const auto& c : cases) {
    ToolRun r = lptool(c.args);
    EXPECT_EQ(r.exit, c.exit) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one line: " << r.out;
  }
}

TEST(LptoolPattern, EveryCommandHasHelp) {
  for (const char* command : {"info", "load", "picture"}) {
    ToolRun r = lptool(std::string(command) + " --help");
    EXPECT_EQ(r.exit, 0) << command;
    EXPECT_EQ(r.out.rfind(std::string("usage: lptool ") + command, 0), 0u) << r.out;
  }
  ToolRun all = lptool("--help");
  EXPECT_NE(all.out.find("picture"), std::string::npos);
}

}  // namespace
