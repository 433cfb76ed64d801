// Runs the built lptool's settings command against a config folder of its
// own, as a user or a script would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/child_run.h"

namespace fs = std::filesystem;

namespace {

using childtest::ChildRun;

// Every command runs with home_ as its home, so the tests can compare the whole settings file
// there with an exact text, untouched by the user's own settings.
class LptoolSettings : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(home_.ok()); }

  // lptool settings ARGS..., standard output only.
  ChildRun lptool(std::vector<std::string> args) {
    // args is a copy, so the caller's list, such as a row of a case table, stays as it was.
    // Standard error is dropped to let .out be compared with the bare value.
    args.insert(args.begin(), "settings");
    return childtest::runLptool(home_, args, childtest::Stderr::Discard);
  }
  fs::path iniPath() const { return fs::path(home_.config()) / "Quenvale" / "VTKnit.ini"; }
  // A file that does not exist gives an empty string. Binary mode shows the line ends as they were
  // written.
  std::string iniText() {
    std::ifstream in(iniPath(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  childtest::ScratchHome home_{"lptool_settings"};
};

TEST_F(LptoolSettings, SetGetListUnsetRoundTrip) {
  EXPECT_EQ(lptool({"get", "Language"}).out, "English\n");  // the default, no file needed
  // Reading a default must not create the file.
  EXPECT_FALSE(fs::exists(iniPath()));

  ASSERT_EQ(lptool({"set", "Port", "/dev/ttyUSB0"}).exit, 0);
  ASSERT_EQ(lptool({"set", "machine", "SK840"}).exit, 0);  // keys ignore case
  ASSERT_EQ(lptool({"set", "CurrentPattern", "/home/k/my rose.bmp"}).exit, 0);
  // The key typed as "machine" is stored under its proper spelling, Machine, and the value with a
  // space is written without quotes.
  EXPECT_EQ(iniText(), "[Settings]\nPort=/dev/ttyUSB0\nMachine=SK840\nCurrentPattern=/home/k/my rose.bmp\n");
  EXPECT_EQ(lptool({"get", "PORT"}).out, "/dev/ttyUSB0\n");

  ChildRun list = lptool({"list"});
  ASSERT_EQ(list.exit, 0);
  // All ten keys are listed, set or not; those without a line in the file show their default and
  // carry the "(default)" mark.
  EXPECT_EQ(list.out,
            "ToolTips=1  (default)\n"
            "Port=/dev/ttyUSB0\n"
            "LogFileName=  (default)\n"
            "Machine=SK840\n"
            "Needles=  (default)\n"
            "Language=English  (default)\n"
            "CurrentFolder=  (default)\n"
            "CurrentPattern=/home/k/my rose.bmp\n"
            "CurrentPatternBmp=  (default)\n"
            "KnitSounds=0  (default)\n");

  ASSERT_EQ(lptool({"unset", "Machine"}).exit, 0);
  // Machine has an empty default, so only the line end is printed.
  EXPECT_EQ(lptool({"get", "Machine"}).out, "\n");
  // unset takes the whole line out; it does not leave "Machine=" behind.
  EXPECT_EQ(iniText(), "[Settings]\nPort=/dev/ttyUSB0\nCurrentPattern=/home/k/my rose.bmp\n");
  EXPECT_EQ(lptool({"path"}).out, iniPath().string() + "\n");
}

TEST_F(LptoolSettings, BadRequestsAreRefusedAndChangeNothing) {
  // A valid value goes in first, so that a refused request that still wrote something would show
  // in the final comparison.
  ASSERT_EQ(lptool({"set", "Port", "/dev/ttyS0"}).exit, 0);
  struct Case {
    std::vector<std::string> args;
    int exit;
  };
  // A line break in a value would add a line of its own, Injected=1, to the file. The long port
  // name has 55 characters, while lptoolBoxPort reads Port into 33 bytes, room for 32 and the
  // terminator: stored, it would come back cut short.
  const Case cases[] = {
      {{"set", "Colour", "red"}, 2},                        // unknown key
      {{"get"}, 2},                                         // missing key
      {{"set", "Port"}, 2},                                 // missing value
      {{"set", "Port", "a\nInjected=1"}, 2},                // a line break
      {{"set", "Port", "/dev/serial/by-id/usb-FTDI_FT232R_0123456789-if00-port0"}, 2},  // longer than read
      {{"frobnicate"}, 2},
      {{"set", "Machine", "SK999"}, 2},                     // not in the machine table
      {{"set", "Machine", "8"}, 2},                         // indexes are 0 to 7
      {{"set", "Needles", "200 needles"}, 2},               // not a number
      {{"set", "ToolTips", "on"}, 2},                       // 0 or 1
      {{"get", "Port", "extra"}, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(lptool(c.args).exit, c.exit) << c.args.back();
  // One comparison after the loop covers all the refusals: a stray write by one of them would
  // still be in the file.
  EXPECT_EQ(iniText(), "[Settings]\nPort=/dev/ttyS0\n");
  ChildRun help = lptool({"--help"});
  EXPECT_EQ(help.exit, 0);
  EXPECT_NE(help.out.find("lptool settings set KEY VALUE"), std::string::npos);
}

TEST_F(LptoolSettings, MachinesAndNumbersThatFitAreTaken) {
  // A machine may be given by name in either case, by index up to 7, or as nothing. get returns it
  // as typed: "sa-3e" does not become SA-3E, nor 7 a name.
  for (const char* machine : {"SK840", "sa-3e", "7", ""}) {
    ASSERT_EQ(lptool({"set", "Machine", machine}).exit, 0) << machine;
    EXPECT_EQ(lptool({"get", "Machine"}).out, std::string(machine) + "\n");
  }
  ASSERT_EQ(lptool({"set", "Needles", "200"}).exit, 0);
  ASSERT_EQ(lptool({"set", "KnitSounds", "1"}).exit, 0);
  // The loop ended with the empty machine, and its line stays as "Machine=": setting an empty
  // value is not the same as unset.
  EXPECT_EQ(iniText(), "[Settings]\nMachine=\nNeedles=200\nKnitSounds=1\n");
}

}  // namespace
