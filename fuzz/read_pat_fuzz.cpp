// Fuzzes the reader of design charts (".pat") with arbitrary bytes (seeds: the
// test fixtures, fuzz/seeds/read_pat/).
#include "fuzz/chart_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzChartReader(stiReadPat, "fuzz.pat", data, size, {kStiBadFormat, kStiTooLarge, kStiNoMemory});
}
