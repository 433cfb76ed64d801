// The program's numbered user messages (ids 3001 to 3124), English table.
//
// The texts are compiled into the core so that the command-line tool and
// the tests show the same words as the windowed program without loading a
// resource package. A text may hold printf-style fields (%s, %d, %u, %X);
// stringFormat fills them from text values, one per field, in order, so a
// text never reaches a real printf with values of the wrong type.
#pragma once

#include <span>
#include <string>

inline constexpr int kStringFirst = 3001;
inline constexpr int kStringLast = 3124;

// The English text of message `id`, or null when the table has none.
const char* stringText(int id);

// The text of `id` with its fields filled from `values` (missing values
// leave the field empty; surplus values are ignored). An id without text
// gives "Message <id>" followed by the values.
std::string stringFormat(int id, std::span<const std::string> values);

// Fills the printf-style fields of `format` from `values` (see above).
std::string stringFill(const char* format, std::span<const std::string> values);
