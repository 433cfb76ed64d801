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

// Ties an option to its field through a pointer to member, so that one loop in lptoolKnitOptions
// declares a whole table. A further option of the same kind needs a row here and its mention in
// the help text.
struct FlagOption {
  const char* flag;
  int32_t KnitOptions::*field;
};

// A flag sets its field to 1 when given and leaves it alone otherwise; there is no form that sets
// it back to 0.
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

// These share one range, 0 to 65535, which lptoolKnitOptions passes for the whole table.
constexpr FlagOption kNumbers[] = {
    {"--width", &KnitOptions::Width},
    {"--left-margin", &KnitOptions::LeftMargin},
    {"--right-margin", &KnitOptions::RightMargin},
    {"--pi-left", &KnitOptions::PI_Left},
    {"--pi-right", &KnitOptions::PI_Right},
    {"--pi-bottom", &KnitOptions::PI_Bottom},
    {"--pi-top", &KnitOptions::PI_Top},
};

// An empty `out` or `rowsOut` means that file is not written. `open` has an effect only together
// with `preview`.
struct Args {
  LptoolKnitArgs knit;
  std::string out;
  std::string rowsOut;
  bool preview = false;
  bool lace = false;
  bool open = false;
};

// "SK830, SK840, ..." from the machine table, for the refusal of --machine.
std::string machineNames() {
  // Joined in index order, the same index that --machine accepts, so the first name is machine 0.
  std::string names;
  for (int i = 0; i < kMachineCount; ++i) {
    if (i > 0) names += ", ";
    names += machineByIndex(i)->Machine;
  }
  return names;
}

constexpr const char* kUsage =
    "usage: lptool convert FILE [options] [-o OUT.sti] [--rows-out OUT.bin]\n"
    "                       [--preview [--open]] [--lace] [--yes]\n"
    "Converts a pattern file with the knit options, as the Download button\n"
    "does, and prints: checksum <16 hex digits> rows <n> stitches <padded width>\n"
    "\n"
    "knit options (none is on unless given; --opt=value works as --opt value):\n"
    "  --width N  --left-margin N  --right-margin N  --center  --repeat  --wrap\n"
    "  --double-rows  --double-sts  --mirror  --chevron  --mirror-v  --reflection\n"
    "  --upside-down  --reversed  --negative  --exchange  --birdseye-l  --birdseye-r\n"
    "  --spaced  --end-needles  --skip-stitch  --fairisle-rib  --jacquard  --double-bed\n"
    "  --start-pos left|right (default right)   --machine NAME|INDEX (default SK830)\n"
    "  --pi-left N  --pi-right N  --pi-bottom N  --pi-top N  --position N\n"
    "  --yes             answer Yes to the machine-width question (which means:\n"
    "                    choose another file); the default answer is No\n"
    "\n"
    "  -o OUT.sti        write the converted pattern image\n"
    "  --rows-out FILE   write the box row image bytes\n"
    "  --preview         convert for the preview page instead, write the page and\n"
    "                    its picture to the cache folder and print the page's path\n"
    "  --open            with --preview: open the page in the browser\n"
    "  --lace            write the lace version of the pattern beside it\n"
    "A refusal prints 'error <id>: <text>' on standard error and exits with 4; a\n"
    "file that cannot be read or written exits with 3 (see lptool --help).\n";

int parse(CliCommand& cli, int argc, char** argv, Args& a) {
  lptoolKnitOptions(cli, a.knit);
  cliText(cli, "-o", a.out, "a file name");
  cliText(cli, "--rows-out", a.rowsOut, "a file name");
  cliFlag(cli, "--preview", a.preview);
  cliFlag(cli, "--lace", a.lace);
  cliFlag(cli, "--open", a.open);
  if (const int rc = cliParse(cli, argc, argv); rc != kCliGoOn) return rc;
  // Refused before anything is converted: the preview branch of cmdConvert returns ahead of the
  // code that writes these two files.
  if (a.preview && (!a.out.empty() || !a.rowsOut.empty()))
    return cliRefuse(cli, "-o and --rows-out need a real conversion, not --preview");
  return kCliGoOn;
}

// `yes` matters for AskAnotherFile alone. The empty text at the end is for a value that is none of
// the enumerators.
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
    // Compared by address, since another message may carry the same number. The loop takes
    // references for this reason: the address of a copy would not match. When nothing stopped the
    // conversion, every message is a note.
    if (&m == report.stop()) continue;
    std::fprintf(stderr, "note %d: %s (%s)\n", m.id, convMessageText(m).c_str(), nextStep(m.next, yes));
  }
}

bool writeBytes(const char* path, const void* data, size_t size) {
  if (stiWriteBytes(path, data, size) == 0) return true;
  std::fprintf(stderr, "lptool convert: %s: cannot write the file\n", path);
  return false;
}

// The exit code of a conversion that stopped: a file that could not be
// loaded is a file problem, anything else a refusal of the pattern.
int stopExit(const ConvMessage* m) {
  // A null `m`, a stop without a message, counts as a refusal too.
  if (m != nullptr && (m->id == 3039 || m->id == 3040)) return kExitFile;
  return kExitRefused;
}

}  // namespace

// Declares the FILE and the knit options on `cli`. The declarations keep references into `k`,
// which is filled only during cliParse, so `k` must stay alive and in place until then.
void lptoolKnitOptions(CliCommand& cli, LptoolKnitArgs& k) {
  // Selected before the parse, so that a command line without --machine still has a machine.
  knitOptionsSelectMachine(k.opts, kMachineDefault);
  cliPositional(cli, "file", k.file, "no pattern file given");
  for (const auto& f : kFlags) cliFlag(cli, f.flag, k.opts.*(f.field));
  for (const auto& f : kNumbers) cliNumber(cli, f.flag, 0, 0xFFFF, k.opts.*(f.field));
  // hasPosition tells --position 0 from no --position, which the number alone could not.
  cliNumber(cli, "--position", -0xFFFF, 0xFFFF, k.opts.Position, &k.opts.hasPosition);
  cliValue(cli, "--start-pos", "left or right", [&k](const std::string& word) {
    if (word != "left" && word != "right") return false;
    // Left is stored as 1 and right as 2. The words must match exactly: "Left" is refused.
    k.opts.StartPos = word == "left" ? 1 : 2;
    return true;
  });
  static const std::string machines = "a machine name (" + machineNames() + ") or index 0 to 7";
  // cliParse takes values in the order of declaration, not as typed, so the machine is selected
  // after the numbers and --start-pos are stored, wherever --machine stands on the command line.
  cliValue(cli, "--machine", machines.c_str(), [&k](const std::string& word) {
    long index = -1;
    // The index is tried first, then the name: "3" selects machine 3, while a number outside the
    // range is looked up as a name and refused if none matches.
    if (!cliReadNumber(word, 0, kMachineCount - 1, index)) index = machineFindByName(word);
    return index >= 0 && knitOptionsSelectMachine(k.opts, static_cast<int>(index));
  });
  // The answer only changes the wording of the notes and of the next step; convertFile is not told
  // it.
  cliFlag(cli, "--yes", k.yes);
}

int cmdConvert(int argc, char** argv) {
  CliCommand cli("lptool convert", kUsage);
  Args a;
  if (const int rc = parse(cli, argc, argv, a); rc != kCliGoOn) return rc;
  const char* file = a.knit.file.c_str();

  // The lace file is a side product made ahead of the conversion. Whether it succeeds or not, the
  // conversion still runs and alone decides the exit code. If stiLoad fails, nothing is printed at
  // this point.
  if (a.lace) {
    Sti* raw = nullptr;
    size_t size = 0;
    if (stiLoad(file, &raw, &size)) {
      // The pointer takes over the loaded image, so it is released on both outcomes below.
      PoolPtr<Sti> image(raw);
      const int r = laceFileWrite(file, image.get());
      if (r == kLaceFileOk) {
        std::printf("lace %s\n", laceFileName(file).c_str());
      } else {
        std::fprintf(stderr, "lptool convert: no lace file written (result %d)\n", r);
      }
    }
  }

  ConvReport report;
  ConvOutput out;
  const ConvMode mode = a.preview ? ConvMode::Preview : ConvMode::Real;
  // The options are checked first, and a refusal there means the file is not converted. Both steps
  // write to the same report, so the notes printed next can come from either.
  ConvStatus st = convCheckOptions(a.knit.opts, report);
  if (st == ConvStatus::Ok) st = convertFile(file, a.knit.opts, mode, report, out);
  printNotes(report, a.knit.yes);
  if (st != ConvStatus::Ok) {
    // May be null; then only the exit code tells of the stop.
    const ConvMessage* m = report.stop();
    if (m != nullptr) {
      std::fprintf(stderr, "error %d: %s\n", m->id, convMessageText(*m).c_str());
      std::fprintf(stderr, "lptool convert: %s\n", nextStep(m->next, a.knit.yes));
    }
    return stopExit(m);
  }
  if (a.preview) {
    std::string name, folder, page;
    convSplitPath(file, name, folder);
    const int r = previewWriteConversion(out.image, name, page);
    if (r != 0) {
      std::fprintf(stderr, "lptool convert: the preview page cannot be written: %s\n", stiResultName(r));
      return kExitFile;
    }
    std::printf("%s\n", page.c_str());
    // The page is already written and its path printed, so a browser that does not start leaves
    // the exit code at kExitOk.
    if (a.open && previewStartBrowser(page) != 0) {
      std::fprintf(stderr, "lptool convert: the browser cannot be started\n");
    }
    return kExitOk;
  }
  // The image is written before the rows, and the first failure ends the command: if the rows
  // fail, the image file is already there. The checksum line below therefore appears only when
  // each requested file was written.
  if (!a.out.empty() && !writeBytes(a.out.c_str(), out.image.data(), out.image.size())) return kExitFile;
  if (!a.rowsOut.empty() && !writeBytes(a.rowsOut.c_str(), out.rowImage.data(), out.rowImage.size()))
    return kExitFile;
  std::printf("checksum %s rows %u stitches %u\n", patternChecksumText(out.checksum).c_str(), out.rows,
              out.paddedWidth);
  return kExitOk;
}

// The real conversion of cmdConvert without its files and its checksum line: the result stays in
// `out` for the caller, who should use it only after kExitOk. Notes and the refusal still go to
// standard error, and the other exit codes are those of stopExit.
int lptoolConvertForSend(const LptoolKnitArgs& k, ConvOutput& out) {
  ConvReport report;
  ConvStatus st = convCheckOptions(k.opts, report);
  if (st == ConvStatus::Ok) st = convertFile(k.file, k.opts, ConvMode::Real, report, out);
  printNotes(report, k.yes);
  if (st != ConvStatus::Ok) {
    const ConvMessage* m = report.stop();
    if (m != nullptr) std::fprintf(stderr, "error %d: %s\n", m->id, convMessageText(*m).c_str());
    return stopExit(m);
  }
  return kExitOk;
}
