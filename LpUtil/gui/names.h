// The name table: every procedure, callback and script procedure that the
// dialogs call by name, registered with the dialog engine at start-up.
#pragma once

#include <cstdint>

struct Coll;
struct DiaItem;

void guiRegisterNames();

// Keeps the "show the print dialog" choice (win.ini [Wnd2Prt] Flags).
int DP_ShowPrintDialog(void* window, int wordCount, const char* const* words, Coll* pres, Coll* coll);
