// The windowed program's command line.
//
//   /m:N      the monitor number (decimal)
//   /a:N      the application number (decimal, 16 bits)
//   /d        debug start: the command line is read from win.ini
//             [Monitor] CmdLine instead; /d must be the only word
//   --help, -h, --version, -V   as Linux programs answer them
// Options are compared without regard to case. Every other word goes to the
// argument list (at most 25; further words are dropped); the main procedure
// understands "Maintenance" and "PatternDump" there. A first word that is a
// path (absolute, "~/..." or an existing file) is the pattern to open: it
// becomes CurrentPattern and the words are not examined (a file manager
// hands over a file this way).
//
// Pure except startupIsPatternPath, which asks the file system.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t kStartupMaxWords = 25;

struct StartupArgs {
  uint32_t monitor = 0;
  uint16_t application = 0;
  bool debug = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> words;  // the argument list
  std::string patternPath;         // a pattern file given first, "" when none
};

enum class [[nodiscard]] StartupParse {
  Ok = 0,
  DebugNotAlone,  // "/d" with another word: "/d option must be used alone"
  Unknown,        // an option beginning with "--" that is not ours (text in *why)
};

// Parses the words of a command line (without the program's name).
StartupParse startupParseArgs(std::span<const std::string> args, StartupArgs& out, std::string* why = nullptr);

// Splits a command line text (win.ini's CmdLine) into words at blanks, tabs
// and line ends; double quotes group a word with blanks.
std::vector<std::string> startupSplitLine(std::string_view line);

// True when `word` names a pattern file rather than a word: it begins with
// '/' or "~/", or an existing file has that name. `home` expands "~/".
bool startupIsPatternPath(const std::string& word);
std::string startupExpandHome(const std::string& path);

// What --help prints.
const char* startupUsage();
