// The program's numbered texts, English table: the user messages (ids 3001
// to 3125), the labels of the box's fields (ids 5001 onwards) and the hints
// for a port table that lacks the box's port (ids 5101 onwards).
//
// The texts are compiled into the core so that the command-line tool and
// the tests show the same words as the windowed program without loading a
// resource package. The windowed program installs a provider that gives
// each text in the language of the package in use. A text may hold printf-style fields (%s, %d, %u, %X);
// stringFormat fills them from text values, one per field, in order, so a
// text never reaches a real printf with values of the wrong type.
#pragma once

#include <span>

// Marks an English text that the windowed program shows translated (the
// translation files pick it up under `context`); the core uses it as it is.
#define LP_TRANSLATE_NOOP(context, text) text
#include <string>

inline constexpr int kStringFirst = 3001;
inline constexpr int kStringLast = 3125;
inline constexpr int kLabelFirst = 5001;
inline constexpr int kLabelLast = 5022;
inline constexpr int kHintFirst = 5101;
inline constexpr int kHintLast = 5102;

// The text of `id`: the provider's when one is installed, else the English
// one; null when the table has none.
const char* stringText(int id);
// The English text alone.
const char* stringEnglish(int id);

// A provider gets the id and its English text and returns the text to use
// (it must stay valid for the rest of the program). Any thread may ask;
// install it at start-up (null removes it).
using StringProvider = const char* (*)(void* context, int id, const char* english);
void stringSetProvider(StringProvider provider, void* context);

// The text of `id` with its fields filled from `values` (missing values
// leave the field empty; surplus values are ignored). An id without text
// gives "Message <id>" followed by the values.
std::string stringFormat(int id, std::span<const std::string> values);

// Fills the printf-style fields of `format` from `values` (see above).
std::string stringFill(const char* format, std::span<const std::string> values);
