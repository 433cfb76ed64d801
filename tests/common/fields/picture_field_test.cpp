// Picture and bitmap fields on a small form: names as files or resources,
// reading a file again only when it changed, the fallback pictures, table
// selections as names, the clipboard, and the fit-to-field geometry.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "Common/fields/picture_field.h"
#include "platform/coll.h"
#include "platform/dia/dia.h"
#include "platform/dia/dia_package.h"
#include "tests/platform/dia/dia_driver.h"

namespace {

namespace fs = std::filesystem;

const DiaCallbackEntry kFields[] = {{"PictureFld", PictureFld}, {"BitmapFld", BitmapFld}};

void click(QDialog* d) { QTest::mouseClick(child<QPushButton>(d, "close"), Qt::LeftButton); }

class PictureFields : public ::testing::Test {
 protected:
  void SetUp() override {
    diaRegisterCallbacks(kFields, std::size(kFields));
    diaSetOwnResourceRoot(":/test");
    coll = collOpen("picture-test");
    char dir[] = "/tmp/lp_pictures_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    tmp = dir;
    driver.watchdog();
  }
  void TearDown() override {
    EXPECT_FALSE(driver.timedOut());
    EXPECT_TRUE(driver.allStepsRan());
    collClose(coll);
    std::error_code ec;
    fs::remove_all(tmp, ec);
  }
  // A picture file written by Qt.
  std::string picture(const char* name, int w, int h, const char* format) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    const std::string path = (tmp / name).string();
    EXPECT_TRUE(img.save(QString::fromStdString(path), format));
    return path;
  }
  static PictureFieldInfo info(QWidget* w) {
    PictureFieldInfo i;
    EXPECT_TRUE(pictureFieldInfo(w, i));
    return i;
  }

  Coll* coll = nullptr;
  fs::path tmp;
  DialogDriver driver;
};

TEST_F(PictureFields, PicturesByFileOrResourceReadAgainOnlyWhenChanged) {
  const std::string photo = picture("photo.png", 200, 150, "PNG");
  driver.on("Pictures", [&](QDialog* d) {
    QLabel* field = child<QLabel>(d, "picture");
    // No value: the program's "no file" picture.
    PictureFieldInfo i = info(field);
    EXPECT_EQ(i.width, 100);
    EXPECT_EQ(i.loads, 1);
    EXPECT_FALSE(i.fit);
    collSetString(coll, "Picture", photo.c_str());
    QTRY_COMPARE(info(field).width, 200);
    EXPECT_EQ(info(field).loads, 2);
    // The same unchanged file again: not read again.
    collSetString(coll, "Picture", photo.c_str());
    QTest::qWait(50);
    EXPECT_EQ(info(field).loads, 2);
    // Rewritten (a new write time): read again.
    fs::last_write_time(photo, fs::last_write_time(photo) + std::chrono::seconds(2));
    collSetString(coll, "Picture", photo.c_str());
    QTRY_COMPARE(info(field).loads, 3);
    // A resource of the program by name, in any case, with or without "=".
    collSetString(coll, "Picture", "=DOT");
    QTRY_COMPARE(info(field).width, 1);
    collSetString(coll, "Picture", "No_File");
    QTRY_COMPARE(info(field).width, 100);
    // A name that is neither: the picture stays.
    collSetString(coll, "Picture", "no such picture");
    QTest::qWait(50);
    EXPECT_EQ(info(field).width, 100);
    EXPECT_TRUE(info(child<QLabel>(d, "fitted")).fit);
    click(d);
  });
  EXPECT_EQ(diaDoDialog(nullptr, "Pictures", nullptr, coll), kDiaCancel);
}

TEST_F(PictureFields, BitmapsOnButtonsAndFieldsWithTheirFallback) {
  const std::string bmp = picture("flower.bmp", 24, 16, "BMP");
  const std::string png = picture("flower.png", 24, 16, "PNG");
  CollTable* t = tableCreate(1, 0);
  const char names[] = "Name\0";
  tableSetRow(t, kTableRowNames, names, sizeof names);
  const std::string row = bmp + '\0';
  tableSetRow(t, kTableRowAppend, row.c_str(), static_cast<int32_t>(row.size() + 1));
  collSetTable(coll, "Files", t);
  tableDestroy(t);
  driver.on("Pictures", [&](QDialog* d) {
    // The button shows the picture its callback names, as its icon.
    EXPECT_FALSE(child<QAbstractButton>(d, "button")->icon().isNull());
    // A bitmap file by name; a PNG is no bitmap, whatever it holds: the
    // fallback shows and the name is forgotten.
    collSetString(coll, "Bitmap", bmp.c_str());
    QTRY_VERIFY(!child<QLabel>(d, "bitmap")->grab().isNull());
    collSetString(coll, "CheckPicture", png.c_str());
    QTest::qWait(50);
    EXPECT_FALSE(child<QAbstractButton>(d, "check")->icon().isNull()) << "the fallback picture";
    // A name taken from a table field's selected row.
    collSetString(coll, "Bitmap", "_table Files");
    QTest::qWait(50);
    auto* files = child<QTableWidget>(d, "files");
    files->setCurrentCell(0, 0);
    collSetString(coll, "Bitmap", "");  // an empty value changes nothing
    collSetString(coll, "Bitmap", "_table Files");
    // Ctrl+C puts the field's picture on the clipboard.
    QApplication::clipboard()->clear();
    QLabel* field = child<QLabel>(d, "bitmap");
    QTRY_VERIFY([&] {
      QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
      return QApplication::clipboard()->image().size() == QSize(24, 16);
    }());
    click(d);
  });
  EXPECT_EQ(diaDoDialog(nullptr, "Pictures", nullptr, coll), kDiaCancel);
}

TEST(PictureFit, TheLargestWholeSizeOfTheSameShapeCentred) {
  struct Case {
    int w, h, fw, fh;
    PictureRect r;
  };
  const Case cases[] = {
      {24, 20, 240, 240, {0, 20, 240, 200}},   // width decides
      {10, 40, 200, 100, {87, 0, 25, 100}},    // height decides
      {200, 150, 100, 100, {0, 12, 100, 75}},  // larger than the field: smaller
      {0, 10, 100, 100, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const PictureRect r = pictureFitRect(c.w, c.h, c.fw, c.fh);
    EXPECT_EQ(r.x, c.r.x);
    EXPECT_EQ(r.y, c.r.y);
    EXPECT_EQ(r.width, c.r.width);
    EXPECT_EQ(r.height, c.r.height);
  }
  // The stitch grid: only for a picture drawn cell by cell, and only when a
  // cell comes out wide enough.
  EXPECT_DOUBLE_EQ(pictureGridCell(192, 24, pictureFitRect(192, 160, 240, 200)), 10.0);
  EXPECT_DOUBLE_EQ(pictureGridCell(190, 24, pictureFitRect(190, 160, 240, 200)), 0.0);
  EXPECT_DOUBLE_EQ(pictureGridCell(192, 24, pictureFitRect(192, 160, 100, 80)), 0.0);
}

}  // namespace
