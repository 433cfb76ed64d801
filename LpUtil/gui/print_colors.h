// Printing a dialog, the full view of the current pattern, the custom
// colours, and long paths shown by their end.
//
//   CB_Print          prints the dialog it sits on (the print dialog first
//                     when "ShowPrintDialog" asks for it, or when no
//                     printer is set up), with ">>Printing..." in the
//                     dialog's status line meanwhile.
//   DP_ShowFull       the current pattern as a page in the browser, with its
//                     lace file beside it for a two-colour pattern; -1 when
//                     there is no current pattern or it has no extension.
//   DP_DefColors      the colour dialog over the 16 custom colours; a
//                     confirmed choice is kept and saved on the way out.
//   DP_ShowPrintDialog (names.h) keeps the print dialog choice.
//   CB_RightAlign     a text field that shows the end of a long value.
//
// GUI thread only.
#pragma once

#include <cstdint>
#include <string>

struct Coll;
struct DiaItem;

int CB_Print(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_RightAlign(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int DP_ShowFull(void* window, int wordCount, const char* const* words, Coll* pres, Coll* coll);
int DP_DefColors(void* window, int wordCount, const char* const* words, Coll* pres, Coll* coll);

// Prints `widget` on the printer (or into a PDF file, see below). False
// when nothing was printed (no printer, the dialog cancelled).
bool printWidget(void* widget, bool askFirst);

// Tests and scripts: print into this PDF file instead of a printer ("":
// the real printer again).
void printSetPdfOutput(const std::string& path);

// Tests replace the colour dialog: it gets the 16 custom colours to edit
// and answers whether the user confirmed.
using ColorDialogHook = bool (*)(uint32_t* colors);
void colorSetDialogHook(ColorDialogHook hook);
