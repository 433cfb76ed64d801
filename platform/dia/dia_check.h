// Field checks: the small conditions a dialog's "check" property states over
// item names, such as "IsEmpty || (Width <= Needles)".
//
// Grammar (blanks are ignored between tokens):
//   or      := and { "||" and }
//   and     := unary { "&&" unary }
//   unary   := "!" unary | compare
//   compare := sum [ ( "==" | "!=" | "<" | "<=" | ">" | ">=" ) sum ]
//   sum     := primary { ( "+" | "-" ) primary }
//   primary := "(" or ")" | number | name
// A number is a run of decimal digits; a name starts with a letter or '_'
// and goes on with letters, digits and '_'. Every value is a 64-bit integer;
// comparisons and the logical operators give 1 or 0, and a value counts as
// true when it is not 0. Names are looked up through the caller's function
// (the dialog gives "IsEmpty" as 1 when the field's own text is empty, the
// field's own item as the value being entered, any other item as its number
// in the collection).
//
// Pure: no Qt, no collection; reentrant.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class [[nodiscard]] DiaCheckResult {
  Ok = 0,
  Syntax,     // the text is not a condition (position and reason in *why)
  TooDeep,    // more than kDiaCheckMaxDepth nested brackets or "!"
};

inline constexpr int kDiaCheckMaxDepth = 64;

// Gives the value of `name`; false when the name is unknown (evaluation then
// fails with Syntax).
using DiaCheckLookup = bool (*)(void* context, std::string_view name, int64_t& value);

// Evaluates `text`. On Ok, `isTrue` holds the outcome.
DiaCheckResult diaCheckEval(std::string_view text, DiaCheckLookup lookup, void* context, bool& isTrue,
                            std::string* why = nullptr);

// Calls `visit` with every name the condition uses, in order (also for a
// text that fails later; scanning stops at the first bad character). The
// dialog uses it to know which items a check depends on.
void diaCheckNames(std::string_view text, void (*visit)(void* context, std::string_view name), void* context);
