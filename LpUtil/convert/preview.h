// Preview pages: the pattern, or the pattern as it will be sent, shown as a
// small web page in the browser, and the lace version of a two-colour
// pattern written beside it.
//
// Pages and pictures go to the private cache folder (platform/paths.h) and
// are overwritten without asking. The browser is started with an argument
// vector (never through a shell), so a page path is never read as a command.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Common/sti.h"

inline constexpr const char* kPreviewFullPicture = "CurrentPatternFull.Bmp";
inline constexpr const char* kPreviewFullPage = "Pattern.htm";
inline constexpr const char* kPreviewPage = "Preview.htm";

// The page: 24 lines, each ending in a line feed. `title` is the page title
// (a path or a file name); the caption is its text after the last folder
// separator. `imageLine` is the complete <img> line. The texts are escaped
// for HTML, so a file name cannot add markup to the page.
std::string previewPageText(std::string_view title, std::string_view imageLine, unsigned rows, unsigned stitches);

// The caption of a title: the text after its last '/' or '\\'.
std::string_view previewCaption(std::string_view title);

// Text made safe inside HTML text and attribute values.
std::string previewHtmlEscape(std::string_view text);

// ---- Lace file ----

enum LaceFileResult {
  kLaceFileOk = 0,
  kLaceFileTooManyColours = 1,  // a row with more than two palette indexes
  kLaceFileNoMainColour = 2,    // a row without a main-colour stitch
  kLaceFileNoNeighbour = 3,     // a contrast stitch without its main-colour neighbour
  kLaceFileCannotWrite = 4,
  kLaceFileNoName = 5,          // the pattern path has no extension
};

// The lace file's name: the pattern path with the text from its last "."
// on replaced by "lace.txt" (rose.bmp -> roselace.txt). Empty when the file
// name has no ".".
std::string laceFileName(std::string_view patternPath);

// The lace text of `image`: the magic line, then one line per row, top row
// first. Returns kLaceFileOk with `text` filled, or result 1 to 3.
int laceFileText(const Sti* image, std::string& text);

// Writes the lace file beside the pattern. Results as above.
int laceFileWrite(std::string_view patternPath, const Sti* image);

// ---- Pages ----

// The full view of a pattern file (the "show full" command): loads the
// file, writes its lace file, its picture and "Pattern.htm". Fills
// `pagePath` and answers 1; -1 when the path has no extension (nothing is
// written). A file that cannot be read still gives a page (without a
// picture, size 0 x 0).
int previewShowFull(const std::string& patternPath, std::string& pagePath);

// The preview of a conversion: the picture of the converted `image` under
// the pattern's file name with ".bmp" for its extension and "Preview.htm".
// `pattern2Load` is the pattern's file name without folder. 0 with
// `pagePath` filled, else a kSti... code (kStiCannotOpen, kStiBadFormat).
int previewWriteConversion(std::span<const uint8_t> image, std::string_view pattern2Load, std::string& pagePath);

// Starts the web browser on a page: $BROWSER when set (its first entry,
// as a program name), else xdg-open, with the page path as its one
// argument. The child is reaped in the background; its outcome is not
// reported. 0 when started, else errno.
int previewStartBrowser(const std::string& pagePath);
