// lptool library: list a pattern library (".ksl") or write one of its
// patterns as a 4-bit bitmap.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Common/library.h"
#include "LpUtil/strings.h"
#include "tools/lptool.h"

namespace {

// Each text continues the message after the file name, as in "x.ksl cannot be read", so it starts
// with a verb and has no full stop. A code from kslLoad that is not listed still gets a usable
// sentence from the default.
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

constexpr const char* kUsage =
    "usage: lptool library FILE.ksl                  list the patterns\n"
    "       lptool library FILE.ksl --pick N -o OUT  write pattern N as a 4-bit bitmap\n";

bool writeAll(const char* path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  // A short write, as on a full disk, gives a smaller count and makes the result false.
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The close stands first so that it runs even after a failed write. Its result counts too,
  // because buffered bytes may reach the disk only here.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int cmdLibrary(int argc, char** argv) {
  CliCommand cli("lptool library", kUsage);
  std::string fileArg, out;
  long pick = 0;
  bool picked = false;
  cliPositional(cli, "file", fileArg, "no pattern library given");
  cliNumber(cli, "--pick", 0, 0xFFFF, pick, &picked);
  cliText(cli, "-o", out, "a file name");
  if (const int rc = cliParse(cli, argc, argv); rc != kCliGoOn) return rc;
  // Equal only when both options or neither are given. The flag is compared, not the number, since
  // 0 is a valid pattern.
  if (picked != !out.empty()) return cliRefuse(cli, "--pick N and -o OUT go together");
  const char* file = fileArg.c_str();
  PoolBlock block;
  if (int rc = kslLoad(file, block); rc != 0) {
    std::fprintf(stderr, "lptool library: %s %s\n", file, libraryError(rc));
    return kExitFile;
  }
  // Only a view: block owns the bytes and must outlive every use of it below.
  const std::span<const uint8_t> bytes(block.data.get(), block.size);
  const std::vector<KslEntry> entries = kslEntries(bytes);

  if (!picked) {
    std::printf("%-4s %-20s %5s %5s %s\n", "N", "Name", "Sts", "Rows", "Type");
    for (size_t i = 0; i < entries.size(); ++i) {
      const KslEntry& e = entries[i];
      const char* type = stringText(kslTypeString(e.type));
      // A type without a text prints as nothing, since %s must not be given null. Names are cut at
      // 20 characters to keep the columns aligned.
      std::printf("%-4zu %-20.20s %5d %5d %s\n", i, e.name, e.stitches, e.rows, type != nullptr ? type : "");
    }
    return kExitOk;
  }
  const auto index = static_cast<size_t>(pick);
  // N counts from 0 as in the listing: with 3 patterns, 2 is the last and 3 is refused. An empty
  // library refuses every N.
  if (index >= entries.size()) {
    return cliRefuse(cli, fileArg + " has no pattern " + std::to_string(pick) + " (it has " +
                              std::to_string(entries.size()) + ")");
  }
  std::vector<uint8_t> bmp;
  // The bitmap is built in memory before OUT is opened, because opening empties an existing file;
  // a bad pattern leaves it untouched.
  if (kslBitmap(bytes, entries[index], bmp) != 0) {
    std::fprintf(stderr, "lptool library: pattern %zu of %s lies outside the file\n", index, file);
    return kExitFile;
  }
  if (!writeAll(out.c_str(), bmp)) {
    std::fprintf(stderr, "lptool library: cannot write %s: %s\n", out.c_str(), std::strerror(errno));
    return kExitFile;
  }
  return kExitOk;
}
