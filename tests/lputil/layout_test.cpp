// The core's folders depend only on the ones above them (ARCHITECTURE.md):
// every quoted include of a file in LpUtil/ and its folders must name a
// header of a folder that file may use. The libraries' links say the same
// for symbols; this catches a header-only slip (a constant or an inline
// function taken from the wrong folder) that no link would notice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct FolderRule {
  const char* folder;                 // from the source root; the files directly in it
  std::vector<const char*> allowed;   // include prefixes (or whole header names) its files may use
};

const std::vector<FolderRule>& rules() {
  static const std::vector<FolderRule> r = {
      {"LpUtil", {"LpUtil/strings.h", "LpUtil/items.h", "platform/hook_slot.h"}},
      {"LpUtil/convert", {"LpUtil/convert/", "LpUtil/strings.h", "LpUtil/items.h", "Common/", "platform/"}},
      {"LpUtil/link", {"LpUtil/link/", "LpUtil/strings.h", "LpUtil/items.h", "platform/"}},
      {"LpUtil/box",
       {"LpUtil/box/", "LpUtil/link/", "LpUtil/convert/", "LpUtil/strings.h", "LpUtil/items.h", "Common/",
        "platform/"}},
      // The windowed program: the whole core, the dialog engine, the
      // simulator behind the port name "sim", and the build's version.
      {"LpUtil/gui",
       {"LpUtil/", "Common/", "platform/", "sim/sim.h", "version.h"}},
  };
  return r;
}

fs::path sourceRoot() { return fs::path(LP_SOURCE_DIR); }

bool isSource(const fs::path& p) { return p.extension() == ".h" || p.extension() == ".cpp"; }

// The quoted includes of `file`, in order.
std::vector<std::string> quotedIncludes(const fs::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, 8, "#include") != 0) continue;
    const size_t open = line.find('"', start + 8);
    if (open == std::string::npos) continue;  // <system header>
    const size_t close = line.find('"', open + 1);
    if (close == std::string::npos) continue;
    out.push_back(line.substr(open + 1, close - open - 1));
  }
  return out;
}

bool allowed(const std::string& include, const std::vector<const char*>& prefixes) {
  for (const char* p : prefixes) {
    if (include.rfind(p, 0) == 0) return true;
  }
  return false;
}

TEST(Layout, IncludesFollowTheDependencyDirection) {
  for (const FolderRule& rule : rules()) {
    const fs::path dir = sourceRoot() / rule.folder;
    ASSERT_TRUE(fs::is_directory(dir)) << rule.folder;
    int files = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
      if (!e.is_regular_file() || !isSource(e.path())) continue;
      ++files;
      for (const std::string& inc : quotedIncludes(e.path())) {
        EXPECT_TRUE(allowed(inc, rule.allowed))
            << rule.folder << "/" << e.path().filename().string() << " includes \"" << inc << "\"";
      }
    }
    EXPECT_GT(files, 0) << rule.folder << " holds no sources: the rule names a folder that moved";
  }
}

// A new folder under LpUtil/ needs its own line in the table above.
TEST(Layout, EveryCoreFolderHasARule) {
  std::set<std::string> ruled;
  for (const FolderRule& rule : rules()) ruled.insert(rule.folder);
  for (const fs::directory_entry& e : fs::directory_iterator(sourceRoot() / "LpUtil")) {
    if (!e.is_directory()) continue;
    const std::string folder = "LpUtil/" + e.path().filename().string();
    EXPECT_TRUE(ruled.count(folder) == 1) << folder << " has no include rule";
  }
}

// The scan itself: a file with an include of each kind gives exactly the
// quoted names.
TEST(Layout, ReadsQuotedIncludesOnly) {
  const fs::path file = fs::temp_directory_path() / "lp_layout_test_includes.cpp";
  {
    std::ofstream out(file);
    out << "// #include \"not/this.h\" is text in a comment line\n"
           "#include <vector>\n"
           "#include \"LpUtil/link/msg.h\"\n"
           "  #include \"platform/coll.h\"  // indented\n"
           "#include \"unterminated\n";
  }
  const std::vector<std::string> got = quotedIncludes(file);
  fs::remove(file);
  EXPECT_EQ(got, (std::vector<std::string>{"LpUtil/link/msg.h", "platform/coll.h"}));
  EXPECT_TRUE(allowed("LpUtil/link/msg.h", {"LpUtil/link/"}));
  EXPECT_FALSE(allowed("LpUtil/box/knit.h", {"LpUtil/link/", "LpUtil/strings.h"}));
}

}  // namespace
