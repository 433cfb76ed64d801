// The knit dialog of the windowed program on a simulated box: a pattern is
// sent, then knitted row by row with the table following, from any start
// row; the firmware gate, Close in the middle of a run, the bottom strip.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QProgressBar>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "LpUtil/box/knit.h"
#include "LpUtil/box/knit_position.h"
#include "LpUtil/gui/knit_sounds.h"
#include "LpUtil/gui/knit_table_view.h"
#include "LpUtil/items.h"
#include "platform/coll.h"
#include "tests/lputil/gui/gui_fixture.h"

namespace {

using namespace guitest;

const std::string kHeart = LP_SOURCE_DIR "/resources/samples/heart.txt";

class KnitDialog : public GuiFixture {
 protected:
  void TearDown() override {
    knitSoundSetHook(nullptr, nullptr);
    GuiFixture::TearDown();
  }
  // A box whose carriage passes take `carriageMs`, with `faults`, reached
  // by a link in the scratch home as a by-id device name would be: plugged
  // in again (simReplug), it is found by the same name.
  void startPacedBox(uint32_t carriageMs, uint8_t major = 2, uint8_t minor = 3, const char* faults = "") {
    SimOptions o;
    o.firmwareMajor = major;
    o.firmwareMinor = minor;
    o.carriageMs = carriageMs;
    o.statePath = (home_ / "box.state").string();
    o.linkPath = (home_ / "box").string();
    ASSERT_EQ(simParseFaults(faults, o.faults), SimResult::Ok);
    std::string slave;
    ASSERT_EQ(simStart(o, &sim_, slave), SimResult::Ok);
    storePort(o.linkPath);
  }
  static std::vector<uint16_t> rowsUpTo(uint16_t last) {
    std::vector<uint16_t> rows;
    for (uint16_t r = 1; r <= last; ++r) rows.push_back(r);
    return rows;
  }
  // The main dialog sends the heart (20 rows) without Wrap, then opens the
  // knit dialog; `knit` runs in it.
  void sendThenKnit(DialogDriver::Step knit) {
    driver.on("LpRes|Tarravelle", [](QDialog* d) {
      click(d, "download");
      QTRY_COMPARE(text(d, "pattern"), QString("heart.txt"));
      click(d, "knit");
      click(d, "close");
    });
    driver.on("LpRes|Settings", [](QDialog* d) {
      QCheckBox* wrap = child<QCheckBox>(d, "wrap");
      if (wrap->isChecked()) QTest::keyClick(wrap, Qt::Key_Space);
      click(d, "ok");
    });
    driver.on("LpRes|XfrProgress", [](QDialog* d) {
      QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(d, "ok")->isEnabled(), 30000);
      click(d, "ok");
    });
    driver.on("LpRes|KnitProgress", std::move(knit));
  }
  static QListView* table(QDialog* d) { return child<QListView>(d, "knitTable"); }
  static int selectedRow(QDialog* d) {
    const QModelIndex i = table(d)->currentIndex();
    return i.isValid() ? table(d)->model()->rowCount() - i.row() : 0;  // the pattern row
  }
  static QString counter(QDialog* d) { return child<QLabel>(d, "rowCounter")->text(); }
};

TEST_F(KnitDialog, APatternIsKnittedRowByRowWithTheTableFollowing) {
  startPacedBox(60);
  std::vector<KnitSound> sounds;
  knitSoundSetHook([](void* c, KnitSound s) { static_cast<std::vector<KnitSound>*>(c)->push_back(s); }, &sounds);
  ASSERT_EQ(settingsWriteProfileString(kSettingsFile, kSettingsSection, "KnitSounds", "1"), IniResult::Ok);
  std::vector<int> seen;
  sendThenKnit([&seen](QDialog* d) {
    EXPECT_TRUE(d->windowTitle().endsWith("heart.txt")) << d->windowTitle().toStdString();
    EXPECT_EQ(table(d)->model()->rowCount(), 20);
    EXPECT_EQ(selectedRow(d), 1) << "the run starts at pattern row 1, the bottom of the table";
    EXPECT_EQ(counter(d), QString::fromUtf8("Start at row 1 of 20, carriage \u2192"));
    EXPECT_EQ(text(d, "rows"), "20");
    EXPECT_EQ(text(d, "count"), "0");
    QPushButton* knit = child<QPushButton>(d, "knit");
    ASSERT_TRUE(knit->isEnabled());
    click(d, "knit");
    QTRY_VERIFY(!knit->isEnabled());  // one run at a time
    EXPECT_FALSE(child<QPushButton>(d, "startRow")->isEnabled());
    // The selection follows the box row by row; the knit button comes back
    // when the last row is done.
    QTRY_VERIFY_WITH_TIMEOUT((seen.push_back(selectedRow(d)), knit->isEnabled()), 30000);
    EXPECT_EQ(text(d, "count"), "20");
    EXPECT_EQ(selectedRow(d), 20);
    EXPECT_TRUE(child<QLabel>(d, "status")->text().contains("finished"));
    click(d, "close");
  });
  EXPECT_EQ(guiStart({kHeart}), 0);
  // Every row showed in turn, from 1 up to 20, none skipped backwards.
  std::set<int> rows(seen.begin(), seen.end());
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GE(rows.size(), 15u) << "the view followed the rows as they came";
  EXPECT_EQ(*rows.rbegin(), 20);
  // A sound per row taken, the finish at the end.
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.back(), KnitSound::Finished);
  EXPECT_GE(std::count(sounds.begin(), sounds.end(), KnitSound::Row), 5);
}

TEST_F(KnitDialog, AnyStartRowCanBeChosenAndTheCarriageSideFollowsIt) {
  startPacedBox(40);
  sendThenKnit([](QDialog* d) {
    QListView* view = table(d);
    QLabel* left = child<QLabel>(d, "carriageLeft");
    QLabel* right = child<QLabel>(d, "carriageRight");
    const QString here = "The carriage stands here.";
    // Row 1 on the box's start side, row 2 on the other.
    const bool startLeft = left->accessibleDescription() == here;
    EXPECT_NE(startLeft, right->accessibleDescription() == here) << "one end shows the carriage";
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(selectedRow(d), 2);
    QTRY_COMPARE(left->accessibleDescription() == here, !startLeft);
    QTRY_COMPARE(counter(d), QString::fromUtf8("Start at row 2 of 20, carriage ") +
                              (startLeft ? QString::fromUtf8("\u2190") : QString::fromUtf8("\u2192")));
    for (int i = 0; i < 15; ++i) QTest::keyClick(view, Qt::Key_Up);
    QTRY_COMPARE(counter(d).left(22), QString("Start at row 17 of 20,"));
    // A double click on the chosen row changes nothing.
    const QRect r = view->visualRect(view->currentIndex());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
    QTest::qWait(50);
    EXPECT_EQ(selectedRow(d), 17);
    EXPECT_TRUE(d->isVisible());
    // Knitting starts there: rows 17 to 20.
    click(d, "knit");
    QTRY_VERIFY(!child<QPushButton>(d, "knit")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(d, "knit")->isEnabled(), 30000);
    EXPECT_EQ(text(d, "count"), "4");
    EXPECT_EQ(selectedRow(d), 20);
    click(d, "close");
  });
  EXPECT_EQ(guiStart({kHeart}), 0);
}

TEST_F(KnitDialog, TheStartRowAndCamsFormsChangeWhereTheRunStarts) {
  startPacedBox(40);
  sendThenKnit([this](QDialog* d) {
    driver.on("OPTIONS", [](QDialog* o) {
      EXPECT_FALSE(child<QComboBox>(o, "carriagePosition")->isEnabled()) << "the box tells the side";
      QLineEdit* start = child<QLineEdit>(o, "startRow");
      EXPECT_EQ(start->text(), "1");
      start->selectAll();
      QTest::keyClicks(start, "25");  // beyond the pattern: refused
      click(o, "ok");
      EXPECT_TRUE(o->isVisible());
      start->selectAll();
      QTest::keyClicks(start, "12");
      click(o, "ok");
    });
    click(d, "startRow");
    QTRY_COMPARE(selectedRow(d), 12);  // the table shows the chosen start row
    driver.on("SETCAMS", [](QDialog* o) {
      QLineEdit* left = child<QLineEdit>(o, "camLeft");
      QLineEdit* right = child<QLineEdit>(o, "camRight");
      EXPECT_EQ(text(o, "startRow"), "12") << "the start row the run reads";
      left->selectAll();
      QTest::keyClicks(left, "20");
      right->selectAll();
      QTest::keyClicks(right, "10");
      click(o, "ok");
    });
    click(d, "cams");
    EXPECT_TRUE(shownBox("Cams: The left cam must stand left of the right cam."));
    const QString stitches = text(d, "stitches");
    driver.on("SETCAMS", [](QDialog* o) {
      QLineEdit* left = child<QLineEdit>(o, "camLeft");
      left->selectAll();
      QTest::keyClicks(left, "-4");
      click(o, "ok");
    });
    click(d, "cams");
    QTRY_COMPARE(text(d, "camLeft"), QString("-4"));
    QTRY_COMPARE(text(d, "stitches"), QString::number(text(d, "camRight").toInt() + 4));
    EXPECT_NE(text(d, "stitches"), stitches);
    click(d, "close");
  });
  EXPECT_EQ(guiStart({kHeart}), 0);
}

TEST_F(KnitDialog, FirmwareThatCannotKnitLeavesKnitUnavailableAndSaysWhy) {
  startPacedBox(40, 2, 1);
  answers["New firmware available"] = {kDiaIdNo};
  sendThenKnit([](QDialog* d) {
    EXPECT_FALSE(child<QPushButton>(d, "knit")->isEnabled());
    EXPECT_TRUE(child<QLabel>(d, "status")->text().contains("firmware 2.1 cannot knit"))
        << child<QLabel>(d, "status")->text().toStdString();
    EXPECT_EQ(table(d)->model()->rowCount(), 20) << "the pattern in the box is still shown";
    click(d, "close");
  });
  EXPECT_EQ(guiStart({kHeart}), 0);
}

// The adapter goes once the box took row 5: the box knits it, but its
// report never leaves the box. The run goes on with Reconnect, or with Knit
// on the row the table stands on, which must do the same.
class KnitDialogUnplug : public KnitDialog, public ::testing::WithParamInterface<const char*> {};

TEST_P(KnitDialogUnplug, APulledAdapterLosesNoRowAndTheRunGoesOnWithoutARowTwice) {
  startPacedBox(40, 2, 3, "unplug=row5");
  const char* goOn = GetParam();
  sendThenKnit([this, goOn](QDialog* d) {
    QPushButton* reconnect = child<QPushButton>(d, "reconnect");
    EXPECT_FALSE(reconnect->isEnabled()) << "nothing to reconnect before a run";
    click(d, "knit");
    QLabel* status = child<QLabel>(d, "status");
    QTRY_VERIFY_WITH_TIMEOUT(status->text().contains("lost after row 4"), 20000);
    EXPECT_TRUE(status->text().contains("go on at row 5")) << status->text().toStdString();
    QTRY_VERIFY(reconnect->isEnabled());
    EXPECT_EQ(text(d, "count"), "4");
    EXPECT_EQ(selectedRow(d), 5) << "the table stands on the row that comes next";
    EXPECT_TRUE(shownBox("Port: The adapter on this port was unplugged")) << "the link's own message says what happened";

    std::string pty;
    ASSERT_EQ(simReplug(sim_, pty), SimResult::Ok);
    click(d, goOn);
    QTRY_VERIFY(!reconnect->isEnabled());
    QPushButton* knit = child<QPushButton>(d, "knit");
    QTRY_VERIFY_WITH_TIMEOUT(knit->isEnabled(), 30000);
    EXPECT_EQ(text(d, "count"), "20") << "row 5, knitted before the line went, counts once";
    EXPECT_EQ(selectedRow(d), 20);
    EXPECT_FALSE(reconnect->isEnabled());
    click(d, "close");
  });
  EXPECT_EQ(guiStart({kHeart}), 0);
  EXPECT_EQ(simKnitRows(sim_), rowsUpTo(20)) << "every row knitted exactly once";
}

INSTANTIATE_TEST_SUITE_P(GoOnWith, KnitDialogUnplug, ::testing::Values("reconnect", "knit"));

// The program ended in the middle of a run (here: Close; a killed program
// leaves the same file, as the position is saved after every row): the
// next knit dialog offers to go on after the last row knitted.
TEST_F(KnitDialog, ARunCutShortIsOfferedToGoOnAtTheNextRow) {
  startPacedBox(40);
  sendThenKnit([](QDialog* d) {
    click(d, "knit");
    QTRY_VERIFY_WITH_TIMEOUT(text(d, "count").toInt() >= 3, 20000);
    click(d, "close");
  });
  EXPECT_EQ(guiStart({kHeart}), 0);
  KnitPosition saved;
  ASSERT_EQ(knitPositionLoad(saved), KnitPositionResult::Ok);
  const std::vector<uint16_t> before = simKnitRows(sim_);
  ASSERT_GE(saved.row, 3);

  // Started again: the program offers to go on, and on yes opens the knit
  // window on the next row before the main window.
  answers["Knit"] = {kDiaIdYes};
  driver.on("LpRes|Tarravelle", [](QDialog* d) { click(d, "close"); });
  const int next = saved.row + 1;
  driver.on("LpRes|KnitProgress", [next](QDialog* d) {
    EXPECT_EQ(selectedRow(d), next);
    EXPECT_EQ(counter(d).left(QString("Start at row %1 of 20").arg(next).size()),
              QString("Start at row %1 of 20").arg(next));
    click(d, "knit");
    QTRY_VERIFY(!child<QPushButton>(d, "knit")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(d, "knit")->isEnabled(), 30000);
    EXPECT_EQ(selectedRow(d), 20);
    click(d, "close");
  });
  const size_t shownBefore = driver.shown().size();
  EXPECT_EQ(guiStart({}), 0);
  const std::vector<std::string> shown = driver.shown();
  EXPECT_EQ(std::vector<std::string>(shown.begin() + static_cast<long>(shownBefore), shown.end()),
            (std::vector<std::string>{"LpRes|KnitProgress", "LpRes|Tarravelle"}));
  EXPECT_TRUE(shownBox("Knit: Knitting of \"heart.txt\" stopped after row " + std::to_string(saved.row) + " of 20"));
  EXPECT_FALSE(shownBox("Knit: Knitting of this pattern")) << "asked once";
  // Each row once: the rows of the first run, then the rest; the row the box
  // may have taken as Close came is counted, not knitted again.
  const std::vector<uint16_t> rows = simKnitRows(sim_);
  EXPECT_EQ(rows, rowsUpTo(20));
  EXPECT_GE(before.size(), static_cast<size_t>(saved.row));
  EXPECT_EQ(knitPositionLoad(saved), KnitPositionResult::NoFile) << "the pattern is done";
}

// Close in the middle of a carriage pass: the knit thread ends at once,
// not after the pass.
TEST_F(KnitDialog, CloseInTheMiddleOfARowEndsTheRunAtOnce) {
  startPacedBox(1500);
  QElapsedTimer sinceClose;
  qint64 stopMs = -1;
  driver.on("LpRes|Tarravelle", [&](QDialog* d) {
    click(d, "download");
    QTRY_COMPARE(text(d, "pattern"), QString("heart.txt"));
    click(d, "knit");  // returns when the knit dialog closed and its run ended
    stopMs = sinceClose.elapsed();
    click(d, "close");
  });
  driver.on("LpRes|Settings", [](QDialog* d) { click(d, "ok"); });
  driver.on("LpRes|XfrProgress", [](QDialog* d) {
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(d, "ok")->isEnabled(), 30000);
    click(d, "ok");
  });
  driver.on("LpRes|KnitProgress", [&](QDialog* d) {
    click(d, "knit");
    QTRY_VERIFY_WITH_TIMEOUT(text(d, "count") == "1", 10000);
    QTest::qWait(300);  // the carriage is on its way with row 2
    sinceClose.start();
    click(d, "close");
  });
  EXPECT_EQ(guiStart({kHeart}), 0);
  ASSERT_GE(stopMs, 0);
  EXPECT_LT(stopMs, 100) << "the run ended " << stopMs << " ms after Close";
  std::printf("Close to the end of the run: %lld ms\n", static_cast<long long>(stopMs));
}

bool showsColour(QWidget* w, const QColor& c) {
  const QImage img = w->grab().toImage();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y) == c) return true;
  return false;
}

// A second knit dialog in the same program, for a pattern in other yarns,
// paints with that pattern's colours, not the first one's.
TEST_F(KnitDialog, ASecondKnitDialogShowsItsOwnPatternsColours) {
  startPacedBox(40);
  const QColor blue(0x10, 0x40, 0xC0);
  const std::string stripes = (home_ / "stripes.png").string();
  const std::string make =
      "convert -size 12x8 xc:white -fill '#1040C0' -draw 'rectangle 0,0 5,3' " + stripes;
  ASSERT_EQ(std::system(make.c_str()), 0) << make;

  std::vector<QString> swatches;
  for (const std::string& file : {kHeart, stripes}) {
    const QString name = QString::fromStdString(fs::path(file).filename().string());
    driver.on("LpRes|Tarravelle", [name](QDialog* d) {
      click(d, "download");
      QTRY_COMPARE(text(d, "pattern"), name);
      click(d, "knit");
      click(d, "close");
    });
    driver.on("LpRes|Settings", [](QDialog* d) { click(d, "ok"); });
    driver.on("LpRes|XfrProgress", [](QDialog* d) {
      QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(d, "ok")->isEnabled(), 30000);
      click(d, "ok");
    });
    driver.on("LpRes|KnitProgress", [&swatches, blue](QDialog* d) {
      QListView* view = table(d);
      view->setFocus();
      // Pattern row 6: in the blue band of the stripes.
      for (int i = 0; i < 5; ++i) QTest::keyClick(view, Qt::Key_Up);
      QTRY_COMPARE(selectedRow(d), 6);
      swatches.push_back(child<QWidget>(d, "yarn")->accessibleDescription());
      swatches.push_back(showsColour(view->viewport(), blue) ? "blue cells" : "no blue cells");
      click(d, "close");
    });
    EXPECT_EQ(guiStart({file}), 0);
  }
  ASSERT_EQ(swatches.size(), 4u);
  EXPECT_NE(swatches[0], blue.name()) << "the heart has no blue yarn";
  EXPECT_EQ(swatches[1], "no blue cells");
  EXPECT_EQ(swatches[2], blue.name());
  EXPECT_EQ(swatches[3], "blue cells");
}

// A send cancelled half way leaves the box reporting the whole pattern.
// The window's Knit needs a pattern, so the program is started again with
// the file, as a knitter would come back to it: Knit then refuses the box's
// pattern with its message instead of opening the knit dialog.
TEST_F(KnitDialog, APatternWhoseSendWasCancelledIsNotKnitted) {
  startPacedBox(40);
  const std::string tall = (home_ / "tall.bmp").string();
  const std::string make = "convert -size 64x3500 xc:white -fill black -draw 'line 0,0 63,3499' -monochrome BMP3:" + tall;
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
  driver.on("LpRes|Tarravelle", [](QDialog* d) {
    click(d, "download");
    click(d, "close");
  });
  driver.on("LpRes|Settings", [](QDialog* d) { click(d, "ok"); });
  driver.on("LpRes|XfrProgress", [](QDialog* d) {
    QTRY_VERIFY_WITH_TIMEOUT(child<QProgressBar>(d, "progress")->value() > 0, 10000);
    click(d, "cancel");
    QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>(d, "status")->text().contains("cancelled"), 10000);
    click(d, "cancel");
  });
  EXPECT_EQ(guiStart({tall}), 0);
  EXPECT_LT(simGetStats(sim_).requests, 3500u) << "the send stopped half way";

  driver.on("LpRes|Tarravelle", [](QDialog* d) {
    QTRY_COMPARE(text(d, "pattern"), QString("tall.bmp"));
    click(d, "knit");
    click(d, "close");
  });
  EXPECT_EQ(guiStart({tall}), 0);
  const std::vector<std::string>& shown = driver.shown();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "LpRes|KnitProgress"), 0) << ::testing::PrintToString(shown);
  bool refused = false;
  for (const std::string& b : boxes) refused = refused || b.find("The pattern in the box is incomplete") != std::string::npos;
  EXPECT_TRUE(refused) << ::testing::PrintToString(boxes);
}

TEST(KnitTableView, AnEmptyTableDrawsNothing) {
  Coll* coll = collOpen("empty knit table");
  for (bool withTable : {false, true}) {
    if (withTable) {
      CollTable* t = tableCreate(6, 0);
      collSetTable(coll, kItemKnitTable, t);
      tableDestroy(t);
    }
    QListView view;
    knitTableAttach(&view, coll);
    view.resize(300, 200);
    EXPECT_EQ(view.model()->rowCount(), 0);
    const QImage img = view.viewport()->grab().toImage();
    const QColor base = view.viewport()->palette().base().color();
    int other = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) other += img.pixelColor(x, y) != base ? 1 : 0;
    EXPECT_EQ(other, 0) << (withTable ? "an empty table" : "no table at all");
  }
  collClose(coll);
}

TEST_F(KnitDialog, TheBottomFieldsStayOnTheBottomEdgeAtAnySize) {
  startPacedBox(40);
  sendThenKnit([](QDialog* d) {
    for (const QSize size : {QSize(760, 480), QSize(900, 700), QSize(640, 360)}) {
      d->resize(size);
      QTest::qWait(20);
      const int bottom = d->height();
      for (const char* name : {"stitches", "rows", "camLeft", "camRight", "count"}) {
        QWidget* w = child<QWidget>(d, name);
        const int x = w->mapTo(d, QPoint(0, 0)).x();
        EXPECT_EQ(w->mapTo(d, QPoint(0, 0)).y(), bottom - 26) << name << " at " << size.height();
        EXPECT_EQ(x, child<QWidget>(d, name)->mapTo(d, QPoint(0, 0)).x());
      }
      for (const char* name : {"stitchesLabel", "rowsLabel", "camLeftLabel", "camRightLabel", "countLabel"})
        EXPECT_EQ(child<QWidget>(d, name)->mapTo(d, QPoint(0, 0)).y(), bottom - 24) << name;
      EXPECT_EQ(table(d)->width(), d->width() - 12) << "the table keeps the dialog's width";
    }
    click(d, "close");
  });
  EXPECT_EQ(guiStart({kHeart}), 0);
}

}  // namespace
