// The LpUtil program itself as a child process: what it answers without a
// display, as Linux programs do.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/child_run.h"
#include "version.h"

namespace {

using childtest::runChild;
using childtest::ScratchHome;

const std::string kProgram = LP_BINARY_DIR "/LpUtil/gui/LpUtil";

TEST(LpUtilProgram, AnswersHelpVersionAndMistakesWithoutADisplay) {
  ScratchHome home("lputil-program");
  ASSERT_TRUE(home.ok());
  // No display and no platform: these must not need one.
  const std::vector<std::string> noDisplay = {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb"};
  auto r = runChild({kProgram, "--version"}, home, noDisplay);
  EXPECT_EQ(r.exit, 0);
  EXPECT_EQ(r.out, std::string("LpUtil ") + LP_VERSION_TEXT + "\n");
  r = runChild({kProgram, "-V"}, home, noDisplay);
  EXPECT_EQ(r.exit, 0);
  r = runChild({kProgram, "--help"}, home, noDisplay);
  EXPECT_EQ(r.exit, 0);
  EXPECT_NE(r.out.find("Usage: LpUtil [PATTERN-FILE] [Maintenance] [PatternDump]"), std::string::npos) << r.out;
  r = runChild({kProgram, "--frobnicate"}, home, noDisplay);
  EXPECT_EQ(r.exit, 2);
  EXPECT_NE(r.out.find("LpUtil: unknown option '--frobnicate'"), std::string::npos) << r.out;
}

}  // namespace
