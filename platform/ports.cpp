// Port discovery on Linux: the device folder and sysfs.
//
// Every text read from sysfs is read with a size cap and checked before
// use: a product string is cut at the first control character, a number
// must be decimal digits (with trailing white space).
#include "platform/ports.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/coll.h"
#include "platform/serial.h"

namespace {

std::mutex gRootsMu;
std::string gDevRoot = "/dev";
std::string gSysRoot = "/sys";

std::string devRoot() {
  std::lock_guard<std::mutex> lock(gRootsMu);
  return gDevRoot;
}

std::string sysRoot() {
  std::lock_guard<std::mutex> lock(gRootsMu);
  return gSysRoot;
}

// The families of serial ports we list, in the order the table shows them.
constexpr std::string_view kFamilies[] = {"ttyUSB", "ttyACM", "ttyS"};

// A tty name is a family prefix or any name made of letters, digits, '_',
// '-' and '.', never "." or "..": it becomes part of sysfs paths.
bool safeTtyName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}

// "ttyUSB12" -> family index and number; false for names outside the
// families or with anything but digits after the prefix.
bool splitPortName(std::string_view name, size_t* family, unsigned long* number) {
  for (size_t f = 0; f < std::size(kFamilies); ++f) {
    const std::string_view prefix = kFamilies[f];
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.size() > 6) return false;
    unsigned long n = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + static_cast<unsigned long>(c - '0');
    }
    *family = f;
    *number = n;
    return true;
  }
  return false;
}

// Reads at most `cap` bytes of a small file. False when it cannot be opened
// or read; errno is kept.
bool readSmallFile(const std::string& path, std::string& out, size_t cap) {
  out.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[256];
  bool ok = true;
  while (out.size() < cap) {
    const ssize_t n = read(fd, buffer, std::min(sizeof buffer, cap - out.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  const int saved = errno;
  close(fd);
  errno = saved;
  return ok;
}

// The first line of a text, without control characters after it.
std::string firstLine(const std::string& text) {
  size_t end = 0;
  while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x20 && text[end] != 0x7F) ++end;
  return text.substr(0, end);
}

// A decimal number followed only by white space.
bool parseDecimal(const std::string& text, unsigned* value) {
  size_t i = 0;
  unsigned long n = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    n = n * 10 + static_cast<unsigned long>(text[i] - '0');
    if (n > 0xFFFFFFFFul) return false;
    ++i;
  }
  if (i == 0) return false;
  for (; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') return false;
  }
  *value = static_cast<unsigned>(n);
  return true;
}

// A USB vendor id as sysfs writes it: four hex digits and a newline.
bool parseHex16(const std::string& text, uint16_t* value) {
  const std::string line = firstLine(text);
  if (line.empty() || line.size() > 4) return false;
  unsigned v = 0;
  for (char c : line) {
    v <<= 4;
    if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
    else return false;
  }
  *value = static_cast<uint16_t>(v);
  return true;
}

// Opens a port as the table tries it: 0 when it opens as a terminal, else
// the reason (the open's errno, ENOTTY for a file that is no terminal).
int openAsTerminal(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  const bool tty = isatty(fd) != 0;
  close(fd);
  return tty ? 0 : ENOTTY;
}

std::string realPath(const std::string& path) {
  char buffer[PATH_MAX];
  if (realpath(path.c_str(), buffer) == nullptr) return {};
  return buffer;
}

// The product string of the FTDI device above the tty, by walking up from
// the tty's device folder to the USB device that has an idVendor. True when
// such a device of vendor 0x0403 was found.
bool ftdiProduct(const std::string& tty, std::string& product) {
  product.clear();
  const std::string root = realPath(sysRoot());
  std::string dir = realPath(sysRoot() + "/class/tty/" + tty + "/device");
  if (root.empty() || dir.empty()) return false;
  // ttyUSB: device = the usb-serial port, its parent the interface, then the
  // USB device. ttyACM: device = the interface. A few levels suffice.
  for (int level = 0; level < 4; ++level) {
    if (dir.size() <= root.size() || dir.compare(0, root.size(), root) != 0) return false;
    std::string text;
    if (readSmallFile(dir + "/idVendor", text, 16)) {
      uint16_t vendor = 0;
      if (!parseHex16(text, &vendor) || vendor != kFtdiVendorId) return false;
      if (readSmallFile(dir + "/product", text, 256)) product = firstLine(text);
      if (product.empty()) product = "FTDI adapter";
      return true;
    }
    const size_t slash = dir.rfind('/');
    if (slash == std::string::npos || slash == 0) return false;
    dir.resize(slash);
  }
  return false;
}

// True when a USB device of vendor 0x0403 has no tty below it: the ttys'
// devices (class/tty/<tty>/device) are compared, as real paths, with each
// such device's folder.
bool ftdiWithoutTty() {
  const std::string sys = sysRoot();
  const std::string root = realPath(sys);
  if (root.empty()) return false;
  std::vector<std::string> ttyDevices;
  if (DIR* d = opendir((sys + "/class/tty").c_str())) {
    while (const dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      std::string device = realPath(sys + "/class/tty/" + e->d_name + "/device");
      if (!device.empty()) ttyDevices.push_back(std::move(device));
    }
    closedir(d);
  }
  bool without = false;
  if (DIR* d = opendir((sys + "/bus/usb/devices").c_str())) {
    while (const dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      // Devices, not their interfaces ("1-1:1.0"), carry idVendor.
      const std::string device = realPath(sys + "/bus/usb/devices/" + e->d_name);
      if (device.compare(0, root.size() + 1, root + "/") != 0) continue;  // a link out of the tree
      std::string text;
      uint16_t vendor = 0;
      if (!readSmallFile(device + "/idVendor", text, 16) || !parseHex16(text, &vendor) || vendor != kFtdiVendorId)
        continue;
      const std::string below = device + "/";
      if (std::none_of(ttyDevices.begin(), ttyDevices.end(),
                       [&below](const std::string& t) { return t.compare(0, below.size(), below) == 0; })) {
        without = true;
        break;
      }
    }
    closedir(d);
  }
  return without;
}

std::string latencyFile(const std::string& tty) {
  return sysRoot() + "/bus/usb-serial/devices/" + tty + "/latency_timer";
}

bool busReadable() {
  DIR* d = opendir((sysRoot() + "/bus/usb-serial/devices").c_str());
  if (d == nullptr) return false;
  closedir(d);
  return true;
}

}  // namespace

void portsSetRoots(std::string_view dev, std::string_view sys) {
  std::lock_guard<std::mutex> lock(gRootsMu);
  gDevRoot = dev.empty() ? "/dev" : std::string(dev);
  gSysRoot = sys.empty() ? "/sys" : std::string(sys);
}

std::vector<PortInfo> portsList(PortsProblems* problems) {
  struct Found {
    size_t family;
    unsigned long number;
    std::string name;
  };
  std::vector<Found> found;
  std::vector<std::string> refused;  // ports that refused us for lack of rights
  const std::string dev = devRoot();
  if (DIR* d = opendir(dev.c_str())) {
    while (const dirent* e = readdir(d)) {
      Found f{0, 0, e->d_name};
      if (!splitPortName(f.name, &f.family, &f.number)) continue;
      const int why = openAsTerminal(dev + "/" + f.name);
      if (why == EACCES || why == EPERM) refused.push_back(f.name);
      if (why != 0) continue;
      found.push_back(std::move(f));
    }
    closedir(d);
  }
  if (problems != nullptr) {
    *problems = PortsProblems{};
    std::string product;
    const bool adapterRefused = std::any_of(refused.begin(), refused.end(),
                                            [&product](const std::string& tty) { return ftdiProduct(tty, product); });
    problems->noRights = !refused.empty() && (found.empty() || adapterRefused);
    problems->adapterWithoutTty = ftdiWithoutTty();
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.family != b.family ? a.family < b.family : a.number < b.number;
  });
  // udev's stable names: links in serial/by-id that lead to a tty.
  std::vector<std::pair<std::string, std::string>> stable;  // tty, link path
  const std::string byId = dev + "/serial/by-id";
  if (DIR* d = opendir(byId.c_str())) {
    while (const dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      const std::string link = byId + "/" + e->d_name;
      const std::string tty = portsTtyName(link);
      if (!tty.empty()) stable.emplace_back(tty, link);
    }
    closedir(d);
  }
  std::sort(stable.begin(), stable.end());
  std::vector<PortInfo> table;
  table.reserve(found.size() + 1);
  for (Found& f : found) {
    PortInfo row{std::move(f.name), {}, {}};
    ftdiProduct(row.name, row.description);
    for (const auto& [tty, link] : stable) {
      if (tty == row.name) {
        row.stable = link;
        break;
      }
    }
    table.push_back(std::move(row));
  }
  table.push_back(PortInfo{"sim", "Simulated box", {}});
  return table;
}

std::string portsTtyName(std::string_view portName) {
  if (serialIsSimName(portName) || portName.find('\0') != std::string_view::npos) return {};
  if (portName.empty()) return "ttyS0";
  // A bare name is the tty's own name.
  if (portName.find('/') == std::string_view::npos) {
    return safeTtyName(portName) ? std::string(portName) : std::string();
  }
  // A path may be a link such as /dev/serial/by-id/usb-...-port0 ->
  // ../../ttyUSB0: follow links until a serial port's name shows.
  std::string path(portName);
  for (int hop = 0; hop < 8; ++hop) {
    const size_t slash = path.rfind('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t family = 0;
    unsigned long number = 0;
    if (splitPortName(base, &family, &number)) return base;
    char target[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
    if (n <= 0) return safeTtyName(base) ? base : std::string();
    target[n] = '\0';
    if (target[0] == '/' || slash == std::string::npos) path = target;
    else path = path.substr(0, slash + 1) + target;
  }
  return {};
}

bool portsAdapterDescription(std::string_view portName, std::string& description) {
  description.clear();
  const std::string tty = portsTtyName(portName);
  return !tty.empty() && ftdiProduct(tty, description);
}

int portsGetLatencyTimer(std::string_view portName, unsigned* value) {
  if (!busReadable()) return kPortsNoBus;
  const std::string tty = portsTtyName(portName);
  if (tty.empty()) return kPortsNothing;
  const std::string file = latencyFile(tty);
  if (access(file.c_str(), F_OK) != 0) return kPortsNothing;
  std::string text;
  unsigned v = 0;
  if (!readSmallFile(file, text, 32) || !parseDecimal(text, &v)) return kPortsCannotRead;
  if (value != nullptr) *value = v;
  return 1;
}

int portsSetLatencyTimer(std::string_view portName, unsigned value) {
  unsigned current = 0;
  const int got = portsGetLatencyTimer(portName, &current);
  if (got != 1) return got;
  if (current == value) return kPortsNothing;
  if (value > 255) return kPortsWriteFailed;
  const std::string file = latencyFile(portsTtyName(portName));
  const int fd = open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return (errno == EACCES || errno == EPERM) ? kPortsNoRights : kPortsWriteFailed;
  char text[16];
  const int n = std::snprintf(text, sizeof text, "%u\n", value);
  ssize_t written;
  do {
    written = write(fd, text, static_cast<size_t>(n));
  } while (written < 0 && errno == EINTR);
  const bool closed = close(fd) == 0;
  return (written == n && closed) ? kPortsWritten : kPortsWriteFailed;
}

int portsConfigWord(std::string_view, uint16_t, uint16_t*) { return kPortsNothing; }

int portsFillTable(CollTable* table) {
  if (table == nullptr || tableFieldCount(table) < 2) return -1;
  int added = 0;
  for (const PortInfo& p : portsList()) {
    std::string row = p.name;
    row.push_back('\0');
    row += p.description;
    row.push_back('\0');
    row.push_back('\0');
    if (tableSetRow(table, kTableRowAppend, row.data(), static_cast<int32_t>(row.size())) >= 0) ++added;
  }
  return added;
}

int portsDescribeAdapters(CollTable* table) {
  if (table == nullptr || tableFieldCount(table) < 2) return -1;
  const int32_t rows = tableRowCount(table);
  for (int32_t row = 0; row < rows; ++row) {
    char name[256];
    if (tableGetField(table, row, 0, name, sizeof name) <= 0) continue;
    std::string description;
    if (portsAdapterDescription(name, description)) tableSetField(table, row, 1, description.c_str());
  }
  return 0;
}
