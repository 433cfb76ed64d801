// MainProcedure: the spine of the windowed program. Reads the settings,
// loads the resource package, runs the box connection and main dialog flow
// (again after the configure command), saves the settings on the way out.
//
// GUI thread only.
#pragma once

#include <cstdint>
#include <string>

struct AppSettings;
struct Coll;

// The dialog procedure. words[0] is "=MainProcedure", the others the
// command line's argument list. Returns 1 after an orderly end, 2 when the
// user closed the configuration dialog or chose quit (nothing is saved).
int MainProcedure(void* window, int wordCount, const char* const* words, Coll* pres, Coll* coll);

// The pattern file the command line named (set by the start-up frame
// before MainProcedure runs; "" when none).
void mainSetCommandLinePattern(const std::string& path);

// What the start read besides collection items (log file, custom colours).
const AppSettings& mainAppSettings();
// The 16 custom colours (colour values blue x 65536 + green x 256 + red),
// which the colour dialog edits and the way out saves when CustomColors is
// set.
uint32_t* mainCustomColors();

// Their first values, before the settings' [ColorScheme] is read.
extern const uint32_t kDefaultCustomColors[16];
