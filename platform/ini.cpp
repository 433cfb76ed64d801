// INI files: a line-keeping parser, lookups and atomic rewrites.
//
// The document keeps every line as it was read, so a rewrite changes only
// the line of the key being written and leaves comments, blank lines, odd
// spellings and lines we do not understand exactly as the user left them.
#include "platform/ini.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// Classifies one raw line; `inSection` says whether a section header came
// before it.
IniLine classify(std::string_view raw, bool first, bool inSection) {
  IniLine line;
  line.text.assign(raw);
  std::string_view s = raw;
  if (first && s.substr(0, kBom.size()) == kBom) s.remove_prefix(kBom.size());
  if (s.find('\0') != std::string_view::npos) {
    line.kind = IniLineKind::Malformed;
    return line;
  }
  s = trim(s);
  if (s.empty()) {
    line.kind = IniLineKind::Blank;
    return line;
  }
  if (s.front() == ';' || s.front() == '#') {
    line.kind = IniLineKind::Comment;
    return line;
  }
  if (s.front() == '[') {
    size_t close = s.find(']');
    std::string_view name = close == std::string_view::npos ? std::string_view() : trim(s.substr(1, close - 1));
    if (name.empty()) {
      line.kind = IniLineKind::Malformed;
      return line;
    }
    line.kind = IniLineKind::Section;
    line.name.assign(name);
    return line;
  }
  size_t eq = s.find('=');
  std::string_view key = eq == std::string_view::npos ? std::string_view() : trim(s.substr(0, eq));
  if (!inSection || key.empty()) {
    line.kind = IniLineKind::Malformed;
    return line;
  }
  std::string_view value = trim(s.substr(eq + 1));
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  line.kind = IniLineKind::Key;
  line.name.assign(key);
  line.value.assign(value);
  return line;
}

bool hasLineBreakOrNul(std::string_view s) {
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool validSection(std::string_view s) {
  return !s.empty() && trim(s) == s && !hasLineBreakOrNul(s) && s.find(']') == std::string_view::npos;
}

bool validKey(std::string_view k) {
  return !k.empty() && trim(k) == k && !hasLineBreakOrNul(k) && k.find('=') == std::string_view::npos &&
         k.front() != '[' && k.front() != ';' && k.front() != '#';
}

// The value as written to the file: quoted when reading would otherwise
// change it (blanks at either end are trimmed, one pair of quotes removed).
std::string encodeValue(std::string_view v) {
  bool quote = (!v.empty() && (isBlank(v.front()) || isBlank(v.back()))) ||
               (v.size() >= 2 && v.front() == '"' && v.back() == '"');
  if (!quote) return std::string(v);
  std::string out;
  out.reserve(v.size() + 2);
  out += '"';
  out += v;
  out += '"';
  return out;
}

IniLine keyLine(std::string_view key, std::string_view value) {
  IniLine line;
  line.kind = IniLineKind::Key;
  line.name.assign(key);
  line.value.assign(value);
  line.text.assign(key);
  line.text += '=';
  line.text += encodeValue(value);
  return line;
}

// Serialises read-modify-write cycles of this process.
std::mutex gWriteMutex;

IniResult readAll(int fd, std::string& out) {
  out.clear();
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return IniResult::SystemError;
    }
    if (n == 0) return IniResult::Ok;
    if (out.size() + static_cast<size_t>(n) > kIniMaxFileSize) return IniResult::TooLarge;
    out.append(buf, static_cast<size_t>(n));
  }
}

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The file a write should replace: the target of a symbolic link (a user
// who links the settings into a dotfiles folder keeps the link), else path.
std::string writeTarget(const char* path) {
  char resolved[PATH_MAX];
  struct stat st {};
  if (::lstat(path, &st) == 0 && S_ISLNK(st.st_mode) && ::realpath(path, resolved) != nullptr) {
    return resolved;
  }
  return path;
}

std::atomic<int> gFailStep{0};

// True (with errno EIO) when a test asked this step of the rewrite to fail.
bool failHere(IniWriteStep step) {
  if (gFailStep.load() != static_cast<int>(step)) return false;
  errno = EIO;
  return true;
}

IniResult storeDoc(const std::string& path, const IniDoc& doc) {
  mode_t mode = 0644;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
  std::string tmp = path + ".XXXXXX";
  int fd = failHere(IniWriteStep::Create) ? -1 : ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return IniResult::SystemError;
  std::string text = iniFormat(doc);
  bool ok = ::fchmod(fd, mode) == 0;
  if (ok && failHere(IniWriteStep::Write)) {
    // A disk that fills up half-way: part of the text is in the temporary
    // file when the write fails.
    (void)writeAll(fd, std::string_view(text).substr(0, text.size() / 2));
    errno = EIO;
    ok = false;
  }
  ok = ok && writeAll(fd, text) && !failHere(IniWriteStep::Sync) && ::fsync(fd) == 0;
  int savedErrno = errno;
  if ((::close(fd) != 0 || failHere(IniWriteStep::Close)) && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (ok && (failHere(IniWriteStep::Rename) || ::rename(tmp.c_str(), path.c_str()) != 0)) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    errno = savedErrno;
    return IniResult::SystemError;
  }
  return IniResult::Ok;
}

bool validPath(const char* path) { return path != nullptr && path[0] != '\0'; }

}  // namespace

const char* iniResultName(IniResult r) {
  switch (r) {
    case IniResult::Ok: return "ok";
    case IniResult::BadArgument: return "bad argument";
    case IniResult::TooLarge: return "settings file too large";
    case IniResult::SystemError: return "cannot read or write the settings file";
  }
  return "unknown";
}

void iniParse(std::string_view text, IniDoc& doc) {
  doc.lines.clear();
  bool inSection = false;
  bool first = true;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view raw = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    // Every CR before the LF goes: a line kept with a trailing CR would be
    // read differently once rewritten (its CR then ends the line), so
    // "k=v\r\r\n" must mean "k=v" from the start (found by fuzzing).
    while (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    IniLine line = classify(raw, first, inSection);
    first = false;
    if (line.kind == IniLineKind::Section) inSection = true;
    doc.lines.push_back(std::move(line));
  }
}

std::string iniFormat(const IniDoc& doc) {
  std::string out;
  for (const IniLine& line : doc.lines) {
    out += line.text;
    out += '\n';
  }
  return out;
}

const IniLine* iniFind(const IniDoc& doc, std::string_view section, std::string_view key) {
  bool inMatch = false;
  for (const IniLine& line : doc.lines) {
    if (line.kind == IniLineKind::Section) {
      inMatch = sameName(line.name, section);
    } else if (inMatch && line.kind == IniLineKind::Key && sameName(line.name, key)) {
      return &line;
    }
  }
  return nullptr;
}

std::vector<std::pair<std::string, std::string>> iniSectionEntries(const IniDoc& doc,
                                                                   std::string_view section) {
  std::vector<std::pair<std::string, std::string>> out;
  bool inMatch = false;
  for (const IniLine& line : doc.lines) {
    if (line.kind == IniLineKind::Section) {
      inMatch = sameName(line.name, section);
    } else if (inMatch && line.kind == IniLineKind::Key) {
      bool seen = std::any_of(out.begin(), out.end(), [&](const auto& e) { return sameName(e.first, line.name); });
      if (!seen) out.emplace_back(line.name, line.value);
    }
  }
  return out;
}

IniResult iniSet(IniDoc& doc, std::string_view section, std::string_view key, const char* value) {
  if (!validSection(section) || !validKey(key)) return IniResult::BadArgument;
  if (value == nullptr) {
    bool inMatch = false;
    std::vector<IniLine> kept;
    kept.reserve(doc.lines.size());
    for (IniLine& line : doc.lines) {
      if (line.kind == IniLineKind::Section) inMatch = sameName(line.name, section);
      if (inMatch && line.kind == IniLineKind::Key && sameName(line.name, key)) continue;
      kept.push_back(std::move(line));
    }
    doc.lines = std::move(kept);
    return IniResult::Ok;
  }
  std::string_view v(value);
  if (hasLineBreakOrNul(v)) return IniResult::BadArgument;
  // Replace the first matching key, or remember where a new one goes:
  // behind the last key line of the first matching section (or right behind
  // its header when it has no keys).
  bool inMatch = false, firstOpen = false, firstSeen = false;
  size_t insertAt = SIZE_MAX;
  for (size_t i = 0; i < doc.lines.size(); ++i) {
    IniLine& line = doc.lines[i];
    if (line.kind == IniLineKind::Section) {
      firstOpen = false;
      inMatch = sameName(line.name, section);
      if (inMatch && !firstSeen) {
        firstSeen = firstOpen = true;
        insertAt = i + 1;
      }
    } else if (inMatch && line.kind == IniLineKind::Key) {
      if (sameName(line.name, key)) {
        line = keyLine(key, v);
        return IniResult::Ok;
      }
      if (firstOpen) insertAt = i + 1;
    }
  }
  if (insertAt != SIZE_MAX) {
    doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(insertAt), keyLine(key, v));
    return IniResult::Ok;
  }
  if (!doc.lines.empty() && doc.lines.back().kind != IniLineKind::Blank) {
    doc.lines.push_back(IniLine{});
  }
  IniLine header;
  header.kind = IniLineKind::Section;
  header.name.assign(section);
  header.text = "[" + std::string(section) + "]";
  doc.lines.push_back(std::move(header));
  doc.lines.push_back(keyLine(key, v));
  return IniResult::Ok;
}

void iniRemoveSection(IniDoc& doc, std::string_view section) {
  bool inMatch = false;
  std::vector<IniLine> kept;
  kept.reserve(doc.lines.size());
  for (IniLine& line : doc.lines) {
    if (line.kind == IniLineKind::Section) inMatch = sameName(line.name, section);
    if (!inMatch) kept.push_back(std::move(line));
  }
  doc.lines = std::move(kept);
}

IniResult iniLoad(const char* path, IniDoc& doc) {
  doc.lines.clear();
  if (!validPath(path)) return IniResult::BadArgument;
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? IniResult::Ok : IniResult::SystemError;
  std::string text;
  IniResult r = readAll(fd, text);
  int savedErrno = errno;
  ::close(fd);
  errno = savedErrno;
  if (r != IniResult::Ok) return r;
  iniParse(text, doc);
  return IniResult::Ok;
}

int32_t iniGetString(const char* path, const char* section, const char* key,
                     const char* defaultValue, char* buffer, int32_t size) {
  if (buffer == nullptr || size <= 0) return 0;
  std::string_view value = defaultValue != nullptr ? defaultValue : "";
  IniDoc doc;
  if (section != nullptr && key != nullptr && iniLoad(path, doc) == IniResult::Ok) {
    if (const IniLine* line = iniFind(doc, section, key)) value = line->value;
  }
  size_t n = std::min(value.size(), static_cast<size_t>(size) - 1);
  std::memcpy(buffer, value.data(), n);
  buffer[n] = '\0';
  return static_cast<int32_t>(n);
}

namespace {

// Loads, changes and stores under the write lock. `change` returns the
// result of the edit; `createIfMissing` false means a missing file stays
// missing (deleting from nothing).
template <typename Change>
IniResult rewrite(const char* path, bool createIfMissing, Change change) {
  if (!validPath(path)) return IniResult::BadArgument;
  std::lock_guard<std::mutex> guard(gWriteMutex);
  std::string target = writeTarget(path);
  struct stat st {};
  bool exists = ::stat(target.c_str(), &st) == 0;
  if (!exists && !createIfMissing) return IniResult::Ok;
  IniDoc doc;
  IniResult r = iniLoad(target.c_str(), doc);
  if (r != IniResult::Ok) return r;
  std::string oldText = exists ? iniFormat(doc) : std::string();
  r = change(doc);
  if (r != IniResult::Ok) return r;
  // Nothing to do (deleting what is not there): leave the file untouched.
  if (exists && iniFormat(doc) == oldText) return IniResult::Ok;
  return storeDoc(target, doc);
}

}  // namespace

IniResult iniWriteString(const char* path, const char* section, const char* key, const char* value) {
  if (section == nullptr || key == nullptr) return IniResult::BadArgument;
  return rewrite(path, value != nullptr, [&](IniDoc& doc) { return iniSet(doc, section, key, value); });
}

IniResult iniDeleteKey(const char* path, const char* section, const char* key) {
  return iniWriteString(path, section, key, nullptr);
}

IniResult iniDeleteSection(const char* path, const char* section) {
  if (section == nullptr || !validSection(section)) return IniResult::BadArgument;
  return rewrite(path, false, [&](IniDoc& doc) {
    iniRemoveSection(doc, section);
    return IniResult::Ok;
  });
}

void iniFailStepForTest(IniWriteStep step) { gFailStep.store(static_cast<int>(step)); }
