// The message layer: named mailboxes between the program's threads.
//
// A mailbox is addressed by a short name ("VT" is the protocol thread's,
// "VTKnit" the dialog side's); names are compared without regard to case.
// A message is a counted byte string plus the sender's mailbox name. A
// receiver can take the oldest message, look at it without taking it, wait
// for one with a time-out, or ask to be told of the next arrival by an event
// or by a message posted to a dialog.
//
// The mailboxes are records in the shared collection "DsbMsgSharedColl",
// read, changed and written back under that collection's lock. Each send
// also counts up the mailbox's number in "DsbMsgAdviceColl"; the collection
// advice on that number wakes the message thread ("msgThread"), which hands
// the new message to the first waiter of the mailbox in ring order. One
// arrival wakes one waiter.
//
// Capacities: 128 messages and 16 waiters per mailbox; a thread holds at
// most one waiter slot per mailbox, because every receive and notify call
// first frees the caller's old slot there (so a receive cancels the
// caller's pending notification on that mailbox).
//
// Ownership: a queued message belongs to its mailbox; a message taken out
// (remove set) belongs to the receiver, which frees it with msgFree. A
// peeked message (remove clear) stays queued: it must not be kept beyond the
// next call on that mailbox, and msgFree on it does nothing.
//
// Thread safety: every function may be called from any thread.
#pragma once

#include <cstdint>

#include "platform/event.h"

// Result codes (the numbers are fixed).
inline constexpr int kMsgOk = 0;
inline constexpr int kMsgNoMessage = 9000;       // empty and no wait asked for, or the wait timed out
inline constexpr int kMsgFull = 9001;            // 128 messages queued
inline constexpr int kMsgNoWaiterSlot = 9002;    // all 16 waiter slots in use
inline constexpr int kMsgAlreadyQueued = 9003;   // messages wait already: nothing registered
inline constexpr int kMsgBadName = 9004;         // null, empty, or "Thread" in any case
inline constexpr int kMsgBadArgument = 9005;     // data missing with a length; dialog message or time-out 0
inline constexpr int kMsgSlotGone = 9006;        // the waiter slot disappeared during a wait
inline constexpr int kMsgNoTimer = 9007;         // the dialog notification's timer cannot be set
inline constexpr int kMsgNoCollections = 9008;   // the shared collections cannot be opened
inline constexpr int kMsgNoAdvice = 9009;        // the collection advice cannot be requested
inline constexpr int kMsgNoMemory = 9010;        // no memory for the message
// Any other non-zero code is an errno value: the message thread or a wake
// event could not be made.

// The code's name for logs ("no message", ...); "system error" otherwise.
const char* msgResultName(int code);

inline constexpr unsigned kMsgCapacity = 128;
inline constexpr unsigned kMsgWaiterSlots = 16;
// A time-out that never runs out (msgReceive, msgNotifyDialog).
inline constexpr uint32_t kMsgInfinite = 0xFFFFFFFFu;

// A message: one block with the data and the sender's name behind this
// header.
struct Msg {
  const char* from;  // sender's mailbox name; null when none was given
  uint8_t* data;     // the bytes; null when length is 0
  int32_t length;    // number of bytes
  uint32_t owned;    // 1 once a receiver took it out of its mailbox
};

// The "window" of a dialog notification: something that accepts a posted
// message without blocking (the GUI queues it onto its own thread). `post`
// is called from the message thread.
struct MsgPostTarget {
  void (*post)(void* context, uint32_t message, uintptr_t wParam, intptr_t lParam);
  void* context;
};

// Copies `length` bytes of `data` and the sender name `from` (may be null)
// into a new message at the tail of mailbox `to`. The caller keeps its
// buffer. 0, or 9004 (bad name), 9005 (null data with a length, or a
// negative length), 9001 (full; the mailbox is unchanged), 9010.
int msgSend(const char* to, const char* from, const void* data, int32_t length);

// Receives from mailbox `name`. `*place` (may be null) is cleared first.
// A queued message is handed over at once: the oldest one, taken out and
// owned by the caller when `remove` is non-zero (freed at once when `place`
// is null), left queued otherwise. With nothing queued: 9000 when
// `timeoutMs` is 0, else the caller waits up to `timeoutMs` (kMsgInfinite:
// no limit) for the message thread to hand it the next arrival; 9000 when
// none came, 9002 when 16 waiters wait already.
int msgReceive(const char* name, uint32_t timeoutMs, int remove, Msg** place);

// Has `event` set once, at the next arrival in `name`. 9003 (and nothing
// registered) when messages are queued already. An event with fd < 0 only
// cancels the caller's earlier registration (result 0).
int msgNotifyEvent(const char* name, LpEvent event);

// Has `message` (with `wParam`, `lParam`) posted to `window` once: at the
// next arrival in `name`, or when `timeoutMs` runs out (kMsgInfinite: no
// time-out). The dialog then receives without waiting; 9000 tells it that
// the time-out came first. 9003 when messages are queued already; a null
// `window` only cancels (0); 9005 for message 0 or time-out 0. The target
// must stay valid until it was posted to or the registration was cancelled.
int msgNotifyDialog(const char* name, const MsgPostTarget* window, uint32_t message,
                    uintptr_t wParam, intptr_t lParam, uint32_t timeoutMs);

// Frees a message the caller owns (owned = 1). A queued or peeked message,
// and null, are left alone.
void msgFree(Msg* msg);

// What the rest of the program calls: msgSend and msgReceive with a trace
// of each call and its result when tracing is on (platform/log.h).
int mymsgSend(const char* to, const char* from, const void* data, int32_t length);
int mymsgReceive(const char* name, uint32_t timeoutMs, int remove, Msg** place);

// For traces and tests: messages queued in / waiter slots used in `name`
// (0 for a bad name).
unsigned msgQueued(const char* name);
unsigned msgWaiters(const char* name);

// Failure injection for tests: while `code` is not 0, every call returns
// `code`, as when the message thread could not be started (an errno value
// or 9008/9009). 0 ends it.
void msgFailStartForTest(int code);
