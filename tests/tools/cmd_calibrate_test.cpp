// lptool calibrate on the built-in simulated box.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/child_run.h"

namespace {

using childtest::runLptool;

TEST(LptoolCalibrate, StopsAfterTheAskedPasses) {
  const childtest::ScratchHome home("cmd_calibrate_test");
  ASSERT_TRUE(home.ok());
  // The simulated carriage starts on the left and takes 1.5 s per pass.
  const childtest::ChildRun r = runLptool(home, {"calibrate", "--passes", "2", "--port", "sim"});
  ASSERT_EQ(r.exit, 0) << r.out;
  EXPECT_NE(r.out.find("1  Left to Right  sensor 1: 180 + 60 (bar 180 of 240)  sensor 2: 170 + 70 (bar 170 of 240)  bits 00\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("2  Right to Left  "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("3  "), std::string::npos) << r.out;

  for (const char* bad : {"0", "-1", "x", "2x"}) {
    EXPECT_EQ(runLptool(home, {"calibrate", "--passes", bad}).exit, 2) << bad;
  }
}

}  // namespace
