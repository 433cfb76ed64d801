// The link with the box as a pure state machine.
//
// The box is a passive station on a half-duplex line: it speaks only right
// after the PC polled it (POL), selected it (SEL) or invited it (CONT). The
// protocol thread runs this machine for the whole program: it polls, frames
// replies with their block check, hands one queued request at a time to the
// box, wakes an idle box, and recovers from a silent box by reopening the
// port and answering every queued request with 0xA6 0x8F.
//
// The machine does no I/O and reads no clock. It tells its driver what to do
// next (a LinkAction), the driver does it and feeds the outcome back (a
// LinkInput):
//
//     LinkMachine m;
//     linkInit(m, turnaroundMs, replyTo);
//     LinkAction a = linkStart(m);          // right after the port was opened
//     while (a.op != LinkOp::Exit) {
//       LinkInput in = perform(a);          // write / read / sleep / mailbox ...
//       a = linkStep(m, in);
//     }
//
// Every action has exactly one kind of answer:
//
//   op            driver does                                  answer
//   Write         write `bytes` in one write (yield around     Done
//                 it when `yieldAround`)
//   Read          read one byte within `ms`; a read cut short  Byte(b) / Timeout
//                 by a queued request counts as Timeout
//   Sleep         sleep `ms` (0 = yield)                       Done
//   Peek          look at the oldest message in "VT" without   Request(data, sender)
//                 removing it (this cancels an armed event)     / NoRequest
//   Remove        remove the oldest message from "VT", free it Done
//   Reject        remove the oldest message, answer its sender Done
//                 from "VT" with `bytes` (0xA6 0x8F ...), free
//   Deliver       send `bytes` from "VT" to m.replyTo          Done
//   ResetQueued   reset QueuedEvent                            Done
//   ArmQueued     arm QueuedEvent for the next arrival in "VT" Done
//   ClosePort     trace "About to close handle", close, mark    Done
//                 it closed, trace "Closed handle"
//   AnswerQueued  remove every message in "VT", answer each to Done
//                 its own sender with `bytes`, free it
//   Reopen        reopen the port by its name                  Reopened / ReopenFailed(err)
//   Exit          end the link loop: see LinkAction's exit     (none)
//                 fields; code 0xE0000 is the stop on request
//
// `trace` (when not None) is to be written to the debug trace before the
// action is carried out; linkTraceText formats it.
//
// An input of the wrong kind for the pending action is a driver bug: the
// machine keeps its state and answers LinkOp::BadInput.
//
// Not thread-safe: one machine belongs to the protocol thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// ---- fixed facts of the line ---------------------------------------------------

inline constexpr uint8_t kLinkSoh = 0x01;
inline constexpr uint8_t kLinkStx = 0x02;
inline constexpr uint8_t kLinkEtx = 0x03;
inline constexpr uint8_t kLinkEot = 0x04;
inline constexpr uint8_t kLinkEnq = 0x05;
inline constexpr uint8_t kLinkAck = 0x06;
inline constexpr uint8_t kLinkBel = 0x07;
inline constexpr uint8_t kLinkNak = 0x15;
inline constexpr uint8_t kLinkPollChar = 0x70;    // 'p'
inline constexpr uint8_t kLinkSelectChar = 0x71;  // 'q'

inline constexpr std::array<uint8_t, 3> kLinkPol = {kLinkEot, kLinkPollChar, kLinkEnq};
inline constexpr std::array<uint8_t, 3> kLinkSel = {kLinkEot, kLinkSelectChar, kLinkEnq};
inline constexpr std::array<uint8_t, 2> kLinkCont = {kLinkEot, kLinkBel};

// Frame: SOH len1 len2 STX data[len1] ETX BCC.
inline constexpr size_t kLinkFrameOverhead = 6;
inline constexpr size_t kLinkMaxRequest = 249;   // len1 + 6 must fit the one-byte write count
inline constexpr size_t kLinkMaxReceive = 255;

// Timing (milliseconds) and limits.
inline constexpr uint32_t kLinkTurnaroundMin = 200;
inline constexpr uint32_t kLinkInterByteMs = 50;
inline constexpr uint32_t kLinkWakeWaitMs = 2000;
inline constexpr uint32_t kLinkIdlePauseMs = 50;
inline constexpr uint32_t kLinkSilentPauseMs = 1000;
inline constexpr int kLinkResetLimit = 10;     // a time-out counter above this resets the link
inline constexpr int kLinkIdleLimit = 3;       // an idle counter above this starts a wake-up phase
inline constexpr int kLinkWakeAttempts = 10;

// Exit codes of the protocol thread.
inline constexpr uint32_t kLinkExitStopped = 0xE0000;
inline constexpr uint32_t kLinkExitWrite = 0x10000;       // + system error
inline constexpr uint32_t kLinkExitOverlapped = 0x20000;  // + system error
inline constexpr uint32_t kLinkExitOpen = 0x30000;        // + system error
inline constexpr uint32_t kLinkExitReopen = 0x40000;      // + system error

// The answer every queued request gets when the link gives up the port.
inline constexpr std::array<uint8_t, 16> kLinkGiveUpReply = {0xA6, 0x8F};

inline constexpr size_t kLinkMailboxNameMax = 31;

// Builds a frame around `data` (len2 = 0) into `out`; returns its length,
// or 0 when `data` is empty or longer than kLinkMaxRequest.
size_t linkBuildFrame(std::span<const uint8_t> data, std::span<uint8_t, kLinkMaxRequest + kLinkFrameOverhead> out);

// ---- the machine ------------------------------------------------------------------

enum class LinkState : uint8_t {
  Draining,    // unexpected or incomplete input (also at thread start)
  Polling,     // POL written, waiting for the answer
  Receiving,   // SOH received, reading the rest of the frame
  Delivering,  // frame complete: ACK/NAK written, data handed on
  Idle,        // EOT answer: counters, then wake-up or request handling
  Waking,      // the wake-up phase (CONT)
  Selecting,   // SEL written for the oldest request
  Sending,     // frame written, waiting for the box's ACK
  Silent,      // no answer to POL
  Resetting,   // link reset: close, answer queued requests, reopen
  Stopping,    // RQ_STOP taken
  Ended,       // the loop is over
};
const char* linkStateName(LinkState s);

enum class LinkOp : uint8_t {
  Write, Read, Sleep, Peek, Remove, Reject, Deliver, ResetQueued, ArmQueued,
  ClosePort, AnswerQueued, Reopen, Exit, BadInput,
};
const char* linkOpName(LinkOp op);

enum class LinkTrace : uint8_t {
  None,
  TimeoutOnPol,      // "timeout on pol"
  RqStopReceived,    // "RQ_STOP received"
  TimeoutOnAck,      // "timeout on ack"
  TimeoutOnSelect,   // "timeout on select"
  SelectFailed,      // "select failed %02X" with traceValue
  RequestRejected,   // "request of %u bytes cannot be framed" with traceValue
  ExitThread,        // "Exit Protocol Thread, erc %08X" with traceValue
  OverlappedFailed,  // "overlapped write failed Erc = %08X" with traceValue
  LateAck,           // "late ack: request taken"
};

struct LinkAction {
  LinkOp op = LinkOp::BadInput;
  std::span<const uint8_t> bytes;  // Write, Deliver, Reject, AnswerQueued
  uint32_t ms = 0;                 // Read: time-out; Sleep: duration
  bool yieldAround = false;        // Write: yield before and after
  LinkTrace trace = LinkTrace::None;
  uint32_t traceValue = 0;
  // Exit, in this order: close the port when `closePort`, sleep
  // `sleepBeforeMs`, trace, sleep `sleepAfterMs`, show the message box
  // `boxText`/`boxCaption` when not null, end the thread with `code`.
  uint32_t code = 0;
  bool closePort = false;
  uint32_t sleepBeforeMs = 0;
  uint32_t sleepAfterMs = 0;
  const char* boxText = nullptr;
  const char* boxCaption = nullptr;
};

enum class LinkInputKind : uint8_t { Done, Byte, Timeout, NoRequest, Request, Reopened, ReopenFailed };

struct LinkInput {
  LinkInputKind kind = LinkInputKind::Done;
  uint8_t byte = 0;                // Byte
  std::span<const uint8_t> data;   // Request: the message data (read during the call only)
  std::string_view sender;         // Request: its sender's mailbox
  int error = 0;                   // ReopenFailed: the system error
};
inline LinkInput linkInput(LinkInputKind k) { return {k, 0, {}, {}, 0}; }
inline LinkInput linkDone() { return linkInput(LinkInputKind::Done); }
inline LinkInput linkByte(uint8_t b) { return {LinkInputKind::Byte, b, {}, {}, 0}; }
inline LinkInput linkTimeout() { return linkInput(LinkInputKind::Timeout); }
inline LinkInput linkNoRequest() { return linkInput(LinkInputKind::NoRequest); }
inline LinkInput linkRequest(std::span<const uint8_t> data, std::string_view sender) {
  return {LinkInputKind::Request, 0, data, sender, 0};
}
inline LinkInput linkReopened() { return linkInput(LinkInputKind::Reopened); }
inline LinkInput linkReopenFailed(int error) { return {LinkInputKind::ReopenFailed, 0, {}, {}, error}; }

struct LinkMachine {
  LinkState state = LinkState::Ended;
  uint8_t phase = 0;               // step inside the state
  LinkOp pending = LinkOp::Exit;   // what the last action asked for
  LinkState afterDrain = LinkState::Polling;

  uint32_t turnaroundMs = kLinkTurnaroundMin;  // T
  bool running = false;
  int timeouts = 0;                // POLs without an answer since the last idle or frame
  int idles = 0;                   // EOT answers since last cleared
  bool woken = false;              // the box answered a CONT
  int wakeAttempt = 0;
  uint8_t wakeFirst = 0;           // first byte of a wake-up answer

  // Receive side: len1, len2, STX, data, ETX, BCC after SOH.
  size_t rxCount = 0;              // bytes received after SOH
  size_t rxLen = 0;
  uint8_t rxXor = 0;
  std::array<uint8_t, 256 + 1> rx{};  // data and a terminating zero

  // The request being selected and its sender.
  std::array<uint8_t, kLinkMaxRequest + kLinkFrameOverhead> tx{};
  size_t txSize = 0;
  std::array<char, kLinkMailboxNameMax + 1> txSender{};

  // The frame of the request first in "VT" went unanswered within T: an
  // ACK that comes after all is the first byte the next POL reads.
  bool ackOverdue = false;

  // Where the box's frames go: "VTKnit" at start, then the sender of each
  // request the box accepted.
  std::array<char, kLinkMailboxNameMax + 1> replyTo{};

  // Statistics for traces and tests.
  uint32_t framesReceived = 0;
  uint32_t badFrames = 0;
  uint32_t resets = 0;
};

// Sets up a machine for a new thread. `turnaroundMs` below 200 counts as
// 200; `replyTo` (cut to 31 characters; empty = "VTKnit") keeps its value
// across thread restarts, so the thread passes in what it had.
void linkInit(LinkMachine& m, uint32_t turnaroundMs, std::string_view replyTo);

// First action after the port was opened: drain the input, then poll.
LinkAction linkStart(LinkMachine& m);

// Feeds the outcome of the last action; returns the next action.
LinkAction linkStep(LinkMachine& m, const LinkInput& in);

// The exits of a failure outside the loop, with the traces, pauses and
// message boxes that go with them: a write that failed at once (0x10000),
// an overlapped write that completed with an error (0x20000, box "xmit"),
// an open at thread start that failed (0x30000; no box: the port layer has
// told the user why the port cannot be opened). Puts the machine in Ended.
// A failed reopen after a link reset ends the same way as a failed open,
// with 0x40000 + error. The port layer's write only reports the failure;
// these exits are its one set of pauses and exit traces.
enum class LinkFatal : uint8_t { WriteFailed, OverlappedFailed, OpenFailed };
LinkAction linkFatal(LinkMachine& m, LinkFatal what, int systemError);

// Formats the trace of `a` into `out` (always terminated); returns `out`.
// Empty when a.trace is None.
const char* linkTraceText(const LinkAction& a, std::span<char> out);

// The mailbox that receives the box's frames.
inline std::string_view linkReplyTo(const LinkMachine& m) { return m.replyTo.data(); }
