// The shared body of the picture reader fuzz targets: run one reader over
// the input from memory and check that it either refused with one of its
// codes and handed nothing out, or handed out a well-formed record whose
// statistics agree with its pixels and which the picture writer accepts
// (drawn up to the budget of fuzz_draw.h).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "Common/readers.h"
#include "Common/sti.h"
#include "fuzz/fuzz_draw.h"

// Inputs beyond this are skipped: the readers' cost is linear in the bytes
// and larger inputs only slow the search down.
inline constexpr size_t kPictureFuzzMaxInput = 64 * 1024;

inline int fuzzPictureReader(StiReader reader, const char* name, const uint8_t* data, size_t size,
                             std::initializer_list<int> codes, bool colorCountMayBeZero) {
  if (size > kPictureFuzzMaxInput) return 0;
  Sti* image = nullptr;
  size_t imageSize = 0;
  int rc = reader(nullptr, &image, &imageSize, name, data, size);
  PoolPtr<Sti> owner(image);
  if (rc < 0) {
    if (image != nullptr) std::abort();
    bool listed = false;
    for (int c : codes) listed = listed || c == rc;
    if (!listed) std::abort();
    return 0;
  }
  if (image == nullptr || std::memcmp(image->magic, "Sti", 4) != 0) std::abort();
  if (imageSize != 1041 + stiPixelCount(image) || image->pixels[stiPixelCount(image)] != 0) std::abort();
  if (image->kind != 0 || image->flags != 0) std::abort();
  int perRow = stiMaxColorsPerRow(image);
  int expected = perRow < 1 ? 1 : perRow;
  if (image->colorCount != expected && !(colorCountMayBeZero && image->colorCount == 0)) std::abort();
  fuzzDrawImage(image, imageSize);
  return 0;
}
