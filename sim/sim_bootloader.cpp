// The simulated AVR109 boot loader (see sim_bootloader.h).
#include "sim/sim_bootloader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Answers a byte-wise programming protocol against an in-memory flash image, and loads or saves
// that image as a checksummed file. simBootInit must come first, because it attaches the flash
// that the commands work on. simBootFeed then takes one byte at a time, gathers a command's
// arguments in SimBoot and calls run once they are complete. run appends the answer and returns an
// event, leaving it to the caller to save the flash or end the session. The address kept in
// SimBoot carries over from command to command, so their order matters.
constexpr uint8_t CR = 0x0D, ESC = 0x1B;
constexpr uint8_t kSignature[3] = {0x1E, 0x93, 0x07};  // ATmega8
constexpr uint16_t kBlockSize = 64;
constexpr uint8_t kLowFuse = 0xE4, kHighFuse = 0xD8, kExtFuse = 0xFF;
constexpr char kFlashMagic[8] = {'T', 'N', '7', 'F', 'L', 'S', 'H', '1'};

// Argument bytes each command takes before it is carried out ('B' takes
// its data after these three).
size_t argCount(uint8_t c) {
  // These counts must match what run reads from its arguments: a command that indexes a[i] without
  // an entry here would run with too few bytes.
  switch (c) {
    case 'A': return 2;
    case 'c': case 'C': case 'T': case 'x': case 'y': case 'l': case 'D': return 1;
    case 'B': case 'g': return 3;
    default: return 0;
  }
}

// A 16-bit word address reaches byte 131071, far beyond the 6144 bytes held, so the bound is
// needed; anything above reads as erased flash.
uint8_t flashByte(const SimFlash& f, size_t at) { return at < kSimFlashSize ? f.app[at] : 0xFF; }

void writeFlashByte(SimFlash& f, size_t at, uint8_t v) {
  if (at < kSimFlashSize) f.app[at] = v;  // the boot section above is protected
}

uint32_t fnv1a(const uint8_t* b, size_t n, uint32_t h = 2166136261u) {
  for (size_t i = 0; i < n; ++i) {
    h ^= b[i];
    h *= 16777619u;
  }
  return h;
}

// Expects a non-null flash and a full argument list, both unchecked here.
SimBootEvent run(SimBoot& b, std::vector<uint8_t>& out) {
  SimFlash& f = *b.flash;
  const uint8_t c = b.cmd;
  const std::vector<uint8_t>& a = b.args;
  SimBootEvent ev = SimBootEvent::None;
  switch (c) {
    case 'S': out.insert(out.end(), {'A', 'V', 'R', 'B', 'O', 'O', 'T'}); break;
    case 'V': out.insert(out.end(), {'1', '0'}); break;
    case 'v': out.insert(out.end(), {'1', '0'}); break;
    case 'p': out.push_back('S'); break;
    case 'a': out.push_back('Y'); break;
    case 'b': out.insert(out.end(), {'Y', static_cast<uint8_t>(kBlockSize >> 8), static_cast<uint8_t>(kBlockSize)}); break;
    case 't':
      for (uint8_t d : b.opt.deviceCodes) out.push_back(d);
      if (b.opt.terminateDeviceList) out.push_back(0);
      break;
    case 'T': b.device = a[0]; out.push_back(CR); break;
    case 'P': b.programming = true; out.push_back(CR); break;
    case 'L': b.programming = false; out.push_back(CR); break;
    case 'x': case 'y': case 'l': out.push_back(CR); break;
    // Only the application area is erased; the EEPROM and the page buffer keep their contents,
    // unlike simFlashErase, which clears the EEPROM too.
    case 'e':
      f.app.fill(0xFF);
      out.push_back(CR);
      ev = SimBootEvent::FlashChanged;
      break;
    case 'A': b.address = static_cast<uint16_t>(a[0] << 8 | a[1]); out.push_back(CR); break;
    case 'c': b.lowLatch = a[0]; out.push_back(CR); break;
    // The word's place within its page: address 37 is byte 74, and 74 % 64 gives 10, so bytes 10
    // and 11 are filled. The offset is even, so the second byte stays inside the buffer. The latch
    // must have been set by 'c' before; it falls back to 0xFF after use.
    case 'C': {
      const size_t at = (static_cast<size_t>(b.address) * 2) % kSimPageSize;
      b.pageBuffer[at] = b.lowLatch;
      b.pageBuffer[at + 1] = a[0];
      b.lowLatch = 0xFF;
      ++b.address;
      out.push_back(CR);
      break;
    }
    // Rounds down to the page start: address 37 is byte 74, hence page 64. The address is not
    // moved, and filling words 0 to 31 leaves it at 32, in the next page, so a client has to send
    // 'A' again before this command.
    case 'm': {
      const size_t page = static_cast<size_t>(b.address) * 2 / kSimPageSize * kSimPageSize;
      for (size_t i = 0; i < kSimPageSize; ++i) writeFlashByte(f, page + i, b.pageBuffer[i]);
      b.pageBuffer.fill(0xFF);
      out.push_back(CR);
      ev = SimBootEvent::FlashChanged;
      break;
    }
    case 'R': {
      const size_t at = static_cast<size_t>(b.address) * 2;
      uint8_t lo = flashByte(f, at), hi = flashByte(f, at + 1);
      // The fault flips a bit in the answer only; the stored flash stays intact.
      if (b.opt.corruptWord >= 0 && static_cast<size_t>(b.opt.corruptWord) == b.address) lo ^= 0x01;
      out.push_back(hi);
      out.push_back(lo);
      ++b.address;
      ++b.wordsRead;
      break;
    }
    case 'g': {
      const size_t n = static_cast<size_t>(a[0] << 8 | a[1]);
      if (n > kBlockSize || (a[2] != 'F' && a[2] != 'E')) {
        out.push_back('?');
        break;
      }
      for (size_t i = 0; i < n; ++i) {
        if (a[2] == 'F') {
          const size_t at = static_cast<size_t>(b.address) * 2 + i;
          uint8_t v = flashByte(f, at);
          // Block reads go out in memory order, low byte first, so the even byte is the one that
          // 'R' corrupts as well.
          if (b.opt.corruptWord >= 0 && at / 2 == static_cast<size_t>(b.opt.corruptWord) && at % 2 == 0) v ^= 0x01;
          out.push_back(v);
        } else {
          const size_t at = b.address + i;
          out.push_back(at < kSimEepromSize ? f.eeprom[at] : 0xFF);
        }
      }
      // Flash addresses count words and EEPROM addresses count bytes: a 64-byte block advances the
      // address by 32 or by 64.
      b.address = static_cast<uint16_t>(b.address + (a[2] == 'F' ? n / 2 : n));
      break;
    }
    // simBootFeed has already refused sizes of 0 or above 64 and types other than 'F' and 'E', so
    // the else branch can only mean EEPROM. Flash data is stored directly, bypassing the page
    // buffer.
    case 'B': {
      // a: size high, size low, memory type, then the data.
      const size_t n = a.size() - 3;
      if (a[2] == 'F') {
        for (size_t i = 0; i < n; ++i) writeFlashByte(f, static_cast<size_t>(b.address) * 2 + i, a[3 + i]);
        b.address = static_cast<uint16_t>(b.address + n / 2);
      } else {
        for (size_t i = 0; i < n; ++i)
          if (b.address + i < kSimEepromSize) f.eeprom[b.address + i] = a[3 + i];
        b.address = static_cast<uint16_t>(b.address + n);
      }
      out.push_back(CR);
      ev = SimBootEvent::FlashChanged;
      break;
    }
    case 'd': out.push_back(b.address < kSimEepromSize ? f.eeprom[b.address] : 0xFF); ++b.address; break;
    case 'D':
      if (b.address < kSimEepromSize) f.eeprom[b.address] = a[0];
      ++b.address;
      out.push_back(CR);
      ev = SimBootEvent::FlashChanged;
      break;
    case 's': out.insert(out.end(), {kSignature[2], kSignature[1], kSignature[0]}); break;  // sent last byte first
    case 'F': out.push_back(kLowFuse); break;
    case 'N': out.push_back(kHighFuse); break;
    case 'Q': out.push_back(kExtFuse); break;
    case 'r': out.push_back(0xFF); break;
    case 'E': out.push_back(CR); ev = SimBootEvent::Exit; break;
    default: out.push_back('?'); break;
  }
  // Unknown commands count too. HangUp replaces the command's own event, although its answer and
  // any change to the flash stand; with a count of 3, the third answer triggers it.
  ++b.answered[c];
  if (b.opt.hangUpAfterCommand != 0 && c == b.opt.hangUpAfterCommand &&
      b.answered[c] == b.opt.hangUpAfterCount)
    ev = SimBootEvent::HangUp;
  return ev;
}

}  // namespace

void simFlashErase(SimFlash& f) {
  f.app.fill(0xFF);
  f.eeprom.fill(0xFF);
}

void simBootInit(SimBoot& b, SimFlash* flash, const SimBootOptions& opt) {
  b = SimBoot{};
  b.opt = opt;
  b.flash = flash;
  // A fresh SimBoot has a zeroed buffer; 0xFF makes words that are never loaded come out as erased
  // when the page is written.
  b.pageBuffer.fill(0xFF);
}

SimBootEvent simBootFeed(SimBoot& b, uint8_t c, std::vector<uint8_t>& out) {
  // Arguments are handled before ESC and '!' are looked at, since both values may occur as data.
  if (b.need != 0) {
    b.args.push_back(c);
    --b.need;
    // True just once per block, when the header is complete; need then restarts with the data
    // length. After a refusal need is already 0, so the next byte is taken as a new command.
    if (b.cmd == 'B' && b.args.size() == 3) {
      const size_t n = static_cast<size_t>(b.args[0] << 8 | b.args[1]);
      if (n > kBlockSize || n == 0 || (b.args[2] != 'F' && b.args[2] != 'E')) {
        b.cmd = 0;
        out.push_back('?');
        return SimBootEvent::None;
      }
      b.need = n;
    }
    if (b.need != 0) return SimBootEvent::None;
    const SimBootEvent ev = run(b, out);
    b.cmd = 0;
    b.args.clear();
    return ev;
  }
  if (b.bang) {
    b.bang = false;
    if (c == CR) return SimBootEvent::Exit;
    out.push_back('?');  // '!' was no command after all; this byte starts the next
  }
  if (c == ESC) return SimBootEvent::None;
  if (c == '!') {
    b.bang = true;
    return SimBootEvent::None;
  }
  b.cmd = c;
  b.args.clear();
  b.need = argCount(c);
  if (b.need != 0) return SimBootEvent::None;
  const SimBootEvent ev = run(b, out);
  b.cmd = 0;
  return ev;
}

bool simFlashVersion(const SimFlash& f, uint8_t& major, uint8_t& minor) {
  // An erased image fails this test, and the outputs are then left untouched.
  if (std::memcmp(f.app.data() + kSimVersionMarkAt, "TN7VER", 6) != 0) return false;
  major = f.app[kSimVersionMarkAt + 6];
  minor = f.app[kSimVersionMarkAt + 7];
  return true;
}

SimFlashResult simFlashLoad(const std::string& path, SimFlash& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? SimFlashResult::Missing : SimFlashResult::SystemError;
  // The spare last byte exposes files that are too long: a valid file has 6668 bytes, and a longer
  // one fills all 6669 and fails the length test.
  uint8_t buf[8 + kSimFlashSize + kSimEepromSize + 4 + 1];
  size_t got = 0;
  while (got < sizeof buf) {
    const ssize_t r = ::read(fd, buf + got, sizeof buf - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  ::close(fd);
  const size_t body = 8 + kSimFlashSize + kSimEepromSize;
  if (got != body + 4 || std::memcmp(buf, kFlashMagic, 8) != 0) return SimFlashResult::Bad;
  const uint32_t h = fnv1a(buf, body);
  const uint32_t stored = static_cast<uint32_t>(buf[body]) | static_cast<uint32_t>(buf[body + 1]) << 8 |
                          static_cast<uint32_t>(buf[body + 2]) << 16 | static_cast<uint32_t>(buf[body + 3]) << 24;
  if (h != stored) return SimFlashResult::Bad;
  // The image is copied only after length, magic and checksum have passed, so a failed load leaves
  // the caller's flash as it was.
  std::memcpy(out.app.data(), buf + 8, kSimFlashSize);
  std::memcpy(out.eeprom.data(), buf + 8 + kSimFlashSize, kSimEepromSize);
  return SimFlashResult::Ok;
}

SimFlashResult simFlashSave(const std::string& path, const SimFlash& f) {
  std::vector<uint8_t> b(kFlashMagic, kFlashMagic + 8);
  b.insert(b.end(), f.app.begin(), f.app.end());
  b.insert(b.end(), f.eeprom.begin(), f.eeprom.end());
  const uint32_t h = fnv1a(b.data(), b.size());
  // Lowest byte first, as simFlashLoad reassembles it: 0x11223344 is stored as 44 33 22 11.
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(h >> (8 * i)));
  // Written beside and renamed over, so that a crash never leaves half a flash.
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return SimFlashResult::SystemError;
  size_t done = 0;
  while (done < b.size()) {
    const ssize_t w = ::write(fd, b.data() + done, b.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) break;
    done += static_cast<size_t>(w);
  }
  // The data is synced before the rename, so the final name does not come to point at contents
  // still unwritten.
  const bool ok = done == b.size() && ::fsync(fd) == 0;
  // close stands first so that the descriptor is released even when writing failed; the rename is
  // reached only if everything before it succeeded.
  if (::close(fd) != 0 || !ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    // unlink may overwrite errno, so the value is kept for the caller.
    const int e = errno;
    ::unlink(tmp.c_str());
    errno = e;
    return SimFlashResult::SystemError;
  }
  return SimFlashResult::Ok;
}
