// Message boxes from the core.
//
// A few core functions must show a box (the log's lock failures, the text
// reader's "Discarded %s"). The core does not know about windows: it calls
// msgBoxShow, which hands the box to the hook the program installed. The GUI
// installs one that shows a real dialog; without a hook the box is printed
// to standard error as "title: text" and answered with the default button.
//
// Boxes from other threads: the protocol thread, the port watcher and the
// command workers (send, retrieval, calibration, knitting) show boxes too,
// and none of them may wait for the user. So a hook may answer a box shown
// from a thread other than the GUI's at once with the default button
// (kIdOk, or kIdNo for a Yes/No box) and show it later: the windowed program
// queues such a box to its GUI thread and returns. Code that may run off
// the GUI thread never acts on the answer.
#pragma once

// Styles and answers follow the usual message-box numbers.
inline constexpr unsigned kMbOk = 0x00;
inline constexpr unsigned kMbYesNo = 0x04;
inline constexpr unsigned kMbIconError = 0x10;
inline constexpr unsigned kMbIconQuestion = 0x20;
inline constexpr unsigned kMbIconWarning = 0x30;
inline constexpr int kIdOk = 1;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// The hook gets the text, the title and the style and returns the answer
// (see above for boxes from other threads). It is called on the thread that
// shows the box.
using MsgBoxHook = int (*)(void* context, const char* text, const char* title, unsigned style);

// Installs `hook` (null restores the standard-error default). Returns the
// previous hook. Install hooks at start-up, before other threads run.
MsgBoxHook msgBoxSetHook(MsgBoxHook hook, void* context);

// Shows a box through the hook. Without a hook: prints "title: text" to
// stderr and returns kIdOk (kIdNo for a Yes/No box). Thread-safe; from a
// thread other than the GUI's the answer may be the default without the
// user having seen the box.
int msgBoxShow(const char* text, const char* title, unsigned style);
