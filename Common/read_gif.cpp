// GIF reader, on giflib 5: the first frame of the file is the pattern, one
// pixel one stitch, the top row of the picture becoming the last image row.
// Later frames of an animation are never decoded.
//
// The picture is the file's logical screen, as a browser shows it: a frame
// reaching past the screen is cut off there, and a screen side of 0 (some
// encoders write a screen of 0 x 0) takes the frame's extent instead.
// Stitches the frame does not cover, and those of the frame's transparent
// index (from a graphic control block before the frame), are the
// background of Common/rgba_picture.h. Colours come from the frame's own colour table, or
// the file's global one; a pixel index beyond the table is a damaged file.
// Interlaced frames are put back in row order before the colours get their
// indices, so they read as the plain form of the same picture.
//
// giflib reports errors by result codes, reads through our function over
// the bytes in memory and prints nothing.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <span>

#include "Common/reader_entry.h"
#include "Common/readers.h"
#include "Common/rgba_picture.h"
#include "Common/sti.h"

namespace {

constexpr int kNoTransparency = -1;
constexpr int kGraphicControlLength = 4;

struct GifSource {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
};

int readGif(GifFileType* gif, GifByteType* out, int n) {
  auto* src = static_cast<GifSource*>(gif->UserData);
  size_t take = n < 0 ? 0 : static_cast<size_t>(n);
  if (take > src->bytes.size() - src->pos) take = src->bytes.size() - src->pos;
  std::memcpy(out, src->bytes.data() + src->pos, take);
  src->pos += take;
  return static_cast<int>(take);
}

int failureOf(int gifError) { return gifError == D_GIF_ERR_NOT_ENOUGH_MEM ? kStiNoMemory : kStiBadFormat; }

// Owns giflib's record.
struct GifHandle {
  GifFileType* gif = nullptr;
  ~GifHandle() {
    int ignored = 0;
    if (gif != nullptr) DGifCloseFile(gif, &ignored);
  }
};

// Skips records up to the first frame's descriptor, taking the transparent
// index from the last graphic control block on the way. 0 or a code.
int findFirstFrame(GifFileType* gif, int& transparent) {
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) != GIF_OK) return failureOf(gif->Error);
    if (type == IMAGE_DESC_RECORD_TYPE) {
      return DGifGetImageDesc(gif) == GIF_OK ? 0 : failureOf(gif->Error);
    }
    if (type != EXTENSION_RECORD_TYPE) return kStiBadFormat;  // the end, before any frame
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK) return failureOf(gif->Error);
    // block[0] is the length of the data behind it.
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= kGraphicControlLength) {
      transparent = (block[1] & 0x01) != 0 ? block[4] : kNoTransparency;
    }
    while (block != nullptr) {
      if (DGifGetExtensionNext(gif, &block) != GIF_OK) return failureOf(gif->Error);
    }
  }
}

// The frame's pixel indices, width x height, in row order.
int readFrame(GifFileType* gif, uint8_t* frame) {
  const GifImageDesc& d = gif->Image;
  const size_t width = static_cast<size_t>(d.Width), height = static_cast<size_t>(d.Height);
  if (width == 0 || height == 0) return 0;
  if (!d.Interlace) {
    for (size_t y = 0; y < height; ++y) {
      if (DGifGetLine(gif, frame + y * width, d.Width) != GIF_OK) return failureOf(gif->Error);
    }
    return 0;
  }
  // Interlaced rows come in four passes: every 8th row from 0, every 8th
  // from 4, every 4th from 2, every 2nd from 1.
  constexpr size_t kStart[4] = {0, 4, 2, 1};
  constexpr size_t kStep[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (size_t y = kStart[pass]; y < height; y += kStep[pass]) {
      if (DGifGetLine(gif, frame + y * width, d.Width) != GIF_OK) return failureOf(gif->Error);
    }
  }
  return 0;
}

int parseGif(std::span<const uint8_t> in, StiImage& img, const char* path) {
  if (in.size() < 6 || std::memcmp(in.data(), "GIF", 3) != 0) return kStiBadFormat;
  GifSource src{in};
  int error = 0;
  GifHandle handle;
  handle.gif = DGifOpen(&src, readGif, &error);
  GifFileType* gif = handle.gif;
  if (gif == nullptr) return failureOf(error);

  int transparent = kNoTransparency;
  if (int rc = findFirstFrame(gif, transparent); rc != 0) return rc;
  const GifImageDesc& d = gif->Image;
  if (d.Left < 0 || d.Top < 0 || d.Width < 0 || d.Height < 0) return kStiBadFormat;
  const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
  if (map == nullptr || map->Colors == nullptr || map->ColorCount <= 0) return kStiBadFormat;

  const size_t frameWidth = static_cast<size_t>(d.Width), frameHeight = static_cast<size_t>(d.Height);
  const size_t left = static_cast<size_t>(d.Left), top = static_cast<size_t>(d.Top);
  size_t width = gif->SWidth > 0 ? static_cast<size_t>(gif->SWidth) : left + frameWidth;
  size_t height = gif->SHeight > 0 ? static_cast<size_t>(gif->SHeight) : top + frameHeight;
  if (int rc = rgbaCheckSize(width, height); rc != 0) return rc;
  // The frame is decoded whole, cut off or not: the same limit holds for it.
  if (frameWidth * frameHeight > kRgbaMaxPixels) return kStiTooLarge;

  PoolPtr<uint8_t> frame(static_cast<uint8_t*>(POOL_ALLOC(frameWidth * frameHeight)));
  PoolPtr<uint8_t> row(static_cast<uint8_t*>(POOL_ALLOC(width * 4)));
  if (!frame || !row) return kStiNoMemory;
  if (int rc = readFrame(gif, frame.get()); rc != 0) return rc;

  // The part of the frame on the screen.
  const size_t shownWidth = left < width ? std::min(frameWidth, width - left) : 0;
  const size_t shownHeight = top < height ? std::min(frameHeight, height - top) : 0;
  RgbaPicture pic;
  if (int rc = rgbaBegin(pic, img, width, height); rc != 0) return rc;
  for (size_t y = 0; y < height; ++y) {
    uint8_t* out = row.get();
    std::memset(out, 0, width * 4);  // background (alpha 0)
    if (y >= top && y - top < shownHeight) {
      const uint8_t* indices = frame.get() + (y - top) * frameWidth;
      for (size_t x = 0; x < shownWidth; ++x) {
        const int index = indices[x];
        if (index == transparent) continue;
        if (index >= map->ColorCount) return kStiBadFormat;
        const GifColorType& c = map->Colors[index];
        uint8_t* p = out + (left + x) * 4;
        p[0] = c.Red;
        p[1] = c.Green;
        p[2] = c.Blue;
        p[3] = 0xFF;
      }
    }
    if (int rc = rgbaAddRow(pic, out); rc != 0) return rc;
  }
  return rgbaFinish(pic, path);
}

}  // namespace

int stiReadGif(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath, const uint8_t* inBuffer,
               size_t inSize) {
  auto parse = [inPath](std::span<const uint8_t> in, StiImage& img) { return parseGif(in, img, inPath); };
  return stiReadWith(parse, 0, outPath, outImage, outSize, inPath, inBuffer, inSize);
}
