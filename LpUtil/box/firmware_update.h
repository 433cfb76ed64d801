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
  void* context = nullptr;
};

// Stops the protocol thread, deletes the old result file, runs lploader
// with `image` and waits for it, then returns the result character ('0' is
// success; '1'-'8' are lploader's codes; '?' no result file).
char firmwareUpdateRun(std::string_view image, const FirmwareUpdateSetup& setup);

// DP_UpdateFirmware's work on the application collection: runs the update
// for `argument` and keeps the result character as the one-character text
// FirmwareUpdateResult. Returns 1, as the dialog procedure does.
int firmwareUpdateProcedure(Coll* coll, std::string_view argument, const FirmwareUpdateSetup& setup);
