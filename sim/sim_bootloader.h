// The simulated box's boot loader: an AVR109 self-programming responder
// over the box's application flash, like the boot loader of an ATmega8.
//
// Device code 0x77 (listed by 't'), signature 0x1E 0x93 0x07, 6144 bytes of
// application flash in 64-byte pages, 512 bytes of EEPROM, block size 64.
// Commands: ESC (ignored: clients send it to get in step), 'S' "AVRBOOT",
// 'V' 'v' versions, 'p' type, 'a' auto-increment, 'b' block size, 't' device
// list, 'T' select device, 'P'/'L' enter/leave programming mode, 'e' chip
// erase, 'A' word address, 'c'/'C' low/high byte into the page buffer
// (the high byte advances the address), 'm' write the page buffer, 'R' read
// a word (high byte first), 'g'/'B' block read/load of flash ('F') or EEPROM
// ('E'), 'd'/'D' EEPROM byte, 's' signature, 'F' 'N' 'Q' 'r' fuse and lock
// bytes, 'l' lock bits, 'x'/'y' LEDs, 'E' exit. Unknown commands answer '?'.
// '!' CR (the downloader's closing command) leaves the boot loader as 'E'
// does; '!' answers nothing.
//
// Pure: no I/O, no clock. The simulator's line feeds it bytes (only those
// that arrive at 19200 baud: the boot loader runs at that speed alone).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sim/sim.h"

inline constexpr size_t kSimFlashSize = 6144;
inline constexpr size_t kSimFlashTotal = 8192;  // reads above the application area see the (blank) boot section
inline constexpr size_t kSimPageSize = 64;
inline constexpr size_t kSimEepromSize = 512;
inline constexpr uint8_t kSimDeviceCode = 0x77;

// Where a flashed image carries its firmware version: the built-in test
// images hold "TN7VER" and the major and minor bytes at this offset.
inline constexpr size_t kSimVersionMarkAt = 0x0030;

struct SimFlash {
  std::array<uint8_t, kSimFlashSize> app;
  std::array<uint8_t, kSimEepromSize> eeprom;
};
void simFlashErase(SimFlash& f);  // all 0xFF

enum class SimBootEvent : uint8_t { None, FlashChanged, Exit, HangUp };

struct SimBoot {
  SimBootOptions opt;
  SimFlash* flash = nullptr;  // the box's flash; not owned
  uint16_t address = 0;       // word address (byte address for the EEPROM)
  bool programming = false;
  uint8_t device = 0;
  std::array<uint8_t, kSimPageSize> pageBuffer{};
  uint8_t lowLatch = 0xFF;
  // The command being received and its argument bytes.
  uint8_t cmd = 0;
  size_t need = 0;
  std::vector<uint8_t> args;
  bool bang = false;            // '!' seen, a CR leaves
  uint32_t answered[256] = {};  // answers given per command (for the hang-up fault)
  uint32_t wordsRead = 0;       // 'R' answers (for the read-back fault)
};

void simBootInit(SimBoot& b, SimFlash* flash, const SimBootOptions& opt);

// One byte from the PC; answer bytes are appended to `out`. The event says
// when the flash changed (save it), when the boot loader is left, or when
// the hang-up fault ends the line.
SimBootEvent simBootFeed(SimBoot& b, uint8_t byte, std::vector<uint8_t>& out);

// The version an image carries at kSimVersionMarkAt; false when none.
bool simFlashVersion(const SimFlash& f, uint8_t& major, uint8_t& minor);

// The flash file beside the state file: "TN7FLSH1", app, eeprom, FNV-1a.
enum class [[nodiscard]] SimFlashResult { Ok = 0, Missing, Bad, SystemError };
SimFlashResult simFlashLoad(const std::string& path, SimFlash& out);
SimFlashResult simFlashSave(const std::string& path, const SimFlash& f);
