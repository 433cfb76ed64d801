/*
 * Checks the HTML pages, pictures and lace text files made for looking at a pattern, and the start
 * of the browser that shows them. The page and lace texts are first tested as strings, then as
 * files written to the cache folder or beside the pattern. Files of an earlier run may still be in
 * the test folders, so a test that waits for a file has to remove it first.
 */
#include "LpUtil/convert/preview.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/paths.h"
#include "tests/lputil/conv_fixture.h"

namespace {

// A last line without a line feed gets a marker appended, so "a\nb" gives "a" and "b<no line
// feed>" and the comparison fails visibly.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  size_t at = 0;
  while (at < text.size()) {
    const size_t nl = text.find('\n', at);
    if (nl == std::string::npos) {
      v.push_back(text.substr(at) + "<no line feed>");
      break;
    }
    v.push_back(text.substr(at, nl - at));
    at = nl + 1;
  }
  return v;
}

// Reads in binary so that line ends arrive as written. A file that cannot be opened gives an empty
// string, which the browser test uses to wait for its file.
std::string readAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Creates the parent first, since mkdir makes one level at a time. The results are ignored because
// both folders exist already from the second run on.
std::string testDir(const char* name) {
  std::string d = std::string(LP_BINARY_DIR) + "/test-home/" + name;
  ::mkdir((std::string(LP_BINARY_DIR) + "/test-home").c_str(), 0755);
  ::mkdir(d.c_str(), 0755);
  return d;
}

// The title shows the whole path and the caption only the file name, also for a path with
// backslashes.
TEST(PreviewPage, TwentyFourLinesWithTitleCaptionPictureAndSize) {
  const std::string page =
      previewPageText("C:\\pat\\rose.bmp", "<img border=1 src=\"rose.bmp\" alt=\"rose.bmp\">", 120, 60);
  EXPECT_EQ(page.find('\r'), std::string::npos);
  const auto l = lines(page);
  ASSERT_EQ(l.size(), 24u);
  EXPECT_EQ(l[0], "<html>");
  EXPECT_EQ(l[2], "<title>C:\\pat\\rose.bmp</title>");
  EXPECT_EQ(l[11], "rose.bmp</font></td></tr>");
  EXPECT_EQ(l[13], "<img border=1 src=\"rose.bmp\" alt=\"rose.bmp\">");
  EXPECT_EQ(l[17], "120 x 60</font></td></tr>");
  EXPECT_EQ(l[23], "</html>");
}

// The ampersand must not be escaped after the other characters, or "&lt;" would turn into
// "&amp;lt;".
TEST(PreviewPage, FileNamesCannotAddMarkup) {
  const auto l = lines(previewPageText("/p/<b>\"x\"&.txt", "", 1, 2));
  EXPECT_EQ(l[2], "<title>/p/&lt;b&gt;&quot;x&quot;&amp;.txt</title>");
  EXPECT_EQ(l[11], "&lt;b&gt;&quot;x&quot;&amp;.txt</font></td></tr>");
}

// The dot in "/home/k.d/noext" belongs to the folder and is no extension, so the result is empty.
TEST(LaceFile, NameReplacesTheExtension) {
  EXPECT_EQ(laceFileName("C:\\pat\\rose.bmp"), "C:\\pat\\roselace.txt");
  EXPECT_EQ(laceFileName("/home/k/pat/rose.bmp"), "/home/k/pat/roselace.txt");
  EXPECT_EQ(laceFileName("/home/k.d/noext"), "");
}

// A contrast stitch becomes "#" and its neighbour a link: ")" on the right in odd rows, "*" on the
// left in even ones, counting from row 0. At the edge the neighbour wraps around, so "aaab" in row
// 1 gives ")" in the first column. In "abba" the first b has another contrast stitch where its
// link should go, and the row is refused.
TEST(LaceFile, RowsBecomeLaceSymbols) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // row 0 first
    int result;
    std::string text;               // after the magic line, top row first
  };
  const std::string q = "\"";
  const Case cases[] = {
      {"odd and even rows", {"abaa", "abaa"}, kLaceFileOk, q + "#)" + q + "\n*#" + q + q + "\n"},
      {"hole in the last column of an odd row", {"aaaa", "aaab"}, kLaceFileOk,
       ")" + q + q + "#\n" + q + q + q + q + "\n"},
      {"hole in the first column of an even row", {"baaa", "aaaa"}, kLaceFileOk,
       q + q + q + q + "\n#" + q + q + "*\n"},
      {"three colours", {"abca", "aaaa"}, kLaceFileTooManyColours, ""},
      {"no main colour", {"aaaa", "bbbb"}, kLaceFileNoMainColour, ""},
      {"contrast without its neighbour", {"aaaa", "abba"}, kLaceFileNoNeighbour, ""},
  };
  for (const auto& c : cases) {
    auto img = makeImage({.rows = c.rows});
    // 'a' is the main colour (0x40 set, as the readers mark it).
    std::string text;
    EXPECT_EQ(laceFileText(asSti(img), text), c.result) << c.name;
    // The text is compared only on success; after a refusal the result code is all that counts.
    if (c.result == kLaceFileOk) {
      EXPECT_EQ(text, "Tarravelle\n" + c.text) << c.name;
    }
  }
}

TEST(LaceFile, WrittenBesideThePattern) {
  const std::string dir = testDir("lace-file");
  const auto img = makeImage({.rows = {"abaa", "abaa"}});
  EXPECT_EQ(laceFileWrite(dir + "/rose.bmp", asSti(img)), kLaceFileOk);
  EXPECT_EQ(readAll(dir + "/roselace.txt"), "Tarravelle\n\"#)\"\n*#\"\"\n");
  // A missing folder is reported and not created.
  EXPECT_EQ(laceFileWrite(dir + "/missing-folder/rose.bmp", asSti(img)), kLaceFileCannotWrite);
}

// The picture and page go to the cache folder, the lace file beside the pattern. The size is rows
// by stitches, so three lines of five digits give 3 x 5.
TEST(PreviewFiles, ShowFullWritesPictureLaceFileAndPage) {
  const std::string dir = testDir("show-full");
  const std::string pat = dir + "/two.txt";
  std::ofstream(pat) << "Tarravelle\n00100\n00000\n00010\n";
  std::string page;
  ASSERT_EQ(previewShowFull(pat, page), 1);
  std::string cache;
  ASSERT_EQ(pathCacheDir(cache), PathResult::Ok);
  EXPECT_EQ(page, cache + "/Pattern.htm");
  const auto l = lines(readAll(page));
  ASSERT_EQ(l.size(), 24u);
  EXPECT_EQ(l[2], "<title>" + pat + "</title>");
  EXPECT_EQ(l[13], "<img border=1 src=\"CurrentPatternFull.Bmp\" alt=\"two.txt\">");
  EXPECT_EQ(l[17], "3 x 5</font></td></tr>");
  EXPECT_EQ(readAll(cache + "/CurrentPatternFull.Bmp").substr(0, 2), "BM");
  EXPECT_EQ(readAll(dir + "/twolace.txt").substr(0, 11), "Tarravelle\n");

  // Without an extension no page is made and the result is -1.
  EXPECT_EQ(previewShowFull(dir + "/noext", page), -1);
  // An unreadable pattern still gives a page, without a size.
  ASSERT_EQ(previewShowFull(dir + "/missing.txt", page), 1);
  EXPECT_EQ(lines(readAll(page))[17], "0 x 0</font></td></tr>");
}

// Success is 0 here, while previewShowFull returns 1. The picture takes the pattern's name with
// .bmp and lies in the cache folder.
TEST(PreviewFiles, ConversionPreviewPage) {
  const auto img = makeImage({.rows = {"abaaa", "aabaa"}});
  std::string page;
  ASSERT_EQ(previewWriteConversion(img, "rose.pat", page), 0);
  std::string cache;
  ASSERT_EQ(pathCacheDir(cache), PathResult::Ok);
  EXPECT_EQ(page, cache + "/Preview.htm");
  const auto l = lines(readAll(page));
  ASSERT_EQ(l.size(), 24u);
  EXPECT_EQ(l[2], "<title>rose.pat</title>");
  EXPECT_EQ(l[13], "<img border=1 src=\"rose.bmp\" alt=\"rose.pat\">");
  EXPECT_EQ(l[17], "2 x 5</font></td></tr>");
  EXPECT_EQ(readAll(cache + "/rose.bmp").substr(0, 2), "BM");
  // The caller's image is not changed (the ruler bit goes on a copy).
  EXPECT_EQ(asSti(img)->kind & kStiKindRuler, 0);
}

// The page name holds spaces, a semicolon, quotes and $(x), which a shell would split or run. The
// script records its argument count and first argument, so "1|" plus the full path proves the name
// arrived whole.
TEST(PreviewBrowser, PagePathIsOneArgumentNeverAShellCommand) {
  const std::string dir = testDir("browser");
  const std::string script = dir + "/fake-browser";
  const std::string seen = dir + "/seen";
  // A file left by an earlier run would end the wait at once with old content.
  std::remove(seen.c_str());
  // The script writes to a temporary name and renames it at the end, so the loop below cannot read
  // a half-written file.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << seen << ".tmp'\nmv '" << seen
                        << ".tmp' '" << seen << "'\n";
  ::chmod(script.c_str(), 0755);
  const char* old = std::getenv("BROWSER");
  // Copied because the pointer from getenv may no longer be valid once setenv has changed the
  // variable.
  const std::string saved = old != nullptr ? old : "";
  ::setenv("BROWSER", (script + ":other-browser").c_str(), 1);
  const std::string page = dir + "/a page; touch " + dir + "/pwned \"$(x)\".htm";
  EXPECT_EQ(previewStartBrowser(page), 0);
  std::string got;
  // The browser runs as a separate process, so its file appears some time after the call returns.
  // The wait ends after 200 rounds of 20 ms, about 4 seconds.
  for (int i = 0; i < 200 && got.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    got = readAll(seen);
  }
  EXPECT_EQ(got, "1|" + page);
  EXPECT_NE(::access((dir + "/pwned").c_str(), F_OK), 0);
  ::setenv("BROWSER", (dir + "/no-such-browser").c_str(), 1);
  // A program that does not exist must be reported to the caller by a non-zero result.
  EXPECT_NE(previewStartBrowser(page), 0);
  if (old != nullptr) {
    ::setenv("BROWSER", saved.c_str(), 1);
  } else {
    ::unsetenv("BROWSER");
  }
}

}  // namespace
