// Choosing one pattern of a pattern library (see library_picker.h).
#include "LpUtil/gui/library_picker.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTableWidget>

#include <cstring>
#include <span>
#include <vector>

#include "Common/library.h"
#include "LpUtil/items.h"
#include "LpUtil/strings.h"
#include "platform/coll.h"
#include "platform/dia/dia.h"
#include "platform/pool.h"

namespace {

// The library being shown, for the list's pictures.
struct Shown {
  std::span<const uint8_t> bytes;
  const std::vector<KslEntry>* entries = nullptr;
};
// Set only while libraryChoose has its dialog open. Both members refer to locals of that function,
// so they are cleared as soon as the dialog returns; a null entries pointer makes CB_KslTable
// leave the list without pictures.
Shown gShown;

constexpr int kIconSize = 48;
constexpr int kPDirColumn = 4;  // "pDir" in the library table

}  // namespace

int CB_KslTable(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  // The default procedure goes first, since the loop below needs the rows it fills in; its result
  // is returned on every path.
  const int r = diaCtlDefProc(item, event, value1, value2);
  if (event != CB_INITIALISE || gShown.entries == nullptr) return r;
  auto* table = qobject_cast<QTableWidget*>(reinterpret_cast<QWidget*>(diaGetItemInfo(item, kDiaSelf, kDiaItemWidget)));
  Coll* coll = reinterpret_cast<Coll*>(diaGetInfo(item, kDiaInfoCollection));
  if (table == nullptr) return r;
  table->setIconSize(QSize(kIconSize, kIconSize));
  for (int row = 0; row < table->rowCount(); ++row) {
    char cell[16] = "";
    if (collTableGetField(coll, kItemKslTable, row, kPDirColumn, cell, sizeof cell) <= 1) continue;
    // The cell holds the pattern's index in the library, so the row number is not used for the
    // lookup. An index outside the entries skips the row, which keeps its text but gets no icon.
    const long index = std::strtol(cell, nullptr, 10);
    if (index < 0 || static_cast<size_t>(index) >= gShown.entries->size()) continue;
    std::vector<uint8_t> bmp;
    if (kslBitmap(gShown.bytes, (*gShown.entries)[static_cast<size_t>(index)], bmp) != 0) continue;
    QImage picture;
    if (!picture.loadFromData(bmp.data(), static_cast<int>(bmp.size()), "BMP")) continue;
    // Stitches stay sharp: no smoothing, whole shape kept.
    const QPixmap icon = QPixmap::fromImage(
        picture.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::FastTransformation));
    if (QTableWidgetItem* first = table->item(row, 0)) first->setIcon(QIcon(icon));
    table->setRowHeight(row, kIconSize + 4);
  }
  table->resizeColumnsToContents();
  return r;
}

bool libraryChoose(void* window, std::string& path) {
  // Must live to the end of the function: bytes is only a view of this block, and CB_KslTable
  // reads pictures from it while the dialog is open.
  PoolBlock block;
  if (kslLoad(path.c_str(), block) != 0) return false;
  const std::span<const uint8_t> bytes(block.data.get(), block.size);
  const std::vector<KslEntry> entries = kslEntries(bytes);
  Coll* perm = collOpen("PermColl");
  if (perm == nullptr) return false;
  // Stays at cancel unless the table was built, the dialog ended with OK and the collection holds
  // an item to read.
  int choice = kKslCancel;
  if (kslBuildTable(perm, entries, stringText) == 0) {
    gShown = Shown{bytes, &entries};
    const int r = diaDoDialog(window, "LpRes|KslSelect", nullptr, perm);
    gShown = Shown{};
    if (r == kDiaOk && collGetType(perm, kItemName) != 0) choice = collGetNumeric(perm, kItemPDir);
  }
  collClose(perm);
  if (choice == kKslCancel) return false;
  std::vector<char> buf(kKslPathSize, '\0');
  // The path must leave room for its terminator, so kKslPathSize - 1 characters is the longest
  // accepted.
  if (path.size() >= buf.size()) return false;
  std::memcpy(buf.data(), path.c_str(), path.size() + 1);
  // The buffer goes in with the library's path and comes back with the bitmap's path, which is why
  // it is a writable copy.
  if (stiSelectFromLibrary(buf.data(), choice) != 0) return false;
  const std::string written = buf.data();
  if (written == path) return false;  // nothing was written
  path = written;
  return true;
}
