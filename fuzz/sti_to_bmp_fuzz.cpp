// Fuzzes the pattern picture writer with arbitrary pattern-image bytes
// (any header, sizes that lie, any kind bits): it must draw or refuse,
// never read or write outside its blocks.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Common/readers.h"
#include "Common/sti.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1024 * 1024) return 0;
  uint8_t* bmp = nullptr;
  size_t bmpSize = 0;
  int rc = stiToBmp(nullptr, &bmp, &bmpSize, "fuzz.sti", data, size);
  PoolPtr<uint8_t> owner(bmp);
  if (rc != 0) {
    if (bmp != nullptr) std::abort();
    if (rc != kStiBadFormat && rc != kStiTooLarge && rc != kStiNoMemory) std::abort();
    return 0;
  }
  if (bmp == nullptr || bmpSize < 1078 || bmp[0] != 'B' || bmp[1] != 'M') std::abort();
  uint32_t dataSize = bmp[34] | bmp[35] << 8 | bmp[36] << 16 | static_cast<uint32_t>(bmp[37]) << 24;
  if (bmpSize != 1078u + dataSize) std::abort();
  return 0;
}
