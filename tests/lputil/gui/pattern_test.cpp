// The pattern side of the windowed program: choosing the current pattern
// (file dialog, drops, libraries, files that cannot be read), the knit
// options dialog and its rules, the preview page, printing, the custom
// colours, and a pattern sent to the simulated box with its progress.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "LpUtil/gui/pattern_field.h"
#include "LpUtil/gui/print_colors.h"
#include "tests/lputil/gui/gui_fixture.h"

namespace {

using namespace guitest;

// Each test registers with driver.on what to do in each dialog, then calls guiStart, which returns
// once the dialogs are closed. The steps run inside guiStart, so whatever they use by reference
// must outlive that call. Dialogs that would wait for a person are answered by hooks: the fixture
// queues file names, and single tests set a colour hook or a PDF path. Results are then read back
// from the settings, the cache folder and files in the scratch home. Handlers registered for the
// same dialog name are used in the order given, one for each time it opens.
const std::string kHeart = LP_SOURCE_DIR "/resources/samples/heart.txt";
const std::string kLibrary = LP_SOURCE_DIR "/fuzz/seeds/library/two.ksl";

// The fixture replaces the file dialog with a queue of prepared answers. The hooks are set outside
// the fixture object, so SetUp puts them in a known state and TearDown takes them away again.
class PatternSide : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    patternSetFileDialogHook(onFileDialog);
    colorSetDialogHook(nullptr);
    // The queue is static and lives across tests, so answers a previous test did not use would
    // otherwise be handed out here.
    fileAnswers().clear();
  }
  void TearDown() override {
    patternSetFileDialogHook(nullptr);
    colorSetDialogHook(nullptr);
    // Without this reset, a later test that prints would still write to the PDF path of this one.
    printSetPdfOutput("");
    GuiFixture::TearDown();
  }
  // The file dialog's answers, in order ("" = the user cancels).
  static std::vector<std::string>& fileAnswers() {
    // Static because the hook is a plain function with no object to reach. The reference lets a
    // test assign the whole list at once.
    static std::vector<std::string> a;
    return a;
  }
  // Takes the first answer off the queue and reports whether a file was chosen. With {"", kHeart}
  // the first call returns false and the second returns true with the path. An exhausted queue
  // counts as a cancel and leaves path untouched, so an unexpected extra dialog does not hang the
  // test.
  static bool onFileDialog(const std::string&, std::string& path) {
    if (fileAnswers().empty()) return false;
    path = fileAnswers().front();
    fileAnswers().erase(fileAnswers().begin());
    return !path.empty();
  }
  std::string writeFile(const std::string& name, const std::string& text) {
    const fs::path p = home_ / name;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the path is handed to a caller. An existing file of the same name is overwritten.
    std::ofstream(p) << text;
    return p.string();
  }
};

// Imitates a drag from a file manager by sending the enter and then the drop event straight to the
// widget. sendEvent returns only after the handlers have run, so the mime data can live on the
// stack. The order of the files is kept, which the test of the last file relies on.
void drop(QWidget* target, const std::vector<std::string>& files) {
  QMimeData mime;
  QList<QUrl> urls;
  for (const std::string& f : files) urls << QUrl::fromLocalFile(QString::fromStdString(f));
  mime.setUrls(urls);
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &dropped);
}

TEST_F(PatternSide, BrowseLoadsAPatternAndCancelSaysNothingWasChosen) {
  startBox();
  // One answer for each click on browse, in the same order.
  fileAnswers() = {"", kHeart};
  driver.on("LpRes|Tarravelle", [this](QDialog* d) {
    click(d, "browse");  // cancelled
    EXPECT_TRUE(shownBox("Choose pattern: No pattern was chosen."));
    EXPECT_TRUE(text(d, "currentPattern").isEmpty());
    click(d, "browse");
    // The waiting comparisons come first; the plain checks after them rely on the picture being
    // loaded by then.
    QTRY_COMPARE(text(d, "currentPattern").toStdString(), kHeart);
    QTRY_COMPARE(text(d, "nStitches"), QString("24"));
    EXPECT_EQ(text(d, "nRows"), "20");
    EXPECT_EQ(text(d, "method"), "2");
    EXPECT_TRUE(child<QPushButton>(d, "download")->isEnabled());
    click(d, "close");
  });
  EXPECT_EQ(guiStart({}), 0);
  // The picture was written into the cache folder, and the choice is kept.
  EXPECT_TRUE(fs::exists(home_ / "cache" / "Quenvale" / "CurrentPattern.Bmp"));
  EXPECT_EQ(setting(kSettingsFile, kSettingsSection, "CurrentPattern"), kHeart);
}

TEST_F(PatternSide, DroppedFilesTheLastCountsAndBadFilesClearThePicture) {
  startBox();
  // Two rows of four stitches under the heading line, so a successful load shows 4 in nStitches,
  // which cannot be confused with the heart's 24.
  const std::string a = writeFile("a.txt", "Tarravelle\n0110\n1001\n");
  const std::string noExtension = writeFile("pattern", "x");
  const std::string unreadable = writeFile("broken.pcx", "not a picture at all");
  driver.on("LpRes|Tarravelle", [&](QDialog* d) {
    // The first file has no extension and would raise a message if it were the one loaded; the
    // heart stands last and must win.
    drop(d, {noExtension, a, kHeart});  // anywhere on the window
    QTRY_COMPARE(text(d, "currentPattern").toStdString(), kHeart);
    QTRY_COMPARE(text(d, "nStitches"), QString("24"));
    drop(child<QLineEdit>(d, "currentPattern"), {noExtension});
    QTRY_VERIFY(shownBox("Current pattern: The file " + noExtension + " has no extension"));
    QTRY_VERIFY(text(d, "nStitches").isEmpty());
    // A good pattern is loaded again so that the fields are filled. Otherwise the check after the
    // next bad file would pass on fields that were already empty.
    drop(d, {a});
    QTRY_COMPARE(text(d, "nStitches"), QString("4"));
    drop(d, {unreadable});
    QTRY_VERIFY(shownBox("Current pattern: The pattern file " + unreadable + " cannot be read"));
    QTRY_VERIFY(text(d, "nRows").isEmpty());
    click(d, "close");
  });
  EXPECT_EQ(guiStart({}), 0);
}

// Pictures people have: PNG, JPEG and GIF files made by ImageMagick.
TEST_F(PatternSide, PicturesInTheCommonFormatsLoadAndPhotographsAreRefused) {
  startBox();
  // Runs ImageMagick's convert through the shell, hence the single quotes around the drawing
  // commands. A failing command is recorded as a test failure, but the path is still returned and
  // the test goes on.
  auto make = [this](const std::string& name, const std::string& args) {
    const std::string path = (home_ / name).string();
    const std::string cmd = "convert " + args + " " + path;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return path;
  };
  const std::string png = make("motif.png", "-size 12x8 xc:white -fill red -draw 'rectangle 2,2 5,5'");
  const std::string gif = make("motif.gif", "-size 10x6 xc:white -fill blue -draw 'rectangle 1,1 3,3'");
  // JPEG codes blocks of 8 by 8 pixels. The black part covers columns 0 to 7, so its edge falls on
  // a block border and each block is one flat colour; together with quality 100 this keeps
  // in-between shades out of the picture.
  const std::string jpg = make("motif.jpg", "-size 16x16 xc:white -fill black -draw 'rectangle 0,0 7,15' -quality 100");
  // The gradient runs over 300 pixels and is turned on its side, giving a picture 300 wide and 2
  // high with far more shades than the two-colour motifs.
  const std::string photo = make("photo.png", "-size 2x300 gradient:red-blue -rotate 90 -depth 8");
  driver.on("LpRes|Tarravelle", [&](QDialog* d) {
    struct Case {
      const std::string* file;
      const char* stitches;
      const char* rows;
    };
    const Case cases[] = {{&png, "12", "8"}, {&gif, "10", "6"}, {&jpg, "16", "16"}};
    for (const Case& c : cases) {
      drop(d, {*c.file});
      // The widths 12, 10 and 16 all differ, so this wait cannot be satisfied by the previous
      // picture. The method is 2 for all three and proves something only after this line.
      QTRY_COMPARE(text(d, "nStitches"), QString(c.stitches));
      EXPECT_EQ(text(d, "nRows"), c.rows) << *c.file;
      EXPECT_EQ(text(d, "method"), "2") << *c.file;
    }
    drop(d, {photo});
    QTRY_VERIFY(shownBox("Too many colours:"));
    QTRY_VERIFY(text(d, "nStitches").isEmpty());
    click(d, "close");
  });
  EXPECT_EQ(guiStart({}), 0);
}

TEST_F(PatternSide, ALibraryIsNeverThePatternOnlyThePatternPickedFromIt) {
  startBox();
  // The same library is chosen twice; the two KslSelect handlers below decide what becomes of it,
  // the first cancelling and the second picking a pattern.
  fileAnswers() = {kLibrary, kLibrary};
  driver.on("LpRes|Tarravelle", [](QDialog* d) {
    click(d, "browse");  // the library, then Cancel in its dialog
    EXPECT_TRUE(text(d, "currentPattern").isEmpty());
    click(d, "browse");  // the library, then its second pattern
    QTRY_VERIFY(text(d, "currentPattern").endsWith("two_fern.bmp"));
    click(d, "close");
  });
  driver.on("LpRes|KslSelect", [](QDialog* d) { click(d, "cancel"); });
  driver.on("LpRes|KslSelect", [](QDialog* d) {
    auto* entries = child<QTableWidget>(d, "entries");
    ASSERT_EQ(entries->rowCount(), 2);
    EXPECT_FALSE(entries->item(0, 0)->icon().isNull()) << "every pattern shows its picture";
    // The Type column shows the type's text: leaf.pat has type bit 1, fern.pat no type.
    EXPECT_EQ(entries->item(0, 3)->text(), "Tuck stitch");
    EXPECT_EQ(entries->item(1, 3)->text(), "No type");
    EXPECT_FALSE(child<QPushButton>(d, "ok")->isEnabled()) << "nothing chosen yet";
    entries->setFocus();
    // Cell (1, 0) is in the second row, since rows count from 0: the pattern expected as
    // two_fern.bmp.
    entries->setCurrentCell(1, 0);
    QTRY_VERIFY(child<QPushButton>(d, "ok")->isEnabled());
    click(d, "ok");
  });
  EXPECT_EQ(guiStart({}), 0);
  // The setting must name the extracted pattern, not the .ksl file, so the next start does not
  // begin with a library.
  EXPECT_NE(setting(kSettingsFile, kSettingsSection, "CurrentPattern").find("two_fern.bmp"), std::string::npos);
}

struct FirmwareCase {
  uint8_t major, minor;
  bool allowed;
};

TEST_F(PatternSide, SendingNeedsFirmwareThatTakesPatterns) {
  // The lowest accepted minor number depends on the major one: 1.129 is refused and 1.130
  // accepted, while 2.0 is refused and 2.1 accepted. A single ordered comparison of versions would
  // get 2.0 wrong.
  const FirmwareCase cases[] = {{2, 0, false}, {1, 129, false}, {2, 1, true}, {1, 130, true}, {2, 3, true}};
  answers["New firmware available"] = {kDiaIdNo};
  for (const FirmwareCase& c : cases) {
    startBox(c.major, c.minor);
    // Capturing c by reference is fine because guiStart runs the step within the same turn of the
    // loop.
    driver.on("LpRes|Tarravelle", [&c](QDialog* d) {
      EXPECT_EQ(child<QPushButton>(d, "download")->isEnabled(), c.allowed) << int(c.major) << "." << int(c.minor);
      click(d, "close");
    });
    EXPECT_EQ(guiStart({kHeart}), 0);
    // Each case needs a box with another firmware, so this one is stopped and its handle cleared
    // before startBox runs again.
    simStop(sim_);
    sim_ = nullptr;
  }
}

TEST_F(PatternSide, WithoutAFirmwareVersionTheOptionsCannotBeSent) {
  // Maintenance reads no identity: the conversion is still reachable from
  // the choice menu, but the options dialog's OK stays unavailable.
  startBox();
  // The program is started with the word Maintenance and no pattern, so the file dialog's answer
  // supplies one.
  fileAnswers() = {kHeart};
  driver.on("TarravelleChoice", [](QDialog* d) {
    click(d, "toBox");
    click(d, "cancel");
  });
  driver.on("LpRes|Settings", [](QDialog* d) {
    EXPECT_FALSE(child<QPushButton>(d, "ok")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(d, "cancel")->isEnabled());
    click(d, "cancel");
  });
  EXPECT_EQ(guiStart({"Maintenance"}), 0);
  // The exact list also shows that the main window never opened and that no send was started.
  EXPECT_EQ(driver.shown(), (std::vector<std::string>{"TarravelleChoice", "LpRes|Settings"}));
}

TEST_F(PatternSide, TheOptionsDialogRefusesWhatCannotBeKnitted) {
  startBox();
  driver.on("LpRes|Tarravelle", [](QDialog* d) {
    click(d, "download");
    click(d, "close");
  });
  driver.on("LpRes|Settings", [this](QDialog* d) {
    EXPECT_EQ(child<QComboBox>(d, "machine")->currentText(), "SK830");
    EXPECT_EQ(text(d, "needles"), "250");
    EXPECT_TRUE(child<QCheckBox>(d, "center")->isChecked()) << "centre, repeat and wrap start ticked";
    EXPECT_TRUE(child<QCheckBox>(d, "wrap")->isChecked());
    // A width beyond the machine's needles is refused.
    QLineEdit* width = child<QLineEdit>(d, "width");
    width->setFocus();
    // 260 is ten more than the 250 needles of the chosen machine.
    QTest::keyClicks(width, "260");
    click(d, "ok");
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(shownBox("Settings: The width is more than the machine has needles."));
    // Techniques that do not go together keep the dialog open.
    width->clear();
    // The width was cleared first, as 260 would be refused again and hide the technique rules.
    // Space toggles a box, and the ticks carry over from one attempt to the next.
    QTest::keyClick(child<QCheckBox>(d, "skipStitch"), Qt::Key_Space);
    QTest::keyClick(child<QCheckBox>(d, "jacquard"), Qt::Key_Space);
    click(d, "ok");
    EXPECT_TRUE(shownBox("Pattern conversion: Choose only one of skip stitch, fairisle rib and jacquard."));
    // This unticks jacquard again. Skip stitch stays ticked, so the next refusal is about end
    // needles together with skip stitch.
    QTest::keyClick(child<QCheckBox>(d, "jacquard"), Qt::Key_Space);
    QTest::keyClick(child<QCheckBox>(d, "endNeedles"), Qt::Key_Space);
    click(d, "ok");
    EXPECT_TRUE(shownBox("Pattern conversion: End needle selection cannot be combined"));
    EXPECT_TRUE(d->isVisible());
    click(d, "cancel");
  });
  EXPECT_EQ(guiStart({kHeart}), 0);
}

TEST_F(PatternSide, PreviewOpensThePageAndTheOptionsComeAgain) {
  startBox();
  // A browser that only notes what it was asked to open.
  const fs::path browser = home_ / "browser.sh";
  const fs::path record = home_ / "opened.txt";
  // The script appends its first argument as one line, so a page opened twice would leave two
  // lines and fail the exact comparison at the end of the test.
  std::ofstream(browser) << "#!/bin/sh\necho \"$1\" >> " << record.string() << "\n";
  // The file needs the execute permission to be started as a program.
  fs::permissions(browser, fs::perms::owner_all);
  setenv("BROWSER", browser.c_str(), 1);
  driver.on("LpRes|Tarravelle", [](QDialog* d) {
    click(d, "download");
    click(d, "close");
  });
  driver.on("LpRes|Settings", [](QDialog* d) { click(d, "preview"); });
  // Used when the options dialog comes back after the preview; cancelling here ends the download
  // without a send.
  driver.on("LpRes|Settings", [](QDialog* d) { click(d, "cancel"); });
  EXPECT_EQ(guiStart({kHeart}), 0);
  unsetenv("BROWSER");
  const fs::path page = home_ / "cache" / "Quenvale" / "Preview.htm";
  ASSERT_TRUE(fs::exists(page));
  EXPECT_NE(readFile(page).find("<title>heart.txt</title>"), std::string::npos);
  // The browser runs beside the program: give it a moment.
  for (int i = 0; i < 50 && !fs::exists(record); ++i) QTest::qWait(100);
  // The wait above lasts at most 50 times 100 ms, five seconds. If the browser never ran, this
  // comparison reports it.
  EXPECT_EQ(readFile(record), page.string() + "\n");
}

// The cache folder receives the page and the full picture, while the lace file goes next to the
// pattern itself: dots.txt gives dotslace.txt in the scratch home.
TEST_F(PatternSide, ViewShowsTheWholePatternAndWritesItsLaceFileBesideIt) {
  startBox();
  // Two colours, every contrast stitch beside a background one: a lace
  // version exists.
  const fs::path copy = writeFile("dots.txt", "Tarravelle\n0100\n0010\n");
  const fs::path browser = home_ / "browser.sh";
  const fs::path record = home_ / "opened.txt";
  std::ofstream(browser) << "#!/bin/sh\necho \"$1\" >> " << record.string() << "\n";
  fs::permissions(browser, fs::perms::owner_all);
  setenv("BROWSER", browser.c_str(), 1);
  driver.on("LpRes|Tarravelle", [](QDialog* d) {
    click(d, "view");
    click(d, "close");
  });
  EXPECT_EQ(guiStart({copy.string()}), 0);
  unsetenv("BROWSER");
  const fs::path page = home_ / "cache" / "Quenvale" / "Pattern.htm";
  ASSERT_TRUE(fs::exists(page));
  EXPECT_NE(readFile(page).find("2 x 4"), std::string::npos) << "rows x stitches";
  EXPECT_TRUE(fs::exists(home_ / "cache" / "Quenvale" / "CurrentPatternFull.Bmp"));
  // A two-colour pattern also gets its lace version beside it.
  EXPECT_EQ(readFile(home_ / "dotslace.txt").rfind("Tarravelle\n", 0), 0u);
  for (int i = 0; i < 50 && !fs::exists(record); ++i) QTest::qWait(100);
  EXPECT_EQ(readFile(record), page.string() + "\n");
}

TEST_F(PatternSide, APatternIsSentWithItsProgressAndKeptAsTheBoxsPattern) {
  startBox();
  driver.on("LpRes|Tarravelle", [](QDialog* d) {
    click(d, "download");
    QTRY_COMPARE(text(d, "pattern"), QString("heart.txt"));
    click(d, "close");
  });
  driver.on("LpRes|Settings", [](QDialog* d) { click(d, "ok"); });
  driver.on("LpRes|XfrProgress", [](QDialog* d) {
    QPushButton* ok = child<QPushButton>(d, "ok");
    // The send runs on its own thread; the dialog follows its items.
    QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), 30000);
    EXPECT_EQ(child<QProgressBar>(d, "progress")->value(), child<QProgressBar>(d, "progress")->maximum());
    EXPECT_EQ(text(d, "rows"), "20");
    // The heart is 24 stitches wide; the next multiple of 16 is 32.
    EXPECT_EQ(text(d, "stitches"), "32") << "the box is told the width padded to 16";
    EXPECT_EQ(text(d, "checksum").size(), 16);
    click(d, "ok");
  });
  EXPECT_EQ(guiStart({kHeart}), 0);
}

TEST_F(PatternSide, CancelStopsTheSendAndASecondCancelCloses) {
  // A slow line, so that the send is still running when Cancel comes.
  SimOptions o;
  o.statePath = (home_ / "box.state").string();
  // The box is started by hand here because the pace option has to be set before simStart. The
  // port name it returns must then be stored for the program to find the box.
  o.pace = true;
  std::string slave;
  ASSERT_EQ(simStart(o, &sim_, slave), SimResult::Ok);
  storePort(slave);
  // The lambda is called on the spot to build the text: 400 rows of 16 stitches, with odd and even
  // rows shifted by one stitch. The length keeps the send busy long enough to be cancelled.
  const std::string tall = writeFile("tall.txt", [] {
    std::string t = "Tarravelle\n";
    for (int r = 0; r < 400; ++r) t += (r % 2 != 0) ? "0101010101010101\n" : "1010101010101010\n";
    return t;
  }());
  driver.on("LpRes|Tarravelle", [](QDialog* d) {
    click(d, "download");
    // No wait is needed, since click returns only after the progress dialog has closed.
    EXPECT_TRUE(text(d, "pattern").isEmpty()) << "a cancelled send is not the box's pattern";
    click(d, "close");
  });
  driver.on("LpRes|Settings", [](QDialog* d) { click(d, "ok"); });
  driver.on("LpRes|XfrProgress", [](QDialog* d) {
    // Waiting for row 2 makes sure that Cancel meets a send already under way, not one that is
    // still starting.
    QTRY_VERIFY_WITH_TIMEOUT(text(d, "row").toInt() >= 2, 30000);
    click(d, "cancel");
    EXPECT_TRUE(d->isVisible()) << "the first Cancel asks the send to stop";
    QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>(d, "status")->text().contains("cancelled"), 30000);
    EXPECT_FALSE(child<QPushButton>(d, "ok")->isEnabled());
    click(d, "cancel");  // the second closes
  });
  EXPECT_EQ(guiStart({tall}), 0);
}

TEST_F(PatternSide, PrintingADialogGivesAPage) {
  startBox();
  const fs::path pdf = home_ / "printed.pdf";
  printSetPdfOutput(pdf.string());
  driver.on("LpRes|Tarravelle", [](QDialog* d) {
    click(d, "print");
    click(d, "close");
  });
  EXPECT_EQ(guiStart({kHeart}), 0);
  ASSERT_TRUE(fs::exists(pdf));
  const std::string bytes = readFile(pdf);
  // A PDF file begins with these four characters; the size check after it tells a page with a
  // picture from a nearly empty one.
  EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
  EXPECT_GT(bytes.size(), 5000u) << "the window's picture is on the page";
}

TEST_F(PatternSide, CustomColoursAreKeptInTheSettings) {
  startBox();
  // The hook stands in for the colour dialog: it changes the array in place and returns true to
  // accept. Red sits in the lowest byte, so 0x0000FF is pure red.
  colorSetDialogHook([](uint32_t* colors) {
    EXPECT_EQ(colors[1], 0x0000FFu) << "red, as the first start has it";
    colors[1] = 0x123456;
    return true;
  });
  driver.on("LpRes|Tarravelle", [](QDialog* d) {
    d->findChild<QAction*>("actionColors")->trigger();
    click(d, "close");
  });
  EXPECT_EQ(guiStart({}), 0);
  // The value is stored as eight hexadecimal digits with leading zeros, so 0x123456 becomes
  // 00123456.
  EXPECT_EQ(setting(kSettingsFile, "ColorScheme", "Color1"), "00123456");
  // The next start begins with them.
  colorSetDialogHook([](uint32_t* colors) {
    EXPECT_EQ(colors[1], 0x123456u);
    return false;
  });
  driver.on("LpRes|Tarravelle", [](QDialog* d) {
    d->findChild<QAction*>("actionColors")->trigger();
    click(d, "close");
  });
  EXPECT_EQ(guiStart({}), 0);
}

}  // namespace
