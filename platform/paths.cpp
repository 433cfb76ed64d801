/*
 * Builds folder and file paths from environment variables, and creates the folders as a side
 * effect of asking for them. The folder functions take a path text from baseDir and hand it to
 * pathMakeDirs; the file functions go through fileIn, which runs a folder function first and then
 * appends the cleaned name. Nothing is cached, so a later call reads the environment again. After
 * a failure the output string may already hold a path, so check the result before using it.
 */
#include "platform/paths.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace {

constexpr const char* kVendorFolder = "Quenvale";

PathResult baseDir(const char* xdgVar, const char* homeSuffix, std::string& out) {
  const char* xdg = std::getenv(xdgVar);
  if (xdg != nullptr && xdg[0] == '/') {  // XDG says: relative values are ignored
    out = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return PathResult::NoHome;
    out = home;
    out += homeSuffix;
  }
  out += '/';
  out += kVendorFolder;
  return PathResult::Ok;
}

// `name`, made a safe file name, in the folder `dir` finds (and creates).
PathResult fileIn(PathResult (*dir)(std::string&), std::string_view name, std::string& out) {
  PathResult r = dir(out);
  if (r != PathResult::Ok) return r;
  out += '/';
  out += pathSafeFileName(name);
  return PathResult::Ok;
}

}  // namespace

const char* pathResultName(PathResult r) {
  switch (r) {
    case PathResult::Ok: return "ok";
    case PathResult::NoHome: return "no home folder (HOME is not set)";
    case PathResult::SystemError: return "cannot create folder";
  }
  return "unknown";
}

PathResult pathMakeDirs(const std::string& dir, unsigned mode) {
  if (dir.empty()) return PathResult::SystemError;
  std::string part;
  part.reserve(dir.size());
  for (size_t i = 0; i <= dir.size(); ++i) {
    // The leading slash is skipped because the prefix is still empty there and mkdir would fail.
    // For "/a/b" the calls are "/a" at i = 2 and "/a/b" at i = 4.
    if (i == dir.size() || (dir[i] == '/' && i != 0)) {
      if (::mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
        return PathResult::SystemError;
      }
    }
    if (i < dir.size()) part += dir[i];
  }
  // EEXIST is also what mkdir reports for a plain file of that name, so only this check proves
  // that the path is a folder.
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return PathResult::SystemError;
  return PathResult::Ok;
}

PathResult pathConfigDir(std::string& out) {
  PathResult r = baseDir("XDG_CONFIG_HOME", "/.config", out);
  if (r != PathResult::Ok) return r;
  return pathMakeDirs(out, 0755);
}

PathResult pathCacheDir(std::string& out) {
  PathResult r = baseDir("XDG_CACHE_HOME", "/.cache", out);
  if (r != PathResult::Ok) return r;
  // Missing parents get this mode too.
  r = pathMakeDirs(out, 0700);
  if (r != PathResult::Ok) return r;
  // Converted patterns and dumps are the user's own: keep the folder private
  // even when it existed with looser rights.
  if (::chmod(out.c_str(), 0700) != 0) return PathResult::SystemError;
  return PathResult::Ok;
}

PathResult pathConfigFile(std::string_view name, std::string& out) { return fileIn(pathConfigDir, name, out); }

PathResult pathCacheFile(std::string_view name, std::string& out) { return fileIn(pathCacheDir, name, out); }

PathResult pathLoaderResultFile(std::string& out) {
  const char* appdata = std::getenv("APPDATA");
  if (appdata != nullptr && appdata[0] != '\0') {
    out = appdata;
    // "/x" and "/x/" both give "/x/lploader.ret". This folder is not created here, unlike the
    // cache folder.
    if (out.back() != '/') out += '/';
    out += "lploader.ret";
    return PathResult::Ok;
  }
  return pathCacheFile("lploader.ret", out);
}

std::string pathSafeFileName(std::string_view name) {
  size_t cut = name.find_last_of("/\\");
  if (cut != std::string_view::npos) name.remove_prefix(cut + 1);
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    // The test is per byte, so a two-byte UTF-8 letter becomes "__".
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == ' ' || c == '.' || c == '-' || c == '_' || c == '+' || c == '(' || c == ')';
    out += ok ? c : '_';
  }
  // Dots pass the filter above, and a name such as "dir/" is empty after the cut.
  if (out.empty() || out == "." || out == "..") return "_";
  return out;
}
