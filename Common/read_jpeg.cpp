// JPEG reader, on libjpeg-turbo (the libjpeg 6b interface): one pixel is
// one stitch, the top row of the picture becomes the last image row.
//
// Baseline, progressive, arithmetic-coded, colour and greyscale files are
// read; libjpeg-turbo converts them to red, green, blue (alpha always
// opaque). CMYK and YCCK files, which print workflows make, and lossless
// or 12-bit files are not read.
// Chroma is upsampled without smoothing and progressive files without
// block smoothing, so a flat area keeps one colour as far as the
// compression allows instead of gaining blended colours at its edges. A
// photograph, or a chart saved at low quality, still has hundreds of
// colours and is refused with the message of Common/rgba_picture.h.
//
// A file that ends early or whose entropy-coded data are damaged is
// refused: libjpeg-turbo only warns and fills the rest with grey, which
// would knit as a pattern nobody drew. Other warnings (extra bytes
// between markers, unknown JFIF revisions, a bad ICC profile) change no
// stitch and are let pass.
//
// libjpeg reports errors by longjmp from its error manager. The functions
// that call setjmp (readHeader, readRows) hold only plain data and reach
// everything else through the JpegRun record, which the caller owns; no
// object with a destructor lives in a frame the longjmp leaves. Nothing is
// ever printed.
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <cstring>
#include <span>

// jpeglib.h first: jerror.h lists its codes by the library's version.
#include <jpeglib.h>
#include <jerror.h>

#include "Common/reader_entry.h"
#include "Common/readers.h"
#include "Common/rgba_picture.h"
#include "Common/sti.h"

namespace {

// libjpeg's working memory: a progressive colour picture at the pixel
// limit keeps about 96 MiB of coefficients. Beyond this the library
// stops (it has no backing store to fall back on).
constexpr long kMaxLibraryMemory = 128L * 1024 * 1024;
// A progressive file may hold any number of scans, each a pass over the
// whole picture; real encoders write about ten.
constexpr int kMaxScans = 500;

struct JpegRun {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr err;
  jpeg_progress_mgr progress;
  jmp_buf jump;
  int failure = kStiBadFormat;  // the code a longjmp stands for
};

JpegRun& runOf(j_common_ptr cinfo) { return *static_cast<JpegRun*>(cinfo->client_data); }

void onError(j_common_ptr cinfo) {
  JpegRun& run = runOf(cinfo);
  const int code = cinfo->err->msg_code;
  if (code == JERR_OUT_OF_MEMORY) {
    run.failure = kStiNoMemory;
  } else if (code == JERR_NO_BACKING_STORE || code == JERR_IMAGE_TOO_BIG || code == JERR_WIDTH_OVERFLOW) {
    run.failure = kStiTooLarge;
  } else if (code == JERR_SOF_UNSUPPORTED || code == JERR_BAD_PRECISION) {
    run.failure = kStiUnsupported;  // lossless or 12-bit files
  } else {
    run.failure = kStiBadFormat;
  }
  std::longjmp(run.jump, 1);
}

// The warnings that mean stitches would be missing or wrong.
bool damagesPixels(int code) {
  switch (code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
      return true;
    default:
      return false;
  }
}

// Level -1 is a warning; higher levels are trace messages.
void onMessage(j_common_ptr cinfo, int level) {
  if (level < 0 && damagesPixels(cinfo->err->msg_code)) {
    JpegRun& run = runOf(cinfo);
    run.failure = kStiBadFormat;
    std::longjmp(run.jump, 1);
  }
}

void onOutput(j_common_ptr) {}

void onProgress(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (cinfo->is_decompressor && d->input_scan_number > kMaxScans) {
    JpegRun& run = runOf(cinfo);
    run.failure = kStiBadFormat;
    std::longjmp(run.jump, 1);
  }
}

// Reads the header and chooses the output. 0 or the failure code.
int readHeader(JpegRun& run, std::span<const uint8_t> in) {
  if (setjmp(run.jump)) return run.failure;
  jpeg_mem_src(&run.cinfo, in.data(), static_cast<unsigned long>(in.size()));
  jpeg_read_header(&run.cinfo, TRUE);
  if (run.cinfo.jpeg_color_space == JCS_CMYK || run.cinfo.jpeg_color_space == JCS_YCCK) return kStiUnsupported;
  run.cinfo.out_color_space = JCS_EXT_RGBA;
  run.cinfo.do_fancy_upsampling = FALSE;
  run.cinfo.do_block_smoothing = FALSE;
  run.cinfo.dct_method = JDCT_ISLOW;
  return 0;
}

// Decodes the rows one at a time into `row` (width x 4 bytes) and hands
// each to `take`. 0 or the failure code.
int readRows(JpegRun& run, uint8_t* row, RgbaPicture& pic, int (*take)(RgbaPicture&, const uint8_t*)) {
  if (setjmp(run.jump)) return run.failure;
  jpeg_start_decompress(&run.cinfo);
  if (run.cinfo.output_components != 4) return kStiUnsupported;
  JSAMPROW rows[1] = {row};
  while (run.cinfo.output_scanline < run.cinfo.output_height) {
    if (jpeg_read_scanlines(&run.cinfo, rows, 1) != 1) return kStiBadFormat;
    if (int rc = take(pic, row); rc != 0) return rc;
  }
  // The rest of the file (markers after the last scan) is not needed.
  jpeg_abort_decompress(&run.cinfo);
  return 0;
}

// Sets up the decompressor; it fails only for want of memory. 0 or the
// failure code.
int create(JpegRun& run) {
  run.cinfo.err = jpeg_std_error(&run.err);
  run.err.error_exit = onError;
  run.err.emit_message = onMessage;
  run.err.output_message = onOutput;
  run.cinfo.client_data = &run;  // kept by jpeg_create_decompress
  if (setjmp(run.jump)) return run.failure;
  jpeg_create_decompress(&run.cinfo);
  run.cinfo.mem->max_memory_to_use = kMaxLibraryMemory;
  run.progress.progress_monitor = onProgress;
  run.cinfo.progress = &run.progress;
  return 0;
}

// Owns libjpeg's decompressor once it is created.
struct JpegHandle {
  JpegRun& run;
  bool created = false;
  ~JpegHandle() {
    if (created) jpeg_destroy_decompress(&run.cinfo);
  }
};

int parseJpeg(std::span<const uint8_t> in, StiImage& img, const char* path) {
  if (in.size() < 3 || in[0] != 0xFF || in[1] != 0xD8 || in[2] != 0xFF) return kStiBadFormat;
  JpegRun run;
  JpegHandle handle{run};
  if (int rc = create(run); rc != 0) return rc;
  handle.created = true;

  if (int rc = readHeader(run, in); rc != 0) return rc;
  if (int rc = rgbaCheckSize(run.cinfo.image_width, run.cinfo.image_height); rc != 0) return rc;
  RgbaPicture pic;
  if (int rc = rgbaBegin(pic, img, run.cinfo.image_width, run.cinfo.image_height); rc != 0) return rc;
  PoolPtr<uint8_t> row(static_cast<uint8_t*>(POOL_ALLOC(size_t{run.cinfo.image_width} * 4)));
  if (!row) return kStiNoMemory;
  if (int rc = readRows(run, row.get(), pic, rgbaAddRow); rc != 0) return rc;
  return rgbaFinish(pic, path);
}

}  // namespace

int stiReadJpeg(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath, const uint8_t* inBuffer,
                size_t inSize) {
  auto parse = [inPath](std::span<const uint8_t> in, StiImage& img) { return parseJpeg(in, img, inPath); };
  return stiReadWith(parse, 0, outPath, outImage, outSize, inPath, inBuffer, inSize);
}
