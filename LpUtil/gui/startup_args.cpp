// The windowed program's command line (see startup_args.h).
#include "LpUtil/gui/startup_args.h"

#include <sys/stat.h>

#include <cstdlib>

namespace {

// Turns command-line text into a StartupArgs, either from words already split or from a single
// line that startupSplitLine cuts up first. Each word is tried as an option before it is tried as
// a path, because options such as "/d" also begin with a slash. Results gather in a local copy and
// reach the caller only when the whole line is accepted. Letter case is folded for ASCII only, so
// the locale has no influence.
bool sameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  // The length test comes first, so a text shorter than the prefix is refused before it is cut.
  return text.size() >= prefix.size() && sameWord(text.substr(0, prefix.size()), prefix);
}

// A decimal number as the option gives it; digits up to the first other
// character, 0 when there are none, cut to the field's range.
uint64_t decimal(std::string_view s, uint64_t max) {
  uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    v = v * 10 + static_cast<uint64_t>(c - '0');
    // A number above the limit counts as 0, not as the limit: "70000" against 65535 gives 0.
    // Stopping here also keeps v far from overflowing its 64 bits.
    if (v > max) return 0;
  }
  return v;
}

}  // namespace

std::string startupExpandHome(const std::string& path) {
  if (path.rfind("~/", 0) != 0) return path;
  const char* home = std::getenv("HOME");
  // Dropping only the tilde keeps the slash: with HOME "/home/u", "~/a.txt" becomes
  // "/home/u/a.txt". Without HOME it becomes "/a.txt".
  return (home != nullptr ? std::string(home) : std::string()) + path.substr(1);
}

bool startupIsPatternPath(const std::string& word) {
  if (word.empty()) return false;
  // These forms count as paths even when no such file exists, so a mistyped path is still taken as
  // the pattern.
  if (word[0] == '/' || word.rfind("~/", 0) == 0) return true;
  struct stat st {};
  // A relative name must be a regular file; a folder called "Maintenance" does not hide that word.
  return ::stat(word.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

StartupParse startupParseArgs(std::span<const std::string> args, StartupArgs& out, std::string* why) {
  StartupArgs r;
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      r.help = true;
    } else if (a == "--version" || a == "-V") {
      r.version = true;
    } else if (a.rfind("--", 0) == 0 && a.size() > 2) {
      // A bare "--" is too short to get here and is treated as an ordinary word.
      if (why != nullptr) *why = a;
      return StartupParse::Unknown;
    } else if (startsWith(a, "/m:")) {
      r.monitor = static_cast<uint32_t>(decimal(std::string_view(a).substr(3), 0xFFFFFFFFu));
    } else if (startsWith(a, "/a:")) {
      r.application = static_cast<uint16_t>(decimal(std::string_view(a).substr(3), 0xFFFFu));
    } else if (sameWord(a, "/d")) {
      r.debug = true;
    } else {
      // Only the first word that is not an option can be the pattern: in "Maintenance heart.txt"
      // the file name stays a plain word. Options before it do not count.
      if (r.words.empty() && r.patternPath.empty() && startupIsPatternPath(a)) {
        r.patternPath = startupExpandHome(a);
        continue;
      }
      if (r.words.size() < kStartupMaxWords) r.words.push_back(a);
    }
  }
  // "/d" stands alone: anything else on the line is a mistake.
  if (r.debug && (args.size() > 1)) return StartupParse::DebugNotAlone;
  // After a pattern file the rest of the line is not read.
  if (!r.patternPath.empty()) r.words.clear();
  // The error returns above leave the caller's out untouched.
  out = std::move(r);
  return StartupParse::Ok;
}

std::vector<std::string> startupSplitLine(std::string_view line) {
  std::vector<std::string> out;
  size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) ++i;
    // Trailing blanks end here without adding an empty word.
    if (i >= line.size()) break;
    std::string w;
    while (i < line.size() && !blank(line[i])) {
      // Quotes may open inside a word and are dropped: a"b c"d gives the one word ab cd. A pair
      // with nothing between gives an empty word.
      if (line[i] == '"') {
        ++i;
        while (i < line.size() && line[i] != '"') w += line[i++];
        // A missing closing quote lets the word run to the end of the line.
        if (i < line.size()) ++i;
      } else {
        w += line[i++];
      }
    }
    out.push_back(std::move(w));
  }
  return out;
}

// The text ends with a line break, so guiStart can print it directly after its own message.
const char* startupUsage() {
  return "Usage: LpUtil [PATTERN-FILE] [Maintenance] [PatternDump]\n"
         "       LpUtil --help | --version\n"
         "\n"
         "The windowed utility for the TN7USB knitting-machine interface box: load a\n"
         "pattern, fit it to the machine, send it to the box and knit it row by row.\n"
         "\n"
         "  PATTERN-FILE  open this pattern file as the current pattern\n"
         "  Maintenance   show the maintenance menu instead of the main dialog\n"
         "  PatternDump   write the rows sent to and read from the box to dump files\n"
         "                in the cache folder\n"
         "  --help, -h    show this text\n"
         "  --version, -V show the version\n"
         "\n"
         "Settings: $XDG_CONFIG_HOME/Quenvale (VTKnit.ini, dia.ini, win.ini).\n"
         "The port name \"sim\" uses the built-in simulated box.\n"
         "See LpUtil(1) and the help pages (Help button).\n";
}
