// lptool's command table. Each command lives in its own cmd_*.cpp file and
// has one row in kCommands (lptool.cpp).
#pragma once

#include <string>

// A command gets the words after its name. Exit codes: 0 success, 1 failure
// at run time, 2 refusal or bad usage.
using LptoolCommand = int (*)(int argc, char** argv);

struct LptoolCommandRow {
  const char* name;
  LptoolCommand run;
  const char* summary;  // one line for "lptool --help"
};

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// True when argv holds "--help" or "-h".
bool lptoolWantsHelp(int argc, char** argv);

int cmdVersion(int argc, char** argv);
int cmdSettings(int argc, char** argv);  // cmd_settings.cpp
int cmdInfo(int argc, char** argv);     // cmd_pattern.cpp
int cmdLoad(int argc, char** argv);     // cmd_pattern.cpp
int cmdPicture(int argc, char** argv);  // cmd_pattern.cpp
int cmdLibrary(int argc, char** argv);  // cmd_library.cpp
int cmdConvert(int argc, char** argv);  // cmd_convert.cpp
int cmdUpdate(int argc, char** argv);   // cmd_update.cpp
int cmdPorts(int argc, char** argv);         // cmd_box.cpp
int cmdBoxInfo(int argc, char** argv);       // cmd_box.cpp
int cmdInfoDispatch(int argc, char** argv);  // cmd_box.cpp: info FILE or the box
int cmdStatus(int argc, char** argv);        // cmd_box.cpp
int cmdKnitStatus(int argc, char** argv);    // cmd_box.cpp
int cmdKnit(int argc, char** argv);     // cmd_knit.cpp
int cmdRetrieve(int argc, char** argv);   // cmd_retrieve.cpp
int cmdCalibrate(int argc, char** argv);  // cmd_calibrate.cpp

// cmd_convert.cpp, for lptool send: parses convert's knit options (without
// its output options) and converts FILE for real. kExitOk with the result,
// or the exit code convert would give (the reason printed).
struct ConvOutput;
int lptoolConvertForSend(int argc, char** argv, ConvOutput& out, std::string& file);
int cmdSend(int argc, char** argv);  // cmd_send.cpp
