// Resource packages (LpUtil<Lang>.rcc): registering them, their
// translations, the package map of dia.ini and where forms are found.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QResource>
#include <QTranslator>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dia/dia.h"
#include "platform/dia/dia_internal.h"
#include "platform/dia/dia_package.h"
#include "platform/ini.h"
#include "platform/settings.h"

// Loads translated resource packages and works out the resource path of a dialog's form.
// diaSetPackageDirs has to come before diaPackageLoad, which finds the .rcc file, registers it
// under its own root and installs its translators. diaFormPath takes a plain name from the
// application's own root; for "package|form" it goes through the map read from dia.ini to a
// package that must already be loaded. The list of packages, the map, the folders and the own root
// are process-wide and used without a lock.
struct DiaPackage {
  std::string name;
  QString file;
  QString root;  // "/pkg/<name>"
  std::unique_ptr<QTranslator> translation;
  std::unique_ptr<QTranslator> qtTranslation;
  std::string language = "en";
};

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

std::vector<std::string>& dirs() {
  static std::vector<std::string> d;
  return d;
}
std::vector<std::unique_ptr<DiaPackage>>& loaded() {
  static std::vector<std::unique_ptr<DiaPackage>> l;
  return l;
}
std::map<std::string, std::string>& packageMaps() {
  static std::map<std::string, std::string> m;
  static bool read = false;
  if (!read) {
    // Set before the call because diaIniChanged comes back here for the map to swap; the other way
    // round the two would call each other without end.
    read = true;
    diaIniChanged();
  }
  return m;
}
std::string& ownRoot() {
  static std::string r = ":/LpUtil";
  return r;
}
DiaStringSource gStrings = nullptr;

bool safeName(std::string_view name) {
  // Accepted names become part of file and resource paths. With only letters, digits, '_' and '-'
  // allowed, a name such as "../x" or "a.b" cannot lead out of the folder it is looked up in.
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

void diaSetPackageDirs(const std::vector<std::string>& d) { dirs() = d; }
const std::vector<std::string>& diaPackageDirs() { return dirs(); }

DiaPackage* diaPackageLoad(const char* name, std::string* why) {
  auto fail = [why](std::string text) -> DiaPackage* {
    if (why != nullptr) *why = std::move(text);
    return nullptr;
  };
  if (name == nullptr || !safeName(name)) return fail("not a package name");
  // Loads are not counted: a second load returns the same package, whatever the case of the name,
  // and a single diaPackageFree ends it for everyone.
  if (DiaPackage* p = diaPackageFind(name)) return p;
  QString file;
  for (const std::string& dir : dirs()) {
    const QString candidate = QString::fromStdString(dir) + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral(".rcc");
    // The first folder that has the file wins, so the order of the folders matters.
    if (QFileInfo::exists(candidate)) {
      file = candidate;
      break;
    }
  }
  if (file.isEmpty()) return fail(std::string(name) + ".rcc is in none of the resource folders");
  auto p = std::make_unique<DiaPackage>();
  p->name = name;
  p->file = file;
  p->root = QStringLiteral("/pkg/") + QString::fromUtf8(name);
  // Has to come before the search for translations, which reads the package through its resource
  // root.
  if (!QResource::registerResource(file, p->root)) return fail(diaUtf8(file) + " is not a resource package");

  // The package's translation: the one .qm file at its top.
  const QString top = QLatin1Char(':') + p->root;
  const QStringList qms = QDir(top).entryList({QStringLiteral("*.qm")}, QDir::Files);
  if (!qms.isEmpty()) {
    auto tr = std::make_unique<QTranslator>();
    // A translation that is missing or fails to load does not fail the package; its language stays
    // "en".
    if (tr->load(top + QLatin1Char('/') + qms.first())) {
      p->language = diaUtf8(tr->language());
      if (p->language.empty()) p->language = "en";
      QCoreApplication::installTranslator(tr.get());
      p->translation = std::move(tr);
      // Qt's own texts (standard buttons, file dialogs) in the same language.
      auto qt = std::make_unique<QTranslator>();
      // For the language "de" this looks for "qtbase_de". If Qt has no such file, only the
      // package's own texts are translated.
      if (qt->load(QStringLiteral("qtbase_") + QString::fromStdString(p->language),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        p->qtTranslation = std::move(qt);
      }
    }
  }
  // The list owns the packages through pointers, so the address returned stays good as the list
  // grows, until diaPackageFree.
  loaded().push_back(std::move(p));
  return loaded().back().get();
}

void diaPackageFree(DiaPackage* package) {
  if (package == nullptr) return;
  auto& l = loaded();
  for (auto it = l.begin(); it != l.end(); ++it) {
    if (it->get() != package) continue;
    // The translators go first, while the resource the package's texts came from is still
    // registered. The erase comes last because it destroys the record these calls use.
    if (package->qtTranslation) QCoreApplication::removeTranslator(package->qtTranslation.get());
    if (package->translation) QCoreApplication::removeTranslator(package->translation.get());
    (void)QResource::unregisterResource(package->file, package->root);
    l.erase(it);
    return;
  }
}

const char* diaPackageName(const DiaPackage* package) { return package != nullptr ? package->name.c_str() : ""; }

std::string diaPackageLanguage(const DiaPackage* package) { return package != nullptr ? package->language : ""; }

DiaPackage* diaPackageFind(const char* name) {
  if (name == nullptr) return nullptr;
  const std::string want = lower(name);
  for (auto& p : loaded()) {
    if (lower(p->name) == want) return p.get();
  }
  return nullptr;
}

void diaIniChanged() {
  std::map<std::string, std::string> m;
  IniDoc doc;
  if (iniLoad(settingsFilePath(kDiaIniFile).c_str(), doc) == IniResult::Ok) {
    // Keys are stored in lower case to match the lookup in diaFormPath; of two that differ only in
    // case, the later one stays.
    for (const auto& [key, value] : iniSectionEntries(doc, kPackageMapsSection)) m[lower(key)] = value;
  }
  // The new map replaces the old one whole, so removed entries disappear. If dia.ini cannot be
  // read, the map ends up empty.
  packageMaps().swap(m);
}

void diaSetOwnResourceRoot(const char* root) { ownRoot() = root != nullptr ? root : ""; }
const char* diaOwnResourceRoot() { return ownRoot().c_str(); }

void diaSetStringSource(DiaStringSource source) { gStrings = source; }
const char* diaString(int id) {
  const char* s = gStrings != nullptr ? gStrings(id) : nullptr;
  // Callers get an empty string, never null, for an unknown id or when no source is set.
  return s != nullptr ? s : "";
}

QString diaFormPath(const char* name, std::string* why) {
  const std::string full = name;
  // With the default root, "Find" gives ":/LpUtil/forms/Find.ui". "Net|Login", with Net mapped to
  // LpUtilDe, gives ":/pkg/LpUtilDe/forms/Login.ui". A second bar stays in the form's part and is
  // refused by safeName. Whether the form exists is not checked here.
  const size_t bar = full.find('|');
  const std::string form = bar == std::string::npos ? full : full.substr(bar + 1);
  if (!safeName(form)) {
    if (why != nullptr) *why = "not a dialog name";
    return QString();
  }
  if (bar == std::string::npos) {
    return QString::fromStdString(ownRoot()) + QStringLiteral("/forms/") + QString::fromStdString(form) +
           QStringLiteral(".ui");
  }
  const std::string package = full.substr(0, bar);
  auto& maps = packageMaps();
  auto it = maps.find(lower(package));
  if (it == maps.end() || it->second.empty()) {
    if (why != nullptr) *why = "dia.ini maps no resource package to " + package;
    return QString();
  }
  DiaPackage* p = diaPackageFind(it->second.c_str());
  if (p == nullptr) {
    if (why != nullptr) *why = "the resource package " + it->second + " is not loaded";
    return QString();
  }
  return QLatin1Char(':') + p->root + QStringLiteral("/forms/") + QString::fromStdString(form) + QStringLiteral(".ui");
}
