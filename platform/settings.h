// The program's settings files and what they hold.
//
//   VTKnit.ini  [Settings]      ToolTips, Port, LogFileName, Machine, Needles,
//                               Language, CurrentFolder, CurrentPattern,
//                               CurrentPatternBmp; written only: Firmware,
//                               Serial
//               [ColorScheme]   Color0 .. Color15, "%08X"
//   dia.ini     [Package Maps]  LpRes: the resource package's name
//   win.ini     [Wnd2Prt]       Flags (bit 0x100: show the print dialog)
//               [Monitor]       CmdLine (the debug start's command line)
//
// All three live in the config folder (platform/paths.h) and are read and
// written through platform/ini.h: a missing file or key gives the default,
// a write replaces the file atomically and creates it on first use.
//
// The start-up frame calls settingsLoad once, settingsLoadCurrentPattern when
// the box is connected, and settingsSave on the way out; the box connection
// writes Port, Firmware and Serial as it learns them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ini.h"

struct Coll;

inline constexpr const char* kSettingsFile = "VTKnit.ini";
inline constexpr const char* kDiaIniFile = "dia.ini";
inline constexpr const char* kWinIniFile = "win.ini";

inline constexpr const char* kSettingsSection = "Settings";
inline constexpr const char* kColorSchemeSection = "ColorScheme";
inline constexpr const char* kPackageMapsSection = "Package Maps";

inline constexpr int kCustomColorCount = 16;
inline constexpr int32_t kLogFileNameSize = 1024;
inline constexpr int32_t kMonitorCmdLineSize = 256;

// One key of [Settings]: its default and the buffer it is read into, and the
// collection item it feeds (null: none). `read` false: only ever written.
struct SettingsKey {
  const char* key;
  const char* defaultValue;
  int32_t bufferSize;
  const char* item;
  bool read;
};

inline constexpr SettingsKey kSettingsKeys[] = {
    {"ToolTips", "1", 32, nullptr, true},  // switches tool tips; not an item
    {"Port", "", 32, "Port1", true},
    {"LogFileName", "", 1024, nullptr, true},
    {"Machine", "", 1024, "Machine", true},
    {"Needles", "", 1024, "Needles", true},
    {"Language", "English", 1024, "Language", true},
    {"CurrentFolder", "", 1024, "CurrentFolder", true},
    {"CurrentPattern", "", 1024, "CurrentPattern", true},
    {"CurrentPatternBmp", "", 1024, "CurrentPatternBmp", true},
    {"KnitSounds", "0", 32, "KnitSounds", true},
    {"Firmware", "", 32, nullptr, false},
    {"Serial", "", 32, nullptr, false},
};

// The row of `key` (ASCII case ignored), null when it is not a known key.
const SettingsKey* settingsFindKey(std::string_view key);

// The value of a key in one of the settings files (bare name such as
// kSettingsFile), or the default (null: ""), cut to size - 1 characters.
// Returns the characters copied, as iniGetString.
int32_t settingsGetProfileString(const char* file, const char* section, const char* key,
                                 const char* defaultValue, char* buffer, int32_t size);
// Writes a key (null value: deletes it). SystemError also when there is no
// config folder.
IniResult settingsWriteProfileString(const char* file, const char* section, const char* key,
                                     const char* value);
// The full path of a settings file, "" when there is no config folder.
std::string settingsFilePath(const char* file);

// What the start-up reads besides collection items.
struct AppSettings {
  bool toolTips = true;                           // ToolTips not 0
  char logFileName[kLogFileNameSize] = {};        // LogFileName; empty: no log
  uint32_t customColors[kCustomColorCount] = {};  // [ColorScheme]
};

// Reads, in this order, ToolTips, Port, LogFileName, win.ini Wnd2Prt/Flags,
// Machine, Needles, Language and the 16 colours. Sets the items Port1,
// Machine, Needles and Language when their setting is not empty, and
// ShowPrintDialog to 1 when bit 0x100 of Flags is set (else 0). A colour key
// that is missing, empty or not hexadecimal leaves its entry unchanged, so
// the caller fills `settings.customColors` with the defaults first.
void settingsLoad(Coll* coll, AppSettings& settings);

// Once the box is connected: when the collection has no CurrentPattern
// (absent or empty), sets CurrentFolder, CurrentPattern and
// CurrentPatternBmp from the settings that are not empty.
void settingsLoadCurrentPattern(Coll* coll);

// On the way out: writes CurrentFolder, CurrentPattern, CurrentPatternBmp,
// Needles, Machine and ToolTips from the collection, each only when not
// empty there, then all 16 colours as "%08X" when the collection number
// CustomColors is not 0. Returns the first failure (and goes on with the
// other keys), Ok when all went well.
IniResult settingsSave(Coll* coll, const AppSettings& settings);

// The writes of the box connection.
IniResult settingsWritePort(const char* port);
IniResult settingsWriteFirmware(int major, int minor);  // "%d.%d"
IniResult settingsWriteSerial(int32_t serial);          // "%d"

// dia.ini [Package Maps] LpRes: the resource package's name ("" default).
int32_t settingsGetResourcePackage(char* buffer, int32_t size);
IniResult settingsSetResourcePackage(const char* name);

// win.ini [Monitor] CmdLine into a buffer of kMonitorCmdLineSize.
int32_t settingsGetMonitorCmdLine(char* buffer, int32_t size);
// win.ini [Wnd2Prt] Flags: "256" when `show`, else the key is deleted.
IniResult settingsSetShowPrintDialog(bool show);

// Parses the hexadecimal text of a colour ("%x": blanks, an optional 0x,
// then hex digits up to the first other character). False for no digits or
// more than 32 bits.
bool settingsParseHex32(const char* text, uint32_t& out);
