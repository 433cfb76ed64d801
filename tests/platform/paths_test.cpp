/*
 * Checks which folders and files the path functions choose for given environment variables, and
 * how names from outside become plain file names. The variables belong to the whole process and
 * tests change them, so SetUp sets the XDG ones anew and clears APPDATA each time.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace {

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = std::string(LP_BINARY_DIR) + "/test-home/paths";
    setenv("XDG_CONFIG_HOME", (base_ + "/cfg").c_str(), 1);
    setenv("XDG_CACHE_HOME", (base_ + "/cache").c_str(), 1);
    unsetenv("APPDATA");
  }
  std::string base_;
};

TEST_F(PathsTest, FoldersFollowXdgAndCacheIsPrivate) {
  std::string dir;
  ASSERT_EQ(pathConfigDir(dir), PathResult::Ok);
  EXPECT_EQ(dir, base_ + "/cfg/Quenvale");
  ASSERT_EQ(pathCacheDir(dir), PathResult::Ok);
  EXPECT_EQ(dir, base_ + "/cache/Quenvale");
  ::chmod(dir.c_str(), 0755);  // a looser folder is tightened again
  ASSERT_EQ(pathCacheDir(dir), PathResult::Ok);
  struct stat st {};
  ASSERT_EQ(::stat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(PathsTest, RelativeXdgValueFallsBackToHome) {
  setenv("XDG_CONFIG_HOME", "relative/dir", 1);
  // HOME is pointed into the build folder because the fallback would otherwise use the real home
  // folder.
  setenv("HOME", base_.c_str(), 1);
  std::string dir;
  ASSERT_EQ(pathConfigDir(dir), PathResult::Ok);
  EXPECT_EQ(dir, base_ + "/.config/Quenvale");
}

TEST_F(PathsTest, LoaderResultFileWithAndWithoutAppdata) {
  std::string path;
  ASSERT_EQ(pathLoaderResultFile(path), PathResult::Ok);
  EXPECT_EQ(path, base_ + "/cache/Quenvale/lploader.ret");
  setenv("APPDATA", "/tmp/appdata-x", 1);
  ASSERT_EQ(pathLoaderResultFile(path), PathResult::Ok);
  // With APPDATA set, the file lies directly in that folder, without the subfolder used in the
  // cache.
  EXPECT_EQ(path, "/tmp/appdata-x/lploader.ret");
  unsetenv("APPDATA");
}

TEST(PathSafeFileName, NamesFromOutsideStayInTheirFolder) {
  // Both kinds of slash separate folders and the last part is kept. If that is empty or "..", the
  // result is "_"; a tab, "*" or "?" becomes one underscore.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"ROSE.STI", "ROSE.STI"},       {"../../x", "x"},          {"a/b\\c.txt", "c.txt"},
      {"..", "_"},                    {"", "_"},                 {"dir/", "_"},
      {"we*ird?name", "we_ird_name"}, {"tab\there", "tab_here"}, {"Fair Isle (2)", "Fair Isle (2)"},
  };
  for (const auto& c : cases) EXPECT_EQ(pathSafeFileName(c.in), c.out) << c.in;
}

}  // namespace
