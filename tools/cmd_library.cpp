// lptool library: list a pattern library (".ksl") or write one of its
// patterns as a 4-bit bitmap.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Common/library.h"
#include "LpUtil/strings.h"
#include "tools/lptool.h"

namespace {

const char* libraryError(int rc) {
  switch (rc) {
    case kKslCannotOpen: return "cannot be opened";
    case kKslNoMemory: return "is too large for the memory available";
    case kKslUnreadable: return "cannot be read";
    case kKslBadSignature: return "is not a pattern library (no \"KSL5\" signature)";
    case kKslTooShort: return "is too short to be a pattern library";
    default: return "cannot be used";
  }
}

void usage(FILE* to) {
  std::fprintf(to,
               "usage: lptool library FILE.ksl                  list the patterns\n"
               "       lptool library FILE.ksl --pick N -o OUT  write pattern N as a 4-bit bitmap\n");
}

bool parseIndex(const char* text, size_t& out) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long v = std::strtoul(text, &end, 10);
  if (errno != 0 || *end != '\0' || text[0] == '-') return false;
  out = v;
  return true;
}

bool writeAll(const char* path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int cmdLibrary(int argc, char** argv) {
  if (lptoolWantsHelp(argc, argv)) {
    usage(stdout);
    return kExitOk;
  }
  const char* file = nullptr;
  const char* pick = nullptr;
  const char* out = nullptr;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--pick") == 0 && i + 1 < argc) {
      pick = argv[++i];
    } else if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (file == nullptr && argv[i][0] != '-') {
      file = argv[i];
    } else {
      usage(stderr);
      return kExitUsage;
    }
  }
  if (file == nullptr || (pick == nullptr) != (out == nullptr)) {
    usage(stderr);
    return kExitUsage;
  }
  PoolBlock block;
  if (int rc = kslLoad(file, block); rc != 0) {
    std::fprintf(stderr, "lptool: %s %s\n", file, libraryError(rc));
    return kExitFailure;
  }
  const std::span<const uint8_t> bytes(block.data.get(), block.size);
  const std::vector<KslEntry> entries = kslEntries(bytes);

  if (pick == nullptr) {
    std::printf("%-4s %-20s %5s %5s %s\n", "N", "Name", "Sts", "Rows", "Type");
    for (size_t i = 0; i < entries.size(); ++i) {
      const KslEntry& e = entries[i];
      const char* type = stringText(kslTypeString(e.type));
      std::printf("%-4zu %-20.20s %5d %5d %s\n", i, e.name, e.stitches, e.rows, type != nullptr ? type : "");
    }
    return kExitOk;
  }
  size_t index = 0;
  if (!parseIndex(pick, index) || index >= entries.size()) {
    std::fprintf(stderr, "lptool: %s has no pattern %s (it has %zu)\n", file, pick, entries.size());
    return kExitUsage;
  }
  std::vector<uint8_t> bmp;
  if (kslBitmap(bytes, entries[index], bmp) != 0) {
    std::fprintf(stderr, "lptool: pattern %zu of %s lies outside the file\n", index, file);
    return kExitFailure;
  }
  if (!writeAll(out, bmp)) {
    std::fprintf(stderr, "lptool: cannot write %s: %s\n", out, std::strerror(errno));
    return kExitFailure;
  }
  return kExitOk;
}
