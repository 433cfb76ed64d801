// Where a knitting run stands, kept on disk so that a run cut short (the
// program killed, the computer switched off) can go on at the next row.
//
// The knit thread saves the position after every row the box reports
// knitted, in the cache folder, replacing the file in one step (a new file
// renamed over the old one), so a reader finds either the last position or
// the one before it, never half of one. The run that knits the pattern's
// last row removes it: there is nothing left to go on with.
//
// The file is text, one field per line:
//   tn7link knit position 1
//   checksum 0E0004F063EBF99E
//   row 37
//   cams -30 30
//   side left
// It is read back with every field checked; anything else is Malformed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct KnitPosition {
  std::string checksum;  // the pattern's checksum, 16 hex digits as "pChecksum" shows it
  uint16_t row = 0;      // the last row the box reported knitted, from 1
  int32_t camLeft = 0;   // the cams after that row, in needles from the centre
  int32_t camRight = 0;
  uint8_t side = 0;      // the carriage side after that row (1 = left)
};

enum class [[nodiscard]] KnitPositionResult {
  Ok = 0,
  NoFile,       // no position saved (or the cache folder cannot be found)
  Malformed,    // a file that is not a position this program wrote
  SystemError,  // the file could not be written or removed; errno is kept
};
const char* knitPositionResultName(KnitPositionResult r);

// The position file in the cache folder.
KnitPositionResult knitPositionPath(std::string& out);

// Writes `p` as the saved position, replacing the previous one at once.
KnitPositionResult knitPositionSave(const KnitPosition& p);

// Reads the saved position into `out` (unchanged unless Ok).
KnitPositionResult knitPositionLoad(KnitPosition& out);

// Parses the text of a position file; what knitPositionLoad does after
// reading the file. Exposed for the tests and the fuzz target.
KnitPositionResult knitPositionParse(std::string_view text, KnitPosition& out);

// The row a run goes on with after row `lastRow` of a pattern of `rows`
// rows: the next one, or row 1 again after the last when the pattern wraps;
// 0 when nothing is left to knit (or `lastRow` is not a row of the pattern).
uint16_t knitPositionNextRow(uint16_t lastRow, uint16_t rows, bool wrap);

// Forgets the saved position (Ok when there was none).
KnitPositionResult knitPositionClear();
