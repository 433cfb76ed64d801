// The firmware update from the utility: which update a box is offered, and
// the core of DP_UpdateFirmware, which runs lploader and reads its result.
//
// lploader is started with an argument vector through posix_spawn (never a
// shell), so that nothing in an image name or path is ever read as a
// command. While it runs, the caller's pump is called every 100 ms so that
// the dialogs stay responsive. The result is the first character of
// lploader's result file ("lploader.ret", platform/paths.h), or '?' when
// there is no such file (lploader could not be started, or ended without
// writing it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Coll;

// The identity's version rules: firmwareOk when the firmware is new enough
// (the caller sets FirmwareOK to 1, and leaves it as it is otherwise), and
// the image to offer ("lp-1-131" for 1.130, "lp-23" for 2.2, else null).
struct FirmwareOffer {
  bool firmwareOk = false;
  const char* image = nullptr;
};
FirmwareOffer firmwareUpdateOffer(uint8_t major, uint8_t minor);

struct FirmwareUpdateSetup {
  // The program: "" looks for lploader beside this program, then on PATH.
  std::string loaderPath;
  // lploader options before the image (lptool's --force-test-image).
  std::vector<std::string> options;
  // Further arguments after the image (the port, when the caller knows it).
  std::vector<std::string> extraArgs;
  // Stops the protocol thread so that the port is free; null: none runs.
  void (*stopProtocol)(void* context) = nullptr;
  // Keeps the caller responsive; called every 100 ms while lploader runs.
  void (*pump)(void* context) = nullptr;
  // lploader's console output as it comes, read from a pipe (null: it goes
  // to this program's standard output).
  void (*output)(void* context, const char* text, size_t size) = nullptr;
  void* context = nullptr;
};

// ---- following lploader's console ------------------------------------------------

// lploader prints "+" while the box restarts into its boot loader, a line
// end, then (after the silent chip erase) one "." per flash page written and
// one "*" per page read back to verify; other text is a message.
inline constexpr unsigned kFirmwarePages = 96;  // 6144 bytes of flash, 64 per page

enum class FirmwarePhase { Starting, Restarting, Erasing, Writing, Verifying };

struct FirmwareProgress {
  FirmwarePhase phase = FirmwarePhase::Starting;
  unsigned restartTicks = 0;
  unsigned written = 0;   // pages
  unsigned verified = 0;  // pages
  std::string line;       // the message line being read
  std::string lastMessage;  // the last whole message line
};

// Takes the next piece of lploader's output.
void firmwareProgressFeed(FirmwareProgress& p, std::string_view text);
// How far the update is, 0 to 100: restarting up to 10, erasing 15,
// writing to 60, verifying to 100.
int firmwareProgressPercent(const FirmwareProgress& p);

// Stops the protocol thread, deletes the old result file, runs lploader
// with `image` and waits for it, then returns the result character ('0' is
// success; '1'-'8' are lploader's codes; '?' no result file).
char firmwareUpdateRun(std::string_view image, const FirmwareUpdateSetup& setup);

// What a result character means, in English ("the flash differs from the
// image"); the windowed program translates it under the context
// "Firmware".
const char* firmwareResultMeaning(char result);

// DP_UpdateFirmware's work on the application collection: runs the update
// for `argument` and keeps the result character as the one-character text
// FirmwareUpdateResult. Returns 1, as the dialog procedure does.
int firmwareUpdateProcedure(Coll* coll, std::string_view argument, const FirmwareUpdateSetup& setup);
