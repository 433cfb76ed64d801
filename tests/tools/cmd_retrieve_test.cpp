// lptool retrieve on the built-in simulated box.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/tools/child_run.h"

namespace {

using childtest::runLptool;

TEST(LptoolRetrieve, ReadsTheSimulatedBoxAndDumpsIt) {
  const childtest::ScratchHome home("cmd_retrieve_test");
  ASSERT_TRUE(home.ok());
  // A fresh simulated box holds no pattern: it is given the 4-row test head.
  childtest::ChildRun r = runLptool(home, {"retrieve", "--dump", "--port", "sim"});
  ASSERT_EQ(r.exit, 0) << r.out;
  EXPECT_NE(r.out.find("Rows 4, Stitches 256, Checksum 0000000000000000\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("rows read: 4\n"), std::string::npos) << r.out;
  std::ifstream f(home.cache() + "/Quenvale/pattern_in.txt", std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  const std::string dump = s.str();
  EXPECT_EQ(dump.rfind("Rows 0, Stitches 0, Checksum 0000000000000000\n", 0), 0u) << dump;
  size_t lines = 0;
  for (char c : dump) lines += c == '\n';
  EXPECT_EQ(lines, 5u);

  // A port that cannot be opened: the link's end and the step's message,
  // each by its number; the command fails.
  r = runLptool(home, {"retrieve", "--port", home.file("no-such-tty")});
  EXPECT_EQ(r.exit, 1) << r.out;
  EXPECT_NE(r.out.find("error 3015: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("error 3051: "), std::string::npos) << r.out;

  r = runLptool(home, {"retrieve", "--bogus"});
  EXPECT_EQ(r.exit, 2) << r.out;
  r = runLptool(home, {"retrieve", "--help"});
  EXPECT_EQ(r.exit, 0) << r.out;
}

}  // namespace
