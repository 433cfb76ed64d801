// lptool retrieve on the built-in simulated box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/tools/cmd_box_run.h"

namespace {

const std::string kDir = std::string(LP_BINARY_DIR) + "/test-home/cmd_retrieve_test";

TEST(LptoolRetrieve, ReadsTheSimulatedBoxAndDumpsIt) {
  std::system(("rm -rf '" + kDir + "' && mkdir -p '" + kDir + "'").c_str());
  std::string out;
  // A fresh simulated box holds no pattern: it is given the 4-row test head.
  ASSERT_EQ(runLptool(kDir, {"retrieve", "--dump", "--port", "sim"}, out), 0) << out;
  EXPECT_NE(out.find("Rows 4, Stitches 256, Checksum 0000000000000000\n"), std::string::npos) << out;
  EXPECT_NE(out.find("rows read: 4\n"), std::string::npos) << out;
  std::ifstream f(kDir + "/cache/Quenvale/pattern_in.txt", std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  const std::string dump = s.str();
  EXPECT_EQ(dump.rfind("Rows 0, Stitches 0, Checksum 0000000000000000\n", 0), 0u) << dump;
  size_t lines = 0;
  for (char c : dump) lines += c == '\n';
  EXPECT_EQ(lines, 5u);

  // A port that cannot be opened: the link's end and the step's message,
  // each by its number; the command fails.
  EXPECT_EQ(runLptool(kDir, {"retrieve", "--port", kDir + "/no-such-tty"}, out), 1) << out;
  EXPECT_NE(out.find("error 3015: "), std::string::npos) << out;
  EXPECT_NE(out.find("error 3051: "), std::string::npos) << out;

  EXPECT_EQ(runLptool(kDir, {"retrieve", "--bogus"}, out), 2) << out;
  EXPECT_EQ(runLptool(kDir, {"retrieve", "--help"}, out), 0) << out;
  std::system(("rm -rf '" + kDir + "'").c_str());
}

}  // namespace
