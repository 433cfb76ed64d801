// Fuzzes the reader of ".mtf" charts with arbitrary bytes (seeds: the
// test fixtures, fuzz/seeds/read_mtf/).
#include "fuzz/chart_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzChartReader(stiReadMtf, "fuzz.mtf", data, size, {kStiBadFormat, kStiTooLarge, kStiNoMemory});
}
