// The name table: every procedure, callback and script procedure that the
// dialogs call by name, registered with the dialog engine at start-up.
#pragma once

#include <cstdint>

struct Coll;
struct DiaItem;

void guiRegisterNames();

// A control whose work comes with a later version of the program: never
// available; its tool text says so.
int CB_NotYet(DiaItem* item, int event, intptr_t value1, intptr_t value2);

// Keeps the "show the print dialog" choice (win.ini [Wnd2Prt] Flags).
int DP_ShowPrintDialog(void* window, int wordCount, const char* const* words, Coll* pres, Coll* coll);
