// Runs the built lptool's box commands against the built-in simulated box
// ("sim"), whose memory persists in the cache folder between runs as a real
// box keeps it: send a pattern, then read it back through status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

struct ToolRun {
  int exit = -1;
  std::string out;  // standard output only
};

class LptoolBox : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "lptool_box.XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    home_ = tmpl;
  }
  void TearDown() override { fs::remove_all(home_); }

  ToolRun lptool(const std::string& args) {
    const char* dir = std::getenv("LP_TEST_TOOLS");
    const std::string tool = std::string(dir != nullptr ? dir : LP_BINARY_DIR) + "/tools/lptool";
    const std::string cmd = "XDG_CONFIG_HOME='" + home_.string() + "/config' XDG_CACHE_HOME='" + home_.string() +
                            "/cache' '" + tool + "' " + args + " 2>/dev/null";
    ToolRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (p == nullptr) return r;
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = ::pclose(p);
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  fs::path home_;
};

const std::string kSample = std::string(LP_SOURCE_DIR) + "/resources/samples/heart.txt";

TEST_F(LptoolBox, SendThenStatusShowsThePatternAndItsChecksum) {
  const ToolRun convert = lptool("convert '" + kSample + "'");
  ASSERT_EQ(convert.exit, 0) << convert.out;
  const size_t at = convert.out.find("checksum ");
  ASSERT_NE(at, std::string::npos);
  const std::string sum = convert.out.substr(at + 9, 16);

  const ToolRun send = lptool("send '" + kSample + "' --port sim");
  ASSERT_EQ(send.exit, 0) << send.out;
  EXPECT_NE(send.out.find("checksum " + sum + " confirmed by the box"), std::string::npos) << send.out;

  const ToolRun status = lptool("status --port sim --json");
  ASSERT_EQ(status.exit, 0) << status.out;
  EXPECT_NE(status.out.find("\"Name\": \"heart.txt\""), std::string::npos) << status.out;
  EXPECT_NE(status.out.find("\"nRows\": 20"), std::string::npos) << status.out;
  EXPECT_NE(status.out.find("\"Checksum\": \"" + sum + "\""), std::string::npos) << status.out;
}

TEST_F(LptoolBox, IdentityKnitStatusAndRefusals) {
  const ToolRun info = lptool("info --json");
  ASSERT_EQ(info.exit, 0) << info.out;
  EXPECT_NE(info.out.find("\"MajorVersion\": 2"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("\"Serial\": \"01234\""), std::string::npos) << info.out;
  const ToolRun knit = lptool("knit-status");
  ASSERT_EQ(knit.exit, 0);
  EXPECT_NE(knit.out.find("Temperature   23"), std::string::npos) << knit.out;

  struct Case {
    const char* args;
    int exit;
  } cases[] = {
      {"status --bogus", 2},
      {"info --port /dev/lp-test-no-such-port", 1},
      {"send", 2},
      {"send /nonexistent/pattern.txt", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(lptool(c.args).exit, c.exit) << c.args;
}

}  // namespace
