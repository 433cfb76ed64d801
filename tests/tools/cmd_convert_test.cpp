// Runs the built lptool convert on text patterns, as a script would, and
// checks what it prints and writes against the library's own conversion.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LpUtil/convert/convert.h"
#include "tests/tools/child_run.h"

namespace {

using childtest::ChildRun;

// Runs lptool convert as a child process on small patterns written into a scratch home, and judges
// it by its exit code, its printed text and the files it leaves. The fixture points this process
// at the same home as the child, so a conversion made here through the library can be compared
// with the child's byte for byte. The exit codes tell the outcomes apart: 0 for success, 2 for bad
// usage, 3 for a file that cannot be read and 4 for a refused pattern or set of options.
std::string readAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// lptool and this test share the scratch home: the test computes the cache
// paths lptool writes to.
class LptoolConvert : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(home_.ok()); }

  std::string writeFile(const std::string& name, const std::string& text) {
    std::string p = home_.file(name);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a child can open it.
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  // lptool convert ARGS..., standard output only.
  ChildRun convert(std::vector<std::string> args) {
    args.insert(args.begin(), "convert");
    return childtest::runLptool(home_, args, childtest::Stderr::Discard);
  }
  // The same with standard error kept apart.
  childtest::ChildRunSplit convertSplit(std::vector<std::string> args) {
    // runChildSplit takes the whole argument vector, so the program's path goes in here; runLptool
    // adds it by itself.
    args.insert(args.begin(), {childtest::lptoolPath(), "convert"});
    return childtest::runChildSplit(args, home_);
  }

  // Must stay declared before scoped_, which is built from it. Destruction runs the other way, so
  // the old environment is back before the folder is removed.
  childtest::ScratchHome home_{"lptool_convert"};
  childtest::ScopedHome scoped_{home_};
};

// Five rows of seven stitches. Seven is too narrow for the SK830, the machine used when none is
// named: one refusal test relies on that, while the conversions meant to succeed widen the heart
// with --width and --repeat or choose the SA-3E.
const char* kHeart =
    "Tarravelle\n"
    "0110110\n"
    "1111111\n"
    "0111110\n"
    "0011100\n"
    "0001000\n";

TEST_F(LptoolConvert, PrintsChecksumAndWritesWhatTheLibraryComputes) {
  const std::string f = writeFile("heart.txt", kHeart);
  const std::string sti = home_.file("heart-out.sti");
  const std::string bin = home_.file("heart-rows.bin");
  const ChildRun r = convert({f, "--machine", "SA-3E", "--width", "20", "--repeat", "--wrap", "--start-pos",
                                     "left", "-o", sti, "--rows-out", bin});
  ASSERT_EQ(r.exit, 0) << r.out;

  // The command line above, repeated as library options: machine 3 is the SA-3E and StartPos 1 is
  // the left. Change both together, or the comparisons below fail.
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
  // The path comes from this process's environment, which scoped_ has turned to the scratch home.
  ASSERT_EQ(convStiFilePath("heart.txt", cached), PathResult::Ok);
  EXPECT_EQ(out.stiPath, cached);
  EXPECT_EQ(readAll(cached), readAll(sti));
}

// A refusal is an error: its message goes to standard error, nothing to
// standard output, and the exit code tells a refused pattern (4) from a file
// that cannot be read (3).
TEST_F(LptoolConvert, RefusalsPrintTheMessageOnStandardError) {
  // The digits 0, 1 and 2 make three colours, refused under the same error number as the
  // six-colour file further down.
  const std::string three = writeFile("three.txt", "Tarravelle\n0120000\n0000000\n");
  childtest::ChildRunSplit r = convertSplit({three, "--machine", "3"});
  EXPECT_EQ(r.exit, 4);
  EXPECT_EQ(r.out, "");
  // With position 0, rfind can match only at the very start, so this tests a prefix and leaves the
  // rest of the message open.
  EXPECT_EQ(r.err.rfind("error 3043: ", 0), 0u) << r.err;

  const std::string heart = writeFile("heart.txt", kHeart);
  // One run without --yes and one with it: the message ends in a question, but agreeing in advance
  // does not lift the refusal.
  for (const std::vector<std::string>& yes : {std::vector<std::string>{}, std::vector<std::string>{"--yes"}}) {
    std::vector<std::string> args = {heart};
    args.insert(args.end(), yes.begin(), yes.end());
    r = convertSplit(args);  // SK830 needs 10 stitches
    EXPECT_EQ(r.exit, 4);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("error 3050: The machine needs at least 10 stitches but the pattern is 7 stitches wide. "
                          "Choose another file?\n",
                          0),
              0u)
        << r.err;
  }
  r = convertSplit({home_.file("missing.txt")});
  EXPECT_EQ(r.exit, 3);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("error 3040: ", 0), 0u) << r.err;
}

TEST_F(LptoolConvert, TheOptionsDialogsRulesComeFirst) {
  // What the options dialog would not let through is refused before the
  // pattern is converted, with the dialog's own message.
  const std::string heart = writeFile("heart.txt", kHeart);
  // The options follow the heart's path on the command line; `out` is how standard error must
  // begin, as standard output stays empty.
  struct Case {
    std::vector<std::string> options;
    const char* out;
  };
  // Where no machine is named, the heart is also too narrow for the SK830, which would give error
  // 3050 with the same exit code 4. Only the message shows that the option rules ran first. The
  // second case breaks two rules at once and expects the end needle one. Width 129 is just one
  // above the limit of 128.
  const Case cases[] = {
      {{"--end-needles", "--fairisle-rib"},
       "error 3058: End needle selection cannot be combined with skip stitch, fairisle rib or jacquard.\n"},
      {{"--end-needles", "--skip-stitch", "--jacquard"},
       "error 3058: End needle selection cannot be combined with skip stitch, fairisle rib or jacquard.\n"},
      {{"--skip-stitch", "--jacquard"}, "error 3059: Choose only one of skip stitch, fairisle rib and jacquard.\n"},
      {{"--width", "260"}, "error 3092: A knit option is not valid: the width 260 is more than the 250 needles of the SK830.\n"},
      {{"--machine", "SA-3E", "--width", "129", "--repeat"},
       "error 3092: A knit option is not valid: the width 129 is more than the 128 needles of the SA-3E.\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {heart};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const childtest::ChildRunSplit r = convertSplit(args);
    EXPECT_EQ(r.exit, 4) << c.out;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind(c.out, 0), 0u) << r.err;
  }
  // The machine's whole width is allowed.
  const ChildRun full = convert({heart, "--width", "250", "--repeat"});
  EXPECT_EQ(full.exit, 0) << full.out;
  EXPECT_EQ(full.out.rfind("checksum ", 0), 0u) << full.out;
}

// The byte strings carry explicit lengths because they contain zero bytes, where a plain C string
// would end; 6 + 12 + 12 gives a file of 30 bytes.
TEST_F(LptoolConvert, APassFileWithUnfilledStitchesIsStillAPattern) {
  // Six colours rebuilt from a colour changer's passes, one row keeping
  // stitches no pass filled: the reader warns (-64) but hands the image out.
  const std::string gaps = writeFile(
      "gap12.bpf", std::string("\x00\x02\x18\x00\x04\x00", 6) +
                       std::string("\x21\x32\x43\x54\x65\x16\x21\x32\x43\x54\x65\x16", 12) +
                       std::string("\xC3\x0F\x00\x00\x00\x00\xC3\x01\x00\x00\x00\x00", 12));
  // Being refused for its colours, and not as unreadable (exit code 3), shows that the file got
  // past the reader.
  const childtest::ChildRunSplit refused = convertSplit({gaps});
  EXPECT_EQ(refused.exit, 4);
  EXPECT_EQ(refused.err.rfind("error 3043: The pattern has 6 colours", 0), 0u) << refused.err;
  const ChildRun r = convert({gaps, "--jacquard", "--width", "12", "--repeat"});
  EXPECT_EQ(r.exit, 0) << r.out;
  EXPECT_EQ(r.out.rfind("checksum ", 0), 0u) << r.out;
}

TEST_F(LptoolConvert, BadUsage) {
  const std::string heart = writeFile("heart.txt", kHeart);
  // A width of 70000 is bad usage (2), unlike the 260 above, which is understood and then refused
  // (4). In the last entry --preview and -o are each accepted elsewhere; it is the pair that is
  // wrong.
  const std::vector<std::vector<std::string>> bad = {{"--width"},          {"--width", "70000"}, {"--machine", "SK999"},
                                                    {"--start-pos", "up"}, {"--bogus"},          {"--preview", "-o", "x.sti"}};
  for (const std::vector<std::string>& args : bad) {
    std::vector<std::string> all = {heart};
    all.insert(all.end(), args.begin(), args.end());
    const ChildRun r = convert(all);
    EXPECT_EQ(r.exit, 2) << args[0];
    EXPECT_EQ(r.out, "") << args[0];
  }
  EXPECT_EQ(convert({}).exit, 2);
  EXPECT_EQ(convert({"--help"}).exit, 0);
}

TEST_F(LptoolConvert, PreviewWritesThePageAndPrintsItsPath) {
  const std::string heart = writeFile("heart.txt", kHeart);
  const ChildRun r = convert({heart, "--machine", "SA-3E", "--mirror", "--preview"});
  ASSERT_EQ(r.exit, 0) << r.out;
  // Without the final newline at least 12 characters remain, the length of "/Preview.htm", so the
  // subtraction below cannot wrap around.
  ASSERT_GT(r.out.size(), 12u);
  const std::string page = r.out.substr(0, r.out.size() - 1);
  EXPECT_EQ(page.substr(page.size() - 12), "/Preview.htm");
  const std::string text = readAll(page);
  EXPECT_NE(text.find("<img border=1 src=\"heart.bmp\" alt=\"heart.txt\">\n"), std::string::npos);
  // Five rows, and 14 stitches because --mirror doubles the heart's seven.
  EXPECT_NE(text.find("5 x 14</font>"), std::string::npos);
}

TEST_F(LptoolConvert, LaceFileBesideThePattern) {
  const std::string two = writeFile("dots.txt", "Tarravelle\n0000000\n0010000\n0000000\n0000100\n");
  const ChildRun r = convert({two, "--machine", "SA-3E", "--lace"});
  ASSERT_EQ(r.exit, 0) << r.out;
  // The lace file's name is the pattern's with "lace" put before the extension, in the same
  // folder: dots.txt gives dotslace.txt.
  EXPECT_EQ(r.out.rfind("lace " + home_.file("dotslace.txt") + "\n", 0), 0u) << r.out;
  // Eleven characters are the ten letters of the header and its newline; the rows after it are not
  // compared.
  EXPECT_EQ(readAll(home_.file("dotslace.txt")).substr(0, 11), "Tarravelle\n");
}

}  // namespace
