// Fuzzes the JPEG reader with arbitrary bytes (seeds: small files written by
// ImageMagick and netpbm, see fuzz/make_picture_seeds.sh).
#include "fuzz/picture_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzQuietBoxes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (fuzzSkipJpeg(data, size)) return 0;
  return fuzzLibraryPictureReader(stiReadJpeg, "fuzz.jpg", data, size);
}
