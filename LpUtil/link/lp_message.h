// Numbered user messages of the box commands, and how they reach the user.
//
// The box commands run without knowing whether a window, a terminal or a
// test is on the other side. When one must tell the user something (a
// failed reply check, the protocol thread's end) it calls lpShowMessage with
// the message's number; the text comes from a built-in English table (the
// resource package's numbered strings replace it in the GUI) and goes to the
// hook the program installed. Without a hook the message goes to
// msgBoxShow. lptool installs a hook that prints "error <id>: <text>".
//
// Thread safety: every function may be called from any thread; install the
// hook at start-up. The hook runs on the thread that shows the message; the
// protocol thread and the command workers show messages too, so the GUI's
// hook queues those to its own thread and returns at once, as message boxes
// from other threads do (platform/msgbox.h).
#pragma once

#include <initializer_list>
#include <string>

struct BoxCheck;
struct Coll;

// Message numbers of the box commands (the numbers are fixed).
inline constexpr int kMsgThreadCreateTitle = 3001;  // protocol thread cannot be created
inline constexpr int kMsgThreadCreate = 3002;       // args: port name, system error
inline constexpr int kMsgThreadEndedTitle = 3014;   // protocol thread ended
inline constexpr int kMsgThreadEnded = 3015;        // args: exit code
inline constexpr int kMsgPortOpenFailed = 3016;     // title 3014; args: device path, system error
inline constexpr int kMsgPortLostTitle = 3069;
inline constexpr int kMsgPortLost = 3070;           // the adapter went away

// The hook gets the message number, its title and its text (filled in),
// and the message-box style (platform/msgbox.h).
using LpMessageHook = void (*)(void* context, int id, const char* title, const char* text, unsigned style);

// Installs `hook` (null restores the default); returns the previous one.
LpMessageHook lpSetMessageHook(LpMessageHook hook, void* context);

// The text of numbered message `id` as it stands in the table ("" when
// there is none); used for numbered titles.
const char* lpMessageFormat(int id);

// Fills message `id` with `values` and hands it to the hook with `title`.
void lpShowMessage(const char* title, int id, unsigned style, std::initializer_list<std::string> values = {});

// Shows the messages of a reply check (box_messages.h) under `title`.
void lpShowBoxCheck(const char* title, const BoxCheck& check);

// Dialogs of the commands. A procedure that shows a dialog over the items it
// filled calls lpRunDialog; the GUI installs a hook that runs the dialog
// script by name. Without a hook nothing is shown and 1 (OK) is returned, so
// that lptool and tests read the items instead.
using LpDialogHook = int (*)(void* context, void* window, const char* dialog, Coll* pres, Coll* coll);
LpDialogHook lpSetDialogHook(LpDialogHook hook, void* context);
int lpRunDialog(void* window, const char* dialog, Coll* pres, Coll* coll);

// The status line: sets the collection string "_Status" to the text of
// message `id`, or `fallback` when the table has none.
void SetStatusText(Coll* coll, int id, const char* fallback);
