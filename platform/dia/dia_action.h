// Button and menu actions: the steps of a control's "action" property.
//
//   "Return n"       end the dialog with n ("Return" alone: 1)
//   "Stay"           keep the dialog open (the default when no step ends it)
//   "Call X words"   run procedure X with its words
//   "Stack D"        run dialog D over this one
//   "Message?"       show the control's "message" property in a box
//   "Message? text"  show `text` in a box
// Steps are separated by ';'. Keywords are compared without regard to case.
//
// Pure: no Qt; reentrant.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class DiaStepKind { Return, Stay, Call, Stack, Message };

struct DiaStep {
  DiaStepKind kind = DiaStepKind::Stay;
  int number = 0;    // Return
  std::string text;  // Call: procedure and words; Stack: dialog; Message: text ("" = the property)
};

enum class [[nodiscard]] DiaActionResult {
  Ok = 0,
  Syntax,  // an unknown keyword, a Return without a valid number, a Call or Stack without a name
};

// Parses `text` into its steps (an empty text gives no steps).
DiaActionResult diaParseAction(std::string_view text, std::vector<DiaStep>& steps, std::string* why = nullptr);

// The number the steps end the dialog with: the first Return's, else 0.
int diaActionReturn(const std::vector<DiaStep>& steps);
