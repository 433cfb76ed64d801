// lptool update against the simulated box of the port name "sim": lploader
// runs as a child, and the box's flash file then carries the new version.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/sim_bootloader.h"
#include "tests/tools/child_run.h"

namespace {

using childtest::runLptool;

const std::string kLploader = std::string(LP_BINARY_DIR) + "/lploader/lploader";

TEST(LptoolUpdate, UpdatesTheSimulatedBox) {
  const childtest::ScratchHome home("cmd_update_test");
  ASSERT_TRUE(home.ok());
  const std::vector<std::string> env = {"APPDATA=" + home.path(), "TN7SIM_FIRMWARE=2.2",
                                        "LPLOADER_RESTART_TICK_MS=5"};
  const auto run = [&](const std::vector<std::string>& args) {
    return runLptool(home, args, childtest::Stderr::Merge, env);
  };
  childtest::ChildRun r = run({"update", "--image", "lp-23", "--port", "sim", "--loader", kLploader});
  EXPECT_EQ(r.exit, 0) << r.out;
  EXPECT_NE(r.out.find("firmware update: 0 (firmware updated)"), std::string::npos) << r.out;
  SimFlash flash;
  ASSERT_EQ(simFlashLoad(home.cache() + "/Quenvale/tn7sim.state.flash", flash), SimFlashResult::Ok);
  uint8_t major = 0, minor = 0;
  ASSERT_TRUE(simFlashVersion(flash, major, minor));
  EXPECT_EQ(major, 2);
  EXPECT_EQ(minor, 3);

  // No port: usage. A port with no box: lploader's code 4 is reported.
  EXPECT_EQ(run({"update", "--image", "lp-23"}).exit, 2);
  r = run({"update", "--port", "/dev/null", "--loader", kLploader});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.out.find("firmware update: 4"), std::string::npos) << r.out;
}

}  // namespace
