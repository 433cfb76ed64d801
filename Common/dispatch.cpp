// The load by extension: the one way the program turns a pattern file into
// a pattern image. The extension table is searched in order and the first
// match decides; a missing "readme.txt" falls back to the built-in read-me
// pattern so a fresh installation always has something to show.
#include <cstring>
#include <string_view>

#include "Common/readers.h"
#include "Common/sti.h"

namespace {

// The load by extension reads ".ksw" charts with their empty margins cut.
int readKswTrimmed(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
                   const uint8_t* inBuffer, size_t inSize) {
  return stiReadKsw(outPath, outImage, outSize, inPath, inBuffer, inSize, 1);
}

struct ExtensionRow {
  const char* extension;  // lower case, without the "."
  StiReader reader;
};

// The order is fixed: the first matching row decides. Rows of readers that
// are not yet part of the program stay commented out in their place.
constexpr ExtensionRow kExtensions[] = {
    {"pat", stiReadPat},
    {"bpt", stiReadBmp},
    {"bmp", stiReadBmp},
    {"stc", stiReadStc},
    {"sbr", stiReadStc},
    {"dat", stiReadDat},
    {"cut", stiReadCut},
    {"pcx", stiReadPcx},
    {"cst", stiReadCst},
    {"bpf", stiReadBpf},
    {"stp", stiReadStp},
    {"txt", stiReadText},
    {"nit", stiReadNit},
    {"pbm", stiReadPnm},
    {"pgm", stiReadPnm},
    {"ppm", stiReadPnm},
    {"ksw", readKswTrimmed},  // stiReadKsw with trimming on
    {"qpa", stiReadPcx},  // a PCX picture under another name
    {"mt", stiReadMt},
    {"mtf", stiReadMtf},
    {"png", stiReadPng},
    {"jpg", stiReadJpeg},
    {"jpeg", stiReadJpeg},
    {"gif", stiReadGif},
};

// The built-in read-me pattern: READ, ME. and TXT in 5 x 7 block letters,
// a text pattern of 25 rows of 28 stitches.
constexpr char kReadMe[] =
    "Tarravelle\r\n"
    "0000000000000000000000000000\r\n"
    "0011110011111001110011110000\r\n"
    "0010001010000010001010001000\r\n"
    "0010001010000010001010001000\r\n"
    "0011110011110011111010001000\r\n"
    "0010100010000010001010001000\r\n"
    "0010010010000010001010001000\r\n"
    "0010001011111010001011110000\r\n"
    "0000000000000000000000000000\r\n"
    "0000000100010111110000000000\r\n"
    "0000000110110100000000000000\r\n"
    "0000000101010100000000000000\r\n"
    "0000000101010111100000000000\r\n"
    "0000000100010100000000000000\r\n"
    "0000000100010100000110000000\r\n"
    "0000000100010111110110000000\r\n"
    "0000000000000000000000000000\r\n"
    "0000011111010001011111000000\r\n"
    "0000000100010001000100000000\r\n"
    "0000000100001010000100000000\r\n"
    "0000000100000100000100000000\r\n"
    "0000000100001010000100000000\r\n"
    "0000000100010001000100000000\r\n"
    "0000000100010001000100000000\r\n"
    "0000000000000000000000000000\r\n";

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The text after the last "." of the path; empty (matching nothing) when the
// path has no ".".
std::string_view extensionOf(std::string_view path) {
  size_t dot = path.rfind('.');
  return dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
}

// True when the path names a file "readme.txt" inside some folder. A bare
// name with no folder part does not count: the fallback is for the copy
// beside the program, which is always named with its folder.
bool isReadMePath(std::string_view path) {
  size_t sep = path.find_last_of("/\\");
  if (sep == std::string_view::npos) return false;
  return equalsNoCase(path.substr(sep + 1), "readme.txt");
}

}  // namespace

StiReader stiReaderFor(const char* path) {
  if (path == nullptr) return nullptr;
  std::string_view ext = extensionOf(path);
  if (ext.empty()) return nullptr;
  for (const auto& row : kExtensions) {
    if (equalsNoCase(ext, row.extension)) return row.reader;
  }
  return nullptr;
}

int stiLoadCode(const char* path, Sti** outImage, size_t* outSize) {
  if (outImage == nullptr) return kStiNoReader;
  *outImage = nullptr;
  if (outSize != nullptr) *outSize = 0;
  StiReader reader = stiReaderFor(path);
  if (reader == nullptr) return kStiNoReader;
  size_t size = 0;
  int rc = reader(nullptr, outImage, &size, path, nullptr, 0);
  if (*outImage == nullptr && reader == stiReadText && isReadMePath(path)) {
    rc = stiReadText(nullptr, outImage, &size, path, reinterpret_cast<const uint8_t*>(kReadMe),
                     sizeof kReadMe - 1);
  }
  if (*outImage == nullptr) return rc < 0 ? rc : kStiNoReader;
  if (outSize != nullptr) *outSize = size;
  return rc;
}

bool stiLoad(const char* path, Sti** outImage, size_t* outSize) {
  // A reader may hand out an image with a warning code (a carriage-pass
  // file with unfilled stitches, -64): the image is what counts, and the
  // caller owns it.
  (void)stiLoadCode(path, outImage, outSize);
  return outImage != nullptr && *outImage != nullptr;
}
