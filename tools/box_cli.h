// What lptool's box commands share: the port they talk to, the collection
// the core reports through, and how numbered messages reach the terminal.
//
//   Coll* coll = lptoolBoxOpen(port);   // port from --port, or ""
//   ... run the command's core on coll ...
//   lptoolBoxClose(coll);               // stops the protocol thread
#pragma once

#include <string>

struct Coll;

// The port a command uses: `given` (from --port) when not empty, else the
// Port setting, else "sim", the built-in simulated box.
std::string lptoolBoxPort(const char* given);

// How numbered messages reach standard error: on the current line, or on a
// line of their own for commands that keep a progress line (ended by '\r',
// not '\n') standing there.
enum class BoxMessages { Plain, AfterProgressLine };

// Makes the command's collection with "Port1" set to `port`, makes the port
// name "sim" reach the simulated box, and prints numbered messages as
// "error <id>: <text>" on standard error. Null when no collection can be
// made.
Coll* lptoolBoxOpen(const std::string& port, BoxMessages messages = BoxMessages::Plain);

// Starts the link on the port "Port1" of `coll` at once and waits until it
// has heard the box idle, at most half a second; false when `coll` is null.
// When another program holds the port, the link is not started: it prints
// "lptool COMMAND: the port P is in use by <program> (pid N)" and returns
// false, at once. Replies waiting in "VTKnit" are dropped then, as the
// flush would drop them: the command need not flush again. The ensure-running
// procedure of the command's core then finds the link running and skips
// its fixed settle wait of half a second, which is there for the dialogs:
// on a box that answers at once the command goes on after a millisecond or
// two. A port that cannot be opened ends the link, and the command's reply
// wait reports that as it would otherwise; a thread that cannot be created
// leaves 0, and the core tries again and reports the failure itself.
bool lptoolBoxStartLink(Coll* coll, const char* command);

// Stops the protocol thread the command started and closes `coll`.
void lptoolBoxClose(Coll* coll);
