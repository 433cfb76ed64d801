// Pattern library selection: reading ".ksl" libraries, listing them in the
// collection table "KslTable" and writing the chosen pattern as a 4-bit
// bitmap for the load by extension.
//
// The directory count comes from the file, so only entries that lie inside
// the file are listed, and an entry's rows must lie inside the file before
// they are copied into a bitmap.
#include "Common/library.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "Common/chart_internal.h"
#include "Common/sti.h"
#include "platform/coll.h"
#include "platform/paths.h"

namespace {

constexpr size_t kCountOffset = 172;
constexpr size_t kDirectoryOffset = 196;
// The space between the directory and the data area holds (52196 - 196) / 52 = 1000 entries.
constexpr size_t kEntrySize = 52;
constexpr size_t kDataOffset = kKslMinSize;
// 14 bytes of file header, 40 of information header and 16 colours of 4 bytes make 118.
constexpr size_t kBitmapHeader = 118;

// Writes a file whole (created 0644, replaced when present). True on success.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The bytes go to a neighbouring file first and rename() puts it in place, so a failed write
  // leaves an existing file at the path as it was.
  const std::string temp = path + ".part";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as failure; otherwise the loop could spin without progress.
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  // close() stands first in the expression so that the descriptor is released after a failed write
  // too. An error it reports also fails the whole write.
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

// Low byte first, as the bitmap format wants: 0x1234 is stored as 34 12. The vector must already
// reach past the position, because nothing is grown here.
void put16(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  v[at] = static_cast<uint8_t>(x);
  v[at + 1] = static_cast<uint8_t>(x >> 8);
}
void put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  put16(v, at, x & 0xFFFF);
  put16(v, at + 2, x >> 16);
}

}  // namespace

// The signature is tested before the size, so a short file of another kind reports
// kKslBadSignature and only a real "KSL5" start can report kKslTooShort.
int kslCheck(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "KSL5", 4) != 0) return kKslBadSignature;
  if (bytes.size() < kKslMinSize) return kKslTooShort;
  return 0;
}

int kslLoad(const char* path, PoolBlock& out) {
  const int rc = stiLoadFile(path, 0, out);
  if (rc == kStiCannotOpen) return kKslCannotOpen;
  if (rc == kStiNoMemory) return kKslNoMemory;
  if (rc != 0) return kKslUnreadable;
  // When this check fails, `out` still holds the loaded bytes.
  return kslCheck(std::span<const uint8_t>(out.data.get(), out.size));
}

std::vector<KslEntry> kslEntries(std::span<const uint8_t> bytes) {
  std::vector<KslEntry> entries;
  if (bytes.size() < kDirectoryOffset) return entries;
  const uint32_t count = chart::le32(bytes, kCountOffset);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t at = kDirectoryOffset + size_t{i} * kEntrySize;
    // This bounds the loop by the file size, however large the stored count is: a file of 52,196
    // bytes yields at most 1000 entries.
    if (!chart::fits(bytes, at, kEntrySize)) break;
    KslEntry e{};
    // The name fills bytes 1 to 33 of the entry. The terminator is set separately because a name
    // of full length has none in the file.
    std::memcpy(e.name, &bytes[at + 1], 33);
    e.name[33] = '\0';
    e.rowBytes = chart::le16(bytes, at + 34);
    e.rows = chart::le16(bytes, at + 36);
    e.stitches = chart::le16(bytes, at + 38);
    if (e.stitches == 0) e.stitches = static_cast<uint16_t>(2 * e.rowBytes);
    e.offset = chart::le32(bytes, at + 40);
    e.type = chart::le32(bytes, at + 44);
    entries.push_back(e);
  }
  return entries;
}

// With several bits set the lowest wins: type 12 (bits 2 and 3) gives 3102. A type with only bit
// 18 set gives 3118.
int kslTypeString(uint32_t type) {
  if (type == 0) return 3119;
  for (int bit = 0; bit <= 17; ++bit)
    if (type & (1u << bit)) return 3100 + bit;
  return 3118;
}

int kslBuildTable(Coll* coll, const std::vector<KslEntry>& entries, KslStringText typeText) {
  CollTable* table = tableCreate(5, 0);
  if (table == nullptr) return kKslNoMemory;
  const char* names[5] = {"Name", "Sts", "Rows", "Type", "pDir"};
  bool ok = true;
  // After the first failure `ok` short-circuits the remaining calls, and control still reaches
  // tableDestroy below.
  for (int32_t f = 0; f < 5; ++f) ok = ok && tableSetField(table, kTableRowWide, f, names[f]);
  for (size_t i = 0; i < entries.size() && ok; ++i) {
    const KslEntry& e = entries[i];
    char numbers[4][40];
    // Pads or cuts the name to 20 characters, so this cell can differ from the entry's name, which
    // kslBitmapPath uses.
    std::snprintf(numbers[0], sizeof numbers[0], "%-20.20s", e.name);
    std::snprintf(numbers[1], sizeof numbers[1], "%3d", e.stitches);
    std::snprintf(numbers[2], sizeof numbers[2], "%3d", e.rows);
    std::snprintf(numbers[3], sizeof numbers[3], "%d", static_cast<int>(i));
    const int typeId = kslTypeString(e.type);
    const char* text = typeText != nullptr ? typeText(typeId) : nullptr;
    const std::string type = text != nullptr ? text : std::to_string(typeId);
    const std::string cells[5] = {numbers[0], numbers[1], numbers[2], type, numbers[3]};
    std::string row;
    for (const auto& c : cells) {
      row += c;
      row += '\0';
    }
    // Each cell ends with a NUL and one more ends the row. The length is passed along because the
    // text contains NULs.
    row += '\0';
    const int32_t at = tableAddRow(table, kTableRowAppend);
    ok = at >= 0 && tableSetRow(table, at, row.data(), static_cast<int32_t>(row.size())) >= 0;
  }
  ok = ok && collSetTable(coll, "KslTable", table);
  tableDestroy(table);
  return ok ? 0 : kKslNoMemory;
}

int kslBitmap(std::span<const uint8_t> bytes, const KslEntry& entry, std::vector<uint8_t>& out) {
  const size_t rowBytes = entry.rowBytes;
  const size_t rows = entry.rows;
  // Widened before adding, so a large 32-bit offset does not wrap where size_t has 64 bits.
  const size_t start = kDataOffset + size_t{entry.offset};
  if (!chart::fits(bytes, start, rowBytes * rows)) return kKslUnreadable;
  // Half a byte per stitch, rounded up, then padded to 4 bytes: 81 stitches need 41 bytes and take
  // 44.
  const size_t stride = ((size_t{entry.stitches} + 1) / 2 + 3) / 4 * 4;
  // Rows of 0 stored bytes fit any file, but their stitch count alone must
  // not make us build a picture of gigabytes.
  if (stride * rows > chart::kMaxPixels) return kKslUnreadable;
  const size_t fileSize = kBitmapHeader + stride * rows;
  // The zero fill supplies the header fields not set below, among them compression 0 (none), and
  // the part of each row that a shorter stored row does not cover.
  out.assign(fileSize, 0);
  out[0] = 'B';
  out[1] = 'M';
  put32(out, 2, static_cast<uint32_t>(fileSize));
  put32(out, 10, kBitmapHeader);
  put32(out, 14, 40);
  put32(out, 18, entry.stitches);
  // A positive height marks the rows as bottom-up.
  put32(out, 22, static_cast<uint32_t>(rows));
  put16(out, 26, 1);
  put16(out, 28, 4);
  for (unsigned i = 0; i < 16; ++i) {
    // Colour entries start at 54, after both headers, in the order blue, green, red; the fourth
    // byte stays 0.
    const StiColor c = stiColorTable2(i);
    out[54 + 4 * i] = c.blue;
    out[55 + 4 * i] = c.green;
    out[56 + 4 * i] = c.red;
  }
  // Bitmap rows run bottom-up, so the library's first row becomes the
  // bottom row. A stored row longer than the bitmap row is cut.
  const size_t copy = rowBytes < stride ? rowBytes : stride;
  // With nothing to copy, the indexing is skipped too: for a stride of 0, `out` ends at byte 118
  // and out[118] would lie past it.
  for (size_t r = 0; r < rows; ++r)
    if (copy > 0) std::memcpy(&out[kBitmapHeader + r * stride], &bytes[start + r * rowBytes], copy);
  return 0;
}

// Library "/a/Lace.v2.ksl" and entry "rose.pat" give "Lace.v2_rose.bmp" before pathSafeFileName.
// Prefixing the library name keeps equally named entries of differently named libraries apart.
std::string kslBitmapPath(const std::string& folder, const char* libraryPath, const char* entryName) {
  std::string lib = libraryPath != nullptr ? libraryPath : "";
  const size_t slash = lib.find_last_of('/');
  if (slash != std::string::npos) lib = lib.substr(slash + 1);
  const size_t libDot = lib.rfind('.');
  if (libDot != std::string::npos) lib.resize(libDot);
  std::string name = entryName != nullptr ? entryName : "";
  const size_t dot = name.rfind('.');
  name = (dot == std::string::npos ? name + "." : name.substr(0, dot + 1)) + "bmp";
  return folder + "/" + pathSafeFileName(lib + "_" + name);
}

int stiSelectFromLibrary(char* path, int choice) {
  if (path == nullptr) return kKslCannotOpen;
  Coll* coll = collOpen("PermColl");
  if (coll == nullptr) return kKslNoMemory;
  struct Closer {
    Coll* c;
    ~Closer() { collClose(c); }
  } closer{coll};

  // `bytes` only views this block, so the block must live until kslBitmap has copied the rows.
  PoolBlock block;
  if (int rc = kslLoad(path, block); rc != 0) return rc;
  const std::span<const uint8_t> bytes(block.data.get(), block.size);
  const std::vector<KslEntry> entries = kslEntries(bytes);
  // The table is filled before the choice is looked at, so "KslTable" lists the library even when
  // the selection is cancelled.
  if (int rc = kslBuildTable(coll, entries); rc != 0) return rc;

  // The dialog's answer: the chosen row's "Name" and "pDir" cells.
  if (choice == kKslCancel) return kKslCancelled;
  // A choice outside the list sets nothing; the "Name" and "pDir" already in the collection then
  // decide.
  if (choice >= 0 && static_cast<size_t>(choice) < entries.size()) {
    char cell[40] = "";
    collTableGetField(coll, "KslTable", choice, 0, cell, sizeof cell);
    collSetString(coll, "Name", cell);
    collSetNumeric(coll, "pDir", choice);
  }
  if (collGetType(coll, "Name") == 0) return 0;  // nothing chosen: nothing written

  const auto index = static_cast<size_t>(collGetNumeric(coll, "pDir"));
  // An index past this library's entries returns 0 with `path` unchanged, like no choice at all.
  if (index >= entries.size()) return 0;
  const KslEntry& entry = entries[index];
  std::vector<uint8_t> bmp;
  if (int rc = kslBitmap(bytes, entry, bmp); rc != 0) return rc;
  std::string folder;
  if (pathCacheDir(folder) != PathResult::Ok) return kKslCannotWrite;
  const std::string out = kslBitmapPath(folder, path, entry.name);
  // The length must stay below the buffer size to leave room for the NUL, so 1023 characters is
  // the longest path. `path` is overwritten only after the file is written, which keeps it intact
  // on every error.
  if (out.size() >= kKslPathSize || !writeFile(out, bmp)) return kKslCannotWrite;
  std::memcpy(path, out.c_str(), out.size() + 1);
  return 0;
}
