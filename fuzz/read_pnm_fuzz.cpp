// Fuzzes the Netpbm reader with arbitrary bytes (seeds: small files written
// by the real tools, see fuzz/make_picture_seeds.sh).
#include "fuzz/picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzPictureReader(stiReadPnm, "fuzz.pnm", data, size, {kStiBadFormat, kStiUnsupported, kStiTooLarge, kStiNoMemory}, false);
}
