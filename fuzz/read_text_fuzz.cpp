// Fuzzes the text pattern reader with arbitrary bytes: every input must end
// in success with a well-formed record or in one of the reader's codes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Common/readers.h"
#include "Common/sti.h"
#include "fuzz/fuzz_draw.h"
#include "platform/msgbox.h"

namespace {
int quietBox(void*, const char*, const char*, unsigned) { return kIdOk; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 256 * 1024) return 0;
  static bool hooked = (msgBoxSetHook(quietBox, nullptr), true);
  (void)hooked;
  Sti* image = nullptr;
  size_t imageSize = 0;
  int rc = stiReadText(nullptr, &image, &imageSize, "fuzz.txt", data, size);
  PoolPtr<Sti> owner(image);
  if (rc < 0) {
    if (image != nullptr) std::abort();
    if (rc != kStiBadFormat && rc != kStiInconsistent && rc != kStiTooLarge && rc != kStiNoMemory) std::abort();
    return 0;
  }
  if (image == nullptr || std::memcmp(image->magic, "Sti", 4) != 0) std::abort();
  size_t extra = stiHasMemo(image) ? (image->rows + 1u) / 2 : stiHasFeeders(image) ? image->rows * 6u : 0;
  size_t expected = 1041 + stiPixelCount(image) + extra;
  if (imageSize != expected) std::abort();
  // The picture writer must take whatever the reader made.
  fuzzDrawImage(image, imageSize);
  return 0;
}
