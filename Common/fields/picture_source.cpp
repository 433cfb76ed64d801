// Picture names to resources and Windows bitmap files to images.
#include "Common/fields/picture_source.h"

#include <QFile>
#include <QString>

#include <strings.h>

#include "platform/dia/dia_package.h"

namespace {

// Only ASCII letters change, whatever the locale; bytes of other characters pass through and are
// refused later by safeName.
std::string lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return s;
}

// Expects a name already put through lower(), since capitals are refused. Without slashes and
// "..", the name cannot lead out of the pictures folder it is appended to.
bool safeName(const std::string& s) {
  if (s.empty() || s.size() > 128) return false;
  for (char c : s) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return s.find("..") == std::string::npos;
}

}  // namespace

std::string pictureResourcePath(const std::string& name) {
  std::string n = name;
  if (!n.empty() && n[0] == '=') n.erase(0, 1);
  std::string root = diaOwnResourceRoot();
  // The first bar splits the name; a second one stays in the picture part, which safeName then
  // refuses.
  const size_t bar = n.find('|');
  if (bar != std::string::npos) {
    // A picture of a resource package ("LpUtilEn|carriage").
    const std::string module = n.substr(0, bar);
    n = n.substr(bar + 1);
    // An unknown package ends the search; there is no fallback to the program's own pictures.
    if (diaPackageFind(module.c_str()) == nullptr) return std::string();
    root = ":/pkg/" + std::string(diaPackageName(diaPackageFind(module.c_str())));
  }
  n = lower(n);
  if (!safeName(n)) return std::string();
  const std::string base = root + "/pictures/" + n;
  // A miss falls through to the extension list, so "rose.v2" can still find "rose.v2.png".
  if (n.find('.') != std::string::npos && QFile::exists(QString::fromStdString(base))) return base;
  for (const char* ext : {".png", ".jpg", ".gif", ".bmp", ".ico"}) {
    if (QFile::exists(QString::fromStdString(base + ext))) return base + ext;
  }
  return std::string();
}

QImage bitmapFromFile(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return QImage();
  const std::string ext = path.substr(dot + 1);
  if (strcasecmp(ext.c_str(), "bmp") != 0 && strcasecmp(ext.c_str(), "bpt") != 0 && strcasecmp(ext.c_str(), "tmp") != 0)
    return QImage();
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return QImage();
  // Bitmaps of patterns stay small; a file beyond this is not one of ours.
  constexpr qint64 kMaxBitmapFile = 64 * 1024 * 1024;
  if (f.size() > kMaxBitmapFile) return QImage();
  const QByteArray bytes = f.readAll();
  // The size test comes first so that the two signature bytes exist.
  if (bytes.size() < 14 || bytes[0] != 'B' || bytes[1] != 'M') return QImage();
  QImage img;
  // Naming the format keeps Qt from trying other decoders; if decoding fails, the image stays
  // null.
  img.loadFromData(bytes, "BMP");
  return img;
}
