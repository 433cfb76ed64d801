// Pattern conversion: from a pattern image to the row image the box knits.
//
// The conversion loads a pattern file, checks it against the knit options,
// applies the options in their fixed order (crop, spacing, doubling,
// turning, colour swaps, mirrors, birdseye, width, margins, wrap, end
// needles, the multi-colour techniques, lace), checks the result against
// the machine and builds a new pattern image. A real conversion then writes
// the ".sti" file, builds the box row image and its checksum; a preview
// writes the preview page instead.
//
// Nothing here shows a window. Every message the conversion has for the
// user is added to a ConvReport as (id, values, what happens next); the GUI
// shows them and loops back to the options dialog or the file dialog, the
// command-line tool prints them. Message texts: LpUtil/strings.h.
//
// Sizes: widths and heights are 16-bit, as in the pattern image; a step
// that would go beyond them, and a row image of 65 536 bytes or more, is
// refused with message kMsgTooLarge rather than wrapped around.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Common/sti.h"
#include "LpUtil/convert/knit_options.h"
#include "LpUtil/convert/row_image.h"
#include "platform/paths.h"

// What the caller does after a message.
enum class ConvNext {
  Continue,          // a note; the conversion goes on
  StepSkipped,       // the step was not applied; the conversion goes on
  End,               // the conversion is over
  OptionsAgain,      // show the options dialog again
  AskAnotherFile,    // a Yes/No question: Yes = choose another file,
                     // No = show the options dialog again
};

inline constexpr int kMsgTitle = 3031;       // title of every numbered message here
inline constexpr int kMsgTooLarge = 3046;    // a step would exceed the 16-bit limits
inline constexpr int kMsgMargin = 0;         // "No main color found in row %d"
inline constexpr int kMsgBadOption = 3092;   // an option value out of range
inline constexpr int kMsgStiNotSaved = 3122; // the converted image file could not be written

struct ConvMessage {
  int id = 0;                       // numbered string, or kMsgMargin
  std::vector<std::string> values;  // fill the text's fields in order
  ConvNext next = ConvNext::End;
  bool ownerWindow = true;          // false for 3044, 3124 and 3094
};

// The message's text (the numbered string with its values filled in) and
// its title text.
std::string convMessageText(const ConvMessage& m);
std::string convMessageTitle(const ConvMessage& m);

struct ConvReport {
  std::vector<ConvMessage> messages;
  // The message that stopped the conversion (null when it did not stop).
  const ConvMessage* stop() const;
};

enum class ConvMode { Real, Preview };

enum class [[nodiscard]] ConvStatus {
  Ok = 0,
  Stopped,  // the last message of the report says why and what comes next
};

// The result of a conversion.
struct ConvOutput {
  std::vector<uint8_t> image;  // the converted pattern image (a whole Sti block)
  // Real conversion only:
  std::vector<uint8_t> rowImage;  // the box row image
  uint16_t rows = 0;
  uint16_t paddedWidth = 0;
  uint8_t startPos = 2;
  PatternChecksum checksum{};
  std::string stiPath;  // where convertFile saved the converted image
};

// Converts a pattern image held in `image` (a whole Sti block as a reader
// hands it out; it is checked before use and never changed) with `opts`.
// Covers everything from the wrap flag to the new image and, for a real
// conversion, the row image and checksum. Ok or Stopped; messages that did
// not stop the conversion (skipped steps, notes) are in the report too.
// `source` names the image in messages (normally the pattern file's path).
ConvStatus convertImage(std::span<const uint8_t> image, std::string_view source, const KnitOptions& opts,
                        ConvMode mode, ConvReport& report, ConvOutput& out);

// The options dialog's rules, for the programs that take the knit options
// without the dialog (lptool convert and send), checked in the dialog's
// order before anything is loaded: the width field's check
// (knitOptionsWidthFits; kMsgBadOption naming the width and the machine),
// then knitOptionsConflict (3058, 3059). Ok, or Stopped with the message,
// whose next step is OptionsAgain.
ConvStatus convCheckOptions(const KnitOptions& opts, ConvReport& report);

// Loads `path` through the load by extension and converts it. Messages
// 3039 (no "." in the path) and 3040 (nothing loaded) come from here. A real
// conversion also saves the converted image in the cache folder under
// convStiFilePath (a note, kMsgStiNotSaved, when that fails).
ConvStatus convertFile(const std::string& path, const KnitOptions& opts, ConvMode mode, ConvReport& report,
                       ConvOutput& out);

// ---- File names ----

// Splits a pattern path at its last folder separator ('/' or '\\'): the
// name, and the folder with its final separator ("" when there is none).
void convSplitPath(std::string_view path, std::string& name, std::string& folder);

// The name of the converted image file for the pattern named `name` (the
// file name without folder): its extension (from the last ".") replaced by
// ".sti", or ".sti" appended when it has none. The knitting run finds the
// file by the same rule.
std::string convStiFileName(std::string_view name);

// The full path of that file in the cache folder.
PathResult convStiFilePath(std::string_view pattern2Load, std::string& out);
