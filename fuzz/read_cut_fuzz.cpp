// Fuzzes the CUT reader with arbitrary bytes (seeds: small hand-made files,
// no common tool writes the format; see fuzz/make_picture_seeds.sh).
#include "fuzz/picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzPictureReader(stiReadCut, "fuzz.cut", data, size, {kStiBadFormat, kStiUnsupported, kStiUnsupported2, kStiNoMemory},
                           false);
}
