// lptool calibrate on the built-in simulated box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/tools/cmd_box_run.h"

namespace {

const std::string kDir = std::string(LP_BINARY_DIR) + "/test-home/cmd_calibrate_test";

TEST(LptoolCalibrate, StopsAfterTheAskedPasses) {
  std::system(("rm -rf '" + kDir + "' && mkdir -p '" + kDir + "'").c_str());
  std::string out;
  // The simulated carriage starts on the left and takes 1.5 s per pass.
  ASSERT_EQ(runLptool(kDir, {"calibrate", "--passes", "2", "--port", "sim"}, out), 0) << out;
  EXPECT_NE(out.find("1  Left to Right  sensor 1: 180 + 60 (bar 180 of 240)  sensor 2: 170 + 70 (bar 170 of 240)  bits 00\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("2  Right to Left  "), std::string::npos) << out;
  EXPECT_EQ(out.find("3  "), std::string::npos) << out;

  for (const char* bad : {"0", "-1", "x", "2x"}) {
    EXPECT_EQ(runLptool(kDir, {"calibrate", "--passes", bad}, out), 2) << bad;
  }
  std::system(("rm -rf '" + kDir + "'").c_str());
}

}  // namespace
