// The windowed program from its start: the stored port, the configuration
// dialog, the main dialog with the box's identity, maintenance mode, the
// firmware offer, the language packages, the command line, and what is
// saved. Each test runs the real start-up frame offscreen against a
// simulated box on a pseudo-terminal, in a scratch home of its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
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
#include "platform/port_lock.h"
#include "platform/ports.h"
#include "platform/settings.h"
#include "sim/sim.h"
#include "tests/lputil/gui/gui_fixture.h"
#include "tests/platform/dia/dia_driver.h"
#include "version.h"

namespace {

namespace fs = std::filesystem;

using namespace guitest;

class Startup : public GuiFixture {};

TEST_F(Startup, AStoredPortThatAnswersGoesStraightToTheMainDialog) {
  const std::string port = startBox(2, 3);
  driver.on("LpRes|Tarravelle", [&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Tarravelle");
    EXPECT_EQ(text(d, "majorVersion"), "2");
    EXPECT_EQ(text(d, "minorVersion"), "3");
    EXPECT_EQ(text(d, "port").toStdString(), port);
    // Download needs a pattern; Knit comes with a later version and says so.
    EXPECT_FALSE(child<QPushButton>(d, "download")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(d, "knit")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(d, "knit")->toolTip().isEmpty());
    EXPECT_TRUE(child<QPushButton>(d, "info")->isEnabled());
    click(d, "close");
  });
  EXPECT_EQ(guiStart({}), 0);
  EXPECT_EQ(guiLastMainResult(), 1);
  EXPECT_EQ(driver.shown(), (std::vector<std::string>{"LpRes|Tarravelle"}));
  EXPECT_TRUE(shownBox("Tarravelle: Thank you for using Tarravelle Utility. Have a nice day and goodbye."));
  // What the connection and the way out keep.
  EXPECT_EQ(setting(kSettingsFile, kSettingsSection, "Port"), port);
  EXPECT_EQ(setting(kSettingsFile, kSettingsSection, "Firmware"), "2.3");
  EXPECT_EQ(setting(kSettingsFile, kSettingsSection, "ToolTips"), "1");
  EXPECT_EQ(setting(kDiaIniFile, kPackageMapsSection, "LpRes"), "LpUtilEn") << "the fallback is written back";
  // Where the dialog stood is kept for the next start.
  const std::string position = setting(kDiaIniFile, "Dialog Positions", "LpRes|Tarravelle");
  EXPECT_EQ(std::count(position.begin(), position.end(), ' '), 3) << "x y width height: " << position;
}

TEST_F(Startup, APortWithoutABoxLeadsToTheConfigurationWhereSimConnects) {
  silentPort();
  driver.on("LpRes|Configuration", [](QDialog* d) {
    auto* ports = child<QTableWidget>(d, "ports");
    EXPECT_FALSE(child<QPushButton>(d, "ok")->isEnabled() && text(d, "port1").isEmpty());
    int simRow = -1;
    for (int r = 0; r < ports->rowCount(); ++r) {
      if (ports->item(r, 0)->text() == "sim") simRow = r;
    }
    ASSERT_GE(simRow, 0) << "the built-in box is always offered";
    ports->setFocus();
    ports->setCurrentCell(simRow, 0);
    QTRY_COMPARE(text(d, "port1"), QString("sim"));
    QTest::keyClick(d, Qt::Key_Return);  // Enter presses OK
  });
  driver.on("LpRes|Tarravelle", [](QDialog* d) {
    EXPECT_EQ(text(d, "port"), "sim");
    QTest::keyClick(d, Qt::Key_Escape);  // Esc acts as Close
  });
  EXPECT_EQ(guiStart({}), 0);
  EXPECT_EQ(guiLastMainResult(), 1);
  EXPECT_EQ(driver.shown(), (std::vector<std::string>{"LpRes|Configuration", "LpRes|Tarravelle"}));
  EXPECT_EQ(setting(kSettingsFile, kSettingsSection, "Port"), "sim");
}

// The box's port held by another program (flock(1), which keeps a flock
// on the device and nothing else, for root as for anyone): the connection
// says who holds it, and the configuration dialog follows.
TEST_F(Startup, APortHeldByAnotherProgramSaysWhoHoldsIt) {
  const std::string port = startBox(2, 3);
  // -o: the lock stays with flock itself, not with its sleep; a group of
  // its own, so that both go at the end.
  const char* argv[] = {"flock", "-o", port.c_str(), "sleep", "60", nullptr};
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t holder = -1;
  const int spawned = posix_spawnp(&holder, "flock", nullptr, &attr, const_cast<char**>(argv), environ);
  posix_spawnattr_destroy(&attr);
  ASSERT_EQ(spawned, 0);
  PortHolder found;
  for (int i = 0; i < 500 && !portLockFindHolder(port, found); ++i) usleep(10000);
  ASSERT_EQ(found.pid, static_cast<long>(holder));
  driver.on("LpRes|Configuration", [&](QDialog* d) {
    EXPECT_EQ(text(d, "port1").toStdString(), port);
    click(d, "close");
  });
  EXPECT_EQ(guiStart({}), 0);
  EXPECT_EQ(guiLastMainResult(), 2);
  EXPECT_TRUE(shownBox("Serial port: the port " + port + " is in use by flock (pid " + std::to_string(holder) + ")"))
      << ::testing::PrintToString(boxes);
  kill(-holder, SIGKILL);
  waitpid(holder, nullptr, 0);
}

// On a machine where brltty took the box's adapter, the configuration dialog
// says so under the port list; once the adapter has its port again, Refresh
// lists it and the hint is gone. The machine is a fake device folder and
// sysfs tree (platform/ports.h).
TEST_F(Startup, TheConfigurationSaysWhyTheAdapterHasNoPortUntilItHasOne) {
  silentPort();
  const fs::path dev = home_ / "dev", sys = home_ / "sys";
  const fs::path usb = sys / "devices/pci0000:00/0000:00:14.0/usb1/1-4";
  for (const fs::path& p : {dev, usb / "1-4:1.0", sys / "bus/usb/devices", sys / "class/tty"}) fs::create_directories(p);
  std::ofstream(usb / "idVendor") << "0403\n";
  std::ofstream(usb / "product") << "FT232R USB UART\n";
  fs::create_directory_symlink(usb, sys / "bus/usb/devices/1-4");
  portsSetRoots(dev.string(), sys.string());
  int adapter = -1;
  driver.on("LpRes|Configuration", [&](QDialog* d) {
    const QString hint = child<QLabel>(d, "portsHint")->text();
    EXPECT_FALSE(child<QLabel>(d, "portsHint")->isHidden());
    EXPECT_NE(hint.indexOf("brltty"), -1) << hint.toStdString();
    EXPECT_EQ(hint.indexOf("dialout"), -1) << "the ports that exist open";
    // brltty removed and the adapter plugged in again: the driver makes its tty.
    fs::create_directories(usb / "1-4:1.0/ttyUSB0");
    fs::create_directories(sys / "class/tty/ttyUSB0");
    fs::create_directory_symlink(usb / "1-4:1.0/ttyUSB0", sys / "class/tty/ttyUSB0/device");
    adapter = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(adapter, 0);
    grantpt(adapter);
    unlockpt(adapter);
    fs::create_symlink(ptsname(adapter), dev / "ttyUSB0");
    click(d, "refresh");
  });
  driver.on("LpRes|Configuration", [](QDialog* d) {
    EXPECT_EQ(child<QLabel>(d, "portsHint")->text(), "");
    EXPECT_TRUE(child<QLabel>(d, "portsHint")->isHidden()) << "nothing to mend takes no room";
    auto* ports = child<QTableWidget>(d, "ports");
    ASSERT_EQ(ports->rowCount(), 2);
    EXPECT_EQ(ports->item(0, 0)->text(), "ttyUSB0");
    EXPECT_EQ(ports->item(0, 1)->text(), "FT232R USB UART");
    click(d, "close");
  });
  EXPECT_EQ(guiStart({}), 0);
  EXPECT_EQ(guiLastMainResult(), 2);
  EXPECT_EQ(driver.shown(), (std::vector<std::string>{"LpRes|Configuration", "LpRes|Configuration"}));
  if (adapter >= 0) close(adapter);
}

TEST_F(Startup, ClosingTheConfigurationDialogWritesNoSettings) {
  storePort("/nonexistent/ttyUSB7");
  ASSERT_EQ(settingsWriteProfileString(kSettingsFile, kSettingsSection, "Machine", "SK840"), IniResult::Ok);
  const std::string before = readFile(settingsFile(kSettingsFile));
  driver.on("LpRes|Configuration", [](QDialog* d) {
    EXPECT_EQ(text(d, "port1"), "/nonexistent/ttyUSB7");
    click(d, "close");
  });
  EXPECT_EQ(guiStart({"/home/knit/rose.bmp"}), 0);
  EXPECT_EQ(guiLastMainResult(), 2);
  EXPECT_EQ(readFile(settingsFile(kSettingsFile)), before);
}

TEST_F(Startup, TheQuitCommandEndsLikeClose) {
  storePort("/nonexistent/ttyUSB7");
  driver.on("LpRes|Configuration", [](QDialog* d) { d->findChild<QAction*>("actionQuit")->trigger(); });
  EXPECT_EQ(guiStart({}), 0);
  EXPECT_EQ(guiLastMainResult(), 2);
}

TEST_F(Startup, CloseSavesTheSettingsAndAPatternFromTheCommandLine) {
  startBox();
  driver.on("LpRes|Tarravelle", [](QDialog* d) {
    EXPECT_EQ(text(d, "currentPattern"), "/home/knit/rose.bmp");
    click(d, "close");
  });
  EXPECT_EQ(guiStart({"/home/knit/rose.bmp", "Maintenance"}), 0) << "a path first: the words are not read";
  EXPECT_EQ(setting(kSettingsFile, kSettingsSection, "CurrentPattern"), "/home/knit/rose.bmp");
}

TEST_F(Startup, MaintenanceShowsTheChoiceMenuInsteadOfTheMainDialog) {
  startBox();
  driver.on("TarravelleChoice", [](QDialog* d) {
    EXPECT_TRUE(child<QPushButton>(d, "toBox")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(d, "knit")->isEnabled());
    click(d, "cancel");
  });
  EXPECT_EQ(guiStart({"mAiNtEnAnCe"}), 0);
  EXPECT_EQ(driver.shown(), (std::vector<std::string>{"TarravelleChoice"}));
  EXPECT_EQ(setting(kSettingsFile, kSettingsSection, "Firmware"), "") << "no identity is read in maintenance";
}

struct Offer {
  uint8_t major, minor;
  bool offered;
};

TEST_F(Startup, FirmwareUpdateOfferedOnlyFor1130And22) {
  const Offer cases[] = {{1, 130, true}, {2, 2, true}, {1, 129, false}, {1, 131, false}, {2, 1, false}, {2, 3, false}};
  answers["New firmware available"] = {kDiaIdNo};
  for (const Offer& c : cases) {
    boxes.clear();
    startBox(c.major, c.minor);
    driver.on("LpRes|Tarravelle", [](QDialog* d) { click(d, "close"); });
    EXPECT_EQ(guiStart({}), 0);
    EXPECT_EQ(shownBox("New firmware available: Do you want to install the firmware update?"), c.offered)
        << int(c.major) << "." << int(c.minor);
    // Declined or not offered, the version is kept.
    EXPECT_EQ(setting(kSettingsFile, kSettingsSection, "Firmware"),
              std::to_string(c.major) + "." + std::to_string(c.minor));
    simStop(sim_);
    sim_ = nullptr;
  }
}

TEST_F(Startup, AnAcceptedUpdateRunsTheLoaderAndFindsTheBoxAgain) {
  startBox(2, 2);
  // Yes to the offer; a second offer (the update failed) would be declined.
  answers["New firmware available"] = {kDiaIdYes, kDiaIdNo};
  driver.on("LpRes|Tarravelle", [](QDialog* d) {
    EXPECT_EQ(text(d, "minorVersion"), "3") << "the box reports its new firmware";
    click(d, "close");
  });
  EXPECT_EQ(guiStart({}), 0);
  EXPECT_TRUE(shownBox("Update message: Firmware updated successfully; press OK to continue"));
  EXPECT_EQ(setting(kSettingsFile, kSettingsSection, "Firmware"), "2.3");
}

TEST_F(Startup, InfoAboutAndHelpFromTheMainDialog) {
  startBox(2, 3);
  driver.on("LpRes|Tarravelle", [](QDialog* d) {
    click(d, "info");
    click(d, "about");
    click(d, "help");
    click(d, "close");
  });
  driver.on("LpRes|Info", [](QDialog* d) {
    EXPECT_EQ(text(d, "year"), "24");
    EXPECT_EQ(text(d, "month"), "11");
    EXPECT_EQ(text(d, "serial"), "01234");
    EXPECT_EQ(text(d, "memoryType"), "24C1024");
    EXPECT_EQ(text(d, "interface"), "USB");
    EXPECT_EQ(text(d, "majorVersion"), "2");
    click(d, "ok");
  });
  driver.on("XABOUT", [](QDialog* d) {
    EXPECT_EQ(text(d, "version"), LP_VERSION_TEXT);
    EXPECT_FALSE(text(d, "system").isEmpty());
    QTest::keyClick(d, Qt::Key_Return);
  });
  driver.on("XHELP", [](QDialog* d) {
    click(d, "finnish");
    EXPECT_TRUE(d->isVisible()) << "the help choice stays open";
    click(d, "close");
  });
  EXPECT_EQ(guiStart({}), 0);
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_EQ(fs::path(opened()[0]).filename(), "VTKnitFi.html");
}

TEST_F(Startup, AMissingHelpPageSaysWhereItWasLookedFor) {
  startBox();
  const fs::path empty = home_ / "resources";
  fs::create_directories(empty / "help");
  fs::copy(LP_BINARY_DIR "/share/tn7link/LpUtilEn.rcc", empty / "LpUtilEn.rcc");
  setenv("LP_RESOURCE_DIR", empty.c_str(), 1);
  driver.on("LpRes|Tarravelle", [](QDialog* d) {
    click(d, "help");
    click(d, "close");
  });
  driver.on("XHELP", [](QDialog* d) {
    click(d, "finnish");
    click(d, "close");
  });
  EXPECT_EQ(guiStart({}), 0);
  EXPECT_TRUE(opened().empty());
  EXPECT_TRUE(shownBox("TN7 Link: The help file " + (empty / "help" / "VTKnitFi.html").string() + " is missing."));
}

TEST_F(Startup, DebugStartsFollowTheirRules) {
  // "/d" with anything else: refused at once.
  EXPECT_EQ(guiStart({"/d", "/m:1"}), 0);
  EXPECT_TRUE(shownBox("ERROR: /d option must be used alone"));
  EXPECT_TRUE(driver.shown().empty());
  // "/d" alone reads its line from win.ini and, without a monitor, asks.
  boxes.clear();
  ASSERT_EQ(settingsWriteProfileString(kWinIniFile, "Monitor", "CmdLine", "Maintenance"), IniResult::Ok);
  answers["WARNING"] = {kDiaIdNo};
  EXPECT_EQ(guiStart({"/d"}), 0);
  EXPECT_TRUE(shownBox("WARNING: Debugging while Monitor is not running.  \nContinue?"));
  EXPECT_TRUE(driver.shown().empty());
  // A monitor number alone starts without a monitor and asks nothing.
  boxes.clear();
  startBox();
  driver.on("LpRes|Tarravelle", [](QDialog* d) { click(d, "close"); });
  EXPECT_EQ(guiStart({"/m:5"}), 0);
  EXPECT_FALSE(shownBox("WARNING"));
}

TEST_F(Startup, TheLanguageCommandSwitchesThePackageAndAnUnknownOneFallsBack) {
  storePort("/nonexistent/ttyUSB7");
  ASSERT_EQ(settingsSetResourcePackage("LpUtilXx"), IniResult::Ok);  // no such package
  driver.on("LpRes|Configuration", [](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Tarravelle - Configuration") << "the fallback package is English";
    d->findChild<QAction*>("actionLanguage")->trigger();
  });
  driver.on("LpRes|LanguageSelect", [](QDialog* d) {
    auto* list = child<QListWidget>(d, "languages");
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->currentItem()->text(), "English");
    list->setCurrentRow(1);
    EXPECT_EQ(list->currentItem()->text(), "Nederlands");
    click(d, "ok");
  });
  driver.on("LpRes|Configuration", [](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Tarravelle - Configuratie");
    EXPECT_EQ(child<QPushButton>(d, "refresh")->text(), "&Vernieuwen");
    d->findChild<QAction*>("actionLanguage")->trigger();
  });
  // Cancel keeps the language.
  driver.on("LpRes|LanguageSelect", [](QDialog* d) {
    child<QListWidget>(d, "languages")->setCurrentRow(2);
    click(d, "cancel");
  });
  driver.on("LpRes|Configuration", [this](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Tarravelle - Configuratie");
    click(d, "ok");
  });
  driver.on("LpRes|Configuration", [this](QDialog* d) {
    // No box on the port: message 3003, in Dutch, then the dialog again.
    EXPECT_TRUE(shownBox("TN7 Link: Op poort /nonexistent/ttyUSB7 antwoordt geen box."));
    click(d, "close");
  });
  EXPECT_EQ(guiStart({}), 0);
  EXPECT_EQ(setting(kDiaIniFile, kPackageMapsSection, "LpRes"), "LpUtilNl");
  EXPECT_EQ(setting(kSettingsFile, kSettingsSection, "Language"), "Nederlands");
}

TEST_F(Startup, WithoutAnyPackageTheProgramSaysToReinstall) {
  setenv("LP_RESOURCE_DIR", (home_ / "nothing").c_str(), 1);
  EXPECT_EQ(guiStart({}), 0);
  EXPECT_TRUE(shownBox("Tarravelle: Resource file missing, please reinstall"));
  EXPECT_TRUE(driver.shown().empty());
}

}  // namespace
