// Fuzzes the reader of ".stc" charts in both byte orders with arbitrary bytes (seeds: the
// test fixtures, fuzz/seeds/read_stc/).
#include "fuzz/chart_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzChartReader(stiReadStc, "fuzz.stc", data, size, {kStiBadFormat, kStiTooLarge, kStiNoMemory});
}
