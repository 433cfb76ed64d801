// The shared body of the chart and carriage-pass reader fuzz targets: run
// one reader over the input from memory and check that it either refused
// with one of its listed codes and handed nothing out, or handed out a
// well-formed record (magic, a size that holds its pixels and terminator or
// extra block) that the picture writer accepts (drawn up to the budget of
// fuzz_draw.h).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "Common/readers.h"
#include "Common/sti.h"
#include "fuzz/fuzz_draw.h"
#include "platform/msgbox.h"

// Inputs beyond this are skipped: the readers' cost grows with the bytes
// and larger inputs only slow the search down.
inline constexpr size_t kChartFuzzMaxInput = 64 * 1024;

inline int chartFuzzQuietBox(void*, const char*, const char*, unsigned) { return kIdOk; }

// `listed`: the negative codes the reader may give. kStiBadSequence comes
// with an image (the carriage-pass reader); every other code without one.
template <typename Call>
int fuzzChartReader(Call call, const uint8_t* data, size_t size, std::initializer_list<int> listed) {
  if (size > kChartFuzzMaxInput) return 0;
  static bool hooked = (msgBoxSetHook(chartFuzzQuietBox, nullptr), true);
  (void)hooked;
  Sti* image = nullptr;
  size_t imageSize = 0;
  const int rc = call(&image, &imageSize, data, size);
  PoolPtr<Sti> owner(image);
  if (rc < 0) {
    bool known = false;
    for (int c : listed) known = known || c == rc;
    if (!known) std::abort();
    if ((rc == kStiBadSequence) != (image != nullptr)) std::abort();
    if (image == nullptr) return 0;
  }
  if (image == nullptr || std::memcmp(image->magic, "Sti", 4) != 0) std::abort();
  if (imageSize < 1041 + stiPixelCount(image)) std::abort();
  const bool extra = (image->flags & (kStiFlagMemo | kStiFlagRowColors | kStiFlagFeeders)) != 0;
  if (!extra && image->pixels[stiPixelCount(image)] != 0) std::abort();
  fuzzDrawImage(image, imageSize);
  return 0;
}

// The usual six-argument readers.
inline int fuzzChartReader(StiReader reader, const char* name, const uint8_t* data, size_t size,
                           std::initializer_list<int> listed) {
  return fuzzChartReader(
      [&](Sti** image, size_t* imageSize, const uint8_t* d, size_t n) {
        return reader(nullptr, image, imageSize, name, d, n);
      },
      data, size, listed);
}
