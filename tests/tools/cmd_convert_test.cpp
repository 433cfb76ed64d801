// Runs the built lptool convert on text patterns, as a script would, and
// checks what it prints and writes against the library's own conversion.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "LpUtil/convert.h"

namespace {

std::string toolPath() {
  const char* dir = std::getenv("LP_TEST_TOOLS");
  return std::string(dir != nullptr ? dir : LP_BINARY_DIR) + "/tools/lptool";
}

std::string workDir() {
  std::string d = std::string(LP_BINARY_DIR) + "/test-home/lptool-convert";
  ::mkdir((std::string(LP_BINARY_DIR) + "/test-home").c_str(), 0755);
  ::mkdir(d.c_str(), 0755);
  return d;
}

std::string writeFile(const std::string& name, const std::string& text) {
  std::string p = workDir() + "/" + name;
  std::ofstream(p, std::ios::binary) << text;
  return p;
}

std::string readAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

struct ToolRun {
  int exit = -1;
  std::string out;  // standard output only
};

ToolRun lptool(const std::string& args) {
  ToolRun r;
  std::string cmd = "'" + toolPath() + "' " + args + " 2>/dev/null";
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

const char* kHeart =
    "Tarravelle\n"
    "0110110\n"
    "1111111\n"
    "0111110\n"
    "0011100\n"
    "0001000\n";

TEST(LptoolConvert, PrintsChecksumAndWritesWhatTheLibraryComputes) {
  const std::string f = writeFile("heart.txt", kHeart);
  const std::string sti = workDir() + "/heart-out.sti";
  const std::string bin = workDir() + "/heart-rows.bin";
  const ToolRun r = lptool("convert " + q(f) + " --machine SA-3E --width 20 --repeat --wrap --start-pos left -o " +
                           q(sti) + " --rows-out " + q(bin));
  ASSERT_EQ(r.exit, 0) << r.out;

  KnitOptions o;
  knitOptionsSelectMachine(o, 3);
  o.Width = 20;
  o.Repeat = 1;
  o.Wrap = 1;
  o.StartPos = 1;
  ConvReport rep;
  ConvOutput out;
  ASSERT_EQ(convertFile(f, o, ConvMode::Real, rep, out), ConvStatus::Ok);
  EXPECT_EQ(out.rows, 10);  // five rows, wrapped
  EXPECT_EQ(r.out, "checksum " + patternChecksumText(out.checksum) + " rows 10 stitches 32\n");
  EXPECT_EQ(readAll(sti), std::string(out.image.begin(), out.image.end()));
  EXPECT_EQ(readAll(bin), std::string(out.rowImage.begin(), out.rowImage.end()));
  std::string cached;
  ASSERT_EQ(convStiFilePath("heart.txt", cached), PathResult::Ok);
  EXPECT_EQ(out.stiPath, cached);
  EXPECT_EQ(readAll(cached), readAll(sti));
}

TEST(LptoolConvert, RefusalsPrintTheMessageAndExitWithTwo) {
  const std::string three = writeFile("three.txt", "Tarravelle\n0120000\n0000000\n");
  ToolRun r = lptool("convert " + q(three) + " --machine 3");
  EXPECT_EQ(r.exit, 2);
  EXPECT_EQ(r.out.rfind("error 3043: ", 0), 0u) << r.out;

  const std::string heart = writeFile("heart.txt", kHeart);
  for (const char* yes : {"", " --yes"}) {
    r = lptool("convert " + q(heart) + yes);  // SK830 needs 10 stitches
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.out, "error 3050: The machine needs at least 10 stitches but the pattern is 7 stitches wide. "
                     "Choose another file?\n");
  }
  r = lptool("convert " + q(workDir() + "/missing.txt"));
  EXPECT_EQ(r.exit, 2);
  EXPECT_EQ(r.out.rfind("error 3040: ", 0), 0u) << r.out;
}

TEST(LptoolConvert, BadUsage) {
  const std::string heart = writeFile("heart.txt", kHeart);
  for (const char* args : {"--width", "--width 70000", "--machine SK999", "--start-pos up", "--bogus",
                           "--preview -o x.sti"}) {
    const ToolRun r = lptool("convert " + q(heart) + " " + args);
    EXPECT_EQ(r.exit, 2) << args;
    EXPECT_EQ(r.out, "") << args;
  }
  EXPECT_EQ(lptool("convert").exit, 2);
  EXPECT_EQ(lptool("convert --help").exit, 0);
}

TEST(LptoolConvert, PreviewWritesThePageAndPrintsItsPath) {
  const std::string heart = writeFile("heart.txt", kHeart);
  const ToolRun r = lptool("convert " + q(heart) + " --machine SA-3E --mirror --preview");
  ASSERT_EQ(r.exit, 0) << r.out;
  ASSERT_GT(r.out.size(), 12u);
  const std::string page = r.out.substr(0, r.out.size() - 1);
  EXPECT_EQ(page.substr(page.size() - 12), "/Preview.htm");
  const std::string text = readAll(page);
  EXPECT_NE(text.find("<img border=1 src=\"heart.bmp\" alt=\"heart.txt\">\n"), std::string::npos);
  EXPECT_NE(text.find("5 x 14</font>"), std::string::npos);
}

TEST(LptoolConvert, LaceFileBesideThePattern) {
  const std::string two = writeFile("dots.txt", "Tarravelle\n0000000\n0010000\n0000000\n0000100\n");
  const ToolRun r = lptool("convert " + q(two) + " --machine SA-3E --lace");
  ASSERT_EQ(r.exit, 0) << r.out;
  EXPECT_EQ(r.out.rfind("lace " + workDir() + "/dotslace.txt\n", 0), 0u) << r.out;
  EXPECT_EQ(readAll(workDir() + "/dotslace.txt").substr(0, 11), "Tarravelle\n");
}

}  // namespace
