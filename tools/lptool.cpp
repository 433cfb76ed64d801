// lptool: command-line front end for the knitting-machine interface box.
// Usage: lptool COMMAND [ARGS...]; lptool --help lists the commands.
#include "tools/lptool.h"

#include <cstdio>
#include <string>
#include <vector>

#include "tools/cli.h"

namespace {

// Both the help text and the dispatch in main read this table, so a new row is listed and callable
// at once. Row order is the order in the help, and the first row with a matching name runs, so
// names must be unique.
constexpr LptoolCommandRow kCommands[] = {
    {"version", cmdVersion, "print the program version"},
    {"settings", cmdSettings, "show or change the settings (list, get, set, unset, path)"},
    {"info", cmdInfoDispatch, "describe a pattern file (info FILE), or the box's identity (info; --json)"},
    {"load", cmdLoad, "load a pattern file and write its pattern image (.sti)"},
    {"picture", cmdPicture, "draw a pattern file as a bitmap (.bmp)"},
    {"library", cmdLibrary, "list a pattern library (.ksl) or write one of its patterns (--pick)"},
    {"convert", cmdConvert, "convert a pattern with knit options: row image, checksum, preview"},
    {"update", cmdUpdate, "write a firmware image into the box through lploader"},
    {"send", cmdSend, "convert a pattern file and send it to the box (--port P, Ctrl+C cancels)"},
    {"ports", cmdPorts, "list the serial ports and the simulated box 'sim' (--json)"},
    {"status", cmdStatus, "show the pattern the box holds (--port P, --json)"},
    {"retrieve", cmdRetrieve, "read the pattern stored in the box row by row (--dump, --port P)"},
    {"calibrate", cmdCalibrate, "measure the carriage sensors pass by pass (--passes N, --port P)"},
    {"knit-status", cmdKnitStatus, "show the box's knitting state (--port P, --json)"},
    {"knit", cmdKnit, "knit the pattern stored in the box row by row (--start-row N, --rows N, --port P)"},
};

std::string usage() {
  std::string text = "usage: lptool [-V|--version] COMMAND [ARGS...]\n\ncommands:\n";
  // snprintf cuts a longer row and loses its line break with it. With a name of up to 12
  // characters, a summary of up to 143 still fits.
  char line[160];
  for (const auto& row : kCommands) {
    std::snprintf(line, sizeof line, "  %-12s %s\n", row.name, row.summary);
    text += line;
  }
  text += "\n'lptool COMMAND --help' describes one command. Exit codes: 0 done, 1 the box, the\n"
          "link or the run failed, 2 wrong command line, 3 a file cannot be read or written,\n"
          "4 the pattern was refused (see lptool(1)).\n";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  CliCommand cli("lptool", usage());
  bool version = false;
  cliFlag(cli, "-V,--version", version);
  // Must come before cliParse: it leaves the options after the command name, such as --port, to
  // the command's own parser.
  cliStopAtCommand(cli);
  if (const int rc = cliParse(cli, argc - 1, argv + 1); rc != kCliGoOn) return rc;
  // Commands get no program name in argv, so a count of zero is simply an empty command line.
  if (version) return cmdVersion(0, nullptr);
  const std::vector<std::string> words = cliRemaining(cli);
  if (words.empty()) {
    std::fputs(cli.help.c_str(), stderr);
    return kExitUsage;
  }
  // The command gets the words after its name, as they stand in argv.
  const int rest = static_cast<int>(words.size()) - 1;
  // Counting back from the end skips any options before the command. For 'lptool load FILE', argc
  // is 3 and rest is 1, so args starts at argv + 2, which is FILE.
  char** args = argv + (argc - rest);
  for (const auto& row : kCommands) {
    if (words.front() == row.name) return row.run(rest, args);
  }
  return cliRefuse(cli, "unknown command '" + words.front() + "' (try lptool --help)");
}
