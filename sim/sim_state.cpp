// The simulator's state file: the box's EEPROM between runs.
//
// Layout (little-endian), ending in an FNV-1a hash of everything before it
// so that a torn or edited file is noticed rather than half-believed:
//
//   0   "TN7SIMS1"
//   8   u8 side, u16 counter, u8 startPos, u8 complete
//   13  head[16]
//   29  checksum[8]
//   37  u16 rows, u16 stitches
//   41  u8 name length (<= 64), name
//   ..  u32 row data length (= rows x row bytes), row data
//   ..  u32 FNV-1a of all bytes above
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "sim/sim_box.h"

namespace {

constexpr char kMagic[8] = {'T', 'N', '7', 'S', 'I', 'M', 'S', '1'};
constexpr size_t kNameMax = 64;

uint32_t fnv1a(std::span<const uint8_t> b) {
  uint32_t h = 2166136261u;
  for (uint8_t c : b) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// A read cursor that cannot run past the end.
struct Cursor {
  std::span<const uint8_t> b;
  size_t at = 0;
  bool ok = true;
  bool take(void* out, size_t n) {
    if (!ok || b.size() - at < n) return ok = false;
    std::memcpy(out, b.data() + at, n);
    at += n;
    return true;
  }
  uint8_t u8() {
    uint8_t v = 0;
    take(&v, 1);
    return v;
  }
  uint16_t u16() {
    uint8_t v[2] = {0, 0};
    take(v, 2);
    return static_cast<uint16_t>(v[0] | v[1] << 8);
  }
  uint32_t u32() {
    uint8_t v[4] = {0, 0, 0, 0};
    take(v, 4);
    return static_cast<uint32_t>(v[0]) | static_cast<uint32_t>(v[1]) << 8 | static_cast<uint32_t>(v[2]) << 16 |
           static_cast<uint32_t>(v[3]) << 24;
  }
};

void put(std::vector<uint8_t>& o, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) o.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

const char* simStateResultName(SimStateResult r) {
  switch (r) {
    case SimStateResult::Ok: return "Ok";
    case SimStateResult::Missing: return "Missing";
    case SimStateResult::BadMagic: return "BadMagic";
    case SimStateResult::Truncated: return "Truncated";
    case SimStateResult::BadValue: return "BadValue";
    case SimStateResult::SystemError: return "SystemError";
  }
  return "?";
}

std::vector<uint8_t> simStateSerialise(const SimMemory& m) {
  std::vector<uint8_t> o(kMagic, kMagic + 8);
  o.push_back(m.side);
  put(o, m.counter, 2);
  o.push_back(m.startPos);
  o.push_back(m.complete ? 1 : 0);
  o.insert(o.end(), m.head.begin(), m.head.end());
  o.insert(o.end(), m.checksum.begin(), m.checksum.end());
  put(o, m.rows, 2);
  put(o, m.stitches, 2);
  const size_t nameLen = std::min(m.name.size(), kNameMax);
  o.push_back(static_cast<uint8_t>(nameLen));
  o.insert(o.end(), m.name.begin(), m.name.begin() + static_cast<long>(nameLen));
  put(o, static_cast<uint32_t>(m.rowData.size()), 4);
  o.insert(o.end(), m.rowData.begin(), m.rowData.end());
  put(o, fnv1a(o), 4);
  return o;
}

SimStateResult simStateParse(std::span<const uint8_t> bytes, SimMemory& out) {
  if (bytes.size() < sizeof kMagic) return SimStateResult::Truncated;
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return SimStateResult::BadMagic;
  if (bytes.size() < sizeof kMagic + 4) return SimStateResult::Truncated;
  Cursor c{bytes.first(bytes.size() - 4)};
  c.at = sizeof kMagic;
  SimMemory m;
  m.side = c.u8();
  m.counter = c.u16();
  m.startPos = c.u8();
  const uint8_t complete = c.u8();
  c.take(m.head.data(), m.head.size());
  c.take(m.checksum.data(), m.checksum.size());
  m.rows = c.u16();
  m.stitches = c.u16();
  const size_t nameLen = c.u8();
  if (!c.ok) return SimStateResult::Truncated;
  if (nameLen > kNameMax || complete > 1) return SimStateResult::BadValue;
  m.name.resize(nameLen);
  c.take(m.name.data(), nameLen);
  const uint32_t dataLen = c.u32();
  if (!c.ok) return SimStateResult::Truncated;
  // Check the length against the head before allocating anything.
  if (dataLen != static_cast<size_t>(m.rows) * simRowBytes(m.stitches)) return SimStateResult::BadValue;
  if (c.b.size() - c.at < dataLen) return SimStateResult::Truncated;
  m.rowData.assign(c.b.begin() + static_cast<long>(c.at), c.b.begin() + static_cast<long>(c.at + dataLen));
  c.at += dataLen;
  if (c.at != c.b.size()) return SimStateResult::BadValue;  // trailing bytes
  Cursor tail{bytes, bytes.size() - 4};
  if (tail.u32() != fnv1a(c.b)) return SimStateResult::BadValue;
  m.complete = complete == 1;
  out = std::move(m);
  return SimStateResult::Ok;
}

SimStateResult simStateLoad(const std::string& path, SimMemory& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return errno == ENOENT ? SimStateResult::Missing : SimStateResult::SystemError;
  std::vector<uint8_t> bytes;
  // On the heap: the port name "sim" starts the simulator on the thread that
  // opens the port, and the protocol thread has only 64 KiB of stack.
  std::vector<uint8_t> chunk(65536);
  uint8_t* buf = chunk.data();
  size_t n;
  // The largest memory is a few MiB; refuse anything far beyond it.
  constexpr size_t kMaxFile = 64u << 20;
  while ((n = std::fread(buf, 1, chunk.size(), f)) > 0) {
    bytes.insert(bytes.end(), buf, buf + n);
    if (bytes.size() > kMaxFile) {
      std::fclose(f);
      return SimStateResult::BadValue;
    }
  }
  const bool err = std::ferror(f) != 0;
  std::fclose(f);
  if (err) return SimStateResult::SystemError;
  return simStateParse(bytes, out);
}

SimStateResult simStateSave(const std::string& path, const SimMemory& m) {
  const std::vector<uint8_t> bytes = simStateSerialise(m);
  const std::string tmp = path + ".tmp" + std::to_string(getpid());
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return SimStateResult::SystemError;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      const int e = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      errno = e;
      return SimStateResult::SystemError;
    }
    done += static_cast<size_t>(w);
  }
  // Synced before the rename, so that a crash leaves the old file or the
  // new one, never a torn one.
  const bool synced = ::fsync(fd) == 0;
  const int syncErr = errno;
  const bool closed = ::close(fd) == 0;
  if (!synced) errno = syncErr;
  if (!synced || !closed || ::rename(tmp.c_str(), path.c_str()) != 0) {
    const int e = errno;
    ::unlink(tmp.c_str());
    errno = e;
    return SimStateResult::SystemError;
  }
  return SimStateResult::Ok;
}
