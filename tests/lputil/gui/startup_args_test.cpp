// The windowed program's command line and the tool-tip rule: pure functions.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "LpUtil/gui/help_about.h"
#include "LpUtil/gui/startup_args.h"

namespace {

StartupArgs parse(std::vector<std::string> words, StartupParse expect = StartupParse::Ok) {
  StartupArgs out;
  EXPECT_EQ(startupParseArgs(words, out), expect);
  return out;
}

TEST(StartupArgs, OptionsAndWords) {
  StartupArgs a = parse({"/M:12", "/a:7", "Maintenance", "PatternDump"});
  EXPECT_EQ(a.monitor, 12u);
  EXPECT_EQ(a.application, 7u);
  EXPECT_FALSE(a.debug);
  EXPECT_EQ(a.words, (std::vector<std::string>{"Maintenance", "PatternDump"}));
  EXPECT_TRUE(a.patternPath.empty());

  // A monitor without an application number is kept here; the frame then
  // runs without a monitor (both 0) and asks nothing without /d.
  a = parse({"/m:5"});
  EXPECT_EQ(a.monitor, 5u);
  EXPECT_EQ(a.application, 0u);

  // Out of range or not a number: 0.
  a = parse({"/a:70000", "/m:x"});
  EXPECT_EQ(a.application, 0u);
  EXPECT_EQ(a.monitor, 0u);
}

TEST(StartupArgs, AtMostTwentyFiveWords) {
  std::vector<std::string> many;
  for (int i = 0; i < 30; ++i) many.push_back("w" + std::to_string(i));
  const StartupArgs a = parse(many);
  ASSERT_EQ(a.words.size(), kStartupMaxWords);
  EXPECT_EQ(a.words.back(), "w24");
}

TEST(StartupArgs, DebugStandsAlone) {
  EXPECT_TRUE(parse({"/d"}).debug);
  EXPECT_TRUE(parse({"/D"}).debug);
  parse({"/d", "/m:1"}, StartupParse::DebugNotAlone);
  parse({"/m:1", "/d"}, StartupParse::DebugNotAlone);
  parse({"/d", "Maintenance"}, StartupParse::DebugNotAlone);
}

TEST(StartupArgs, AFirstPathIsThePattern) {
  // Absolute paths and paths under the home folder, existing or not, and an
  // existing file named relatively.
  EXPECT_EQ(parse({"/home/knit/rose.bmp", "Maintenance"}).patternPath, "/home/knit/rose.bmp");
  EXPECT_TRUE(parse({"/home/knit/rose.bmp", "Maintenance"}).words.empty()) << "the words are not examined";
  setenv("HOME", "/home/knit", 1);
  EXPECT_EQ(parse({"~/patterns/heart.txt"}).patternPath, "/home/knit/patterns/heart.txt");
  const std::string local = "startup_args_test_pattern.txt";
  std::ofstream(local) << "x";
  EXPECT_EQ(parse({local}).patternPath, local);
  std::remove(local.c_str());
  // A word that is no file stays a word; a path after a word is a word.
  EXPECT_EQ(parse({"Maintenance", "/tmp/x.bmp"}).words.size(), 2u);
}

TEST(StartupArgs, LinuxConventions) {
  EXPECT_TRUE(parse({"--help"}).help);
  EXPECT_TRUE(parse({"-h"}).help);
  EXPECT_TRUE(parse({"--version"}).version);
  EXPECT_TRUE(parse({"-V"}).version);
  std::string why;
  StartupArgs out;
  std::vector<std::string> w{"--frobnicate"};
  EXPECT_EQ(startupParseArgs(w, out, &why), StartupParse::Unknown);
  EXPECT_EQ(why, "--frobnicate");
}

TEST(StartupArgs, SplitsACommandLineText) {
  EXPECT_EQ(startupSplitLine("  /m:3\t/a:4\nMaintenance  \"C:\\My Patterns\\a b.bmp\" "),
            (std::vector<std::string>{"/m:3", "/a:4", "Maintenance", "C:\\My Patterns\\a b.bmp"}));
  EXPECT_TRUE(startupSplitLine("").empty());
}

TEST(ToolTips, TheTagInBracketsIsNotShown) {
  struct Case {
    const char* text;
    const char* tip;
  };
  const Case cases[] = {
      {"(b)Browse for a pattern", "Browse for a pattern"},
      {"(b)", ""},                 // only a tag: no tip
      {"x", ""},                   // one character: no tip
      {"", ""},
      {"Browse", "Browse"},        // the "..." button of the main dialog
      {"(no close bracket", "(no close bracket"},
      {"Text (with brackets) later", "Text (with brackets) later"},
  };
  for (const Case& c : cases) EXPECT_EQ(toolTipFromText(c.text), c.tip) << c.text;
}

}  // namespace
