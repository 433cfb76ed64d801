// The boot-loader client: wakes the box's boot loader and programs, reads
// back and closes it over the AVR109 self-programming protocol.
//
// The box's normal firmware speaks the polled link at 57600 baud; told
// EOT '?' it restarts into its boot loader, which answers at 19200 baud and
// names itself "AVRBOOT". The client then writes the 6144-byte application
// flash page by page with the word commands 'c'/'C' and the page write 'm',
// reads it back word by word with 'R', and ends with '!' CR, which makes
// the boot loader start the new firmware.
//
// Every read of n bytes is tried twice: when the first read returns fewer
// bytes, the client waits 50 ms and reads the rest once more (the box's
// adapter hands bytes over in bursts).
//
// Progress and errors go to the console hook: "+" per second of the restart
// wait, "." per page programmed, "*" per 64 bytes read back, line ends
// between the phases, and "%s at line %d, error = %d\n" for a failed step
// (an empty text, the step's number, the last system error).
//
// I/O goes through an ops record (termios by default) so that a test can
// put a failing operation in place of a real one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lploader/hex_image.h"
#include "lploader/loader_port.h"

struct LoaderOps {
  int (*open)(LoaderPort& port, const std::string& path);  // 0 or errno
  int (*setup)(LoaderPort& port, unsigned baud);           // 0 or errno
  long (*read)(LoaderPort& port, uint8_t* buf, size_t n);  // count, or -1 with errno
  int (*write)(LoaderPort& port, const uint8_t* buf, size_t n);  // 0 or errno
  void (*close)(LoaderPort& port);
};

extern const LoaderOps kLoaderTermiosOps;

inline constexpr unsigned kLoaderWakeBaud = 57600;
inline constexpr unsigned kLoaderBootBaud = 19200;
inline constexpr uint8_t kLoaderDeviceCode = 0x77;  // the box's processor, as its boot loader names it
inline constexpr unsigned kLoaderDefaultReopenCount = 10;
inline constexpr unsigned kLoaderRestartTicks = 4;      // fixed seconds the box needs to restart
inline constexpr unsigned kLoaderRestartTickMs = 1000;

struct LoaderLink {
  const LoaderOps* ops = &kLoaderTermiosOps;
  LoaderPort port;
  unsigned reopenCount = kLoaderDefaultReopenCount;  // R: must be above 4
  unsigned restartTickMs = kLoaderRestartTickMs;     // one "+" of the restart wait
  void (*console)(void* context, const char* text) = nullptr;  // null: standard output
  void* consoleContext = nullptr;
  int lastError = 0;   // errno of the last failed system call
  std::string path;    // the connected port
  // What this session did to the box, so that a failure can say in which
  // state it was left: told to start its boot loader (EOT '?' written),
  // and flash changed (the chip erase was sent).
  bool bootOrdered = false;
  bool flashTouched = false;
};

// Switches the box on `path` into its boot loader and opens it at 19200.
// True when "AVRBOOT" answered; the port is then open in `link`. On failure
// the port is closed; when the box had been told to start its boot loader
// and the port was open again, '!' CR is written first, so that a boot
// loader that did not sign on properly still returns to the firmware.
bool loaderConnect(LoaderLink& link, const std::string& path);

// Which ports a scan may try; null tries all.
using LoaderPortFilter = bool (*)(const std::string& path);

// Lists the serial device paths under `devDir` ("/dev"): ttyUSB*, ttyACM*
// and ttyS* with decimal numbers, each family in descending order of its
// number (adapters first: the box sits behind a USB adapter).
std::vector<std::string> loaderScanCandidates(const std::string& devDir);

// Tries the candidates in turn: a port that opens is closed again and then
// Connect tries it. True with the port open on the first success.
bool loaderScan(LoaderLink& link, const std::string& devDir, LoaderPortFilter filter);

// Programs every non-blank page of `image`. True when done. An image with
// no data fails before anything is sent: its chip erase would leave the box
// without firmware.
bool loaderProgram(LoaderLink& link, const FlashImage& image);

// Reads the whole flash back into `out`. True when done.
bool loaderReadBack(LoaderLink& link, FlashImage& out);

// Compares offsets 0 to the end of `lastPage`; the first differing offset,
// or kFlashSize when equal.
size_t loaderCompare(const FlashImage& image, const FlashImage& readBack, size_t lastPage);

// Writes '!' CR. True when written.
bool loaderCloseCommand(LoaderLink& link);

// Closes the port.
void loaderClose(LoaderLink& link);
