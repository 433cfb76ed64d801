// The knit dialog: the window a knitter watches while knitting the pattern
// stored in the box, row by row.
//
//   Knit            procedure ("Call Knit" in the main dialog and the choice
//                   menu): asks the box for its pattern and prepares the
//                   run (knit.h), opens "LpRes|KnitProgress", and when the
//                   dialog ends stops the knit thread and waits for it
//                   while the windows keep painting. When a run of the
//                   same pattern was cut short before, it offers to go on
//                   after its last row (knit_position.h).
//   CB_Knit         the Knit button: available when the box's firmware can
//                   knit under the computer's control and no run is under
//                   way; starts the knit thread at the start row.
//   CB_Reconnect    available after the connection to the box was lost:
//                   starts the link again and goes on after the last row
//                   the box reported, asking the box first whether it
//                   knitted the next one already.
//   CB_CloseKnit    the Close button: stops the run and closes.
//   CB_KnitOptions  the Start Row and Cams buttons: run the "OPTIONS" and
//                   "SETCAMS" forms while no run is under way; a start row
//                   moves the table's selection there, cams are checked
//                   (left of right) before they are kept.
//   CB_CarriagePosition  the carriage's start side in those forms: shown,
//                   not chosen (the box tells it).
//   CB_RowCounter   the large line "Row 37 of 120, carriage →" that can be
//                   read from the machine.
//   CB_Color        the yarn colour swatch ("CurrentContrastColor", a colour
//                   value: blue x 65536 + green x 256 + red).
//   CB_Carriage     the carriage picture at the side where the carriage
//                   stands and a dot at the other end ("Left", "Right").
//
// The fields of the bottom strip stay on the bottom edge through the form's
// layout. With the setting "KnitSounds" on, each row taken by the box, the
// end of the pattern and a failed run are heard (knit_sounds.h).
//
// GUI thread only; the knit thread talks to the dialog through the items.
#pragma once

#include <cstdint>

struct Coll;
struct DiaItem;

int Knit(void* window, int wordCount, const char* const* words, Coll* pres, Coll* coll);

int CB_Knit(DiaItem* item, int event, intptr_t value1, intptr_t value2);
// At start-up, with the box's pattern known (its checksum, name and rows):
// when a run of that pattern was cut short (knit_position.h), asks whether
// to go on with it, and on yes opens the knit dialog on the next row with
// the run's cams.
void knitOfferAtStart(void* window, Coll* pres, Coll* coll, const char* boxChecksum, const char* name,
                      uint16_t rows);

int CB_Reconnect(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_CloseKnit(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_KnitOptions(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_CarriagePosition(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_RowCounter(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_Color(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_Carriage(DiaItem* item, int event, intptr_t value1, intptr_t value2);
// The dialog's own callback (made so by CB_Knit): the title, and the row
// counter and sounds following the run.
int CB_KnitDialog(DiaItem* item, int event, intptr_t value1, intptr_t value2);
