// lptool send on the built-in simulated box, given faults through
// TN7SIM_FAULTS: a box whose checksum differs makes the command fail, late
// replies do not.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/child_run.h"

namespace {

// Built during static initialisation, before a test runs; LP_SOURCE_DIR makes the path independent
// of the working directory.
const std::string kSample = std::string(LP_SOURCE_DIR) + "/resources/samples/heart.txt";

// Both streams are merged, so a test can look for errors and results in the one r.out. The
// variable's name ends at the first equals sign: "eeprom=1" travels as TN7SIM_FAULTS=eeprom=1.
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
  // The exit code alone is not enough: a success line printed before the failure would mislead the
  // user.
  EXPECT_EQ(r.out.find("confirmed by the box"), std::string::npos) << r.out;
}

TEST(LptoolSend, LateRepliesStillEndConfirmed) {
  const childtest::ScratchHome home("cmd_send_test");
  ASSERT_TRUE(home.ok());
  const childtest::ChildRun r = send(home, "repeat=1");
  EXPECT_EQ(r.exit, 0) << r.out;
  EXPECT_NE(r.out.find("confirmed by the box"), std::string::npos) << r.out;
  // The late replies must also pass without an error line, not just end well.
  EXPECT_EQ(r.out.find("error "), std::string::npos) << r.out;
}

TEST(LptoolSend, AMalformedFaultTextOpensNoBox) {
  const childtest::ScratchHome home("cmd_send_test");
  ASSERT_TRUE(home.ok());
  // eeprom=1 is a fault the box accepts, as the first test shows; the value 2 is not, and the
  // command must fail rather than send without the fault.
  const childtest::ChildRun r = send(home, "eeprom=2");
  EXPECT_EQ(r.exit, 1) << r.out;
  EXPECT_EQ(r.out.find("confirmed by the box"), std::string::npos) << r.out;
}

TEST(LptoolSend, OnlyFirmwareThatTakesPatternsIsSentTo) {
  // The rule that greys out the Download button, asked of the box itself.
  struct Case {
    const char* firmware;
    bool sent;
  } cases[] = {{"2.0", false}, {"1.129", false}, {"3.0", false}, {"1.130", true}, {"2.1", true}};
  for (const Case& c : cases) {
    const childtest::ScratchHome home("cmd_send_test");
    ASSERT_TRUE(home.ok());
    const childtest::ChildRun r = childtest::runLptool(home, {"send", kSample, "--port", "sim"},
                                                       childtest::Stderr::Merge, {"TN7SIM_FIRMWARE=" + std::string(c.firmware)});
    EXPECT_EQ(r.exit, c.sent ? 0 : 1) << c.firmware << "\n" << r.out;
    // Compared with c.sent, this works both ways: the confirmation must appear for firmware that
    // is taken and be absent for the rest.
    EXPECT_EQ(r.out.find("confirmed by the box") != std::string::npos, c.sent) << c.firmware << "\n" << r.out;
    if (!c.sent) {
      EXPECT_NE(r.out.find(std::string("the box's firmware ") + c.firmware + " does not take patterns"),
                std::string::npos)
          << r.out;
      // Progress lines contain "row ", so their absence places the refusal before the first row.
      EXPECT_EQ(r.out.find("row "), std::string::npos) << "no row was sent\n" << r.out;
    }
  }
}

TEST(LptoolSend, TheOptionsDialogsRulesComeBeforeTheBox) {
  const childtest::ScratchHome home("cmd_send_test");
  ASSERT_TRUE(home.ok());
  const childtest::ChildRun r =
      childtest::runLptool(home, {"send", kSample, "--skip-stitch", "--jacquard", "--port", "sim"});
  EXPECT_EQ(r.exit, 4) << r.out;
  // Equality on the whole output shows that nothing about the port or the box was printed before
  // the refusal.
  EXPECT_EQ(r.out, "error 3059: Choose only one of skip stitch, fairisle rib and jacquard.\n");
}

}  // namespace
