// Fuzzes the ".ksw" reader with arbitrary bytes, trimming on as the load by
// extension calls it (seeds: the test fixtures, fuzz/seeds/read_ksw/).
#include "fuzz/chart_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzChartReader(
      [](Sti** image, size_t* imageSize, const uint8_t* d, size_t n) {
        return stiReadKsw(nullptr, image, imageSize, "/nonexistent/fuzz.ksw", d, n, 1);
      },
      data, size, {kStiBadFormat, kStiTooLarge, kStiNoMemory});
}
