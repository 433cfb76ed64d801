// Fuzzes the reader of ".mt" charts with arbitrary bytes (seeds: the
// test fixtures, fuzz/seeds/read_mt/).
#include "fuzz/chart_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzChartReader(stiReadMt, "fuzz.mt", data, size, {kStiBadFormat, kStiTooLarge, kStiNoMemory});
}
