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

// The colour chooser's custom colours start white.
constexpr uint32_t kDefaultCustomColor = 0x00FFFFFF;

void readCommandLine(Coll* coll, int wordCount, const char* const* words) {
  collSetNumeric(coll, kItemTarravelle, 1);
  if (!gPattern.empty()) {
    collSetString(coll, kItemCurrentPattern, gPattern.c_str());
    return;  // a pattern given: the words are not looked at
  }
  for (int i = 1; i < wordCount; ++i) {
    if (words[i] == nullptr) break;
    if (strcasecmp(words[i], "Maintenance") == 0) collSetNumeric(coll, kItemTarravelle, 0);
    if (strcasecmp(words[i], "PatternDump") == 0) collSetNumeric(coll, kItemPatternDump, 1);
  }
}

}  // namespace

void mainSetCommandLinePattern(const std::string& path) { gPattern = path; }

const AppSettings& mainAppSettings() { return gSettings; }

int MainProcedure(void* window, int wordCount, const char* const* words, Coll* pres, Coll* coll) {
  diaSetIcon(window, 0, "IDI_LP");
  (void)SetThreadName("Main Thread");
  readCommandLine(coll, wordCount, words);
  diaSetBaseWndText(window, "Tarravelle");
  std::string config;
  (void)pathConfigDir(config);  // the settings folder exists from now on

  for (uint32_t& c : gSettings.customColors) c = kDefaultCustomColor;
  settingsLoad(coll, gSettings);
  collSetNumeric(coll, kItemToolTips, gSettings.toolTips ? 1 : 0);
  (void)diaSetScriptProc(gSettings.toolTips ? "=ToolScript" : nullptr);

  DiaPackage* package = guiLoadResourcePackage(coll);
  if (package == nullptr) {
    (void)diaDoMessage(window, 0, "Tarravelle", "Resource file missing, please reinstall");
    (void)ReleaseThreadName();
    return 1;
  }

  bool configureFirst = false;
  int result = kPassDone;
  for (;;) {
    result = boxConnectionPass(window, pres, coll, configureFirst, package);
    if (result == kPassQuit) break;
    (void)settingsSave(coll, gSettings);
    if (result != kPassConfigure) break;
    configureFirst = true;
  }

  diaPackageFree(package);
  (void)ReleaseThreadName();
  return result == kPassQuit ? 2 : 1;
}
