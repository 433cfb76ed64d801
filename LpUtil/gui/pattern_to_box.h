// From the current pattern to the box: the knit options dialog, the
// conversion, the preview page, and the transfer with its progress dialog.
//
//   Pattern2Vt4       the procedure behind Download and "Pattern to
//                     Tarravelle": shows "LpRes|Settings" until the user
//                     cancels, previews (the page opens in the browser and
//                     the options come again) or confirms; a confirmed
//                     conversion is sent by the send thread while
//                     "LpRes|XfrProgress" shows how far it is; a pattern the
//                     box confirmed becomes "Sti" and "Pattern".
//   CB_Config_OK      the options dialog's OK: unavailable when the box's
//                     firmware cannot take a pattern; refuses option
//                     combinations that cannot be knitted (3058, 3059).
//   CB_Download       the main dialog's Download: the same firmware rule.
//   CB_Width          the width field (standard processing).
//   CB_Progress       a progress bar over the item it names (its range from
//                     the item "<name>Range").
//   CB_Progress_OK    available once the box confirmed the pattern.
//   CB_Cancel         while the send runs, asks it to stop (the dialog
//                     stays); afterwards closes the dialog.
//
// GUI thread only; the send runs on its own thread and reaches the dialog
// through collection items.
#pragma once

#include <cstdint>

struct Coll;
struct DiaItem;

int Pattern2Vt4(void* window, int wordCount, const char* const* words, Coll* pres, Coll* coll);
int CB_Config_OK(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_Download(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_Width(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_Progress(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_Progress_OK(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_Cancel(DiaItem* item, int event, intptr_t value1, intptr_t value2);

// Puts the machine table ("MachineTable": Machine, Needles, MinNeedles,
// its selection on the chosen machine) and the options' first values
// (Center, Repeat and Wrap ticked, the first machine) into `coll`. A
// machine kept by name in the settings ("SK840") becomes its index.
void optionsPrepare(Coll* coll);

// The dialog's results that ask for a preview instead of the real thing.
inline constexpr int kOptionsPreview = 3;
