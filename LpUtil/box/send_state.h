// What this computer last sent to the box, and whether the box confirmed it.
//
// The box cannot tell a whole pattern from one whose send stopped half way:
// the head alone makes it report the full row count and the checksum the
// PC announced, and the rows never sent read back as zeros. So the send
// keeps its own account in the cache folder: before the head goes out it
// records the pattern as unconfirmed, and only the box's matching checksum
// after the end turns that into confirmed. A send that is cancelled, fails
// or is killed leaves the record unconfirmed, and knitting (the dialog and
// lptool knit) refuses the box's pattern while it is the one recorded.
//
// The file is text, one field per line, replaced in one step:
//   tn7link send 1
//   checksum 0E0004F063EBF99E
//   rows 500
//   stitches 64
//   state unconfirmed        (or: confirmed)
#pragma once

#include <cstdint>
#include <string_view>

#include "LpUtil/link/box_messages.h"

struct SendState {
  BoxChecksum checksum{};
  uint16_t rows = 0;
  uint16_t stitches = 0;  // the padded width the box is told
  bool confirmed = false;
};

enum class [[nodiscard]] SendStateResult {
  Ok = 0,
  NoFile,       // nothing recorded (or no cache folder)
  Malformed,    // a file this program did not write
  SystemError,  // the file could not be written; errno is kept
};
const char* sendStateResultName(SendStateResult r);

// Writes `s` as the record, replacing the previous one at once.
SendStateResult sendStateSave(const SendState& s);
// The parse of the record, for the tests.
SendStateResult sendStateParse(std::string_view text, SendState& out);

// What the record says about the pattern the box reports.
enum class StoredPattern {
  Unknown,      // no record, or the record is of another pattern
  Complete,     // sent from here, and the box confirmed its checksum
  Incomplete,   // sent from here, and the send was never confirmed
};
// The box's pattern is the recorded one when its rows, stitches and
// checksum agree; the checksum's first byte is left out, as the box may
// report there where its carriage stands rather than the start position
// the pattern was sent with.
StoredPattern sendStateOf(const BoxPatternStatus& box);
