// lptool convert: the pattern conversion from the command line, the same
// code the Download button runs. Options are the knit options as flags; a
// refusal prints the program's own message with its number.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Common/readers.h"
#include "Common/sti.h"
#include "LpUtil/convert/convert.h"
#include "LpUtil/convert/knit_options.h"
#include "LpUtil/convert/preview.h"
#include "tools/lptool.h"

namespace {

struct FlagOption {
  const char* flag;
  int32_t KnitOptions::*field;
};

constexpr FlagOption kFlags[] = {
    {"--center", &KnitOptions::Center},
    {"--repeat", &KnitOptions::Repeat},
    {"--wrap", &KnitOptions::Wrap},
    {"--double-rows", &KnitOptions::DoubleRows},
    {"--double-sts", &KnitOptions::DoubleSts},
    {"--mirror", &KnitOptions::Mirror},
    {"--chevron", &KnitOptions::Chevron},
    {"--mirror-v", &KnitOptions::MirrorV},
    {"--reflection", &KnitOptions::Reflection},
    {"--upside-down", &KnitOptions::UpsideDown},
    {"--reversed", &KnitOptions::Reversed},
    {"--negative", &KnitOptions::Negative},
    {"--exchange", &KnitOptions::Exchange},
    {"--birdseye-l", &KnitOptions::BirdseyeL},
    {"--birdseye-r", &KnitOptions::BirdseyeR},
    {"--spaced", &KnitOptions::Spaced},
    {"--end-needles", &KnitOptions::EndNeedles},
    {"--skip-stitch", &KnitOptions::SkipStitch},
    {"--fairisle-rib", &KnitOptions::FairisleRib},
    {"--jacquard", &KnitOptions::Jacquard},
    {"--double-bed", &KnitOptions::DoubleBed},
};

constexpr FlagOption kNumbers[] = {
    {"--width", &KnitOptions::Width},
    {"--left-margin", &KnitOptions::LeftMargin},
    {"--right-margin", &KnitOptions::RightMargin},
    {"--pi-left", &KnitOptions::PI_Left},
    {"--pi-right", &KnitOptions::PI_Right},
    {"--pi-bottom", &KnitOptions::PI_Bottom},
    {"--pi-top", &KnitOptions::PI_Top},
};

struct Args {
  const char* file = nullptr;
  const char* out = nullptr;
  const char* rowsOut = nullptr;
  bool preview = false;
  bool lace = false;
  bool open = false;
  bool yes = false;
  KnitOptions opts;
};

void usage(FILE* to) {
  std::fprintf(to,
               "usage: lptool convert FILE [options] [-o OUT.sti] [--rows-out OUT.bin]\n"
               "                       [--preview [--open]] [--lace] [--yes]\n"
               "Converts a pattern file with the knit options, as the Download button\n"
               "does, and prints: checksum <16 hex digits> rows <n> stitches <padded width>\n"
               "\n"
               "knit options (none is on unless given):\n"
               "  --width N  --left-margin N  --right-margin N  --center  --repeat  --wrap\n"
               "  --double-rows  --double-sts  --mirror  --chevron  --mirror-v  --reflection\n"
               "  --upside-down  --reversed  --negative  --exchange  --birdseye-l  --birdseye-r\n"
               "  --spaced  --end-needles  --skip-stitch  --fairisle-rib  --jacquard  --double-bed\n"
               "  --start-pos left|right (default right)   --machine NAME|INDEX (default SK830)\n"
               "  --pi-left N  --pi-right N  --pi-bottom N  --pi-top N  --position N\n"
               "\n"
               "  -o OUT.sti        write the converted pattern image\n"
               "  --rows-out FILE   write the box row image bytes\n"
               "  --preview         convert for the preview page instead, write the page and\n"
               "                    its picture to the cache folder and print the page's path\n"
               "  --open            with --preview: open the page in the browser\n"
               "  --lace            write the lace version of the pattern beside it\n"
               "  --yes             answer Yes to the machine-width question (which means:\n"
               "                    choose another file); the default answer is No\n"
               "A refusal prints 'error <id>: <text>' and exits with 2.\n");
}

bool parseNumber(const char* text, long lo, long hi, int32_t& out) {
  if (text == nullptr || *text == '\0') return false;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool parse(int argc, char** argv, Args& a) {
  knitOptionsSelectMachine(a.opts, kMachineDefault);
  for (int i = 0; i < argc; ++i) {
    const char* w = argv[i];
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    bool done = false;
    for (const auto& f : kFlags) {
      if (std::strcmp(w, f.flag) == 0) {
        a.opts.*(f.field) = 1;
        done = true;
      }
    }
    for (const auto& f : kNumbers) {
      if (std::strcmp(w, f.flag) != 0) continue;
      if (!parseNumber(next, 0, 0xFFFF, a.opts.*(f.field))) {
        std::fprintf(stderr, "lptool convert: %s needs a number from 0 to 65535\n", w);
        return false;
      }
      ++i;
      done = true;
    }
    if (done) continue;
    if (std::strcmp(w, "--position") == 0) {
      if (!parseNumber(next, -0xFFFF, 0xFFFF, a.opts.Position)) {
        std::fprintf(stderr, "lptool convert: --position needs a number from -65535 to 65535\n");
        return false;
      }
      a.opts.hasPosition = true;
      ++i;
    } else if (std::strcmp(w, "--start-pos") == 0) {
      if (next != nullptr && std::strcmp(next, "left") == 0) {
        a.opts.StartPos = 1;
      } else if (next != nullptr && std::strcmp(next, "right") == 0) {
        a.opts.StartPos = 2;
      } else {
        std::fprintf(stderr, "lptool convert: --start-pos needs left or right\n");
        return false;
      }
      ++i;
    } else if (std::strcmp(w, "--machine") == 0) {
      int32_t index = -1;
      if (next != nullptr && !parseNumber(next, 0, kMachineCount - 1, index)) index = machineFindByName(next);
      if (index < 0) {
        std::fprintf(stderr, "lptool convert: --machine needs a machine name (SK830 ...) or index 0 to 7\n");
        return false;
      }
      knitOptionsSelectMachine(a.opts, index);
      ++i;
    } else if (std::strcmp(w, "-o") == 0 || std::strcmp(w, "--rows-out") == 0) {
      if (next == nullptr) {
        std::fprintf(stderr, "lptool convert: %s needs a file name\n", w);
        return false;
      }
      (w[1] == 'o' ? a.out : a.rowsOut) = next;
      ++i;
    } else if (std::strcmp(w, "--preview") == 0) {
      a.preview = true;
    } else if (std::strcmp(w, "--lace") == 0) {
      a.lace = true;
    } else if (std::strcmp(w, "--open") == 0) {
      a.open = true;
    } else if (std::strcmp(w, "--yes") == 0) {
      a.yes = true;
    } else if (w[0] == '-' && w[1] != '\0') {
      std::fprintf(stderr, "lptool convert: unknown option '%s' (try lptool convert --help)\n", w);
      return false;
    } else if (a.file == nullptr) {
      a.file = w;
    } else {
      std::fprintf(stderr, "lptool convert: more than one file given\n");
      return false;
    }
  }
  if (a.file == nullptr) {
    std::fprintf(stderr, "lptool convert: no pattern file given (try lptool convert --help)\n");
    return false;
  }
  if (a.preview && (a.out != nullptr || a.rowsOut != nullptr)) {
    std::fprintf(stderr, "lptool convert: -o and --rows-out need a real conversion, not --preview\n");
    return false;
  }
  return true;
}

const char* nextStep(ConvNext n, bool yes) {
  switch (n) {
    case ConvNext::Continue:
    case ConvNext::StepSkipped: return "step skipped";
    case ConvNext::End: return "conversion ended";
    case ConvNext::OptionsAgain: return "change the options";
    case ConvNext::AskAnotherFile: return yes ? "answered Yes: choose another file" : "answered No: change the options";
  }
  return "";
}

// The conversion's messages other than the one that stopped it, as notes
// on standard error with the step the program would take next.
void printNotes(const ConvReport& report, bool yes) {
  for (const auto& m : report.messages) {
    if (&m == report.stop()) continue;
    std::fprintf(stderr, "note %d: %s (%s)\n", m.id, convMessageText(m).c_str(), nextStep(m.next, yes));
  }
}

bool writeBytes(const char* path, const void* data, size_t size) {
  if (stiWriteBytes(path, data, size) == 0) return true;
  std::fprintf(stderr, "lptool convert: %s: cannot write the file\n", path);
  return false;
}

}  // namespace

int cmdConvert(int argc, char** argv) {
  if (lptoolWantsHelp(argc, argv)) {
    usage(stdout);
    return kExitOk;
  }
  Args a;
  if (!parse(argc, argv, a)) return kExitUsage;

  if (a.lace) {
    Sti* raw = nullptr;
    size_t size = 0;
    if (stiLoad(a.file, &raw, &size)) {
      PoolPtr<Sti> image(raw);
      const int r = laceFileWrite(a.file, image.get());
      if (r == kLaceFileOk) {
        std::printf("lace %s\n", laceFileName(a.file).c_str());
      } else {
        std::fprintf(stderr, "lptool convert: no lace file written (result %d)\n", r);
      }
    }
  }

  ConvReport report;
  ConvOutput out;
  const ConvMode mode = a.preview ? ConvMode::Preview : ConvMode::Real;
  ConvStatus st = convCheckOptions(a.opts, report);
  if (st == ConvStatus::Ok) st = convertFile(a.file, a.opts, mode, report, out);
  printNotes(report, a.yes);
  if (st != ConvStatus::Ok) {
    const ConvMessage* m = report.stop();
    if (m != nullptr) {
      std::printf("error %d: %s\n", m->id, convMessageText(*m).c_str());
      std::fprintf(stderr, "lptool convert: %s\n", nextStep(m->next, a.yes));
    }
    return kExitUsage;
  }
  if (a.preview) {
    std::string name, folder, page;
    convSplitPath(a.file, name, folder);
    const int r = previewWriteConversion(out.image, name, page);
    if (r != 0) {
      std::fprintf(stderr, "lptool convert: the preview page cannot be written: %s\n", stiResultName(r));
      return kExitFailure;
    }
    std::printf("%s\n", page.c_str());
    if (a.open && previewStartBrowser(page) != 0) {
      std::fprintf(stderr, "lptool convert: the browser cannot be started\n");
    }
    return kExitOk;
  }
  if (a.out != nullptr && !writeBytes(a.out, out.image.data(), out.image.size())) return kExitFailure;
  if (a.rowsOut != nullptr && !writeBytes(a.rowsOut, out.rowImage.data(), out.rowImage.size())) return kExitFailure;
  std::printf("checksum %s rows %u stitches %u\n", patternChecksumText(out.checksum).c_str(), out.rows,
              out.paddedWidth);
  return kExitOk;
}

int lptoolConvertForSend(int argc, char** argv, ConvOutput& out, std::string& file) {
  Args a;
  if (!parse(argc, argv, a)) return kExitUsage;
  if (a.preview || a.lace || a.out != nullptr || a.rowsOut != nullptr) {
    std::fprintf(stderr, "lptool send: -o, --rows-out, --preview and --lace belong to lptool convert\n");
    return kExitUsage;
  }
  ConvReport report;
  ConvStatus st = convCheckOptions(a.opts, report);
  if (st == ConvStatus::Ok) st = convertFile(a.file, a.opts, ConvMode::Real, report, out);
  printNotes(report, a.yes);
  if (st != ConvStatus::Ok) {
    const ConvMessage* m = report.stop();
    if (m != nullptr) std::printf("error %d: %s\n", m->id, convMessageText(*m).c_str());
    return kExitUsage;
  }
  file = a.file;
  return kExitOk;
}
