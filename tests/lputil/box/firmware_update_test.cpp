// The firmware update from the utility: the version rules, and lploader run
// for real against the simulated box, with the result character kept in the
// collection.
#include "LpUtil/box/firmware_update.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/coll.h"
#include "sim/sim.h"
#include "tests/sim/sim_client.h"
#include "tests/tools/child_run.h"

namespace {

TEST(FirmwareUpdateOffer, VersionRules) {
  struct Case {
    uint8_t major, minor;
    bool ok;
    const char* image;
  };
  const Case cases[] = {
      {1, 0x82, true, "lp-1-131"}, {1, 0x83, true, nullptr}, {1, 0x81, false, nullptr},
      {2, 2, true, "lp-23"},       {2, 3, true, nullptr},    {2, 1, false, nullptr},
      {3, 2, true, nullptr},       {3, 0, false, nullptr},   {0, 0xFF, false, nullptr},
  };
  for (const Case& c : cases) {
    const FirmwareOffer o = firmwareUpdateOffer(c.major, c.minor);
    EXPECT_EQ(o.firmwareOk, c.ok) << int(c.major) << "." << int(c.minor);
    if (c.image) {
      EXPECT_STREQ(o.image, c.image) << int(c.major) << "." << int(c.minor);
    } else {
      EXPECT_EQ(o.image, nullptr) << int(c.major) << "." << int(c.minor);
    }
  }
}

class FirmwareUpdate : public ::testing::Test {
 public:
  FirmwareProgress progress;
  std::vector<int> percents;

 protected:
  // lploader, started by the code under test, inherits this process's
  // environment: a scratch home of its own keeps it out of the user's
  // folders, and it is this test's alone when ctest runs tests side by side.
  const childtest::ScratchHome home{"firmware_update_test"};
  const childtest::ScopedHome scoped{home};
  const std::string appdata = home.file("appdata");
  const std::string state = appdata + "/sim.state";
  SimHandle* sim = nullptr;
  std::string slave;
  int stops = 0, pumps = 0;
  FirmwareUpdateSetup setup;

  void SetUp() override {
    ASSERT_TRUE(home.ok());
    ::mkdir(appdata.c_str(), 0700);
    ::setenv("APPDATA", appdata.c_str(), 1);
    ::setenv("LPLOADER_RESTART_TICK_MS", "5", 1);
    setup.loaderPath = std::string(LP_BINARY_DIR) + "/lploader/lploader";
    setup.stopProtocol = [](void* c) { ++static_cast<FirmwareUpdate*>(c)->stops; };
    setup.pump = [](void* c) { ++static_cast<FirmwareUpdate*>(c)->pumps; };
    setup.context = this;
  }
  void TearDown() override {
    simStop(sim);
    ::unsetenv("LPLOADER_RESTART_TICK_MS");
  }
};

TEST_F(FirmwareUpdate, UpdatesTheSimulatedBoxAndKeepsTheResult) {
  SimOptions o;
  o.firmwareMajor = 2;
  o.firmwareMinor = 2;
  o.statePath = state;
  ASSERT_EQ(simStart(o, &sim, slave), SimResult::Ok);
  const FirmwareOffer offer = firmwareUpdateOffer(2, 2);
  ASSERT_NE(offer.image, nullptr);
  setup.extraArgs = {slave};
  // lploader's console is followed as it comes.
  setup.output = [](void* c, const char* text, size_t size) {
    auto* self = static_cast<FirmwareUpdate*>(c);
    firmwareProgressFeed(self->progress, std::string_view(text, size));
    self->percents.push_back(firmwareProgressPercent(self->progress));
  };
  Coll* coll = collOpen("firmware_update_test");
  ASSERT_NE(coll, nullptr);
  EXPECT_EQ(firmwareUpdateProcedure(coll, offer.image, setup), 1);
  EXPECT_EQ(progress.written, kFirmwarePages);
  EXPECT_EQ(progress.verified, kFirmwarePages);
  ASSERT_FALSE(percents.empty());
  EXPECT_EQ(percents.back(), 100);
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << "progress never goes back";
  char text[8] = {};
  collGetString(coll, "FirmwareUpdateResult", text, sizeof text);
  EXPECT_STREQ(text, "0");
  collClose(coll);
  EXPECT_EQ(stops, 1);
  EXPECT_GT(pumps, 0) << "the caller stays responsive while lploader runs";
  // The box reports the new version.
  for (int i = 0; i < 200 && simGetMode(sim) != SimMode::Link; ++i) ::usleep(10000);
  simtest::Client link(slave, B57600);
  const std::vector<uint8_t> info = link.ask({0x21, 0, 0, 0, 0});
  ASSERT_GE(info.size(), 4u);
  EXPECT_EQ(info[3], 2);
  EXPECT_EQ(info[2], 3);
}

TEST(FirmwareProgressFeed, PhasesFromTheLoadersConsole) {
  FirmwareProgress p;
  EXPECT_EQ(firmwareProgressPercent(p), 0);
  // The pieces come as the pipe gives them, split anywhere.
  const std::string console = "++++\n" + std::string(40, '.') + std::string(56, '.') + "\n" + std::string(96, '*') + "\n";
  firmwareProgressFeed(p, console.substr(0, 2));
  EXPECT_EQ(p.phase, FirmwarePhase::Restarting);
  EXPECT_EQ(firmwareProgressPercent(p), 4);
  firmwareProgressFeed(p, console.substr(2, 3));
  EXPECT_EQ(p.phase, FirmwarePhase::Erasing);
  EXPECT_EQ(firmwareProgressPercent(p), 15);
  firmwareProgressFeed(p, console.substr(5, 48));
  EXPECT_EQ(p.phase, FirmwarePhase::Writing);
  EXPECT_EQ(p.written, 48u);
  EXPECT_EQ(firmwareProgressPercent(p), 37);
  firmwareProgressFeed(p, console.substr(53));
  EXPECT_EQ(p.phase, FirmwarePhase::Verifying);
  EXPECT_EQ(firmwareProgressPercent(p), 100);
  EXPECT_TRUE(p.lastMessage.empty());
  // Messages are lines of their own; their dots are not pages.
  FirmwareProgress q;
  firmwareProgressFeed(q, "no box in boot-loader mode found.\n");
  EXPECT_EQ(q.lastMessage, "no box in boot-loader mode found.");
  EXPECT_EQ(q.written, 0u);
  // More dots than pages never pass 100.
  firmwareProgressFeed(q, std::string(300, '.'));
  EXPECT_EQ(q.written, kFirmwarePages);
}

TEST_F(FirmwareUpdate, FailuresGiveTheirCharacter) {
  struct Case {
    const char* name;
    std::string loader, image;
    char want;
  };
  const Case cases[] = {
      {"lploader cannot be started", appdata + "/no-lploader", "lp-23", '?'},
      {"HEX file missing", setup.loaderPath, appdata + "/missing.hex", '2'},
      // An image that looks like an option is still taken as a file name.
      {"image like an option", setup.loaderPath, "--force-test-image", '2'},
  };
  for (const Case& c : cases) {
    FILE* stale = std::fopen((appdata + "/lploader.ret").c_str(), "wb");
    ASSERT_NE(stale, nullptr);
    std::fputs("0\n", stale);  // a stale success must not survive
    std::fclose(stale);
    setup.loaderPath = c.loader;
    setup.extraArgs = {"/dev/null"};
    EXPECT_EQ(firmwareUpdateRun(c.image, setup), c.want) << c.name;
  }
}

}  // namespace
