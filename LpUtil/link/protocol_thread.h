// The protocol thread: its start on demand, its life, its end, and how
// request senders wait for the box's replies while watching it.
//
// At most one protocol thread runs. It owns the serial port and drives the
// link machine (link_protocol.h) with the real port and the mailboxes:
// requests arrive in mailbox "VT"; every frame the box sends goes to the
// mailbox of the last request the box accepted ("VTKnit" at first). It ends
// on RQ_STOP (code 0xE0000, after answering 0xA6 0 ... to "VTKnit") or on a
// failure, with a coded exit value:
//
//   0xE0000            normal end after RQ_STOP
//   0x10000 + errno    a write failed at once (also: the port went away)
//   0x20000 + errno    a write failed after waiting for the port
//   0x30000 + errno    the port cannot be opened at the start (0x30002: no
//                      such port)
//   0x40000 + errno    the port cannot be reopened after a link reset
//   0x7FFF0000 + errno the exit code of a thread cannot be fetched
//   kProtoExitTerminated  ended by ProtocolThreadTerminate
//
// A thread is named by a handle: a positive number that the commands keep in
// the collection item "ProtocolThread". Handles are never reused while the
// process runs, so a stale one reads as an ended thread.
//
// Frames whose block check failed are handed on as the link prescribes (the
// box does not send a frame again after a NAK, so dropping it would leave
// its sender waiting for ever), but they come from the mailbox name
// "VTNak" instead of "VT". A command that must not act on damaged data
// tells the two apart with protoReplyTrusted.
//
// Thread safety: every function may be called from any thread; the
// ensure-running procedure and StopProtocolThread are meant for one command
// at a time (the dialog side).
#pragma once

#include <cstdint>
#include <string>

struct Coll;
struct Msg;

inline constexpr const char* kVtMailbox = "VT";
inline constexpr const char* kVtKnitMailbox = "VTKnit";
inline constexpr const char* kVtCtlMailbox = "VTCtl";
inline constexpr const char* kVtUntrusted = "VTNak";  // sender of a frame answered with NAK

// Exit codes beyond the link's own (link_protocol.h: kLinkExit*).
inline constexpr uint32_t kProtoExitNoCode = 0x7FFF0000;   // + errno
inline constexpr uint32_t kProtoExitTerminated = 0x50000 + 995;

// The stack the thread asks for (larger under the sanitizers, whose own
// bookkeeping needs more).
uint32_t protoThreadStackSize();

// Has the port layer tell of a port that cannot be opened, or that went
// away, with the numbered messages 3014/3016 and 3069/3070 (through
// lp_message.h) instead of its own English boxes. Once per process; the
// thread's start does it, and so does whoever probes a port first.
void protoUsePortNotices();

// ---- the thread ---------------------------------------------------------------

// Starts a protocol thread on port `port` (the name is copied and kept while
// the thread runs: a link reset reopens the port by it). Returns its handle,
// or 0 with the errno value in *sysError (may be null).
int32_t ProtocolThreadCreate(const char* port, int* sysError);

// Waits up to `ms` for the thread to end; true when it has ended (at once
// for 0 ms). Unknown handles count as ended.
bool ProtocolThreadWait(int32_t handle, unsigned ms);

// The exit code of an ended thread. False (and *sysError = ESRCH or EBUSY)
// for an unknown handle or a thread that still runs.
bool ProtocolThreadExitCode(int32_t handle, uint32_t* code, int* sysError);

// True once the thread's link has had an idle answer (EOT) from the box.
// Frames the box held from before (a reply that never left it) come at the
// first polls and are delivered by then; a request is selected only after
// an idle answer. False for an unknown handle.
bool ProtocolThreadLinkIdle(int32_t handle);

// Asks the thread to end at once, without RQ_STOP: its pauses end at once
// and a waiting read is cut short, then it closes the port and ends with
// kProtoExitTerminated (or the code of the failure it was already ending
// with). The last resort of the shutdown.
void ProtocolThreadTerminate(int32_t handle);

// True while the box leaves the link's POLs unanswered: the last POL got no
// answer and none came since (a link reset does not end it). False for an
// unknown handle.
bool ProtocolThreadSilent(int32_t handle);

// The mailbox that receives the box's frames; it keeps its value when the
// thread is restarted. For traces and tests.
void protoReplyTo(char (&out)[32]);

// The port name of the thread started last ("" before the first), as the
// user gave it; for messages about the box on it.
std::string protoPortName();

// ---- what commands use ----------------------------------------------------------

// The ensure-running procedure. Reads "ProtocolThread" from `coll`; when it
// names an ended thread, shows `noticeText` under `noticeTitle` (when both
// are given) and forgets it. A live thread is used as it is. Otherwise it
// drops any request left in "VT" (its sender saw the old thread end),
// starts one on the port "Port1" of `coll`, stores its handle (or 0), shows
// message 3001/3002 when that fails, and waits 500 ms for the link to come
// up. Returns 1 when a thread runs, 0 when the command must stop.
int EnsureProtocolThread(Coll* coll, const char* noticeTitle, const char* noticeText);

// Sleeps 10 ms, then takes and frees every message waiting in "VTKnit"
// (at most twice the mailbox's capacity; it stops at the first receive that
// hands over nothing, whatever its code).
void protoFlush();

// The reply wait: takes the next message from "VTKnit" into *place and
// returns 0, or returns the protocol thread's exit code once the thread
// named by "ProtocolThread" in `coll` has ended (showing message 3014/3015
// with it unless it is 0xE0000), or another message-layer code. It wakes as
// soon as a reply arrives and looks at the thread every 10 ms.
int ProtoReplyWait(Coll* coll, Msg** place);
// The same with a bound: also returns kMsgNoMessage (9000) after `ms`
// without a reply while the thread lives. Used by loops that must look at
// their own stop items.
int ProtoReplyWaitFor(Coll* coll, Msg** place, unsigned ms);

// True when `reply` came through a frame whose block check was good.
bool protoReplyTrusted(const Msg* reply);

// StopProtocolThread(window, word count, words, presentation collection,
// collection): sends RQ_STOP from "VTKnit" to "VT" (to "VTCtl" when more
// than the procedure's name was given), runs the reply wait and frees the
// reply. Returns 1.
int StopProtocolThread(void* window, int wordCount, const char* const* words, Coll* pres, Coll* coll);

// The end of a pass: stops the thread named in `coll` if it still runs;
// when that does not end it, shows "Failed to stop protocolthread" under
// "post dialog" and terminates it. A box that does not answer (the link is
// silent, before or while the stop waits) would keep RQ_STOP queued until
// the next link reset: then the thread is terminated at once, without that
// box, as the user has been told that the box does not answer. Deletes
// "ProtocolThread" from `coll`.
void ProtocolThreadShutdown(Coll* coll);

// One request and its reply, for requests that may be sent again (status,
// identity, rows, reads): sends `request` from "VTKnit" and waits. A reply
// whose frame failed its check is dropped and the request sent again, up to
// `attempts` times in all; after that kProtoReplyDamaged is returned. Other
// results as the reply wait (0 with the trusted reply in *place).
inline constexpr int kProtoReplyDamaged = 9100;
int ProtoRequest(Coll* coll, const uint8_t* request, int32_t length, Msg** place, int attempts);
