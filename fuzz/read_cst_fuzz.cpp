// Fuzzes the reader of ".cst" charts with arbitrary bytes (seeds: the
// test fixtures, fuzz/seeds/read_cst/).
#include "fuzz/chart_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzChartReader(stiReadCst, "fuzz.cst", data, size, {kStiBadFormat, kStiTooLarge, kStiNoMemory});
}
