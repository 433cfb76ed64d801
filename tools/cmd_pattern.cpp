// lptool's pattern file commands: info, load and picture. Each loads the
// file through the same load by extension as the program, so what lptool
// shows is what the program would knit.
#include <cstdio>
#include <cstring>
#include <string>

#include "Common/readers.h"
#include "Common/sti.h"
#include "tools/lptool.h"

namespace {

// Filled by parseArgs from the command line, or directly by lptoolPatternInfo. An option that a
// command does not accept keeps its default here, so later code can test it without knowing the
// command.
struct PatternArgs {
  std::string file;
  std::string out;
  bool json = false;
  bool ruler = false;
};

// Parses FILE [-o OUT] [--json] [--ruler]; only the options in `allowed`
// are accepted. kCliGoOn, or the exit code with the reason printed.
int parseArgs(CliCommand& cli, int argc, char** argv, const char* allowed, PatternArgs& a) {
  // The string is a set of letters, one per option: o for -o, j for --json, r for --ruler. "or"
  // thus accepts -o and --ruler, and --json is never registered with the parser.
  const bool wantsOut = std::strchr(allowed, 'o') != nullptr;
  cliPositional(cli, "file", a.file, "no pattern file given");
  if (wantsOut) cliText(cli, "-o", a.out, "a file name");
  if (std::strchr(allowed, 'j') != nullptr) cliFlag(cli, "--json", a.json);
  if (std::strchr(allowed, 'r') != nullptr) cliFlag(cli, "--ruler", a.ruler);
  if (const int rc = cliParse(cli, argc, argv); rc != kCliGoOn) return rc;
  // A command that accepts -o also requires it. The test has to follow cliParse, which fills the
  // text in, and an empty name counts as none.
  if (wantsOut && a.out.empty()) return cliRefuse(cli, "no output file given (-o OUT)");
  return kCliGoOn;
}

// Loads the pattern or says in one line why not.
bool loadPattern(const char* command, const std::string& path, PoolPtr<Sti>& image, size_t& size, int& result) {
  const char* file = path.c_str();
  Sti* img = nullptr;
  // Success is judged by the image pointer, not by the code. The code is handed back in both
  // cases, so a pattern that loads with a nonzero result still goes on, and info can show that
  // result.
  result = stiLoadCode(file, &img, &size);
  if (img == nullptr) {
    if (result == kStiNoReader) {
      std::fprintf(stderr, "lptool %s: %s: no pattern reader for this file's extension\n", command, file);
    } else {
      std::fprintf(stderr, "lptool %s: %s: %s (code %d)\n", command, file, stiResultName(result), result);
    }
    return false;
  }
  // The image belongs to the caller's PoolPtr from here on, so each later return frees it without
  // further code.
  image.reset(img);
  return true;
}

// A pattern command's start: its help, its arguments and the pattern
// loaded. True when the command goes on with `p`; false when it is done, and
// `exitCode` is its exit code (0 after the help, a usage error, or
// kExitFile when the pattern cannot be loaded).
struct LoadedPattern {
  // Declared by each command before loading, so it owns the image until the command returns. The
  // size is the image's length in bytes, which the writing and drawing calls need beside the
  // pointer; the result is the reader's code.
  PatternArgs args;
  PoolPtr<Sti> image;
  size_t size = 0;
  int result = 0;
};
bool startCommand(const char* command, const char* help, const char* allowed, int argc, char** argv,
                  LoadedPattern& p, int& exitCode) {
  CliCommand cli(std::string("lptool ") + command, help);
  // Arguments are settled before the file is touched, so help or a usage error never waits for a
  // load. exitCode is written only on the way to false; after true it still holds the caller's
  // value.
  if (const int rc = parseArgs(cli, argc, argv, allowed, p.args); rc != kCliGoOn) {
    exitCode = rc;
    return false;
  }
  if (!loadPattern(command, p.args.file, p.image, p.size, p.result)) {
    exitCode = kExitFile;
    return false;
  }
  return true;
}

// Prints the whole object as one line, piece by piece. Every separator goes in front of an
// element, except the first, so no list ends in a comma and a pattern with no rows gives
// "pixels":[].
void printJson(const Sti* s, int result) {
  std::printf("{\"rows\":%u,\"stitches\":%u,\"mainColor\":%u,\"kind\":%u,\"colorCount\":%u,\"flags\":%u,\"result\":%d,",
              s->rows, s->stitches, s->mainColor, s->kind, s->colorCount, s->flags, result);
  std::printf("\"palette\":[");
  for (unsigned i = 0; i < kStiPaletteEntries; ++i) {
    const StiColor& c = s->palette[i];
    std::printf("%s[%u,%u,%u,%u]", i == 0 ? "" : ",", c.blue, c.green, c.red, c.flags);
  }
  std::printf("],\"pixels\":[");
  // One row is collected here and written with a single call; the string is reused to save
  // allocations. A second row of pixels 0, 1, 1 becomes ",[0,1,1]".
  std::string line;
  for (unsigned r = 0; r < s->rows; ++r) {
    line = r == 0 ? "[" : ",[";
    const uint8_t* row = stiRow(s, r);
    // Pixels are bytes, so the longest text is ",255": four characters and the terminator, which
    // fits in 8.
    char num[8];
    for (unsigned i = 0; i < s->stitches; ++i) {
      std::snprintf(num, sizeof num, i == 0 ? "%u" : ",%u", row[i]);
      line += num;
    }
    line += ']';
    std::fputs(line.c_str(), stdout);
  }
  std::printf("]}\n");
}

}  // namespace

std::string lptoolPatternInfoHelp() {
  return "usage: lptool info FILE [--json]\n"
         "Loads a pattern file by its extension and prints its rows, stitches,\n"
         "colour count, main colour, kind, flags and the reader's result code.\n"
         "--json prints one JSON object with rows, stitches, mainColor, kind,\n"
         "colorCount, flags, result, palette (256 x [blue, green, red, flags])\n"
         "and pixels (one array per row, the bottom row first).\n";
}

// Takes parsed values instead of argc and argv, so it skips startCommand and fills the arguments
// itself before the shared load. Returns kExitFile when the load fails, with the reason already
// printed.
int lptoolPatternInfo(const std::string& file, bool json) {
  LoadedPattern p;
  p.args.file = file;
  p.args.json = json;
  if (!loadPattern("info", p.args.file, p.image, p.size, p.result)) return kExitFile;
  const Sti* s = p.image.get();
  if (p.args.json) {
    printJson(s, p.result);
    return kExitOk;
  }
  std::printf("file:        %s\n", p.args.file.c_str());
  std::printf("rows:        %u\n", s->rows);
  std::printf("stitches:    %u\n", s->stitches);
  std::printf("colours:     %u (most in one row; %d in the image)\n", s->colorCount, stiCountColors(s));
  // Two values share this field: the low byte is the colour and the bits above it the origin.
  // 0x0203 prints as "3 (origin 2)".
  std::printf("main colour: %u (origin %u)\n", s->mainColor & 0xFFu, s->mainColor >> 8);
  std::printf("kind:        0x%02X%s\n", s->kind, (s->kind & kStiKindSymbols) != 0 ? " (stitch symbols)" : "");
  std::printf("flags:       0x%X%s%s%s%s\n", s->flags, stiGetWrap(s) ? " wrap" : "", stiHasMemo(s) ? " memo" : "",
              stiHasRowColors(s) ? " row-colours" : "", stiHasFeeders(s) ? " feeders" : "");
  std::printf("size:        %zu bytes\n", p.size);
  std::printf("result:      %d\n", p.result);
  return kExitOk;
}

int cmdLoad(int argc, char** argv) {
  LoadedPattern p;
  int exitCode = kExitOk;
  if (!startCommand("load",
                    "usage: lptool load FILE -o OUT.sti\n"
                    "Loads a pattern file by its extension and writes the pattern image to\n"
                    "OUT.sti byte for byte.\n",
                    "o", argc, argv, p, exitCode))
    return exitCode;
  // The image goes out exactly as it lies in memory, so the length must be the one the loader
  // gave.
  if (stiWriteFile(p.args.out.c_str(), p.image.get(), p.size) != 0) {
    std::fprintf(stderr, "lptool load: %s: cannot write the pattern image\n", p.args.out.c_str());
    return kExitFile;
  }
  return kExitOk;
}

int cmdPicture(int argc, char** argv) {
  LoadedPattern p;
  int exitCode = kExitOk;
  if (!startCommand("picture",
                    "usage: lptool picture FILE -o OUT.bmp [--ruler]\n"
                    "Loads a pattern file by its extension and draws it as an 8-bit bitmap.\n"
                    "--ruler adds the ruler border (colour patterns only).\n",
                    "or", argc, argv, p, exitCode))
    return exitCode;
  // Must come before the drawing call, which reads the kind from these same bytes. Only the copy
  // in memory changes, not the pattern file.
  if (p.args.ruler) p.image->kind |= kStiKindRuler;
  const auto* bytes = reinterpret_cast<const uint8_t*>(p.image.get());
  int rc = stiToBmp(p.args.out.c_str(), nullptr, nullptr, p.args.file.c_str(), bytes, p.size);
  if (rc != 0) {
    // This code concerns the output, so the message names OUT; any other code is reported against
    // the pattern file.
    if (rc == kStiCannotOpen) {
      std::fprintf(stderr, "lptool picture: %s: cannot write the picture\n", p.args.out.c_str());
    } else {
      std::fprintf(stderr, "lptool picture: %s: %s (code %d)\n", p.args.file.c_str(), stiResultName(rc), rc);
    }
    return kExitFile;
  }
  return kExitOk;
}
