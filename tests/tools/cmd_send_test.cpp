// lptool send on the built-in simulated box, given faults through
// TN7SIM_FAULTS: a box whose checksum differs makes the command fail, late
// replies do not.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/child_run.h"

namespace {

const std::string kSample = std::string(LP_SOURCE_DIR) + "/resources/samples/heart.txt";

childtest::ChildRun send(const childtest::ScratchHome& home, const std::string& faults) {
  return childtest::runLptool(home, {"send", kSample, "--port", "sim"}, childtest::Stderr::Merge,
                              {"TN7SIM_FAULTS=" + faults});
}

TEST(LptoolSend, ABoxChecksumThatDiffersIsAFailure) {
  const childtest::ScratchHome home("cmd_send_test");
  ASSERT_TRUE(home.ok());
  const childtest::ChildRun r = send(home, "eeprom=1");
  EXPECT_EQ(r.exit, 1) << r.out;
  EXPECT_NE(r.out.find("error 3036: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("lptool send: >>Send aborted"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("confirmed by the box"), std::string::npos) << r.out;
}

TEST(LptoolSend, LateRepliesStillEndConfirmed) {
  const childtest::ScratchHome home("cmd_send_test");
  ASSERT_TRUE(home.ok());
  const childtest::ChildRun r = send(home, "repeat=1");
  EXPECT_EQ(r.exit, 0) << r.out;
  EXPECT_NE(r.out.find("confirmed by the box"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("error "), std::string::npos) << r.out;
}

TEST(LptoolSend, AMalformedFaultTextOpensNoBox) {
  const childtest::ScratchHome home("cmd_send_test");
  ASSERT_TRUE(home.ok());
  const childtest::ChildRun r = send(home, "eeprom=2");
  EXPECT_EQ(r.exit, 1) << r.out;
  EXPECT_EQ(r.out.find("confirmed by the box"), std::string::npos) << r.out;
}

}  // namespace
