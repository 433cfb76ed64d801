// The settings table over the INI layer: which file, section and key holds
// what, the defaults and buffer sizes, and the collection items they feed.
#include "platform/settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/coll.h"
#include "platform/paths.h"

namespace {

// Folds only the letters A to Z, by adding 32 ('P' is 80 and becomes 112, 'p'), so the result does
// not depend on the locale. Other bytes must match exactly, and names of different lengths never
// match.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// For keys written as literals in this file. A key that comes from outside goes through
// settingsFindKey, which answers null instead of ending the program.
const SettingsKey& row(const char* key) {
  const SettingsKey* r = settingsFindKey(key);
  if (r == nullptr) std::abort();  // a key missing from our own table is a build fault
  return *r;
}

// Reads one [Settings] key with its table default and buffer size.
std::string readSetting(const char* key) {
  const SettingsKey& r = row(key);
  std::string buf(static_cast<size_t>(r.bufferSize), '\0');
  int32_t n = settingsGetProfileString(kSettingsFile, kSettingsSection, r.key, r.defaultValue, buf.data(), r.bufferSize);
  // The buffer starts at the full table size, filled with zero bytes. Cutting it to the returned
  // count drops the terminator and the unused rest, so that empty() in readIntoItem tests the
  // setting itself.
  buf.resize(static_cast<size_t>(n));
  return buf;
}

// Sets the key's collection item when the setting is not empty.
void readIntoItem(Coll* coll, const char* key) {
  std::string value = readSetting(key);
  // The item's name comes from the table and may differ from the key: "Port" feeds the item
  // "Port1". Rows whose item is null, such as ToolTips and LogFileName, must be read with
  // readSetting instead.
  if (!value.empty()) collSetString(coll, row(key).item, value.c_str());
}

// The item's text, "" when absent. Texts of settings are at most 1023 bytes.
std::string itemText(Coll* coll, const char* item) {
  char buf[1024];
  collGetString(coll, item, buf, sizeof buf);
  return buf;
}

// Keeps the earliest failure. The caller's write is an argument, so it has already run by the time
// this chooses; a failure therefore never stops the later writes.
IniResult firstFailure(IniResult sofar, IniResult next) { return sofar != IniResult::Ok ? sofar : next; }

}  // namespace

const SettingsKey* settingsFindKey(std::string_view key) {
  for (const SettingsKey& r : kSettingsKeys) {
    if (sameName(r.key, key)) return &r;
  }
  return nullptr;
}

std::string settingsFilePath(const char* file) {
  std::string path;
  if (file == nullptr || pathConfigFile(file, path) != PathResult::Ok) return std::string();
  return path;
}

int32_t settingsGetProfileString(const char* file, const char* section, const char* key,
                                 const char* defaultValue, char* buffer, int32_t size) {
  // Without a config folder the path is empty and every setting has its
  // default.
  std::string path = settingsFilePath(file);
  return iniGetString(path.c_str(), section, key, defaultValue, buffer, size);
}

IniResult settingsWriteProfileString(const char* file, const char* section, const char* key,
                                     const char* value) {
  std::string path = settingsFilePath(file);
  // A read can fall back to a default without a path, but a write has nowhere to go, so it must
  // report failure.
  if (path.empty()) return IniResult::SystemError;
  return iniWriteString(path.c_str(), section, key, value);
}

bool settingsParseHex32(const char* text, uint32_t& out) {
  if (text == nullptr) return false;
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  // The prefix is skipped only when a hex digit follows it. "0x1F" gives 31, while "0xZ" keeps its
  // leading 0 as the number, stops at the x and gives 0 with success.
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    const char c = p[2];
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) p += 2;
  }
  uint64_t value = 0;
  int digits = 0;
  for (;; ++p) {
    int d;
    if (*p >= '0' && *p <= '9') d = *p - '0';
    else if (*p >= 'a' && *p <= 'f') d = *p - 'a' + 10;
    else if (*p >= 'A' && *p <= 'F') d = *p - 'A' + 10;
    else break;
    value = value * 16 + static_cast<uint64_t>(d);
    // Checked after each digit, so the 64-bit value cannot wrap before the test. Leading zeros do
    // no harm: "00000000FF" gives 255, while "100000000" fails at its ninth digit. `out` is not
    // touched on failure.
    if (value > 0xFFFFFFFFu) return false;
    ++digits;
  }
  if (digits == 0) return false;
  out = static_cast<uint32_t>(value);
  return true;
}

void settingsLoad(Coll* coll, AppSettings& settings) {
  // atoi gives 0 for text that does not start with a number, so a value such as "yes" turns the
  // tool tips off.
  settings.toolTips = std::atoi(readSetting("ToolTips").c_str()) != 0;
  readIntoItem(coll, "Port");
  std::string log = readSetting("LogFileName");
  std::snprintf(settings.logFileName, sizeof settings.logFileName, "%s", log.c_str());

  char flags[32];
  settingsGetProfileString(kWinIniFile, "Wnd2Prt", "Flags", "", flags, sizeof flags);
  // Flags is decimal text: "256" is 0x100 and sets the item to 1. A missing key reads as "", which
  // strtol turns into 0, so the item becomes 0.
  long value = std::strtol(flags, nullptr, 10);
  collSetNumeric(coll, "ShowPrintDialog", (value & 0x100) != 0 ? 1 : 0);

  readIntoItem(coll, "Machine");
  readIntoItem(coll, "Needles");
  readIntoItem(coll, "Language");
  readIntoItem(coll, "KnitSounds");

  for (int i = 0; i < kCustomColorCount; ++i) {
    char key[16], text[32];
    std::snprintf(key, sizeof key, "Color%d", i);
    settingsGetProfileString(kSettingsFile, kColorSchemeSection, key, "", text, sizeof text);
    uint32_t color = 0;
    if (settingsParseHex32(text, color)) settings.customColors[i] = color;
  }
}

void settingsLoadCurrentPattern(Coll* coll) {
  // A pattern already in the collection wins, and its folder and bitmap items are then left alone
  // too, so the stored three are not mixed into it.
  if (!itemText(coll, "CurrentPattern").empty()) return;
  readIntoItem(coll, "CurrentFolder");
  readIntoItem(coll, "CurrentPattern");
  readIntoItem(coll, "CurrentPatternBmp");
}

IniResult settingsSave(Coll* coll, const AppSettings& settings) {
  IniResult result = IniResult::Ok;
  // (setting key, collection item) in the order they are written.
  static constexpr const char* kSaved[][2] = {
      {"CurrentFolder", "CurrentFolder"}, {"CurrentPattern", "CurrentPattern"},
      {"CurrentPatternBmp", "CurrentPatternBmp"}, {"Needles", "Needles"},
      {"Machine", "Machine"}, {"ToolTips", "ToolTips"}, {"KnitSounds", "KnitSounds"},
  };
  for (const auto& entry : kSaved) {
    std::string value = itemText(coll, entry[1]);
    // An empty or absent item leaves the key in the file as it was; emptying an item does not
    // erase the stored setting.
    if (value.empty()) continue;
    result = firstFailure(result, settingsWriteProfileString(kSettingsFile, kSettingsSection, entry[0], value.c_str()));
  }
  if (collGetNumeric(coll, "CustomColors") != 0) {
    for (int i = 0; i < kCustomColorCount; ++i) {
      char key[16], text[16];
      std::snprintf(key, sizeof key, "Color%d", i);
      // Eight digits with leading zeros, so 0xFF is stored as "000000FF", which settingsParseHex32
      // reads back as 255.
      std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(settings.customColors[i]));
      result = firstFailure(result, settingsWriteProfileString(kSettingsFile, kColorSchemeSection, key, text));
    }
  }
  return result;
}

IniResult settingsWritePort(const char* port) {
  // Null becomes "" because a null value would delete the key instead of storing an empty one.
  return settingsWriteProfileString(kSettingsFile, kSettingsSection, "Port", port != nullptr ? port : "");
}

IniResult settingsWriteFirmware(int major, int minor) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%d", major, minor);
  return settingsWriteProfileString(kSettingsFile, kSettingsSection, "Firmware", text);
}

IniResult settingsWriteSerial(int32_t serial) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(serial));
  return settingsWriteProfileString(kSettingsFile, kSettingsSection, "Serial", text);
}

int32_t settingsGetResourcePackage(char* buffer, int32_t size) {
  return settingsGetProfileString(kDiaIniFile, kPackageMapsSection, "LpRes", "", buffer, size);
}

IniResult settingsSetResourcePackage(const char* name) {
  return settingsWriteProfileString(kDiaIniFile, kPackageMapsSection, "LpRes", name != nullptr ? name : "");
}

int32_t settingsGetMonitorCmdLine(char* buffer, int32_t size) {
  return settingsGetProfileString(kWinIniFile, "Monitor", "CmdLine", "", buffer, size);
}

IniResult settingsSetShowPrintDialog(bool show) {
  // "256" is the decimal form of bit 0x100, which settingsLoad tests. With the key deleted, the
  // next load reads "" and sets ShowPrintDialog to 0.
  return settingsWriteProfileString(kWinIniFile, "Wnd2Prt", "Flags", show ? "256" : nullptr);
}
