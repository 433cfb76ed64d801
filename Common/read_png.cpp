// PNG reader, on libpng 1.6: one pixel is one stitch, the top row of the
// picture becomes the last image row.
//
// Every colour type and depth is read: palette and grey pictures are
// expanded to red, green, blue, 16-bit samples keep their high byte, and
// transparency (an alpha channel or a tRNS chunk) becomes alpha, below half
// of which a pixel is the background (Common/rgba_picture.h). Interlaced
// pictures are put together by libpng into a whole-picture buffer; the
// others go row by row. Colours then get their indices in the order first
// met, top row first, so an interlaced file gives the same image as the
// plain one.
//
// libpng reports errors by longjmp. The functions that call setjmp
// (readHeader, readRows) hold only plain data and reach everything else
// through the PngRun record, which the caller owns; no object with a
// destructor lives in a frame the longjmp leaves. Warnings are dropped and
// errors never printed: the result code says what went wrong.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <span>

#include "Common/reader_entry.h"
#include "Common/readers.h"
#include "Common/rgba_picture.h"
#include "Common/sti.h"

namespace {

// Deflate cannot shrink data by more than 1032 to 1: a file with fewer
// bytes than the picture's data divided by that cannot hold the picture,
// whatever its header says, and is refused before anything is allocated.
constexpr size_t kMaxDeflateRatio = 1032;

struct PngRun {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
  png_structp png = nullptr;
  png_infop info = nullptr;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colorType = 0;
  int interlace = 0;
  int failure = kStiBadFormat;  // the code a longjmp stands for
};

void readData(png_structp png, png_bytep out, size_t n) {
  auto* run = static_cast<PngRun*>(png_get_io_ptr(png));
  if (n > run->bytes.size() - run->pos) png_error(png, "truncated");
  std::memcpy(out, run->bytes.data() + run->pos, n);
  run->pos += n;
}

void onError(png_structp png, png_const_charp message) {
  auto* run = static_cast<PngRun*>(png_get_error_ptr(png));
  // libpng says "Out of memory" (png_malloc) or "... out of memory" when
  // its allocations fail; every other error is a damaged or foreign file.
  if (message != nullptr && (std::strstr(message, "ut of memory") != nullptr)) run->failure = kStiNoMemory;
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// The chunks that cannot change a stitch: skipped unread, so that their
// compressed texts and profiles cost nothing.
constexpr png_byte kSkippedChunks[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt\0";
constexpr int kSkippedChunkCount = 17;

// Reads up to the picture data and sets the transforms that give 8-bit
// red, green, blue, alpha. 0 or the failure code.
int readHeader(PngRun& run) {
  if (setjmp(png_jmpbuf(run.png))) return run.failure;
  png_set_read_fn(run.png, &run, readData);
  png_set_keep_unknown_chunks(run.png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(run.png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, kSkippedChunkCount);
  png_read_info(run.png, run.info);
  png_get_IHDR(run.png, run.info, &run.width, &run.height, &run.bitDepth, &run.colorType, &run.interlace, nullptr,
               nullptr);
  png_set_expand(run.png);  // palette to colours, grey below 8 bits to 8, tRNS to alpha
  png_set_strip_16(run.png);  // the high byte of 16-bit samples
  png_set_gray_to_rgb(run.png);
  png_set_add_alpha(run.png, 0xFF, PNG_FILLER_AFTER);  // opaque where the file has no alpha
  return 0;
}

// Bytes of picture data the file's rows hold before compression (one
// filter byte per row; interlaced files hold a little more).
size_t rawBytes(const PngRun& run) {
  const int channels = run.colorType == PNG_COLOR_TYPE_RGB         ? 3
                       : run.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                       : run.colorType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                                                                    : 1;
  const size_t bitsPerRow = size_t{run.width} * static_cast<size_t>(channels * run.bitDepth);
  return size_t{run.height} * (1 + (bitsPerRow + 7) / 8);
}

// Reads every row into `rows` (height pointers of width x 4 bytes; all the
// same buffer for a plain file, whose rows are taken one at a time by
// `take`). 0 or the failure code.
int readRows(PngRun& run, png_bytep* rows, RgbaPicture& pic, int (*take)(RgbaPicture&, const uint8_t*)) {
  if (setjmp(png_jmpbuf(run.png))) return run.failure;
  const int passes = png_set_interlace_handling(run.png);
  png_read_update_info(run.png, run.info);
  if (png_get_rowbytes(run.png, run.info) != size_t{run.width} * 4) return kStiUnsupported;
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < run.height; ++y) {
      png_read_row(run.png, rows[y], nullptr);
      if (passes == 1) {
        if (int rc = take(pic, rows[y]); rc != 0) return rc;
      }
    }
  }
  return 0;
}

// Owns libpng's two records.
struct PngHandles {
  PngRun& run;
  ~PngHandles() { png_destroy_read_struct(&run.png, &run.info, nullptr); }
};

int parsePng(std::span<const uint8_t> in, StiImage& img, const char* path) {
  if (in.size() < 8 || png_sig_cmp(in.data(), 0, 8) != 0) return kStiBadFormat;
  PngRun run;
  run.bytes = in;
  run.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &run, onError, onWarning);
  if (run.png == nullptr) return kStiNoMemory;
  PngHandles handles{run};
  run.info = png_create_info_struct(run.png);
  if (run.info == nullptr) return kStiNoMemory;

  if (int rc = readHeader(run); rc != 0) return rc;
  if (int rc = rgbaCheckSize(run.width, run.height); rc != 0) return rc;
  if (rawBytes(run) / kMaxDeflateRatio > in.size()) return kStiBadFormat;

  RgbaPicture pic;
  if (int rc = rgbaBegin(pic, img, run.width, run.height); rc != 0) return rc;
  const size_t stride = size_t{run.width} * 4;
  const bool whole = run.interlace != PNG_INTERLACE_NONE;
  PoolPtr<uint8_t> pixels(static_cast<uint8_t*>(POOL_ALLOC(whole ? stride * run.height : stride)));
  PoolPtr<png_bytep> rows(static_cast<png_bytep*>(POOL_ALLOC(sizeof(png_bytep) * run.height)));
  if (!pixels || !rows) return kStiNoMemory;
  for (size_t y = 0; y < run.height; ++y) rows.get()[y] = pixels.get() + (whole ? y * stride : 0);

  if (int rc = readRows(run, rows.get(), pic, rgbaAddRow); rc != 0) return rc;
  for (size_t y = 0; whole && y < run.height; ++y) {
    if (int rc = rgbaAddRow(pic, rows.get()[y]); rc != 0) return rc;
  }
  return rgbaFinish(pic, path);
}

}  // namespace

int stiReadPng(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath, const uint8_t* inBuffer,
               size_t inSize) {
  auto parse = [inPath](std::span<const uint8_t> in, StiImage& img) { return parsePng(in, img, inPath); };
  return stiReadWith(parse, 0, outPath, outImage, outSize, inPath, inBuffer, inSize);
}
