// MainProcedure (see main_procedure.h).
#include "LpUtil/gui/main_procedure.h"

#include <strings.h>

#include <string>

#include "LpUtil/gui/box_connection.h"
#include "LpUtil/gui/resource_package.h"
#include "LpUtil/items.h"
#include "platform/coll.h"
#include "platform/dia/dia.h"
#include "platform/dia/dia_package.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/settings.h"

namespace {

std::string gPattern;
AppSettings gSettings;

// Red sits in the lowest byte: rgb(0, 128, 255) gives 255 x 65536 + 128 x 256 + 0 = 16744448.
constexpr uint32_t rgb(uint32_t red, uint32_t green, uint32_t blue) { return blue << 16 | green << 8 | red; }

void readCommandLine(Coll* coll, int wordCount, const char* const* words) {
  // The item starts at 1 and only the word Maintenance turns it to 0. With a pattern given that
  // word is ignored, so the item stays 1.
  collSetNumeric(coll, kItemTarravelle, 1);
  if (!gPattern.empty()) {
    collSetString(coll, kItemCurrentPattern, gPattern.c_str());
    return;  // a pattern given: the words are not looked at
  }
  // Word 0 is the procedure's own name, so the search starts at 1; a null word ends it early. Case
  // does not matter and unknown words are passed over.
  for (int i = 1; i < wordCount; ++i) {
    if (words[i] == nullptr) break;
    if (strcasecmp(words[i], "Maintenance") == 0) collSetNumeric(coll, kItemTarravelle, 0);
    if (strcasecmp(words[i], "PatternDump") == 0) collSetNumeric(coll, kItemPatternDump, 1);
  }
}

}  // namespace

void mainSetCommandLinePattern(const std::string& path) { gPattern = path; }

const AppSettings& mainAppSettings() { return gSettings; }
uint32_t* mainCustomColors() { return gSettings.customColors; }

const uint32_t kDefaultCustomColors[16] = {
    rgb(0, 128, 255), rgb(255, 0, 0),     rgb(0, 255, 0),   rgb(0, 0, 255),   rgb(255, 255, 0), rgb(255, 0, 255),
    rgb(0, 255, 255), rgb(255, 255, 255), rgb(0, 0, 0),     rgb(128, 0, 0),   rgb(0, 128, 0),   rgb(0, 0, 128),
    rgb(128, 128, 0), rgb(128, 0, 128),   rgb(0, 128, 128), rgb(128, 128, 128),
};

int MainProcedure(void* window, int wordCount, const char* const* words, Coll* pres, Coll* coll) {
  diaSetIcon(window, 0, "IDI_LP");
  (void)SetThreadName("Main Thread");
  readCommandLine(coll, wordCount, words);
  diaSetBaseWndText(window, "Tarravelle");
  std::string config;
  (void)pathConfigDir(config);  // the settings folder exists from now on

  // The defaults must be in place before settingsLoad, which would otherwise have its loaded
  // colours overwritten here.
  for (int i = 0; i < kCustomColorCount; ++i) gSettings.customColors[i] = kDefaultCustomColors[i];
  settingsLoad(coll, gSettings);
  collSetNumeric(coll, kItemToolTips, gSettings.toolTips ? 1 : 0);
  (void)diaSetScriptProc(gSettings.toolTips ? "=ToolScript" : nullptr);

  // Loaded once and shared by all passes of the loop below, so it is freed only after the loop has
  // ended.
  DiaPackage* package = guiLoadResourcePackage(coll);
  if (package == nullptr) {
    (void)diaDoMessage(window, 0, "Tarravelle", "Resource file missing, please reinstall");
    (void)ReleaseThreadName();
    return 1;
  }

  bool configureFirst = false;
  int result = kPassDone;
  for (;;) {
    // One pass covers connection and main dialog. Quit leaves before the save, so changed settings
    // are dropped; every other result saves first. Only kPassConfigure goes round again.
    result = boxConnectionPass(window, pres, coll, configureFirst, package);
    if (result == kPassQuit) break;
    (void)settingsSave(coll, gSettings);
    if (result != kPassConfigure) break;
    // Never set back to false, so each pass after the first starts with the configuration.
    configureFirst = true;
  }

  diaPackageFree(package);
  (void)ReleaseThreadName();
  // Only quitting gives 2. The early return for a missing package gives 1 as well, so callers
  // cannot tell it from an orderly end.
  return result == kPassQuit ? 2 : 1;
}
