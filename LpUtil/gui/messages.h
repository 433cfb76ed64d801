// The program's message functions over the numbered strings, and the hooks
// that bring the core's messages and dialogs into the windowed program.
//
// Numbered strings come from the core's English table; in the windowed
// program every text goes through the translation of the resource package
// in use (context "Strings", the number as its disambiguation), so the core's
// messages, titles and labels follow the language the user chose.
//
// GUI thread, except where noted.
#pragma once

#include <cstdarg>
#include <cstdint>

struct Coll;

// Installs the translated strings, the message-box hooks (core boxes and
// numbered messages become dialog-engine message boxes; from worker threads
// they are queued to the GUI thread) and the dialog hook (the core's
// procedures open their dialogs through the engine). Call once at start.
void guiInstallHooks(Coll* pres, Coll* coll);
void guiRemoveHooks();

// Forgets the translated strings after the resource package changed.
void guiStringsChanged();

// A numbered string in the current language ("" when there is none). Any
// thread.
const char* guiString(int id);

// diaDoMessage with both texts from numbered strings; an id without a
// string is shown as its number.
int diaDoMessageEx(void* window, unsigned style, int titleId, int textId);
// The four texts (0: none) joined.
int diaDoMessageEx4(void* window, unsigned style, int titleId, int text1, int text2, int text3, int text4);
// The format from a numbered string, filled with the values (printf rules;
// the values must match the string's fields).
int diaDoMessageFmtEx(void* window, unsigned style, int titleId, int formatId, ...);
