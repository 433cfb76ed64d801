// lptool's command table. Each command lives in its own cmd_*.cpp file and
// has one row in kCommands (lptool.cpp).
#pragma once

#include <string>

#include "LpUtil/convert/knit_options.h"
#include "tools/cli.h"

// A command gets the words after its name and exits with one of the codes
// below, the same for every command (the table of lptool(1)).
using LptoolCommand = int (*)(int argc, char** argv);

struct LptoolCommandRow {
  const char* name;
  LptoolCommand run;
  const char* summary;  // one line for "lptool --help"
};

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the box, the link or the run failed
inline constexpr int kExitUsage = 2;    // the command line was wrong
inline constexpr int kExitFile = 3;     // a file cannot be read or written, or is no pattern
inline constexpr int kExitRefused = 4;  // the pattern does not fit the options or the machine
inline constexpr int kExitStopped = 130;  // stopped by a second Ctrl+C
static_assert(kCliExitHelp == kExitOk && kCliExitUsage == kExitUsage);

int cmdVersion(int argc, char** argv);
int cmdSettings(int argc, char** argv);  // cmd_settings.cpp
// cmd_pattern.cpp: lptool info FILE, for the dispatch of info, and its help.
int lptoolPatternInfo(const std::string& file, bool json);
std::string lptoolPatternInfoHelp();
int cmdLoad(int argc, char** argv);     // cmd_pattern.cpp
int cmdPicture(int argc, char** argv);  // cmd_pattern.cpp
int cmdLibrary(int argc, char** argv);  // cmd_library.cpp
int cmdConvert(int argc, char** argv);  // cmd_convert.cpp
int cmdUpdate(int argc, char** argv);   // cmd_update.cpp
int cmdPorts(int argc, char** argv);         // cmd_box.cpp
int cmdInfoDispatch(int argc, char** argv);  // cmd_box.cpp: info FILE or the box
int cmdStatus(int argc, char** argv);        // cmd_box.cpp
int cmdKnitStatus(int argc, char** argv);    // cmd_box.cpp
int cmdKnit(int argc, char** argv);     // cmd_knit.cpp
int cmdRetrieve(int argc, char** argv);   // cmd_retrieve.cpp
int cmdCalibrate(int argc, char** argv);  // cmd_calibrate.cpp

// The pattern file and the knit options that convert and send share
// (cmd_convert.cpp): each option is defined once, in lptoolKnitOptions.
struct LptoolKnitArgs {
  std::string file;
  KnitOptions opts;
  bool yes = false;  // the answer to the machine-width question
};
void lptoolKnitOptions(CliCommand& cli, LptoolKnitArgs& k);

// For lptool send: converts the file for real. kExitOk with the result, or
// the exit code convert would give (the reason printed).
struct ConvOutput;
int lptoolConvertForSend(const LptoolKnitArgs& k, ConvOutput& out);
int cmdSend(int argc, char** argv);  // cmd_send.cpp
