// lptool settings: shows and changes the program's settings ([Settings] of
// VTKnit.ini in the config folder) exactly as the program reads them: each
// key with its default and its buffer size.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/settings.h"
#include "tools/lptool.h"

namespace {

void printHelp(FILE* to) {
  std::fprintf(to,
               "usage: lptool settings list\n"
               "       lptool settings get KEY\n"
               "       lptool settings set KEY VALUE\n"
               "       lptool settings unset KEY\n"
               "       lptool settings path\n"
               "Shows and changes the settings of section [Settings] in VTKnit.ini, kept in\n"
               "$XDG_CONFIG_HOME/Quenvale (default ~/.config/Quenvale). 'get' and 'list'\n"
               "show what the program reads: the default for a missing key, and values cut\n"
               "to the length the program takes. Keys (case is ignored):\n ");
  for (const SettingsKey& k : kSettingsKeys) std::fprintf(to, " %s", k.key);
  std::fprintf(to, "\n");
}

const SettingsKey* knownKey(const char* key) {
  const SettingsKey* k = settingsFindKey(key);
  if (k == nullptr) {
    std::fprintf(stderr, "lptool settings: unknown key '%s' (see lptool settings --help)\n", key);
  }
  return k;
}

// The value as the program reads it, and whether the file holds the key.
std::string readValue(const SettingsKey& k, bool& present) {
  std::vector<char> buf(static_cast<size_t>(k.bufferSize));
  // A sentinel default that no real value can equal (it holds a line break)
  // tells a missing key from one set to its default.
  const char* missing = "\n";
  settingsGetProfileString(kSettingsFile, kSettingsSection, k.key, missing, buf.data(), k.bufferSize);
  present = std::strcmp(buf.data(), missing) != 0;
  if (present) return buf.data();
  return k.defaultValue;
}

int report(IniResult r, const char* what) {
  if (r == IniResult::Ok) return kExitOk;
  std::fprintf(stderr, "lptool settings: %s: %s", what, iniResultName(r));
  if (r == IniResult::SystemError) std::fprintf(stderr, " (%s)", settingsFilePath(kSettingsFile).c_str());
  if (r == IniResult::BadArgument) std::fprintf(stderr, " (a value must fit on one line)");
  std::fprintf(stderr, "\n");
  return r == IniResult::BadArgument ? kExitUsage : kExitFailure;
}

}  // namespace

int cmdSettings(int argc, char** argv) {
  if (lptoolWantsHelp(argc, argv)) {
    printHelp(stdout);
    return kExitOk;
  }
  if (argc < 1) {
    printHelp(stderr);
    return kExitUsage;
  }
  const char* verb = argv[0];
  if (std::strcmp(verb, "list") == 0 && argc == 1) {
    for (const SettingsKey& k : kSettingsKeys) {
      if (!k.read) continue;
      bool present = false;
      std::string value = readValue(k, present);
      std::printf("%s=%s%s\n", k.key, value.c_str(), present ? "" : "  (default)");
    }
    return kExitOk;
  }
  if (std::strcmp(verb, "path") == 0 && argc == 1) {
    std::string path = settingsFilePath(kSettingsFile);
    if (path.empty()) {
      std::fprintf(stderr, "lptool settings: no config folder (HOME is not set)\n");
      return kExitFailure;
    }
    std::printf("%s\n", path.c_str());
    return kExitOk;
  }
  if (std::strcmp(verb, "get") == 0 && argc == 2) {
    const SettingsKey* k = knownKey(argv[1]);
    if (k == nullptr) return kExitUsage;
    bool present = false;
    std::printf("%s\n", readValue(*k, present).c_str());
    return kExitOk;
  }
  if (std::strcmp(verb, "set") == 0 && argc == 3) {
    const SettingsKey* k = knownKey(argv[1]);
    if (k == nullptr) return kExitUsage;
    size_t length = std::strlen(argv[2]);
    if (k->read && length >= static_cast<size_t>(k->bufferSize)) {
      std::fprintf(stderr, "lptool settings: a %s of more than %d characters is cut when read\n", k->key,
                   static_cast<int>(k->bufferSize) - 1);
      return kExitUsage;
    }
    return report(settingsWriteProfileString(kSettingsFile, kSettingsSection, k->key, argv[2]), "cannot write");
  }
  if (std::strcmp(verb, "unset") == 0 && argc == 2) {
    const SettingsKey* k = knownKey(argv[1]);
    if (k == nullptr) return kExitUsage;
    return report(settingsWriteProfileString(kSettingsFile, kSettingsSection, k->key, nullptr), "cannot write");
  }
  printHelp(stderr);
  return kExitUsage;
}
