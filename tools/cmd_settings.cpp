// lptool settings: shows and changes the program's settings ([Settings] of
// VTKnit.ini in the config folder) exactly as the program reads them: each
// key with its default and its buffer size.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "LpUtil/convert/knit_options.h"
#include "platform/settings.h"
#include "tools/lptool.h"

namespace {

std::string helpText() {
  std::string text =
      "usage: lptool settings list\n"
      "       lptool settings get KEY\n"
      "       lptool settings set KEY VALUE\n"
      "       lptool settings unset KEY\n"
      "       lptool settings path\n"
      "Shows and changes the settings of section [Settings] in VTKnit.ini, kept in\n"
      "$XDG_CONFIG_HOME/Quenvale (default ~/.config/Quenvale). 'get' and 'list'\n"
      "show what the program reads: the default for a missing key, and values cut\n"
      "to the length the program takes. 'set' refuses a Machine that is not in the\n"
      "machine table and a ToolTips, KnitSounds or Needles that is not a number.\n"
      "An empty Port means the simulated box 'sim' to lptool, and /dev/ttyS0 to\n"
      "LpUtil (its configuration dialog follows when no box answers there).\n"
      "Keys (case is ignored):\n ";
  // Each key brings its own leading space, and the text above ends in one more, so the list is
  // indented by two. Reading kSettingsKeys here keeps the help in step with the table.
  for (const SettingsKey& k : kSettingsKeys) text += std::string(" ") + k.key;
  return text + "\n";
}

// What a key may hold; keys not listed take any text of one line.
enum class ValueKind { Switch, Number, Machine };
// A rule applies only where its key equals the name in kSettingsKeys letter for letter. A row
// spelled otherwise matches nothing, and that key then takes any text.
struct KeyRule {
  const char* key;
  ValueKind kind;
};
constexpr KeyRule kKeyRules[] = {
    {"ToolTips", ValueKind::Switch},
    {"KnitSounds", ValueKind::Switch},
    {"Needles", ValueKind::Number},
    {"Machine", ValueKind::Machine},
};

// "" when `value` suits the key, else what the key takes. An empty value
// stands for the default and always suits.
std::string valueRefusal(const SettingsKey& k, const std::string& value) {
  if (value.empty()) return "";
  for (const KeyRule& r : kKeyRules) {
    // An exact comparison is enough because k.key is the table's spelling, not the word typed on
    // the command line.
    if (std::strcmp(r.key, k.key) != 0) continue;
    // Only the range check counts: n is dropped afterwards, and 'set' stores the text as typed.
    long n = 0;
    switch (r.kind) {
      case ValueKind::Switch:
        if (cliReadNumber(value, 0, 1, n)) return "";
        return "0 (off) or 1 (on)";
      case ValueKind::Number:
        if (cliReadNumber(value, 1, 0xFFFF, n)) return "";
        return "a number from 1 to 65535";
      case ValueKind::Machine: {
        // Either form passes, an index into the machine table or a machine's name.
        // machineFindByName gives a negative result when no name matches.
        if (cliReadNumber(value, 0, kMachineCount - 1, n) || machineFindByName(value) >= 0) return "";
        std::string names;
        for (int i = 0; i < kMachineCount; ++i) names += std::string(i == 0 ? "" : ", ") + machineByIndex(i)->Machine;
        return "a machine of the table (" + names + ") or its index 0 to 7";
      }
    }
  }
  return "";
}

// Prints the reason itself when the key is unknown, so a caller that gets nullptr only has to
// return its exit code.
const SettingsKey* knownKey(const char* key) {
  const SettingsKey* k = settingsFindKey(key);
  if (k == nullptr) {
    std::string keys;
    for (const SettingsKey& known : kSettingsKeys) keys += std::string(keys.empty() ? "" : ", ") + known.key;
    std::fprintf(stderr, "lptool settings: unknown key '%s' (the keys: %s)\n", key, keys.c_str());
  }
  return k;
}

// The value as the program reads it, and whether the file holds the key.
std::string readValue(const SettingsKey& k, bool& present) {
  // The buffer has the program's own size for this key, so a longer value in the file comes out
  // cut just as the program sees it. It must hold at least two characters, or the one-character
  // sentinel below would be cut to nothing and a missing key would pass for a present one.
  std::vector<char> buf(static_cast<size_t>(k.bufferSize));
  // A sentinel default that no real value can equal (it holds a line break)
  // tells a missing key from one set to its default.
  const char* missing = "\n";
  settingsGetProfileString(kSettingsFile, kSettingsSection, k.key, missing, buf.data(), k.bufferSize);
  present = std::strcmp(buf.data(), missing) != 0;
  if (present) return buf.data();
  return k.defaultValue;
}

// Turns the outcome of a write into an exit code and prints the reason unless it is Ok.
// BadArgument comes from what was typed and so counts as a usage error, while every other failure
// counts as a file error. The path is added only for SystemError, where the file's location helps.
int report(IniResult r, const char* what) {
  if (r == IniResult::Ok) return kExitOk;
  std::fprintf(stderr, "lptool settings: %s: %s", what, iniResultName(r));
  if (r == IniResult::SystemError) std::fprintf(stderr, " (%s)", settingsFilePath(kSettingsFile).c_str());
  if (r == IniResult::BadArgument) std::fprintf(stderr, " (a value must fit on one line)");
  std::fprintf(stderr, "\n");
  return r == IniResult::BadArgument ? kExitUsage : kExitFile;
}

}  // namespace

int cmdSettings(int argc, char** argv) {
  CliCommand cli("lptool settings", helpText());
  std::string verb, key, value;
  // The checks below test these flags and not empty strings, so that an empty VALUE, which
  // valueRefusal accepts, is not taken for a missing one.
  bool keyGiven = false, valueGiven = false;
  cliPositional(cli, "verb", verb, "no verb given (list, get, set, unset or path)");
  cliPositional(cli, "key", key, "", &keyGiven);
  cliPositional(cli, "value", value, "", &valueGiven);
  if (const int rc = cliParse(cli, argc, argv); rc != kCliGoOn) return rc;
  // The words each verb takes: KEY for get, set and unset, VALUE for set.
  const bool takesKey = verb == "get" || verb == "set" || verb == "unset";
  // The verb is checked first, so a mistyped verb is reported as such and not as a missing or
  // surplus KEY. Once all these checks pass, get, set and unset have a KEY, and only set has a
  // VALUE.
  if (!takesKey && verb != "list" && verb != "path")
    return cliRefuse(cli, "unknown verb '" + verb + "' (list, get, set, unset or path)");
  if (takesKey && !keyGiven) return cliRefuse(cli, verb + " needs a KEY (see lptool settings --help)");
  if (!takesKey && keyGiven) return cliRefuse(cli, verb + " takes no KEY");
  if (verb == "set" && !valueGiven) return cliRefuse(cli, "set needs a KEY and a VALUE");
  if (verb != "set" && valueGiven) return cliRefuse(cli, "unexpected argument '" + value + "'");

  if (verb == "list") {
    for (const SettingsKey& k : kSettingsKeys) {
      // Keys whose read flag is off are left out of the list, though 'get' still shows them when
      // named.
      if (!k.read) continue;
      bool present = false;
      std::string shown = readValue(k, present);
      std::printf("%s=%s%s\n", k.key, shown.c_str(), present ? "" : "  (default)");
    }
    return kExitOk;
  }
  if (verb == "path") {
    std::string path = settingsFilePath(kSettingsFile);
    if (path.empty()) {
      std::fprintf(stderr, "lptool settings: no config folder (HOME is not set)\n");
      return kExitFile;
    }
    std::printf("%s\n", path.c_str());
    return kExitOk;
  }
  // Only get, set and unset reach this point, and each needs a key from the table.
  const SettingsKey* k = knownKey(key.c_str());
  if (k == nullptr) return kExitUsage;
  if (verb == "get") {
    bool present = false;
    // Unlike 'list', this prints the bare value without the default mark, so a missing key and one
    // set to its default look the same.
    std::printf("%s\n", readValue(*k, present).c_str());
    return kExitOk;
  }
  if (verb == "set") {
    // bufferSize counts the terminating null: with a size of 16, a value of 15 characters fits and
    // one of 16 is refused. Keys with read off skip this check.
    if (k->read && value.size() >= static_cast<size_t>(k->bufferSize)) {
      return cliRefuse(cli, std::string("a ") + k->key + " of more than " +
                                std::to_string(static_cast<int>(k->bufferSize) - 1) + " characters is cut when read");
    }
    if (const std::string needs = valueRefusal(*k, value); !needs.empty())
      return cliRefuse(cli, std::string(k->key) + " needs " + needs + ", not '" + value + "'");
    // The key is written in the table's spelling, whatever case was typed. A value with a line
    // break in a key without a rule is refused only here, as BadArgument.
    return report(settingsWriteProfileString(kSettingsFile, kSettingsSection, k->key, value.c_str()), "cannot write");
  }
  // Only unset is left. The null value asks for the key to be removed, whereas 'set' with an empty
  // VALUE passes an empty string.
  return report(settingsWriteProfileString(kSettingsFile, kSettingsSection, k->key, nullptr), "cannot write");
}
