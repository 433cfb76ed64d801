// Fuzzes the reader of carriage-pass files (".bpf") with arbitrary bytes (seeds: the
// test fixtures, fuzz/seeds/read_bpf/).
#include "fuzz/chart_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzChartReader(stiReadBpf, "fuzz.bpf", data, size, {kStiBadFormat, kStiTooLarge, kStiBadSequence, kStiNoMemory});
}
