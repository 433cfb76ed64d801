// The live preview of the knit options dialog: the current pattern
// converted with the options as they stand, drawn on the machine's needle
// bed with the needle ruler, as the box will knit it. Every change of an
// option starts the conversion again on a thread of its own; the newest
// options win, and the dialog never waits for it.
//
//   CB_LivePreview  a frame of the options dialog becomes the preview.
#pragma once

#include <cstdint>

struct DiaItem;

int CB_LivePreview(DiaItem* item, int event, intptr_t value1, intptr_t value2);
