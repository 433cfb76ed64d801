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
// Netpbm (".pbm", ".pgm", ".ppm"), CUT (".cut").
int stiReadBmp(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);
int stiReadPcx(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);
int stiReadPnm(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);
int stiReadCut(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);

// Design chart formats (".pat", ".stp", ".cst").
int stiReadPat(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);
int stiReadStp(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);
int stiReadCst(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);

// Further chart formats (".stc"/".sbr", ".dat", ".nit", ".ksw", ".mt",
// ".mtf"). stiReadKsw's seventh argument switches its trimming on (non-zero).
int stiReadStc(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);
int stiReadDat(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);
int stiReadNit(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);
int stiReadKsw(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize, int trim);
int stiReadMt(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
              const uint8_t* inBuffer, size_t inSize);
int stiReadMtf(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);

// Carriage pass format (".bpf").
int stiReadBpf(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
               const uint8_t* inBuffer, size_t inSize);

// ---- Load by extension (Common/dispatch.cpp) ----

// Loads `path` with the reader its extension (the text after the last ".",
// any case) names and hands the image out through outImage/outSize. True
// when an image was handed out. A missing "readme.txt" (any case, in any
// folder) loads the built-in read-me pattern instead.
bool stiLoad(const char* path, Sti** outImage, size_t* outSize);

// As stiLoad, but gives the reader's result: 0 or more with an image handed
// out, a negative kSti... code without one. kStiNoReader when the extension
// has no reader.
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
