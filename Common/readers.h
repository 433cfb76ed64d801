// Every pattern file reader, the load by extension and the pattern picture.
//
// All readers keep the reader contract of Common/sti.h (StiReader):
//   int stiReadX(outPath, outImage, outSize, inPath, inBuffer, inSize)
// Zero or more is success, a negative number one of the kSti... codes.
// Each reader lives in its own file (Common/read_<format>.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Common/sti.h"

// The system's own text chart (".txt"). 0 on success; -3, -4, -7.
// Unknown "$" header directives are shown as "Discarded %s" boxes
// (platform/msgbox.h, title "Text conversion") and skipped.
int stiReadText(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
                const uint8_t* inBuffer, size_t inSize);

// Picture files: Windows bitmaps (".bmp", ".bpt"), PCX (".pcx", ".qpa"),
// Netpbm (".pbm", ".pgm", ".ppm"), CUT (".cut"), and PNG, JPEG and GIF below.
int stiReadBmp(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);
int stiReadPcx(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);
int stiReadPnm(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);
int stiReadCut(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);

// Pictures decoded through their libraries: PNG (".png"), JPEG (".jpg",
// ".jpeg"), GIF (".gif", the first frame only). One pixel is one stitch,
// the picture's top row the last image row. Colours get palette indices in
// the order first met (top row first), as the true-colour bitmaps do;
// pixels below half alpha (PNG alpha or tRNS, the GIF transparent index,
// the GIF screen outside the first frame, which is cut off at the screen's
// edge) share one background entry, which is the main colour (high byte 1:
// given by the file) and shows as the lightest grey no other stitch has.
// 16-bit samples keep their high byte. Refused beyond 65535 stitches a
// side or 2^24 in all before anything is decoded.
// Result: 0. -2 too large; -3; -4 not of the format, damaged or truncated
// (including JPEG data the library would only warn about); -5 a variant
// not read (CMYK, YCCK, lossless or 12-bit JPEG); -8 more than 256
// colours, after the message box "Too many colours" giving the count and
// how to reduce it; -255 no memory.
int stiReadPng(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);
int stiReadJpeg(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
                const uint8_t* inBuffer, size_t inSize);
int stiReadGif(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);

// ---- Design chart, further chart and carriage-pass formats
// (Common/read_pat.cpp ... read_bpf.cpp). Every one checks every offset,
// count and run against the bytes it has; a file that would need a read past
// its end is refused with kStiBadFormat (-4) unless another code is named.
// Formats without a size limit of their own refuse pictures beyond 2^24
// stitches in all with kStiTooLarge (-2). ----

// ".pat" charts ("D4C", "D6C"): run-length coded colour grid, colour tables
// in a short or a long form, optional feeder block.
// Result: the colour count. -2 more than 800 rows or 500 stitches; -3; -4 bad
// signature, grid or block chain past the end of the file.
int stiReadPat(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);

// ".stp" stitch patterns ("D7c"): a colour grid and a symbol grid. Only
// records stored without encipherment can be read.
// Result: the colour count of the header (14 and 15 read as 0). -2 more than
// 3000 rows or 800 stitches; -3; -4 bad signature or a layout that runs past
// the end of the file; -10 a multi-cell element without a definition.
int stiReadStp(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);

// ".cst" charts ("CST"): records of rows, bitmaps, size and colour map.
// Result: 0. -2 size beyond 16 bits or 2^24 stitches; -3; -4 bad signature or a
// record that runs past the end of the file or is too short for its type.
// The block handed out is rounded up to whole bytes of bitmap per row.
int stiReadCst(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);

// ".stc" and ".sbr" charts ("GridPane" big-endian, "dirGenaP" little-endian).
// Result: colorCount (0 for a symbol pattern). -3; -4 bad signature, version
// other than 1 (after the message "This version of the STC format is not
// supported"), grid or colour table outside the file.
int stiReadStc(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);

// ".dat" charts ("SR"): one bit record per colour pass.
// Result: 0. -3; -4 bad signature, colours per row outside 1 to 5, file
// shorter than its records; -255 no memory for the image.
int stiReadDat(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);

// ".nit" charts ("Brimola Version 2.0"): column-major run-length grid of at
// most 200 rows by 179 stitches; a lone end marker trims the picture.
// Result: 0. -2 more than 200 rows or 179 stitches; -3; -4 bad signature,
// header numbers or run-length data.
int stiReadNit(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);

// ".ksw" charts ("AV"): 4-bit grid, optional ".ksp" palette file beside the
// input. `trim` non-zero cuts empty rows at the top and empty stitches at
// the right (the load by extension passes 1).
// Result: 0. -3; -4 bad signature or file shorter than its grid.
int stiReadKsw(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize, int trim);

// ".mt" charts: big-endian stitch count, then 3-bit planes per 8 stitches.
// Result: colorCount. -2 more than 65535 rows; -3; -4 length not 2 plus a
// multiple of 4, or stitch count 0.
int stiReadMt(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
              const uint8_t* inBuffer, size_t inSize);

// ".mtf" charts: run-length coded 4-bit rows from offset 160.
// Result: colorCount. -2 beyond 2^24 stitches; -3; -4 file shorter than its
// header or its rows.
int stiReadMtf(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);

// ".bpf" carriage-pass files: a pass file (one bit row per carriage pass) or
// a stitch file (4-bit rows). Colour-changer pass sequences are rebuilt
// into rows with feeder records.
// Result: 0; -64 when a rebuilt colour-changer pattern kept unfilled
// stitches (the image is still handed out); -2 beyond 16 bits; -3; -4 a file
// shorter than its header, colour table or passes.
int stiReadBpf(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);

// ---- Load by extension (Common/dispatch.cpp) ----

// Loads `path` with the reader its extension (the text after the last ".",
// any case) names and hands the image out through outImage/outSize. True
// when an image was handed out. A missing "readme.txt" (any case, in any
// folder) loads the built-in read-me pattern instead.
bool stiLoad(const char* path, Sti** outImage, size_t* outSize);

// As stiLoad, but gives the reader's result: 0 or more with an image handed
// out, a negative kSti... code without one, except a reader's warning that
// still hands out an image (kStiBadSequence from a carriage-pass file): then
// the caller owns the image as after success. kStiNoReader when the
// extension has no reader.
inline constexpr int kStiNoReader = -1;
int stiLoadCode(const char* path, Sti** outImage, size_t* outSize);

// The reader for a path's extension, or null when there is none. For a
// ".ksw" file the table calls stiReadKsw with trimming on.
StiReader stiReaderFor(const char* path);

// ---- The pattern picture (Common/sti_to_bmp.cpp) ----

// Draws a pattern image (from inBuffer, or the ".sti" file at inPath) as an
// 8-bit Windows bitmap, with the reader call shape: written to outPath, or
// handed out through outBitmap/outSize (a pool block), or written beside
// inPath with the extension replaced by "sti" when neither is given.
// 0 on success; kStiBadFormat when the input is no pattern image (or its
// sizes do not fit its bytes); kStiCannotOpen; kStiTooLarge when the
// picture's size does not fit the bitmap's 32-bit fields.
int stiToBmp(const char* outPath, uint8_t** outBitmap, size_t* outSize, const char* inPath,
             const uint8_t* inBuffer, size_t inSize);
