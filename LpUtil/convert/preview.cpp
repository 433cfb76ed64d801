// Preview pages, pictures and the lace file (see preview.h).
#include "LpUtil/convert/preview.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "Common/readers.h"
#include "platform/paths.h"
#include "platform/pool.h"

// Turns a pattern into things to look at: a picture with a small HTML page around it, and a text
// of lace symbols beside the pattern file. Both page functions settle their paths in the cache
// folder, have stiToBmp draw the picture with the ruler flag set, then put the page text together
// and write it. The page path they fill in is what previewStartBrowser takes. The full view
// carries on when the load or the picture fails, while the conversion preview stops with a code.
extern char** environ;

namespace {

constexpr const char* kLaceMagic = "Tarravelle\n";

void line(std::string& out, std::string_view text) {
  out += text;
  out += '\n';
}

// Escapes both texts here, since previewPageText puts the finished line into the page as it
// stands. The attributes must stay in double quotes, because previewHtmlEscape leaves the single
// quote alone.
std::string imageLine(std::string_view src, std::string_view alt) {
  std::string s = "<img border=1 src=\"";
  s += previewHtmlEscape(src);
  s += "\" alt=\"";
  s += previewHtmlEscape(alt);
  s += "\">";
  return s;
}

bool writeText(const std::string& path, const std::string& text) {
  return stiWriteBytes(path.c_str(), text.data(), text.size()) == 0;
}

}  // namespace

// The result is a view into `title` and lives no longer than the text behind it.
std::string_view previewCaption(std::string_view title) {
  const size_t cut = title.find_last_of("/\\");
  return cut == std::string_view::npos ? title : title.substr(cut + 1);
}

std::string previewHtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the source characters, so the "&" of an inserted entity is not escaped again.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string previewPageText(std::string_view title, std::string_view imgLine, unsigned rows, unsigned stitches) {
  const std::string t = previewHtmlEscape(title);
  const std::string caption = previewHtmlEscape(previewCaption(title));
  std::string p;
  p.reserve(512 + 2 * t.size());
  line(p, "<html>");
  line(p, "<head>");
  line(p, "<title>" + t + "</title>");
  line(p, "</head>");
  line(p, "<body>");
  line(p, "<table border=1>");
  line(p, "<tr>");
  line(p, "<td align=center>");
  line(p, "<table border=0>");
  line(p, "<tr><td align=center>");
  line(p, "<font face=Arial size=2>");
  line(p, caption + "</font></td></tr>");
  line(p, "<tr><td>");
  line(p, imgLine);
  line(p, "</td></tr>");
  line(p, "<tr><td align=center>");
  line(p, "<font face=Arial size=2>");
  line(p, std::to_string(rows) + " x " + std::to_string(stitches) + "</font></td></tr>");
  line(p, "</table>");
  line(p, "</td>");
  line(p, "</tr>");
  line(p, "</table>");
  line(p, "</body>");
  line(p, "</html>");
  return p;
}

std::string laceFileName(std::string_view patternPath) {
  const size_t dot = patternPath.rfind('.');
  const size_t sep = patternPath.find_last_of("/\\");
  // A dot before the last separator belongs to a folder: "my.set/rose" has no extension and gives
  // an empty name.
  if (dot == std::string_view::npos || (sep != std::string_view::npos && dot < sep)) return {};
  std::string out(patternPath.substr(0, dot));
  out += "lace.txt";
  return out;
}

// Counts the colours of the whole image before `text` is touched, so result 1 leaves it as it was.
// Results 2 and 3 can come after some rows are done, and `text` then holds only a part.
int laceFileText(const Sti* s, std::string& text) {
  const unsigned w = s->stitches, h = s->rows;
  for (unsigned y = 0; y < h; ++y) {
    const uint8_t* r = stiRow(s, y);
    // No pixel byte can equal -1, so it marks a place not yet taken.
    int first = -1, second = -1;
    for (unsigned x = 0; x < w; ++x) {
      if (r[x] == first || r[x] == second) continue;
      if (first < 0) {
        first = r[x];
      } else if (second < 0) {
        second = r[x];
      } else {
        return kLaceFileTooManyColours;
      }
    }
  }
  text.assign(kLaceMagic);
  text.reserve(text.size() + static_cast<size_t>(h) * (w + 1));
  std::string row(w, '"');
  for (long y = static_cast<long>(h) - 1; y >= 0; --y) {
    const uint8_t* r = stiRow(s, static_cast<unsigned>(y));
    auto isMain = [&](uint8_t v) { return (s->palette[v].flags & kStiEntryMain) != 0; };
    int main = -1;
    bool seenMain = false, seenOther = false;
    // A row has two indexes at most by now, so the scan can stop once the main and another colour
    // have been met.
    for (unsigned x = 0; x < w && !(seenMain && seenOther); ++x) {
      if (isMain(r[x])) {
        seenMain = true;
        main = r[x];
      } else {
        seenOther = true;
      }
    }
    if (main < 0) return kLaceFileNoMainColour;
    if (y % 2 != 0) {
      // Odd rows run left to right: a hole and the stitch to its right.
      for (unsigned x = 0; x < w; ++x) {
        if (r[x] == main) {
          row[x] = '"';
          continue;
        }
        // The modulo pairs a contrast stitch in the last column with column 0, whose plain symbol
        // is then overwritten. Example with M main and C contrast: "MCMM" becomes plain, "#", ")",
        // plain. The extra step of x keeps the ")" from being turned back into a plain stitch.
        const unsigned n = (x + 1) % w;
        if (r[n] != main) return kLaceFileNoNeighbour;
        row[x] = '#';
        row[n] = ')';
        ++x;
      }
    } else {
      // Even rows run right to left: a hole and the stitch to its left.
      for (long x = static_cast<long>(w) - 1; x >= 0; --x) {
        if (r[x] == main) {
          row[static_cast<size_t>(x)] = '"';
          continue;
        }
        // Adding w first keeps the value from falling below zero at x = 0, where the neighbour is
        // the last column. The same "MCMM" in an even row becomes "*", "#", plain, plain.
        const unsigned n = static_cast<unsigned>((x + static_cast<long>(w) - 1) % static_cast<long>(w));
        if (r[n] != main) return kLaceFileNoNeighbour;
        row[static_cast<size_t>(x)] = '#';
        row[n] = '*';
        --x;
      }
    }
    text += row;
    text += '\n';
  }
  return kLaceFileOk;
}

// The text is complete before anything is written, so a pattern that cannot be expressed as lace
// leaves an earlier lace file alone.
int laceFileWrite(std::string_view patternPath, const Sti* image) {
  const std::string name = laceFileName(patternPath);
  if (name.empty()) return kLaceFileNoName;
  std::string text;
  const int r = laceFileText(image, text);
  if (r != kLaceFileOk) return r;
  return writeText(name, text) ? kLaceFileOk : kLaceFileCannotWrite;
}

int previewShowFull(const std::string& patternPath, std::string& pagePath) {
  const std::string_view name = previewCaption(patternPath);
  if (name.find('.') == std::string_view::npos) return -1;
  std::string picture;
  if (pathCacheFile(kPreviewFullPage, pagePath) != PathResult::Ok ||
      pathCacheFile(kPreviewFullPicture, picture) != PathResult::Ok) {
    return -1;
  }
  Sti* raw = nullptr;
  size_t size = 0;
  unsigned rows = 0, stitches = 0;
  if (stiLoad(patternPath.c_str(), &raw, &size)) {
    // The pointer takes over the loaded image for this block alone, so the row and stitch counts
    // are copied out before it ends.
    PoolPtr<Sti> image(raw);
    (void)laceFileWrite(patternPath, image.get());
    image->kind = static_cast<uint8_t>(image->kind | kStiKindRuler);
    (void)stiToBmp(picture.c_str(), nullptr, nullptr, nullptr, reinterpret_cast<const uint8_t*>(image.get()),
                   size);
    rows = image->rows;
    stitches = image->stitches;
  }
  // The page names the picture exactly as it was written: file names are
  // case-sensitive here.
  const std::string text =
      previewPageText(patternPath, imageLine(kPreviewFullPicture, previewCaption(patternPath)), rows, stitches);
  (void)writeText(pagePath, text);
  return 1;
}

int previewWriteConversion(std::span<const uint8_t> image, std::string_view pattern2Load, std::string& pagePath) {
  // The header has to be complete, as byte 10 and the row and stitch counts are read from it
  // below.
  if (image.size() < kStiPixelOffset) return kStiBadFormat;
  const size_t dot = pattern2Load.rfind('.');
  std::string pictureName(dot == std::string_view::npos ? pattern2Load : pattern2Load.substr(0, dot));
  pictureName += ".bmp";
  // Cleaned once and then used for both the file and the page, so the page names the picture that
  // was written.
  pictureName = pathSafeFileName(pictureName);
  std::string picture;
  if (pathCacheFile(pictureName, picture) != PathResult::Ok || pathCacheFile(kPreviewPage, pagePath) != PathResult::Ok) {
    return kStiCannotOpen;
  }
  // The ruler flag goes into a private copy, so the caller's image keeps its bytes.
  std::vector<uint8_t> copy(image.begin(), image.end());
  copy[10] = static_cast<uint8_t>(copy[10] | kStiKindRuler);
  const int r = stiToBmp(picture.c_str(), nullptr, nullptr, nullptr, copy.data(), copy.size());
  // `pagePath` is already filled here, so a caller must go by the return code and not by the path.
  if (r < 0) return r;
  const Sti* s = reinterpret_cast<const Sti*>(copy.data());
  const std::string text =
      previewPageText(pattern2Load, imageLine(pictureName, previewCaption(pattern2Load)), s->rows, s->stitches);
  return writeText(pagePath, text) ? 0 : kStiCannotOpen;
}

int previewStartBrowser(const std::string& pagePath) {
  std::string program = "xdg-open";
  const char* env = std::getenv("BROWSER");
  if (env != nullptr && env[0] != '\0') {
    // $BROWSER may list several programs separated by ':'; the first wins.
    program = env;
    program = program.substr(0, program.find(':'));
  }
  // argv wants writable, NUL-ended strings, which a const std::string does not give. The vectors
  // stay alive until the spawn call has returned.
  std::vector<char> prog(program.begin(), program.end());
  prog.push_back('\0');
  std::vector<char> arg(pagePath.begin(), pagePath.end());
  arg.push_back('\0');
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp looks the program up in PATH and returns the error number itself instead of
  // setting errno.
  const int rc = posix_spawnp(&pid, prog.data(), nullptr, nullptr, argv, environ);
  if (rc != 0) return rc;
  // Without a waitpid the ended child would stay behind as a zombie. The thread takes `pid` by
  // value because it outlives this function, and EINTR merely means waiting again.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return 0;
}
