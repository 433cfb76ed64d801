// Fuzzes the pattern library reader: the checks, the directory, the table
// "KslTable" and the bitmap of every listed entry must cope with any bytes
// (seeds: the test fixtures, fuzz/seeds/library/).
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Common/library.h"
#include "platform/coll.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 128 * 1024) return 0;
  const std::span<const uint8_t> bytes(data, size);
  const int rc = kslCheck(bytes);
  if (rc != 0) {
    if (rc != kKslBadSignature && rc != kKslTooShort) std::abort();
    return 0;
  }
  const std::vector<KslEntry> entries = kslEntries(bytes);
  if (entries.size() * 52 > size) std::abort();
  Coll* coll = collOpen("PermColl");
  if (kslBuildTable(coll, entries) != 0) std::abort();
  if (collTableRowCount(coll, "KslTable") != static_cast<int32_t>(entries.size())) std::abort();
  collClose(coll);
  std::vector<uint8_t> bmp;
  for (size_t i = 0; i < entries.size() && i < 64; ++i) {
    const int b = kslBitmap(bytes, entries[i], bmp);
    if (b != 0 && b != kKslUnreadable) std::abort();
    if (b == 0 && bmp.size() < 118) std::abort();
  }
  return 0;
}
