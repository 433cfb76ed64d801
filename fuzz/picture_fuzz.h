// The shared body of the picture reader fuzz targets: run one reader over
// the input from memory and check that it either refused with one of its
// codes and handed nothing out, or handed out a well-formed record whose
// statistics agree with its pixels and which the picture writer accepts
// (drawn up to the budget of fuzz_draw.h).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "Common/readers.h"
#include "Common/sti.h"
#include "fuzz/fuzz_draw.h"
#include "platform/msgbox.h"

// Inputs beyond this are skipped: the readers' cost is linear in the bytes
// (for the compressed formats, bounded by their pixel limits) and larger
// inputs only slow the search down.
inline constexpr size_t kPictureFuzzMaxInput = 64 * 1024;

// Stops the run unless a reader's answer is sound: a listed refusal with
// nothing handed out, or a well-formed record (see above).
inline void fuzzCheckPicture(int rc, const Sti* image, size_t imageSize, std::initializer_list<int> codes,
                             bool colorCountMayBeZero) {
  if (rc < 0) {
    if (image != nullptr) std::abort();
    bool listed = false;
    for (int c : codes) listed = listed || c == rc;
    if (!listed) std::abort();
    return;
  }
  if (image == nullptr || std::memcmp(image->magic, "Sti", 4) != 0) std::abort();
  if (imageSize != 1041 + stiPixelCount(image) || image->pixels[stiPixelCount(image)] != 0) std::abort();
  if (image->kind != 0 || image->flags != 0) std::abort();
  // colorCount says at least 1 and at most 255 (a row of all 256 values).
  int perRow = stiMaxColorsPerRow(image);
  int expected = perRow < 1 ? 1 : perRow > 255 ? 255 : perRow;
  if (image->colorCount != expected && !(colorCountMayBeZero && image->colorCount == 0)) std::abort();
  fuzzDrawImage(image, imageSize);
}

inline int fuzzPictureReader(StiReader reader, const char* name, const uint8_t* data, size_t size,
                             std::initializer_list<int> codes, bool colorCountMayBeZero) {
  if (size > kPictureFuzzMaxInput) return 0;
  Sti* image = nullptr;
  size_t imageSize = 0;
  int rc = reader(nullptr, &image, &imageSize, name, data, size);
  PoolPtr<Sti> owner(image);
  fuzzCheckPicture(rc, image, imageSize, codes, colorCountMayBeZero);
  return 0;
}

// The readers that decode through a picture library (PNG, JPEG, GIF): the
// checks above with their codes, and a main colour that is a used entry
// marked as main, computed (origin 0) or the background (origin 1).
inline int fuzzLibraryPictureReader(StiReader reader, const char* name, const uint8_t* data, size_t size) {
  if (size > kPictureFuzzMaxInput) return 0;
  Sti* image = nullptr;
  size_t imageSize = 0;
  const int rc = reader(nullptr, &image, &imageSize, name, data, size);
  PoolPtr<Sti> owner(image);
  fuzzCheckPicture(rc, image, imageSize,
                   {kStiBadFormat, kStiUnsupported, kStiTooLarge, kStiTooManyColors, kStiNoMemory}, false);
  if (rc >= 0) {
    const StiColor& main = image->palette[image->mainColor & 0xFF];
    if ((image->mainColor >> 8) > 1 || (main.flags & kStiEntryUsedMain) != kStiEntryUsedMain) std::abort();
  }
  return 0;
}

// A few bytes of PNG, JPEG or GIF may declare a picture of millions of
// stitches (a flat area compresses to almost nothing, and a GIF screen
// around a small frame needs no data at all), which the reader then builds
// in full: up to seconds per input under the fuzzer's instrumentation,
// most of it in the colour statistics. Inputs whose header declares more
// than this many stitches, but no more than the readers allow, are
// skipped; larger declarations still run, so the size refusals stay
// fuzzed, and the unit tests read pictures up to the limit.
inline constexpr uint64_t kLibraryFuzzMaxStitches = uint64_t{1} << 20;

inline bool fuzzSkipDeclared(uint64_t width, uint64_t height) {
  return width * height > kLibraryFuzzMaxStitches && width <= 0xFFFF && height <= 0xFFFF &&
         width * height <= (uint64_t{1} << 24);
}
inline uint64_t fuzzBe16(const uint8_t* p) { return uint64_t{p[0]} << 8 | p[1]; }
inline uint64_t fuzzBe32(const uint8_t* p) { return fuzzBe16(p) << 16 | fuzzBe16(p + 2); }
// PNG: the size in the header chunk.
inline bool fuzzSkipPng(const uint8_t* data, size_t size) {
  return size >= 24 && std::memcmp(data + 12, "IHDR", 4) == 0 && fuzzSkipDeclared(fuzzBe32(data + 16), fuzzBe32(data + 20));
}
// GIF: the logical screen.
inline bool fuzzSkipGif(const uint8_t* data, size_t size) {
  return size >= 10 && fuzzSkipDeclared(data[6] | data[7] << 8, data[8] | data[9] << 8);
}
// JPEG: the first frame header, found by walking the markers as libjpeg
// does, stray bytes between them included.
inline bool fuzzSkipJpeg(const uint8_t* data, size_t size) {
  for (size_t at = 2; at + 9 <= size;) {
    const uint8_t m = data[at + 1];
    if (data[at] != 0xFF || m == 0xFF) {
      ++at;
      continue;
    }
    if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC)
      return fuzzSkipDeclared(fuzzBe16(data + at + 7), fuzzBe16(data + at + 5));
    at += (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) ? 2 : 2 + fuzzBe16(data + at + 2);
  }
  return false;
}

// Their "Too many colours" box is answered without a word: a run would
// otherwise print one for every photograph-like input. For the targets'
// LLVMFuzzerInitialize.
inline int fuzzQuietBox(void*, const char*, const char*, unsigned) { return kIdOk; }
inline void fuzzQuietBoxes() { msgBoxSetHook(fuzzQuietBox, nullptr); }
