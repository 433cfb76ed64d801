// The resource package in use and the language switch.
#include "LpUtil/gui/resource_package.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "LpUtil/gui/messages.h"
#include "LpUtil/items.h"
#include "platform/coll.h"
#include "platform/dia/dia.h"
#include "platform/dia/dia_package.h"
#include "platform/settings.h"

#ifndef LP_BUILD_RESOURCE_DIR
// Locates the data folders and keeps three things in step: the loaded package, the LpRes item and
// the saved setting. guiResourceDirs works out the folders afresh on each call;
// guiLoadResourcePackage hands them to the dialog layer before it loads anything. A later switch
// loads the new package before it lets go of the old one, so a failed load leaves the current one
// in use. Both paths announce changed settings and strings only after the new values are stored.
#define LP_BUILD_RESOURCE_DIR ""
#endif

namespace {

constexpr GuiLanguage kLanguages[] = {
    {"English", "LpUtilEn"}, {"Nederlands", "LpUtilNl"}, {"Français", "LpUtilFr"},
    {"Deutsch", "LpUtilGe"}, {"Suomi", "LpUtilFi"},
};

bool sameName(const std::string& a, const std::string& b) {
  // Comparing the lengths first keeps a mere prefix from matching, so "LpUtil" differs from
  // "LpUtilNl" while "lputilnl" equals it.
  return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

std::string programDir() {
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  // readlink writes no terminating zero, so the string below is built from the returned length.
  if (n <= 0) return std::string();
  std::string p(self, static_cast<size_t>(n));
  const size_t slash = p.rfind('/');
  return slash == std::string::npos ? std::string() : p.substr(0, slash);
}

bool isDir(const std::string& path) { return !path.empty() && ::access(path.c_str(), R_OK | X_OK) == 0; }

std::string itemText(Coll* coll, const char* item) {
  char buf[256];
  return collGetString(coll, item, buf, sizeof buf) > 1 ? std::string(buf) : std::string();
}

}  // namespace

std::vector<std::string> guiResourceDirs() {
  std::vector<std::string> dirs;
  // A folder named in the environment is the only one (tests, trying a
  // package before installing it).
  if (const char* env = std::getenv("LP_RESOURCE_DIR"); env != nullptr && *env != '\0') {
    dirs.emplace_back(env);
    // The named folder is returned without a check that it exists; there is no fallback to the
    // others.
    return dirs;
  }
  const std::string installed = programDir() + "/../share/tn7link";
  if (isDir(installed)) dirs.push_back(installed);
  if (*LP_BUILD_RESOURCE_DIR != '\0') dirs.emplace_back(LP_BUILD_RESOURCE_DIR);
  return dirs;
}

std::string guiHelpDir() {
  for (const std::string& d : guiResourceDirs()) {
    if (isDir(d + "/help")) return d + "/help";
  }
  return std::string();
}

DiaPackage* guiLoadResourcePackage(Coll* coll) {
  diaSetPackageDirs(guiResourceDirs());
  char name[256] = "";
  (void)settingsGetResourcePackage(name, sizeof name);
  collSetString(coll, kItemLpRes, name);
  // An empty name skips the load and goes straight to the fallback.
  DiaPackage* package = name[0] != '\0' ? diaPackageLoad(name) : nullptr;
  if (package == nullptr) {
    package = diaPackageLoad(kFallbackPackage);
    if (package != nullptr) {
      (void)settingsSetResourcePackage(kFallbackPackage);
      diaIniChanged();
      collSetString(coll, kItemLpRes, kFallbackPackage);
    }
  } else {
    diaIniChanged();
  }
  guiStringsChanged();
  return package;
}

void guiSwitchResourcePackage(Coll* coll, const std::string& remembered, DiaPackage*& current) {
  const std::string wanted = itemText(coll, kItemLpRes);
  if (sameName(wanted, remembered)) return;
  DiaPackage* next = diaPackageLoad(wanted.c_str());
  if (next == nullptr) {
    collSetString(coll, kItemLpRes, remembered.c_str());
    return;
  }
  // The load may hand back the package already in use; freeing it then would leave current
  // dangling.
  if (current != next) diaPackageFree(current);
  current = next;
  (void)settingsSetResourcePackage(diaPackageName(next));
  const std::string language = itemText(coll, kItemLanguage);
  // An empty Language item leaves the stored language as it was.
  if (!language.empty())
    (void)settingsWriteProfileString(kSettingsFile, kSettingsSection, "Language", language.c_str());
  diaIniChanged();
  guiStringsChanged();
}

std::vector<GuiLanguage> guiLanguages() {
  std::vector<GuiLanguage> out;
  for (const GuiLanguage& l : kLanguages) {
    for (const std::string& d : diaPackageDirs()) {
      if (::access((d + "/" + l.package + ".rcc").c_str(), R_OK) == 0) {
        out.push_back(l);
        // One hit is enough: a package present in two folders is listed once, and the list keeps
        // the table's order.
        break;
      }
    }
  }
  return out;
}
