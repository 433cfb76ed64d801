// The entry every pattern file reader goes through: take the caller's bytes
// or load the file, run the format's pure parse over them, and deliver the
// finished image by the reader contract (Common/sti.h).
//
// It lives in one place so that the readers cannot drift apart in how they
// load, free, hand out or report: a reader file holds its format's parse
// and a one-line entry that calls stiReadWith.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "Common/sti.h"
#include "platform/pool.h"

// The image a parse builds: the pool block and the byte count that will be
// handed out with it.
struct StiImage {
  PoolPtr<Sti> sti;
  size_t size = 0;
  // The input being parsed, when the parse may give back what it has read
  // (see stiInputRead).
  StiInput* input = nullptr;
};

// Tells the input that the parse has read everything before `offset` and
// will not come back to it, so a mapped file's pages behind it can go.
inline void stiInputRead(StiImage& img, size_t offset) {
  if (img.input != nullptr) img.input->releaseBefore(offset);
}

// The bytes of `part`, a piece of the input the parse has taken and reads
// once (a row of pixels), read the cheapest way (StiInput::view).
inline std::span<const uint8_t> stiInputView(StiImage& img, std::span<const uint8_t> part) {
  return img.input != nullptr ? img.input->view(part) : part;
}

// The start of a picture reader's image (one pixel, one stitch): a zeroed
// record for rows x stitches in `img`, with no main colour and the colour
// count unknown until the colour statistics have run. 0 or kStiNoMemory.
inline int stiNewPicture(StiImage& img, uint16_t rows, uint16_t stitches) {
  size_t size = 0;
  PoolPtr<Sti> s(stiAlloc(rows, stitches, 0, &size));
  if (!s) return kStiNoMemory;
  s->mainColor = kStiNoMainColor;
  s->colorCount = kStiColorCountUnknown;
  img.sti = std::move(s);
  img.size = size;
  return 0;
}

// Opens the input (the caller's buffer when given, else the file at inPath:
// mapped when `extra` is 0, else loaded with `extra` zero bytes behind it,
// 2 for the text formats),
// runs `parse(bytes, image)` over it and delivers the image by the reader
// contract. `parse` returns the reader's result (>= 0) with the image
// filled, or a negative code; a negative code drops whatever image was
// built, except kStiBadSequence, with which the carriage-pass reader still
// hands its image out. Returns the parse's result, or the input's or the
// delivery's failure code.
template <typename Parse>
int stiReadWith(Parse&& parse, size_t extra, const char* outPath, Sti** outImage, size_t* outSize,
                const char* inPath, const uint8_t* inBuffer, size_t inSize) {
  StiInput input;
  if (int rc = stiOpenInput(inPath, inBuffer, inSize, extra, input); rc != 0) return rc;
  StiImage img;
  img.input = &input;
  const int result = parse(input.bytes, img);
  if (input.cut()) return kStiCannotOpen;  // shortened under the parse: what was read is not the file
  if (result < 0 && result != kStiBadSequence) return result;
  if (!img.sti) return kStiNoMemory;
  const size_t size = img.size;
  if (int rc = stiDeliver(img.sti.release(), size, outPath, outImage, outSize, inPath); rc != 0) return rc;
  return result;
}
