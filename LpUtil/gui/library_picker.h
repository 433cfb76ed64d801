// Choosing one pattern of a pattern library (".ksl"): the library's
// patterns are listed with a small picture of each in the dialog
// "LpRes|KslSelect"; the chosen one is written as a bitmap into the cache
// folder, and that bitmap becomes the pattern to load.
//
// GUI thread only.
#pragma once

#include <cstdint>
#include <string>

struct DiaItem;

// Shows the library at `path` over `window`. True with `path` replaced by
// the written bitmap's path; false (path unchanged) when the library
// cannot be read, nothing was chosen or the bitmap cannot be written.
bool libraryChoose(void* window, std::string& path);

// The list of the library's patterns: after the standard filling, every row
// gets the pattern's picture as its icon.
int CB_KslTable(DiaItem* item, int event, intptr_t value1, intptr_t value2);
