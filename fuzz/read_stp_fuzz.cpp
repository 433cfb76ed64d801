// Fuzzes the reader of stitch patterns (".stp") with arbitrary bytes (seeds: the
// test fixtures, fuzz/seeds/read_stp/).
#include "fuzz/chart_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzChartReader(stiReadStp, "fuzz.stp", data, size, {kStiBadFormat, kStiTooLarge, kStiDanglingRef, kStiNoMemory});
}
