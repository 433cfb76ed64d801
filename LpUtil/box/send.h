// Pattern send: the send thread that hands a converted pattern to the box
// (head, one request per row, end) and compares the checksum the box
// computed over what it received with our own.
//
// The thread talks to the box only through the mailboxes and to its caller
// only through collection items:
//   written  pChecksum, pnRows, pnStitches, ProgressRange, piRow, Progress,
//            _Status, XfrComplete (1 once the box confirmed the pattern),
//            InProgress (0 when the thread ends), BinaryChecksum (8 bytes,
//            after a confirmed transfer), ProtocolThread (when restarted)
//   read     Cancelling (looked at before each row and every 100 ms while
//            a reply is awaited; cleared when obeyed),
//            Port1, PatternDump
// The caller sets InProgress = 1 and XfrComplete = 0 before the start.
//
// Only a confirmed checksum is a success. A reply whose frame failed its
// block check is never believed. Each row is sent once: a damaged reply to
// it still shows the box took it, and the checksum after the end tells
// whether the box holds every row right. A damaged reply to the head or the
// end is waited out for a whole copy, else the request is sent again; a
// damaged checksum can only ever fail the comparison. Replies to earlier
// requests (late, or a second copy) are dropped by their code and row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Coll;

// Results of the send (the numbers are fixed).
inline constexpr int kSendConfirmed = 1;   // the box confirmed the pattern (also: no thread could be started)
inline constexpr int kSendCancelled = 3;   // Cancelling was set
inline constexpr int kSendFailed = -1;

// Messages (title 3031, no owner window).
inline constexpr int kMsgSendTitle = 3031;
inline constexpr int kMsgSendHeadWait = 3032;   // args: wait code
inline constexpr int kMsgSendAborted = 3033;    // status text
inline constexpr int kMsgSendRowWait = 3034;    // args: wait code
inline constexpr int kMsgSendEndWait = 3035;    // args: wait code
inline constexpr int kMsgSendChecksum = 3036;   // args: box checksum, own checksum
inline constexpr int kMsgSendFinished = 3037;   // status text
inline constexpr int kMsgSending = 3066;        // status text
inline constexpr int kMsgSendCancelled = 3067;  // status text

// The dump file written when PatternDump is set, in the cache folder.
inline constexpr const char* kSendDumpFile = "pattern_out.txt";

// What the conversion hands to the send thread; the thread owns it.
struct SendRecord {
  std::string path;              // the pattern file; its name (without folders) is sent
  std::vector<uint8_t> rowImage; // rows x paddedWidth / 8 bytes, row 0 first
  uint16_t rows = 0;
  uint16_t paddedWidth = 0;      // the stitch count the box is told
  uint8_t startPos = 2;
  Coll* coll = nullptr;
};

// The firmware rule for sending, asked of the box itself (the command line
// has no Download button to grey out): 0 when the identity the box gives
// names firmware that takes patterns (knitFirmwareAllowsSend);
// kSendFirmwareTooOld when it names other firmware (MajorVersion and
// MinorVersion then hold it); kSendFirmwareUnknown when the box gave no
// identity. Starts the protocol thread when it does not run.
inline constexpr int kSendFirmwareTooOld = 1;
inline constexpr int kSendFirmwareUnknown = 2;
int PatternSendFirmwareCheck(Coll* coll);

// The send thread's body, run on the calling thread: registers the thread
// name "Pattern2VT4", makes sure the protocol thread runs, sends and
// compares. Returns kSendConfirmed, kSendCancelled or kSendFailed.
int PatternSendRun(const SendRecord& rec);

