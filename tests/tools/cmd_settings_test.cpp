// Runs the built lptool's settings command against a config folder of its
// own, as a user or a script would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct ToolRun {
  int exit = -1;
  std::string out;  // standard output
};

class LptoolSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "lptool_settings.XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    home_ = tmpl;
  }
  void TearDown() override { fs::remove_all(home_); }

  ToolRun lptool(const std::string& args) {
    const char* dir = std::getenv("LP_TEST_TOOLS");
    std::string tool = std::string(dir != nullptr ? dir : LP_BINARY_DIR) + "/tools/lptool";
    std::string cmd = "XDG_CONFIG_HOME='" + home_.string() + "' '" + tool + "' settings " + args + " 2>/dev/null";
    ToolRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (p == nullptr) return r;
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int status = ::pclose(p);
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  std::string iniText() {
    std::ifstream in(home_ / "Quenvale" / "VTKnit.ini", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  fs::path home_;
};

TEST_F(LptoolSettings, SetGetListUnsetRoundTrip) {
  EXPECT_EQ(lptool("get Language").out, "English\n");  // the default, no file needed
  EXPECT_FALSE(fs::exists(home_ / "Quenvale" / "VTKnit.ini"));

  ASSERT_EQ(lptool("set Port /dev/ttyUSB0").exit, 0);
  ASSERT_EQ(lptool("set machine SK840").exit, 0);  // keys ignore case
  ASSERT_EQ(lptool("set CurrentPattern '/home/k/my rose.bmp'").exit, 0);
  EXPECT_EQ(iniText(), "[Settings]\nPort=/dev/ttyUSB0\nMachine=SK840\nCurrentPattern=/home/k/my rose.bmp\n");
  EXPECT_EQ(lptool("get PORT").out, "/dev/ttyUSB0\n");

  ToolRun list = lptool("list");
  ASSERT_EQ(list.exit, 0);
  EXPECT_EQ(list.out,
            "ToolTips=1  (default)\n"
            "Port=/dev/ttyUSB0\n"
            "LogFileName=  (default)\n"
            "Machine=SK840\n"
            "Needles=  (default)\n"
            "Language=English  (default)\n"
            "CurrentFolder=  (default)\n"
            "CurrentPattern=/home/k/my rose.bmp\n"
            "CurrentPatternBmp=  (default)\n");

  ASSERT_EQ(lptool("unset Machine").exit, 0);
  EXPECT_EQ(lptool("get Machine").out, "\n");
  EXPECT_EQ(iniText(), "[Settings]\nPort=/dev/ttyUSB0\nCurrentPattern=/home/k/my rose.bmp\n");
  EXPECT_EQ(lptool("path").out, (home_ / "Quenvale" / "VTKnit.ini").string() + "\n");
}

TEST_F(LptoolSettings, BadRequestsAreRefusedAndChangeNothing) {
  ASSERT_EQ(lptool("set Port /dev/ttyS0").exit, 0);
  struct Case {
    const char* args;
    int exit;
  };
  const Case cases[] = {
      {"set Colour red", 2},                                // unknown key
      {"get", 2},                                           // missing key
      {"set Port", 2},                                      // missing value
      {"set Port \"$(printf 'a\\nInjected=1')\"", 2},       // a line break
      {"set Port /dev/serial/by-id/usb-FTDI_FT232R_0123456789-if00-port0", 2},  // longer than read
      {"frobnicate", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(lptool(c.args).exit, c.exit) << c.args;
  EXPECT_EQ(iniText(), "[Settings]\nPort=/dev/ttyS0\n");
  ToolRun help = lptool("--help");
  EXPECT_EQ(help.exit, 0);
  EXPECT_NE(help.out.find("lptool settings set KEY VALUE"), std::string::npos);
}

}  // namespace
