// lptool update against the simulated box of the port name "sim": lploader
// runs as a child, and the box's flash file then carries the new version.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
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

TEST(LptoolUpdate, AnImageWithoutDataLeavesTheBoxUntouched) {
  // The boot loader erases the whole flash before the first page: an image
  // with nothing to write once left the box erased and was called a success.
  const childtest::ScratchHome home("cmd_update_test_nodata");
  ASSERT_TRUE(home.ok());
  const std::vector<std::string> env = {"APPDATA=" + home.path(), "TN7SIM_FIRMWARE=2.2",
                                        "LPLOADER_RESTART_TICK_MS=5"};
  const std::string flashFile = home.cache() + "/Quenvale/tn7sim.state.flash";
  const std::pair<const char*, const char*> images[] = {
      {"empty.hex", ""},
      {"records-only.hex", ":020000020000FC\r\n:00000001FF\r\n"},
  };
  for (const auto& [name, text] : images) {
    const std::string hex = home.file(name);
    FILE* f = std::fopen(hex.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(text, f);
    std::fclose(f);
    const childtest::ChildRun r = runLptool(
        home, {"update", "--image", hex, "--port", "sim", "--loader", kLploader}, childtest::Stderr::Merge, env);
    EXPECT_EQ(r.exit, 3) << name << "\n" << r.out;
    EXPECT_NE(r.out.find("firmware update: 3 (the HEX text is invalid)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("the box was not touched"), std::string::npos) << r.out;
    SimFlash flash;
    EXPECT_EQ(simFlashLoad(flashFile, flash), SimFlashResult::Missing) << name << ": the box's flash was changed";
  }
}

}  // namespace
