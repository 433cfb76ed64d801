// lploader's main procedure (see lploader_run.h).
#include "lploader/lploader_run.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include <initializer_list>
#include <string_view>

#include "lploader/bootloader_client.h"
#include "lploader/hex_image.h"

namespace {

struct ImageName {
  const char* argument;
  const char* resource;
};
// The image names the utility passes for the two firmware versions it updates.
constexpr ImageName kImageNames[] = {{"lp-23", "IDR_LP23"}, {"lp-1-131", "IDR_LP22"}};
constexpr const char* kDefaultImage = "IDR_LP22";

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

unsigned clampMs(long v) { return v < 0 ? 0u : v > 3600000 ? 3600000u : static_cast<unsigned>(v); }

bool onlyPseudoTerminals(const std::string& path) { return loaderIsPseudoTerminal(path); }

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
      say(o, "usage: lploader [--force-test-image] [lp-23 | lp-1-131 | FILE.hex] [PORT] [REOPEN] [READ-MS] [WRITE-MS]\n");
      return kLoaderNoImage;
    }
  } else {
    for (const ImageName& n : kImageNames)
      if (strcasecmp(a[0].c_str(), n.argument) == 0) embedded = loaderFindImage(o.images, n.resource);
    if (!embedded) file = unquote(a[0]);
  }

  LoaderLink link;
  link.ops = o.ops;
  link.console = o.console;
  link.consoleContext = o.consoleContext;
  link.restartTickMs = o.restartTickMs;
  if (a.size() > 2) {
    const long r = loaderParseNumber(a[2]);
    link.reopenCount = r < 0 ? 0u : static_cast<unsigned>(std::min<long>(r, 100000));
  }
  if (a.size() > 3) link.port.readTimeoutMs = clampMs(loaderParseNumber(a[3]));
  if (a.size() > 4) link.port.writeTimeoutMs = clampMs(loaderParseNumber(a[4]));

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
  const size_t lastPage = flashLastUsedPage(image);

  // A built-in test image is a test pattern, not firmware: a real box given
  // it would be left without working firmware. Only the simulated box (on a
  // pseudo-terminal) gets it, unless the user insists.
  const bool guard = embedded && o.imagesAreTest && !o.forceTestImage;

  // Connect.
  bool connected;
  if (a.size() > 1) {
    const std::string path = loaderDevicePath(a[1]);
    if (guard && !loaderIsPseudoTerminal(path)) {
      sayAll(o, {"lploader: ", embedded->resource,
                 " is a test pattern, not box firmware, so it is written only to the simulated box; ", path,
                 " is not the simulator (use --force-test-image to write it anyway)\n"});
      return kLoaderNoBox;
    }
    connected = loaderConnect(link, path);
  } else {
    if (guard)
      sayAll(o, {"lploader: ", embedded->resource,
                 " is a test pattern, not box firmware, so only simulated boxes (pseudo-terminals) are looked for"
                 " (use --force-test-image to write it to a real box)\n"});
    connected = loaderScan(link, o.scanDir, guard ? onlyPseudoTerminals : nullptr);
  }
  if (!connected) {
    say(o, "no box in boot-loader mode found\n");
    return kLoaderNoBox;
  }

  // Program, read back, compare; the closing command only after success.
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
  loaderClose(link);
  return result;
}

}  // namespace

const char* loaderResultName(int code) {
  switch (code) {
    case kLoaderOk: return "firmware written and verified";
    case kLoaderNoImage: return "no image chosen";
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
