// The box dialogs of the windowed program, from the maintenance menu: the
// status dialogs, the pattern read back, calibration, the firmware update
// with its progress, and a box that goes away in the middle.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>

#include <string>

#include "LpUtil/gui/pattern_field.h"
#include "tests/lputil/gui/gui_fixture.h"

namespace {

using namespace guitest;

const std::string kHeart = LP_SOURCE_DIR "/resources/samples/heart.txt";

class BoxDialogs : public GuiFixture {
 protected:
  void TearDown() override {
    patternSetFileDialogHook(nullptr);
    GuiFixture::TearDown();
  }
  // The pattern chosen in maintenance's file dialog.
  static bool heart(const std::string&, std::string& path) {
    path = kHeart;
    return true;
  }
};

TEST_F(BoxDialogs, StatusDialogsShowWhatTheBoxReports) {
  startBox(2, 3);
  driver.on("TarravelleChoice", [](QDialog* d) {
    click(d, "patternStatus");
    click(d, "knitStatus");
    click(d, "generalInfo");
    click(d, "cancel");
  });
  driver.on("PatternStatus", [](QDialog* d) {
    // An empty box: no rows, no stitches.
    EXPECT_EQ(text(d, "statusCode"), "0");
    EXPECT_EQ(text(d, "rows"), "0");
    EXPECT_EQ(text(d, "stitches"), "0");
    EXPECT_EQ(child<QLabel>(d, "rowsLabel")->text(), "Rows") << "labels are numbered strings";
    click(d, "ok");
  });
  driver.on("KnitStatus", [](QDialog* d) {
    EXPECT_EQ(text(d, "temperature"), "23");
    EXPECT_EQ(text(d, "checksum").size(), 16);
    click(d, "close");
  });
  driver.on("GeneralInfo", [](QDialog* d) {
    EXPECT_EQ(text(d, "majorVersion"), "2");
    EXPECT_EQ(text(d, "minorVersion"), "3");
    EXPECT_EQ(text(d, "year"), "24");
    EXPECT_EQ(text(d, "serial"), "01234");
    EXPECT_EQ(text(d, "memoryType"), "24C1024");
    EXPECT_EQ(text(d, "chips"), "1");
    EXPECT_EQ(child<QLineEdit>(d, "year")->accessibleName(), "Year made") << "the field is named by its label";
    QTest::keyClick(d, Qt::Key_Escape);
  });
  EXPECT_EQ(guiStart({"Maintenance"}), 0);
}

TEST_F(BoxDialogs, APatternSentIsReadBackWithItsProgress) {
  startBox();
  patternSetFileDialogHook(heart);
  driver.on("TarravelleChoice", [](QDialog* d) {
    click(d, "toBox");
    click(d, "fromBox");
    click(d, "cancel");
  });
  driver.on("LpRes|Settings", [](QDialog* d) {
    // Maintenance knows no firmware: nothing may be sent from here.
    EXPECT_FALSE(child<QPushButton>(d, "ok")->isEnabled());
    click(d, "cancel");
  });
  driver.on("XfrProgress", [](QDialog* d) {
    QPushButton* ok = child<QPushButton>(d, "ok");
    QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), 30000);
    // An empty box is read as the 4-row test pattern it is given.
    EXPECT_EQ(text(d, "rows"), "4");
    EXPECT_EQ(child<QProgressBar>(d, "progress")->value(), 4);
    EXPECT_TRUE(child<QLabel>(d, "status")->text().contains("finished"));
    click(d, "ok");
  });
  EXPECT_EQ(guiStart({"Maintenance"}), 0);
}

TEST_F(BoxDialogs, CalibrationFollowsThePassesAndClosesAfterTheLastReply) {
  SimOptions o;
  o.statePath = (home_ / "box.state").string();
  o.carriageMs = 300;
  std::string slave;
  ASSERT_EQ(simStart(o, &sim_, slave), SimResult::Ok);
  storePort(slave);
  driver.on("TarravelleChoice", [](QDialog* d) {
    click(d, "calibrate");
    click(d, "cancel");
  });
  driver.on("CalibrateProgress", [this](QDialog* d) {
    // Two passes, one each way: both pairs of bars move.
    QTRY_VERIFY_WITH_TIMEOUT(child<QProgressBar>(d, "pc1r2l")->value() > 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(child<QProgressBar>(d, "pc1l2r")->value() > 0, 10000);
    EXPECT_FALSE(text(d, "direction").isEmpty());
    EXPECT_LE(child<QProgressBar>(d, "pc1r2l")->value(), child<QProgressBar>(d, "pc1r2l")->maximum())
        << "a bar shows the count before against the whole pass";
    // A request is always on its way: Close says the measurement stops and
    // the dialog stays until its reply has come.
    click(d, "close");
    EXPECT_TRUE(shownBox("Calibration: The calibration is stopping"));
    EXPECT_TRUE(d->isVisible());
  });
  EXPECT_EQ(guiStart({"Maintenance"}), 0);
  EXPECT_EQ(driver.shown(), (std::vector<std::string>{"TarravelleChoice", "CalibrateProgress"}));
}

TEST_F(BoxDialogs, TheFirmwareUpdateShowsLploadersProgress) {
  startBox(2, 2);
  answers["New firmware available"] = {kDiaIdYes, kDiaIdNo};
  int highest = 0;
  driver.on("FirmwareProgress", [&highest](QDialog* d) {
    QProgressBar* bar = child<QProgressBar>(d, "progress");
    // Every value the bar takes, however briefly it shows.
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&highest](int v) { highest = std::max(highest, v); });
    EXPECT_FALSE(child<QPushButton>(d, "close")->isEnabled()) << "a box being written is not left half-way";
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());
    // The dialog closes by itself once lploader has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!d->isVisible(), 60000);
  });
  driver.on("LpRes|Tarravelle", [](QDialog* d) {
    EXPECT_EQ(text(d, "minorVersion"), "3");
    click(d, "close");
  });
  EXPECT_EQ(guiStart({}), 0);
  EXPECT_EQ(highest, 100);
  EXPECT_TRUE(shownBox("Update message: Firmware updated successfully"));
}

TEST_F(BoxDialogs, AFailedUpdateSaysWhyWithItsCode) {
  SimOptions o;
  o.firmwareMajor = 2;
  o.firmwareMinor = 2;
  o.statePath = (home_ / "box.state").string();
  o.boot.corruptWord = 40;  // what is read back differs from what was written
  std::string slave;
  ASSERT_EQ(simStart(o, &sim_, slave), SimResult::Ok);
  storePort(slave);
  answers["New firmware available"] = {kDiaIdYes, kDiaIdNo};
  EXPECT_EQ(guiStart({}), 0);
  EXPECT_TRUE(shownBox("Update message: Failed to update firmware; reasoncode = 7 (the flash differs from the image)"));
  // The box did not come back on its firmware: no main dialog, the program
  // ends with its settings saved.
  EXPECT_TRUE(driver.shown().empty() || driver.shown() == std::vector<std::string>{"FirmwareProgress"});
}

TEST_F(BoxDialogs, ABoxThatGoesAwayDuringASendEndsItWithoutAHang) {
  SimOptions o;
  o.statePath = (home_ / "box.state").string();
  o.faults.unplugAfter = 12;  // a few rows into the send
  std::string slave;
  ASSERT_EQ(simStart(o, &sim_, slave), SimResult::Ok);
  storePort(slave);
  driver.on("LpRes|Tarravelle", [](QDialog* d) {
    click(d, "download");
    click(d, "close");
  });
  driver.on("LpRes|Settings", [](QDialog* d) { click(d, "ok"); });
  driver.on("LpRes|XfrProgress", [this](QDialog* d) {
    // The send ends with a message; Cancel then closes.
    QTRY_VERIFY_WITH_TIMEOUT(shownBox("Port: The adapter on this port was unplugged"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>(d, "status")->text().contains("aborted"), 30000);
    EXPECT_FALSE(child<QPushButton>(d, "ok")->isEnabled());
    click(d, "cancel");
  });
  EXPECT_EQ(guiStart({kHeart}), 0);
}

}  // namespace

namespace {

using namespace guitest;

class BoxGoesAway : public GuiFixture {};

TEST_F(BoxDialogs, AChecksumTheBoxDisagreesWithIsAFailureNeverASuccess) {
  SimOptions o;
  o.statePath = (home_ / "box.state").string();
  o.faults.eeprom = 1.0;  // every stored row keeps a flipped bit
  std::string slave;
  ASSERT_EQ(simStart(o, &sim_, slave), SimResult::Ok);
  storePort(slave);
  driver.on("LpRes|Tarravelle", [](QDialog* d) {
    click(d, "download");
    EXPECT_TRUE(text(d, "pattern").isEmpty()) << "the box does not hold what was sent";
    click(d, "close");
  });
  driver.on("LpRes|Settings", [](QDialog* d) { click(d, "ok"); });
  driver.on("LpRes|XfrProgress", [this](QDialog* d) {
    QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>(d, "status")->text().contains("aborted"), 30000);
    EXPECT_TRUE(shownBox("Pattern conversion: The box holds a pattern with checksum"));
    EXPECT_FALSE(child<QPushButton>(d, "ok")->isEnabled());
    click(d, "cancel");
  });
  EXPECT_EQ(guiStart({kHeart}), 0);
}

TEST_F(BoxDialogs, AStoredPatternIsReadBackRowByRow) {
  startBox();
  // First the pattern goes to the box, as a knitter sends it.
  driver.on("LpRes|Tarravelle", [](QDialog* d) {
    click(d, "download");
    click(d, "close");
  });
  driver.on("LpRes|Settings", [](QDialog* d) { click(d, "ok"); });
  driver.on("LpRes|XfrProgress", [](QDialog* d) {
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(d, "ok")->isEnabled(), 30000);
    click(d, "ok");
  });
  EXPECT_EQ(guiStart({kHeart}), 0);
  // Then it is read back from the maintenance menu.
  driver.on("TarravelleChoice", [](QDialog* d) {
    click(d, "fromBox");
    click(d, "cancel");
  });
  driver.on("XfrProgress", [](QDialog* d) {
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(d, "ok")->isEnabled(), 30000);
    EXPECT_EQ(text(d, "rows"), "20");
    EXPECT_EQ(text(d, "stitches"), "32");
    EXPECT_EQ(text(d, "row"), "20");
    click(d, "ok");
  });
  EXPECT_EQ(guiStart({"Maintenance"}), 0);
}

TEST_F(BoxGoesAway, DuringCalibrationTheMeasurementEndsAndCloseWorks) {
  SimOptions o;
  o.statePath = (home_ / "box.state").string();
  o.carriageMs = 200;
  o.faults.unplugAfter = 6;  // a few measurements in
  std::string slave;
  ASSERT_EQ(simStart(o, &sim_, slave), SimResult::Ok);
  storePort(slave);
  driver.on("TarravelleChoice", [](QDialog* d) {
    click(d, "calibrate");
    click(d, "cancel");
  });
  driver.on("CalibrateProgress", [this](QDialog* d) {
    QTRY_VERIFY_WITH_TIMEOUT(shownBox("Port: The adapter on this port was unplugged"), 30000);
    // The measurement has ended: Close closes at once.
    QTRY_VERIFY_WITH_TIMEOUT(child<QLineEdit>(d, "bits") != nullptr, 1000);
    click(d, "close");
    QTRY_VERIFY_WITH_TIMEOUT(!d->isVisible(), 10000);
  });
  EXPECT_EQ(guiStart({"Maintenance"}), 0);
}

}  // namespace
