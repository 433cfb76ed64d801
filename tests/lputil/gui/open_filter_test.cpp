// The open-file dialog's first file type (all pattern files) against the
// load by extension: every extension it offers must have a reader, and every
// extension with a reader must be offered, so that a file the knitter can
// pick always loads and a readable file is never hidden.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "Common/readers.h"
#include "LpUtil/gui/pattern_field.h"

namespace {

// The extensions of the filter, lower case, without "*.".
std::set<std::string> offered() {
  std::set<std::string> out;
  const std::string filter = kPatternFileTypes[0].patterns;
  size_t start = 0;
  while (start <= filter.size()) {
    size_t end = filter.find(';', start);
    if (end == std::string::npos) end = filter.size();
    std::string entry = filter.substr(start, end - start);
    EXPECT_EQ(entry.rfind("*.", 0), 0u) << entry;
    std::string ext;
    for (char ch : entry.substr(2)) ext += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(out.insert(ext).second) << "offered twice: " << entry;
    start = end + 1;
  }
  return out;
}

TEST(OpenFilter, EveryOfferedExtensionLoads) {
  for (const std::string& ext : offered()) {
    // A pattern library is opened through the library selection instead.
    if (ext == "ksl") {
      EXPECT_EQ(stiReaderFor("x.ksl"), nullptr);
      continue;
    }
    EXPECT_NE(stiReaderFor(("x." + ext).c_str()), nullptr) << ext;
  }
}

TEST(OpenFilter, EveryReadableExtensionIsOffered) {
  // The load by extension's table. Carriage pass files are loaded by
  // dropping them on the pattern field and are not offered.
  const char* readable[] = {"pat", "bpt", "bmp", "stc", "sbr", "dat", "cut", "pcx", "cst", "stp", "txt", "nit",
                            "pbm", "pgm", "ppm", "ksw", "qpa", "mt",  "mtf", "png", "jpg", "jpeg", "gif"};
  const std::set<std::string> filter = offered();
  for (const char* ext : readable) {
    ASSERT_NE(stiReaderFor((std::string("x.") + ext).c_str()), nullptr) << ext;
    EXPECT_EQ(filter.count(ext), 1u) << ext << " is not offered";
  }
  EXPECT_EQ(filter.count("bpf"), 0u);
  EXPECT_EQ(filter.size(), std::size(readable) + 1);  // and ksl
}

}  // namespace
