// lploader's main procedure (see lploader_run.h).
#include "lploader/lploader_run.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>

#include <initializer_list>
#include <string_view>

#include "lploader/bootloader_client.h"
#include "lploader/hex_image.h"

namespace {

struct ImageName {
  const char* argument;
  const char* resource;
};
// The image names the utility passes for the two firmware versions it
// updates. Messages name an image the way the user types it.
constexpr ImageName kImageNames[] = {{"lp-23", "IDR_LP23"}, {"lp-1-131", "IDR_LP22"}};
constexpr const char* kDefaultImage = "IDR_LP22";
constexpr const char* kUsage =
    "usage: lploader [--force-test-image] [lp-23 | lp-1-131 | FILE.hex] [PORT] [REOPEN] [READ-MS] [WRITE-MS]\n";

// The numbers of the command line and the values that can work: a reopen
// count of 4 or less never reopens the port (after the box was already told
// to restart), and a time-out of 0 ms gives the box no time to answer.
struct NumberArgument {
  const char* what;
  long lo, hi;
};
constexpr NumberArgument kNumbers[] = {
    {"REOPEN (the reopen count)", 5, 100000},
    {"READ-MS (the read time-out in ms)", 1, 3600000},
    {"WRITE-MS (the write time-out in ms)", 1, 3600000},
};
constexpr size_t kMaxArgs = 2 + std::size(kNumbers);

const char* imageName(const char* resource) {
  for (const ImageName& n : kImageNames)
    if (std::strcmp(n.resource, resource) == 0) return n.argument;
  return resource;
}

void say(const LoaderRunOptions& o, const char* text) {
  if (o.console) {
    o.console(o.consoleContext, text);
  } else {
    std::fputs(text, stdout);
    std::fflush(stdout);
  }
}

void sayAll(const LoaderRunOptions& o, std::initializer_list<std::string_view> parts) {
  std::string line;
  for (std::string_view p : parts) line += p;
  say(o, line.c_str());
}

std::string unquote(const std::string& s) {
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}

void writeResult(const std::string& path, int code) {
  if (path.empty()) return;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "lploader: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
    return;
  }
  std::fprintf(f, "%d\n", code);
  if (std::fclose(f) != 0) std::fprintf(stderr, "lploader: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
}

bool onlyPseudoTerminals(const std::string& path) { return loaderIsPseudoTerminal(path); }

// Every argument is checked before the port is opened: a wrong one found
// later would strand the box in its boot loader.
bool checkArguments(const LoaderRunOptions& o, LoaderLink& link) {
  const std::vector<std::string>& a = o.args;
  if (a.size() > kMaxArgs) {
    sayAll(o, {"lploader: too many arguments\n", kUsage});
    return false;
  }
  unsigned* targets[] = {&link.reopenCount, &link.port.readTimeoutMs, &link.port.writeTimeoutMs};
  for (size_t i = 0; i < std::size(kNumbers) && i + 2 < a.size(); ++i) {
    long v = 0;
    if (!loaderReadNumber(a[i + 2], kNumbers[i].lo, kNumbers[i].hi, v)) {
      sayAll(o, {"lploader: ", kNumbers[i].what, " must be a whole number from ", std::to_string(kNumbers[i].lo),
                 " to ", std::to_string(kNumbers[i].hi), ", not '", a[i + 2], "'\n", kUsage});
      return false;
    }
    *targets[i] = static_cast<unsigned>(v);
  }
  return true;
}

// After a failure with the box in its boot loader: while its flash is as it
// was, it is told to go back to its firmware; once the flash was changed it
// stays in the boot loader, the one program that can take the firmware again.
void leaveAfterFailure(const LoaderRunOptions& o, LoaderLink& link) {
  if (!link.flashTouched) {
    const bool sent = loaderCloseCommand(link);
    say(o, sent ? "lploader: the box's firmware was not changed and the box was told to go back to it.\n"
                  "If the box does not answer the utility within a few seconds, switch it off and on again.\n"
                : "lploader: the box's firmware was not changed, but the box could not be told to go back to it:\n"
                  "switch it off and on again.\n");
    return;
  }
  say(o, "lploader: the box's flash was changed and holds no verified firmware, so the box stays in its boot loader.\n"
         "Run lploader again to write the firmware; the box does not work until it has been written.\n");
}

int download(const LoaderRunOptions& o) {
  const std::vector<std::string>& a = o.args;
  FlashImage image;
  flashImageClear(image);

  // Choose the image.
  const LoaderEmbeddedImage* embedded = nullptr;
  std::string file;
  if (a.empty()) {
    embedded = loaderFindImage(o.images, kDefaultImage);
    if (!embedded) {
      // No file dialog on a console: say how to name a file instead.
      say(o, kUsage);
      return kLoaderNoImage;
    }
  } else {
    for (const ImageName& n : kImageNames)
      if (strcasecmp(a[0].c_str(), n.argument) == 0) embedded = loaderFindImage(o.images, n.resource);
    if (!embedded) file = unquote(a[0]);
  }
  const std::string shown = embedded ? imageName(embedded->resource) : file;

  LoaderLink link;
  link.ops = o.ops;
  link.console = o.console;
  link.consoleContext = o.consoleContext;
  link.restartTickMs = o.restartTickMs;
  if (!checkArguments(o, link)) return kLoaderBadArguments;

  // Parse.
  HexError where;
  HexResult hr;
  if (embedded) {
    hr = hexParseText(std::span<const char>(embedded->text, embedded->size), image, &where);
  } else {
    hr = hexParseFile(file, image, &where);
  }
  if (hr == HexResult::CannotOpen) {
    sayAll(o, {"cannot open ", file, ": ", std::strerror(errno), "\n"});
    return kLoaderCannotOpen;
  }
  if (hr != HexResult::Ok) {
    char num[32];
    std::snprintf(num, sizeof num, "%zu", where.line);
    sayAll(o, {"invalid HEX text in line ", num, ": ", hexResultName(hr), "\n"});
    return kLoaderBadHex;
  }
  // The chip erase comes before the first page: an image without data
  // would leave the box erased.
  if (flashImageCheckData(image) != HexResult::Ok) {
    sayAll(o, {"invalid HEX image ", shown, ": ", hexResultName(HexResult::NoData), "; the box was not touched\n"});
    return kLoaderBadHex;
  }
  const size_t lastPage = flashLastUsedPage(image);

  // A built-in test image is a test pattern, not firmware: a real box given
  // it would be left without working firmware. Only the simulated box (on a
  // pseudo-terminal) gets it, unless the user insists.
  const bool guard = embedded && o.imagesAreTest && !o.forceTestImage;

  // Connect.
  bool connected;
  if (a.size() > 1) {
    const std::string path = loaderDevicePath(a[1]);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
      sayAll(o, {"lploader: no such port: ", path, " (", std::strerror(errno), ")\n"});
      return kLoaderNoBox;
    }
    if (guard && !loaderIsPseudoTerminal(path)) {
      sayAll(o, {"lploader: ", shown,
                 " is a test pattern, not box firmware, so it is written only to the simulated box; ", path,
                 " is not the simulator (use --force-test-image to write it anyway)\n"});
      return kLoaderNoBox;
    }
    connected = loaderConnect(link, path);
  } else {
    if (guard)
      sayAll(o, {"lploader: ", shown,
                 " is a test pattern, not box firmware, so only simulated boxes (pseudo-terminals) are looked for"
                 " (use --force-test-image to write it to a real box)\n"});
    connected = loaderScan(link, o.scanDir, guard ? onlyPseudoTerminals : nullptr);
  }
  if (!connected) {
    say(o, "no box in boot-loader mode found\n");
    if (link.bootOrdered)
      say(o, "lploader: the box was told to start its boot loader, which did not answer; its firmware was not "
             "changed.\nIf the box does not answer the utility, switch it off and on again.\n");
    return kLoaderNoBox;
  }

  // Program, read back, compare; the closing command after success, and
  // after a failure only while the flash is unchanged.
  int result = kLoaderOk;
  FlashImage back;
  flashImageClear(back);
  if (!loaderProgram(link, image)) {
    result = kLoaderProgramFailed;
  } else if (!loaderReadBack(link, back)) {
    result = kLoaderReadFailed;
  } else if (const size_t at = loaderCompare(image, back, lastPage); at != kFlashSize) {
    char num[32];
    std::snprintf(num, sizeof num, "0x%04zX", at);
    sayAll(o, {"\nverify failed: the flash differs from the image at ", num, "\n"});
    result = kLoaderVerifyFailed;
  } else if (!loaderCloseCommand(link)) {
    result = kLoaderCloseFailed;
  }
  say(o, "\n");
  if (result != kLoaderOk && result != kLoaderCloseFailed) leaveAfterFailure(o, link);
  loaderClose(link);
  return result;
}

}  // namespace

const char* loaderResultName(int code) {
  switch (code) {
    case kLoaderOk: return "firmware written and verified";
    case kLoaderNoImage: return "no image chosen, or the command line is wrong";
    case kLoaderCannotOpen: return "the HEX file cannot be opened";
    case kLoaderBadHex: return "the HEX text is invalid";
    case kLoaderNoBox: return "no box in boot-loader mode was reached";
    case kLoaderProgramFailed: return "programming failed";
    case kLoaderReadFailed: return "reading back failed";
    case kLoaderVerifyFailed: return "the flash differs from the image";
    case kLoaderCloseFailed: return "the closing command could not be written";
  }
  return "unknown result";
}

long loaderParseNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                             text[i] == '\v' || text[i] == '\f'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int d = text[i] - '0';
    if (v > (LONG_MAX - d) / 10) {  // saturate rather than overflow
      v = LONG_MAX;
      break;
    }
    v = v * 10 + d;
  }
  return negative ? -v : v;
}

bool loaderReadNumber(const std::string& text, long lo, long hi, long& out) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digits || i != text.size()) return false;
  const long v = loaderParseNumber(text);
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

const LoaderEmbeddedImage* loaderFindImage(std::span<const LoaderEmbeddedImage> images, std::string_view resource) {
  for (const LoaderEmbeddedImage& i : images)
    if (resource == i.resource) return &i;
  return nullptr;
}

int lploaderRun(const LoaderRunOptions& o) {
  if (!o.resultPath.empty() && std::remove(o.resultPath.c_str()) != 0 && errno != ENOENT)
    std::fprintf(stderr, "lploader: cannot delete %s: %s\n", o.resultPath.c_str(), std::strerror(errno));
  const int result = download(o);
  writeResult(o.resultPath, result);
  return result;
}
