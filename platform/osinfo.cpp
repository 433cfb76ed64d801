// The one-line system description of the About box: the distribution's
// pretty name from os-release, the kernel release and the architecture.
//
// os-release is a shell-like KEY=value file (see os-release(5)): values may
// be in double quotes with backslash escapes or in single quotes. It is read
// with a size cap and parsed with bounds checks like every outside file.
#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace {

constexpr size_t kOsReleaseMax = 64 * 1024;

std::mutex gReleaseFileMutex;
std::string gReleaseFileForTest;

std::string readSmallFile(const char* path) {
  std::string out;
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return out;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0 || out.size() + static_cast<size_t>(n) > kOsReleaseMax) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

// The unquoted value of an os-release line's right-hand side.
std::string unquote(std::string_view v) {
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.remove_suffix(1);
  std::string out;
  if (v.size() >= 2 && v.front() == '\'' && v.back() == '\'') return std::string(v.substr(1, v.size() - 2));
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') {
    v = v.substr(1, v.size() - 2);
    for (size_t i = 0; i < v.size(); ++i) {
      if (v[i] == '\\' && i + 1 < v.size()) ++i;
      out += v[i];
    }
    return out;
  }
  return std::string(v);
}

std::string osReleaseValue(const std::string& text, std::string_view key) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + pos, end - pos);
    pos = end + 1;
    if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == '=') {
      return unquote(line.substr(key.size() + 1));
    }
  }
  return std::string();
}

std::string distributionName() {
  std::string text;
  {
    std::lock_guard<std::mutex> guard(gReleaseFileMutex);
    if (!gReleaseFileForTest.empty()) text = readSmallFile(gReleaseFileForTest.c_str());
  }
  if (text.empty()) text = readSmallFile("/etc/os-release");
  if (text.empty()) text = readSmallFile("/usr/lib/os-release");
  std::string name = osReleaseValue(text, "PRETTY_NAME");
  if (name.empty()) {
    name = osReleaseValue(text, "NAME");
    std::string version = osReleaseValue(text, "VERSION");
    if (!name.empty() && !version.empty()) name += " " + version;
  }
  // Control characters from the file have no place in a one-line text.
  for (char& c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return name;
}

}  // namespace

void osSetReleaseFileForTest(const char* path) {
  std::lock_guard<std::mutex> guard(gReleaseFileMutex);
  gReleaseFileForTest = path != nullptr ? path : "";
}

int GetOsDescription(char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return 0;
  buffer[0] = '\0';
  struct utsname u {};
  if (::uname(&u) != 0) return 0;
  std::string distribution = distributionName();
  int n;
  if (distribution.empty()) {
    n = std::snprintf(buffer, size, "Linux %s, %s", u.release, u.machine);
  } else {
    n = std::snprintf(buffer, size, "%s, Linux %s, %s", distribution.c_str(), u.release, u.machine);
  }
  if (n < 0) {
    buffer[0] = '\0';
    return 0;
  }
  return static_cast<int>(static_cast<size_t>(n) < size ? static_cast<size_t>(n) : size - 1);
}
