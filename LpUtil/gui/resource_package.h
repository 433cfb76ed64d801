// The resource package in use (the dialogs and translation of one
// language), where the program's data files are, and the language switch.
//
// dia.ini [Package Maps] LpRes names the package ("LpUtilNl"); a missing or
// unloadable one falls back to LpUtilEn, which is then written back. The
// packages and the help pages are looked for in the resource folders:
// share/tn7link beside the installed program (../share/tn7link from its
// folder), then the build tree's; a folder named by LP_RESOURCE_DIR is
// the only one searched.
//
// GUI thread only.
#pragma once

#include <string>
#include <vector>

struct Coll;
struct DiaPackage;

inline constexpr const char* kFallbackPackage = "LpUtilEn";

// The resource folders in the order they are searched.
std::vector<std::string> guiResourceDirs();
// The folder that holds the help pages (the first resource folder with a
// help/ folder; "" when none).
std::string guiHelpDir();

// Step 7 of the start: sets the item LpRes from dia.ini, loads that package
// or else LpUtilEn (writing it back to dia.ini and LpRes). Null when no
// package can be loaded.
DiaPackage* guiLoadResourcePackage(Coll* coll);

// The language command: when LpRes differs (case ignored) from
// `remembered`, loads the new package; on success frees `current`, writes
// LpRes to dia.ini and Language to the settings, re-reads dia.ini and uses
// the new package; on failure puts `remembered` back into LpRes.
void guiSwitchResourcePackage(Coll* coll, const std::string& remembered, DiaPackage*& current);

// The languages the installed packages offer, as the language dialog lists
// them: (name in its own language, package name).
struct GuiLanguage {
  const char* name;
  const char* package;
};
std::vector<GuiLanguage> guiLanguages();
