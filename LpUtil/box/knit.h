// The knitting run: knitting the pattern stored in the box row by row.
//
// Three pieces, none of them tied to a window:
//   - the preparation (KnitPrepare): asks the box which pattern it holds,
//     finds the pattern image that matches it (the "Sti" item, else the
//     converted image file in the cache folder), sets the cams and builds
//     the knit table the dialog shows;
//   - the knit thread (KnitProc, started by KnitThreadStart): sets the cams
//     in the box, then asks for one row after the other, follows the box's
//     row reports, moves a cam when the box reports another width, wraps to
//     row 1 when "Wrap" is set, and stops within 100 ms of "Knitting" being
//     cleared;
//   - the pure helpers below (direction codes, cams, the knit table), which
//     the two use and the tests check on their own.
//
// Everything a caller shows travels through collection items of the run's
// collection (their constants are in LpUtil/items.h): "pChecksum", "pnRows",
// "pnStitches", "pCamLeft", "pCamRight", "piStartRow", "piRow", "Progress",
// "RowsKnitted", "Wrap", "Knitting", "hKnitThread", "KnitTable",
// "KnitTablePalette", "KnitTable_YPos", "CurrentContrastColor", "Left",
// "Right" and the status line "_Status".
// The GUI binds its dialog to them; lptool prints them.
//
// Thread safety: the pure helpers are reentrant. KnitPrepare runs on the
// caller's thread; KnitProc on its own; both talk to the box only through
// the protocol thread's mailboxes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "Common/sti.h"
#include "LpUtil/link/box_messages.h"
#include "platform/pool.h"

struct Coll;
struct CollTable;

// Message ids of the knitting run (numbered strings).
inline constexpr int kMsgKnitTitle = 3074;
inline constexpr int kMsgNoPatternStatus = 3051;  // args: code
inline constexpr int kMsgNoCamSet = 3053;         // args: code
inline constexpr int kMsgRowReceive = 3054;       // args: code
inline constexpr int kMsgNoMatchingPattern = 3055;
inline constexpr int kMsgPatternIncomplete = 3125;  // the box holds a send that was not confirmed
inline constexpr int kMsgKnitting = 3075;          // status ">>Knitting"
inline constexpr int kMsgKnittingFinished = 3078;  // status ">>Knitting finished"

// The white cell of the knit table and the colour of an image without yarn.
inline constexpr uint32_t kKnitWhite = 16777215;
inline constexpr uint8_t kKnitNoYarn = 255;

enum class [[nodiscard]] KnitResult {
  Ok = 0,
  BadArgument,    // null collection or table, or an image too small for its header
  NoFile,         // no "Sti" item and no readable converted image file
  Short,          // the file (or item) ends before the pixels its header names
  OtherRows,      // the file's rows are not the box's rows
  OtherChecksum,  // the file's row image does not give the box's checksum
  NoMemory,
};
const char* knitResultName(KnitResult r);

// ---- pure helpers ---------------------------------------------------------

// Direction code of the row with 0-based index `rowIndex` for a carriage
// that started on `startSide` (1 = left, anything else = right): 1 and 2
// alternate, the first row getting 1 when the carriage started on the left.
uint8_t knitDirectionCode(uint8_t startSide, uint32_t rowIndex);

// The cams that open the whole pattern of `stitches` stitches, in needles
// from the centre; an odd extra stitch goes to the left (61 -> -31, 30).
void knitCamsFor(uint16_t stitches, int32_t& left, int32_t& right);

// The cam update after a knitted row: `side` is the carriage side the box
// reported (1 = left), `half` half the box's stitches, `needles` byte 7 of
// the row report. Moves the right cam (carriage on the left) or the left
// cam (otherwise) and returns true when a cam changed.
bool knitCamUpdate(uint8_t side, int32_t half, uint8_t needles, int32_t& left, int32_t& right);

// True for the firmware versions that can knit under the computer's
// control: 2.2 and later 2.x, 1.130 and later 1.x.
bool knitSupported(int32_t major, int32_t minor);

// A colour value: blue x 65536 + green x 256 + red.
uint32_t knitColorValue(const StiColor& c);

// The knit table's display format for `stitches` stitches
// ("%3.3s  %-1.1S %-120.120hS %-1.1S %3.3s" for 60).
std::string knitTableFormat(uint16_t stitches);

// Checks that `image` holds a whole pattern image: the magic, the pixels
// its header names plus the terminator, and the row colours block when its
// flag is set. Ok, BadArgument (not even a header) or Short.
KnitResult knitCheckImage(std::span<const uint8_t> image);

// Builds the knit table of `image` (checked with knitCheckImage) for a
// carriage that starts on `startSide`: one row per pattern row, the top row
// first, with its six columns, the names and format rows, the table-wide
// fields and the selection on pattern row 1. The caller destroys *out.
KnitResult knitBuildTable(std::span<const uint8_t> image, uint8_t startSide, CollTable** out);

// ---- finding the pattern image ----------------------------------------------

// Finds the image of the box's pattern: a copy of the "Sti" item of `coll`
// when it holds one, else the converted image file named after the box's
// pattern name (made a safe file name first: the name comes from the box)
// in the cache folder, accepted only when whole, with the box's rows and
// checksum. `fromFile` says which one was used. Ok or a KnitResult that
// says why nothing fits.
KnitResult knitFindImage(Coll* coll, const BoxPatternStatus& box, PoolBlock& image, bool& fromFile);

// ---- the run ------------------------------------------------------------------

// Hooks of the run, process-wide. `beep` stands for the dialog's beep (a cam
// moved, the run ended). `rowDone` is told each knitted row right after its
// cam update and before the next row is asked for, on the knit thread: row
// number, the carriage side the box reported, the cams. It may clear
// "Knitting" to stop before the next row. Both may be null.
struct KnitHooks {
  void (*beep)(void* context) = nullptr;
  void (*rowDone)(void* context, uint16_t row, uint8_t side, int32_t camLeft, int32_t camRight) = nullptr;
  void* context = nullptr;
};
// Installs `hooks` and returns the previous ones.
KnitHooks knitSetHooks(const KnitHooks& hooks);

// The preparation of a knitting run (the knit dialog's procedure without
// its dialog): makes sure the protocol thread runs, asks the box for its
// pattern, sets "pChecksum", "pnRows", "pnStitches", "RowsKnitted" (0) and
// "piStartRow" (1), refuses a pattern whose send from here was never
// confirmed by the box (message 3125; send_state.h), finds the pattern
// image (message 3055 when none fits),
// sets the cams, stores the knit table, its palette, "KnitTable_YPos",
// "CurrentContrastColor", "Left" and "Right", and sets "Knitting" to 0.
// Returns -1 when the pattern status request failed, else 1; *ready (may
// be null) is true when the run can start (the dialog would open), and
// *box (may be null) gets the box's pattern status.
int KnitPrepare(Coll* coll, bool* ready, BoxPatternStatus* box);

// The end of a run (after the knit thread ended): removes "Knitting",
// "_Status", "hKnitThread" and "PatStruct".
void KnitEnd(Coll* coll);

// The knit thread's result when the link to the box went under the run (the
// protocol thread ended: the port went away or the box stopped answering).
// "KnitLastRow" keeps the last row the box reported; "KnitLinkLost" is 1.
inline constexpr int kKnitLinkLost = -2;

// The knit thread's body, callable on any thread: returns 1 when it ended
// normally or was stopped, -1 after a box error, kKnitLinkLost after a lost
// link. Every end leaves "Knitting" at 0, sets the status line to
// ">>Knitting finished" and beeps.
//
// Each row the box reports knitted is saved as the run's position
// (knit_position.h); the run that knits the last row removes it. When
// "KnitResume" holds a row (a run going on after a lost link, or the
// position of one cut short), the run starts after that row instead of at
// "piStartRow": it first asks the box which row it knitted last, and counts
// the row after "KnitResume" as knitted when the box took it but its report
// never came. "KnitResume" is cleared as the run starts.
int KnitProc(Coll* coll);

// The Knit button: sets "Knitting" to 1, starts KnitProc with `coll` on a
// worker thread (worker.h) and stores its handle (a positive number, never
// reused while the process runs) as "hKnitThread". 0 when the thread cannot
// be made ("Knitting" is then 0 again).
int32_t KnitThreadStart(Coll* coll);
// Waits up to `ms` for the knit thread; true when it has ended (unknown
// handles count as ended).
bool KnitThreadWait(int32_t handle, unsigned ms);
// Forgets an ended thread and gives its result (1 or -1; 0 when unknown).
// Waits for the thread when it still runs.
int KnitThreadRelease(int32_t handle);
// The Close button: clears "Knitting", which stops the knit thread before
// its next row or within 100 ms while it waits for one.
void KnitStop(Coll* coll);
