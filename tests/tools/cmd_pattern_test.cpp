// Runs the built lptool on pattern files, as a user or a script would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Common/readers.h"
#include "Common/sti.h"
#include "tests/common/picture_tools.h"
#include "tests/tools/child_run.h"

namespace {

using childtest::ChildRun;

// GoogleTest builds a new fixture for each TEST_F, so every test writes its input files under its
// own home_ object and hands their full paths to lptool.
class LptoolPattern : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no command runs without a usable
  // home.
  void SetUp() override { ASSERT_TRUE(home_.ok()); }

  // Binary mode keeps the line ends and the length exactly as given. The result is the full path,
  // ready to be an argument of lptool.
  std::string writeFile(const std::string& name, const std::string& text) {
    std::string p = home_.file(name);
    FILE* f = std::fopen(p.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return p;
  }
  // Standard output and standard error together.
  ChildRun lptool(const std::vector<std::string>& args) { return childtest::runLptool(home_, args); }

  childtest::ScratchHome home_{"lptool_pattern"};
};

TEST_F(LptoolPattern, InfoPrintsTheImage) {
  // Two rows of four stitches in three colours, the digits 0, 1 and 2: the figures expected below
  // follow from this text.
  std::string f = writeFile("two.txt", "Tarravelle\n0110\n1002\n");
  ChildRun r = lptool({"info", f});
  ASSERT_EQ(r.exit, 0) << r.out;
  EXPECT_NE(r.out.find("rows:        2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("stitches:    4"), std::string::npos) << r.out;
  // 48 is the character code of '0': colours are numbered by the code of their digit.
  EXPECT_NE(r.out.find("main colour: 48"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("result:      0"), std::string::npos) << r.out;

  ChildRun j = lptool({"info", "--json", f});
  ASSERT_EQ(j.exit, 0) << j.out;
  // rfind with start 0 can match only at the very beginning, so this checks how the output starts,
  // not merely that it holds the text.
  EXPECT_EQ(j.out.rfind("{\"rows\":2,\"stitches\":4,\"mainColor\":48,\"kind\":0,\"colorCount\":3,\"flags\":0,\"result\":0,"
                        "\"palette\":[[0,0,0,0],",
                        0),
            0u)
      << j.out.substr(0, 200);
  // Entry 48 is colour "0" used as main; the pixels list the bottom row first.
  EXPECT_NE(j.out.find("[255,128,0,80]"), std::string::npos);
  // The last text row, 1002, becomes 49,48,48,50 and comes first; 0110 follows as 48,49,49,48.
  EXPECT_NE(j.out.find("\"pixels\":[[49,48,48,50],[48,49,49,48]]}"), std::string::npos) << j.out.substr(j.out.size() - 80);
}

// The expected record comes from calling stiLoad in this process on the same text, so the test
// shows that the command writes what the library loads, not that the loading itself is right.
TEST_F(LptoolPattern, LoadWritesTheRecordByteForByte) {
  std::string f = writeFile("memo.txt", "Tarravelle\n$memo\n01103\n10010\n");
  std::string out = home_.file("memo.sti");
  // A file left from an earlier run must not pass for this run's output.
  std::remove(out.c_str());
  ChildRun r = lptool({"load", f, "-o", out});
  ASSERT_EQ(r.exit, 0) << r.out;
  Sti* expected = nullptr;
  size_t expectedSize = 0;
  ASSERT_TRUE(stiLoad(f.c_str(), &expected, &expectedSize));
  // Wrapped at once, because a failing ASSERT below returns from the test early.
  PoolPtr<Sti> e(expected);
  Sti* got = nullptr;
  size_t gotSize = 0;
  // Success is 0 here, while stiLoad above reports it as true.
  ASSERT_EQ(stiReadFile(out.c_str(), &got, &gotSize), 0);
  PoolPtr<Sti> g(got);
  // This has to stop the test on a mismatch: memcmp reads gotSize bytes from both records and
  // would run past a shorter expected one.
  ASSERT_EQ(gotSize, expectedSize);
  EXPECT_EQ(std::memcmp(got, expected, gotSize), 0);
}

TEST_F(LptoolPattern, PictureDrawsWithOrWithoutRuler) {
  std::string f = writeFile("pic.txt", "Tarravelle\n012\n210\n");
  std::string out = home_.file("pic.bmp");
  struct Case {
    std::vector<std::string> extra;
    // Three stitches take 24 pixels, 8 for each; the ruler adds 16, which makes 40.
    uint32_t width;
  } cases[] = {{{}, 24}, {{"--ruler"}, 40}};
  for (const auto& c : cases) {
    // Both passes write the same path, so without this the second could read the plain picture of
    // the first.
    std::remove(out.c_str());
    std::vector<std::string> args = {"picture", f, "-o", out};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    ChildRun r = lptool(args);
    ASSERT_EQ(r.exit, 0) << r.out;
    FILE* bmp = std::fopen(out.c_str(), "rb");
    ASSERT_NE(bmp, nullptr);
    // 54 bytes are the 14-byte BMP file header and the 40-byte info header after it.
    uint8_t h[54] = {};
    ASSERT_EQ(std::fread(h, 1, 54, bmp), 54u);
    std::fclose(bmp);
    EXPECT_EQ(h[0], 'B');
    // The width is stored at offset 18, low byte first. Its two low bytes are enough here: 40 is
    // 40 | 0 << 8.
    EXPECT_EQ(h[18] | h[19] << 8, static_cast<int>(c.width)) << (c.extra.empty() ? "plain" : c.extra[0]);
  }
}

TEST_F(LptoolPattern, FailuresNameTheFileAndTheReason) {
  // Rows of two and three stitches: the file opens and is read, but its content does not fit
  // together.
  std::string bad = writeFile("bad.txt", "Tarravelle\n01\n012\n");
  std::string dir = home_.path();
  // Exit 2 is a wrong command line, 3 a file that fails. Wrong arguments are found first: a.txt is
  // never written, and "load" without -o gets 2 although bad.txt would give 3. ok.txt is a valid
  // pattern, so only its output path can fail there.
  struct Case {
    std::vector<std::string> args;
    int exit;
    std::string says;
  } cases[] = {
      {{"info", bad}, 3, "lptool info: " + bad + ": inconsistent content"},
      {{"info", dir + "/missing.txt"}, 3, dir + "/missing.txt: the file cannot be opened"},
      {{"info", dir + "/lib.ksl"}, 3, "no pattern reader"},
      {{"picture"}, 2, "lptool picture: no pattern file given"},  // (a bare "info" asks the box)
      {{"info", "a.txt", "--bogus"}, 2, "lptool info: unexpected argument '--bogus'"},
      {{"load", bad}, 2, "lptool load: no output file given"},
      {{"load", writeFile("ok.txt", "Tarravelle\n01\n"), "-o", dir + "/no/such/x.sti"}, 3, "cannot write"},
      {{"picture", bad, "-o", dir + "/x.bmp"}, 3, "lptool picture: " + bad + ": inconsistent content"},
  };
  for (const auto& c : cases) {
    ChildRun r = lptool(c.args);
    EXPECT_EQ(r.exit, c.exit) << c.args[0] << " " << c.args.back() << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args[0] << " " << c.args.back() << "\n" << r.out;
    // Both streams are counted together, so a usage text or a second message after the reason
    // would fail here.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one line: " << r.out;
  }
}

TEST_F(LptoolPattern, InfoReadsThePicturesPeopleHave) {
  // Made by ImageMagick: a logo with a transparent background, a chart
  // saved as JPEG at the highest quality (areas on whole 16-stitch blocks,
  // so its two colours survive), an animation of two frames.
  if (!pictest::toolsPresent({pictest::kConvert})) GTEST_SKIP() << "ImageMagick not installed";
  const std::string c = pictest::kConvert;
  // Width becomes stitches and height becomes rows: 7x5 is expected as 5 rows of 7. The upper-case
  // name CHART.JPG also checks that the extension's case does not matter.
  struct Case {
    std::string name;
    std::vector<std::string> argv;  // the output file is appended
    std::string rows, stitches, main;
  } cases[] = {
      {"logo.png", {c, "-size", "7x5", "xc:none", "-fill", "red", "-draw", "rectangle 1,1 3,2"}, "5", "7", "(origin 1)"},
      {"CHART.JPG",
       {c, "-size", "32x16", "xc:white", "-fill", "blue", "-draw", "rectangle 16,0 31,15", "-quality", "100"},
       "16", "32", "(origin 0)"},
      {"anim.gif", {c, "-delay", "10", "-size", "9x4", "xc:red", "xc:blue"}, "4", "9", "(origin 0)"},
  };
  for (const auto& k : cases) {
    std::vector<std::string> argv = k.argv;
    // ImageMagick takes the output format from the extension of this last argument.
    argv.push_back(home_.file(k.name));
    ASSERT_EQ(pictest::runTool(argv), 0) << k.name;
    ChildRun r = lptool({"info", home_.file(k.name)});
    ASSERT_EQ(r.exit, 0) << k.name << "\n" << r.out;
    // The line end closes the number, so "5" cannot match a longer value such as 50.
    EXPECT_NE(r.out.find("rows:        " + k.rows + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("stitches:    " + k.stitches + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(k.main), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("result:      0"), std::string::npos) << r.out;
  }
  // The frames are red and blue, so one colour means that a single frame was read; the 4 rows
  // checked above show that the frames were not stacked either.
  ChildRun anim = lptool({"info", home_.file("anim.gif")});
  EXPECT_NE(anim.out.find("colours:     1 (most in one row; 1 in the image)"), std::string::npos) << anim.out;
  // Each row is white for stitches 0 to 15 and blue for 16 to 31, so the count for one row equals
  // the count for the image.
  ChildRun chart = lptool({"info", home_.file("CHART.JPG")});
  EXPECT_NE(chart.out.find("colours:     2 (most in one row; 2 in the image)"), std::string::npos) << chart.out;
}

TEST_F(LptoolPattern, APhotographIsRefusedWithItsColourCountAndAWayOut) {
  if (!pictest::toolsPresent({pictest::kConvert})) GTEST_SKIP() << "ImageMagick not installed";
  const std::string photo = home_.file("photo.jpg");
  // "rose:" is a picture built into ImageMagick, so the test needs no photograph of its own.
  ASSERT_EQ(pictest::runTool({pictest::kConvert, "rose:", photo}), 0);
  ChildRun r = lptool({"info", photo});
  EXPECT_EQ(r.exit, 3) << r.out;  // a file that is no pattern
  // The advice uses the bare file name, the final error line below the full path. The number after
  // "has" is left unchecked.
  EXPECT_NE(r.out.find("Too many colours: \"photo.jpg\" has "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("convert photo.jpg +dither -colors 8 pattern.png"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(photo + ": the picture has more colours than a pattern can hold (256) (code -8)"),
            std::string::npos)
      << r.out;
}

TEST_F(LptoolPattern, EveryCommandHasHelp) {
  for (const char* command : {"info", "load", "picture"}) {
    ChildRun r = lptool({command, "--help"});
    EXPECT_EQ(r.exit, 0) << command;
    // The usage line must come first and name the command that was asked about, so one shared help
    // text would not pass.
    EXPECT_EQ(r.out.rfind(std::string("usage: lptool ") + command, 0), 0u) << r.out;
  }
  ChildRun all = lptool({"--help"});
  EXPECT_NE(all.out.find("picture"), std::string::npos);
}

}  // namespace
