// Fuzzes the reader of ".dat" charts with arbitrary bytes (seeds: the
// test fixtures, fuzz/seeds/read_dat/).
#include "fuzz/chart_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzChartReader(stiReadDat, "fuzz.dat", data, size, {kStiBadFormat, kStiTooLarge, kStiNoMemory});
}
