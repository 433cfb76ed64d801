// lploader's main procedure, callable from tests in-process.
//
//   lploader [--force-test-image] [image] [port] [reopen count] [read ms] [write ms]
//
// image: "lp-23" (any case) is the built-in "IDR_LP23", "lp-1-131" the
// built-in "IDR_LP22"; anything else is a HEX file path (one pair of
// enclosing double quotes removed). Without it: "IDR_LP22".
// port: a device path; without it the serial ports are scanned.
// Numbers are decimal: leading blanks, an optional sign and digits, nothing
// else; the reopen count must be 5 or more (fewer never reopens the port),
// the time-outs 1 ms or more. Every argument is checked before the port is
// opened; a wrong one gives the usage and result 1.
//
// The result code (0-8, below) is written as "%d\n" to the result file,
// which is deleted first, and is the program's exit code.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "lploader/bootloader_client.h"
#include "lploader/images.h"

// Result codes (the numbers are fixed: the utility shows them to the user).
inline constexpr int kLoaderOk = 0;            // written, verified, closing command sent
inline constexpr int kLoaderNoImage = 1;       // no argument and no built-in default image
inline constexpr int kLoaderBadArguments = 1;  // an argument is wrong (nothing was done, as for no image)
inline constexpr int kLoaderCannotOpen = 2;    // the HEX file cannot be opened
inline constexpr int kLoaderBadHex = 3;        // the HEX text is invalid or holds no data
inline constexpr int kLoaderNoBox = 4;         // no boot loader reached
inline constexpr int kLoaderProgramFailed = 5;
inline constexpr int kLoaderReadFailed = 6;
inline constexpr int kLoaderVerifyFailed = 7;  // the flash differs from the image
inline constexpr int kLoaderCloseFailed = 8;   // '!' CR could not be written

const char* loaderResultName(int code);

struct LoaderRunOptions {
  std::vector<std::string> args;   // the positional arguments
  bool forceTestImage = false;     // write a built-in test image to a real port
  std::span<const LoaderEmbeddedImage> images;
  bool imagesAreTest = true;
  std::string resultPath;          // "" writes no result file
  std::string scanDir = "/dev";
  unsigned restartTickMs = 1000;   // one second of the restart wait
  void (*console)(void* context, const char* text) = nullptr;  // null: standard output
  void* consoleContext = nullptr;
  const LoaderOps* ops = &kLoaderTermiosOps;
};

// Parses a decimal number: leading blanks, an optional sign, digits up to
// the first other character; saturates instead of overflowing.
long loaderParseNumber(const std::string& text);

// The strict reading of a command-line number: the whole text must be a
// number (blanks, sign, at least one digit, nothing after) within lo..hi.
bool loaderReadNumber(const std::string& text, long lo, long hi, long& out);

// Runs the whole download and writes the result file. Returns the code.
int lploaderRun(const LoaderRunOptions& options);
