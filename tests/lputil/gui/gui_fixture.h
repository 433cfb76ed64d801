// The windowed program under test: a scratch home of the test's own, the
// resource packages of the build, a simulated box on a pseudo-terminal,
// message boxes recorded and answered by the test, dialogs driven as they
// show. Shared by the GUI tests that run the real start-up.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "LpUtil/gui/help_about.h"
#include "LpUtil/gui/start.h"
#include "platform/dia/dia.h"
#include "platform/ports.h"
#include "platform/settings.h"
#include "sim/sim.h"
#include "tests/platform/dia/dia_driver.h"

namespace guitest {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class GuiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/lp_gui_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    home_ = dir;
    setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home_ / "cache").c_str(), 1);
    setenv("APPDATA", (home_ / "cache").c_str(), 1);
    fs::create_directories(home_ / "cache");
    setenv("LP_RESOURCE_DIR", LP_BINARY_DIR "/share/tn7link", 1);
    // lploader for the firmware update, from the build.
    const std::string path = std::string(LP_BINARY_DIR "/lploader:") + (getenv("PATH") ? getenv("PATH") : "");
    setenv("PATH", path.c_str(), 1);
    diaSetMessageHook(onBox, this);
    helpSetOpener(onOpen);
    opened().clear();
    driver.watchdog(60000);
  }
  void TearDown() override {
    EXPECT_FALSE(driver.timedOut()) << "a dialog was left open";
    EXPECT_TRUE(driver.allStepsRan()) << "a dialog expected by the test did not show";
    diaSetMessageHook(nullptr, nullptr);
    helpSetOpener(nullptr);
    portsSetRoots("", "");
    simStop(sim_);
    sim_ = nullptr;
    simSharedStop();
    if (pty_ >= 0) close(pty_);
    std::error_code ec;
    fs::remove_all(home_, ec);
  }

  // A simulated box with this firmware; its line is stored as the port.
  std::string startBox(uint8_t major = 2, uint8_t minor = 3) {
    SimOptions o;
    o.firmwareMajor = major;
    o.firmwareMinor = minor;
    o.statePath = (home_ / "box.state").string();
    std::string slave;
    EXPECT_EQ(simStart(o, &sim_, slave), SimResult::Ok);
    storePort(slave);
    return slave;
  }
  // A port where nothing answers: a pseudo-terminal nobody reads.
  std::string silentPort() {
    pty_ = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(pty_, 0);
    grantpt(pty_);
    unlockpt(pty_);
    const std::string slave = ptsname(pty_);
    storePort(slave);
    return slave;
  }
  void storePort(const std::string& port) { ASSERT_EQ(settingsWritePort(port.c_str()), IniResult::Ok); }

  fs::path settingsFile(const char* name) const { return home_ / "config" / "Quenvale" / name; }
  std::string setting(const char* file, const char* section, const char* key) {
    char buf[512] = "";
    settingsGetProfileString(file, section, key, "", buf, sizeof buf);
    return buf;
  }

  // Message boxes: recorded, answered by the table (default: the first
  // button), never shown.
  static int onBox(void* context, unsigned, const char* title, const char* text) {
    auto* self = static_cast<GuiFixture*>(context);
    self->boxes.push_back(std::string(title) + ": " + text);
    auto it = self->answers.find(title);
    if (it == self->answers.end() || it->second.empty()) return kDiaIdOk;
    const int answer = it->second.front();
    if (it->second.size() > 1) it->second.erase(it->second.begin());  // the last answer stays
    return answer;
  }
  static std::vector<std::string>& opened() {
    static std::vector<std::string> o;
    return o;
  }
  static bool onOpen(const std::string& path) {
    opened().push_back(path);
    return true;
  }
  bool shownBox(const std::string& start) const {
    for (const std::string& b : boxes) {
      if (b.rfind(start, 0) == 0) return true;
    }
    return false;
  }

  fs::path home_;
  SimHandle* sim_ = nullptr;
  int pty_ = -1;
  DialogDriver driver;
  std::vector<std::string> boxes;
  std::map<std::string, std::vector<int>> answers;  // per title, in order
};

inline QString text(QDialog* d, const char* name) { return child<QLineEdit>(d, name)->text(); }
inline void click(QDialog* d, const char* name) { QTest::mouseClick(child<QPushButton>(d, name), Qt::LeftButton); }

}  // namespace guitest
