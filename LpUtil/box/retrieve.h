// Reading the stored pattern back from the box.
//
// The retrieval thread asks the box for its pattern status, then for every
// row of the stored pattern, and shows its progress through items of the
// caller's collection (the transfer dialog binds to the same items; their
// constants are in LpUtil/items.h):
//
//   pChecksum      the stored checksum as 16 upper-case hex digits
//   pnRows         rows
//   pnStitches     stitches
//   ProgressRange  rows
//   piRow, Progress  number of the row being read, from 1
//   _Status        ">>Retrieving..." (3073) while reading, ">>Retrieval
//                  finished" (3077) at every end
//
// With the item "PatternDump" non-zero it writes each reply to the text file
// "pattern_in.txt" in the cache folder (overwritten each time): the file and
// the numbers above are the only products; the rows are not kept.
//
// A box that holds no pattern (status rows 0) is sent the head of a 4-row,
// 256-stitch pattern named "test" and asked for its stored head (row 0);
// the rows and stitches read then come from that head.
//
// Failures are shown as numbered messages under title 3072 (lp_message.h):
// 3051 / 3032 / 3052 when the protocol thread ends while waiting for the
// status / header / row reply, the reply check's messages for box statuses.
// The box talks only through the mailboxes "VT" and "VTKnit"
// (protocol_thread.h); a reply whose frame arrived damaged is never used:
// the request (a read, or the same header again) is repeated instead.
//
// Thread safety: the retrieval thread is one of the program's worker
// threads; the formatting functions are pure.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "LpUtil/link/box_messages.h"

struct Coll;
struct LpWorker;

inline constexpr const char* kRetrieveDumpFile = "pattern_in.txt";

// Numbered messages (LpUtil/strings_en.cpp holds their English texts).
inline constexpr int kMsgRetrieveTitle = 3072;     // "Read pattern"
inline constexpr int kMsgRetrieveNoStatus = 3051;  // args: wait code
inline constexpr int kMsgRetrieveNoHeader = 3032;  // args: wait code
inline constexpr int kMsgRetrieveNoRow = 3052;     // args: wait code
inline constexpr int kMsgRetrieveDamaged = 3054;   // args: reply code; repeated damaged replies
inline constexpr int kMsgRetrieving = 3073;
inline constexpr int kMsgRetrieveFinished = 3077;
inline constexpr const char* kRetrievingFallback = ">>Retrieving...";
inline constexpr const char* kRetrieveFinishedFallback = ">>Retrieval finished";

// What the head of a box without a pattern is set to before its row-0 read.
inline constexpr uint16_t kRetrieveTestRows = 4;
inline constexpr uint16_t kRetrieveTestStitches = 256;
inline constexpr const char* kRetrieveTestName = "test";

// How often a request is repeated after a damaged reply before the
// retrieval gives up.
inline constexpr int kRetrieveDamagedTries = 5;

// ---- dump lines (pure) ------------------------------------------------------

// "Rows %d, Stitches %d, Checksum %02X%02X%02X%02X%02X%02X%02X%02X\n".
std::string retrieveDumpHeadLine(uint16_t rows, uint16_t stitches, const BoxChecksum& checksum);

// One row reply as a dump line: its 16 head bytes as "%02X " each, two
// blanks, the n row bytes (n = reply byte 7) the same way, "\n". A reply
// shorter than its head or than 16 + n bytes gives BoxResult::Truncated
// and leaves `line` empty.
BoxResult retrieveDumpRowLine(std::span<const uint8_t> reply, std::string& line);

// ---- the retrieval ------------------------------------------------------------

// The retrieval thread's body, run on the calling thread: names it
// "PatternFromVT4", reads the pattern as described above and returns 1 when
// every row was read, -1 otherwise. Needs a protocol thread named by
// "ProtocolThread" in `coll`.
int PatternFromVt4Thread(Coll* coll);

// Starts the retrieval on a worker thread (worker.h) after the
// ensure-running procedure. Null when no protocol thread runs (its message
// was shown) or no thread could be made (*sysError, may be null). The
// caller waits with lpWorkerWait; the result is the body's.
LpWorker* RetrieveStart(Coll* coll, int* sysError);
