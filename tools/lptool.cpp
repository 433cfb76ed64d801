// lptool: command-line front end for the knitting-machine interface box.
// Usage: lptool COMMAND [ARGS...]; lptool --help lists the commands.
#include "tools/lptool.h"

#include <cstdio>
#include <cstring>

namespace {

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

void printUsage(FILE* to) {
  std::fprintf(to, "usage: lptool COMMAND [ARGS...]\n\ncommands:\n");
  for (const auto& row : kCommands) std::fprintf(to, "  %-12s %s\n", row.name, row.summary);
  std::fprintf(to, "\n'lptool COMMAND --help' describes one command.\n");
}

}  // namespace

bool lptoolWantsHelp(int argc, char** argv) {
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
  }
  return false;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    printUsage(stderr);
    return kExitUsage;
  }
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    printUsage(stdout);
    return kExitOk;
  }
  if (std::strcmp(argv[1], "--version") == 0) return cmdVersion(0, nullptr);
  for (const auto& row : kCommands) {
    if (std::strcmp(argv[1], row.name) == 0) return row.run(argc - 2, argv + 2);
  }
  std::fprintf(stderr, "lptool: unknown command '%s' (try lptool --help)\n", argv[1]);
  return kExitUsage;
}
