// HEX text on arbitrary input: the built-in images' parser and the file
// reader's 79-character lines, into the 6144-byte flash image.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "lploader/hex_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  FlashImage image;
  flashImageClear(image);
  HexError where;
  (void)hexParseText(std::span<const char>(reinterpret_cast<const char*>(data), size), image, &where);
  (void)flashLastUsedPage(image);

  // The same bytes as a file.
  static const std::string path = "/tmp/hex_image_fuzz." + std::to_string(::getpid());
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    flashImageClear(image);
    (void)hexParseFile(path, image, &where);
  }
  return 0;
}
