// Runs the built lptool's box commands against the built-in simulated box
// ("sim"), whose memory persists in the cache folder between runs as a real
// box keeps it: send a pattern, then read it back through status.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/tools/child_run.h"

namespace {

using childtest::ChildRun;

class LptoolBox : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(home_.ok()); }

  // Standard output only.
  ChildRun lptool(const std::vector<std::string>& args) {
    return childtest::runLptool(home_, args, childtest::Stderr::Discard);
  }
  childtest::ScratchHome home_{"lptool_box"};
};

const std::string kSample = std::string(LP_SOURCE_DIR) + "/resources/samples/heart.txt";

TEST_F(LptoolBox, SendThenStatusShowsThePatternAndItsChecksum) {
  const ChildRun convert = lptool({"convert", kSample});
  ASSERT_EQ(convert.exit, 0) << convert.out;
  const size_t at = convert.out.find("checksum ");
  ASSERT_NE(at, std::string::npos);
  const std::string sum = convert.out.substr(at + 9, 16);

  const ChildRun send = lptool({"send", kSample, "--port", "sim"});
  ASSERT_EQ(send.exit, 0) << send.out;
  EXPECT_NE(send.out.find("checksum " + sum + " confirmed by the box"), std::string::npos) << send.out;

  const ChildRun status = lptool({"status", "--port", "sim", "--json"});
  ASSERT_EQ(status.exit, 0) << status.out;
  EXPECT_NE(status.out.find("\"Name\": \"heart.txt\""), std::string::npos) << status.out;
  EXPECT_NE(status.out.find("\"nRows\": 20"), std::string::npos) << status.out;
  EXPECT_NE(status.out.find("\"Checksum\": \"" + sum + "\""), std::string::npos) << status.out;
  EXPECT_NE(status.out.find("\"Dir\": 1"), std::string::npos) << status.out;  // the raw side byte: the
                                                                              // carriage starts on the left

  // The text names the fields in words, the side too.
  const ChildRun words = lptool({"status", "--port", "sim"});
  ASSERT_EQ(words.exit, 0) << words.out;
  for (const char* line : {"name: +heart.txt\n", "rows: +20\n", "stitches: +[0-9]+\n", "carriage side: left\n",
                           "checksum: +[0-9A-F]{16}\n"})
    EXPECT_TRUE(std::regex_search(words.out, std::regex(std::string("(^|\n)") + line))) << line << "\n" << words.out;
  EXPECT_EQ(words.out.find("nRows"), std::string::npos) << words.out;
}

TEST_F(LptoolBox, IdentityKnitStatusAndRefusals) {
  const ChildRun info = lptool({"info", "--json"});
  ASSERT_EQ(info.exit, 0) << info.out;
  EXPECT_NE(info.out.find("\"MajorVersion\": 2"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("\"Serial\": \"01234\""), std::string::npos) << info.out;
  const ChildRun knit = lptool({"knit-status"});
  ASSERT_EQ(knit.exit, 0);
  EXPECT_NE(knit.out.find("\ntemperature:   23\n"), std::string::npos) << knit.out;
  const ChildRun identity = lptool({"info"});
  ASSERT_EQ(identity.exit, 0);
  EXPECT_NE(identity.out.find("\nserial number: 01234\n"), std::string::npos) << identity.out;
  EXPECT_NE(identity.out.find("\nmajor version: 2\n"), std::string::npos) << identity.out;

  struct Case {
    std::vector<std::string> args;
    int exit;
  } cases[] = {
      {{"status", "--bogus"}, 2},
      {{"info", "--port", "/dev/lp-test-no-such-port"}, 1},
      {{"send"}, 2},
      {{"send", "/nonexistent/pattern.txt"}, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(lptool(c.args).exit, c.exit) << c.args.back();
}

}  // namespace
