// Fuzzes the reader of ".nit" charts with arbitrary bytes (seeds: the
// test fixtures, fuzz/seeds/read_nit/).
#include "fuzz/chart_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzChartReader(stiReadNit, "fuzz.nit", data, size, {kStiBadFormat, kStiTooLarge, kStiNoMemory});
}
