// Button and menu actions: splitting the action text into steps.
#include "platform/dia/dia_action.h"

#include <cerrno>
#include <cstdlib>

namespace {

// Turns an action text into a list of steps and answers which number, if any, those steps end a
// dialog with. diaParseAction cuts the text at semicolons, trims each part, matches its first word
// against the known keywords and keeps the rest as a number or text. Nothing is run here and no
// state is kept between calls. The first bad part stops the parse with a reason.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool sameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// Fills why when the caller passed one, and returns Syntax so that a failing branch can report and
// leave in one statement.
DiaActionResult syntax(std::string* why, std::string text) {
  if (why != nullptr) *why = std::move(text);
  return DiaActionResult::Syntax;
}

}  // namespace

DiaActionResult diaParseAction(std::string_view text, std::vector<DiaStep>& steps, std::string* why) {
  // Steps gather in a local list, so a syntax error leaves the caller's steps as they were.
  std::vector<DiaStep> out;
  while (!text.empty()) {
    // The cut comes before the keyword is read, so a message text cannot hold a semicolon:
    // "Message? a;b" yields the part "b", which fails as an unknown action.
    const size_t end = text.find(';');
    const std::string_view part = trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (part.empty()) continue;

    size_t wordEnd = 0;
    while (wordEnd < part.size() && part[wordEnd] != ' ' && part[wordEnd] != '\t') ++wordEnd;
    const std::string_view keyword = part.substr(0, wordEnd);
    const std::string_view rest = trim(part.substr(wordEnd));
    DiaStep step;
    if (sameWord(keyword, "Return")) {
      step.kind = DiaStepKind::Return;
      step.number = 1;
      if (!rest.empty()) {
        const std::string digits(rest);
        char* stop = nullptr;
        errno = 0;
        const long n = std::strtol(digits.c_str(), &stop, 10);
        // The number must fill the whole rest: "12" passes, "12x" stops at the x and is refused,
        // as is a value beyond one million either way.
        if (errno != 0 || stop == digits.c_str() || *stop != '\0' || n < -1000000 || n > 1000000)
          return syntax(why, "\"Return\" needs a number: " + digits);
        step.number = static_cast<int>(n);
      }
    } else if (sameWord(keyword, "Stay")) {
      step.kind = DiaStepKind::Stay;
    } else if (sameWord(keyword, "Call") || sameWord(keyword, "Stack")) {
      step.kind = sameWord(keyword, "Call") ? DiaStepKind::Call : DiaStepKind::Stack;
      if (rest.empty()) return syntax(why, "\"" + std::string(keyword) + "\" needs a name");
      step.text = rest;
    } else if (sameWord(keyword, "Message?")) {
      step.kind = DiaStepKind::Message;
      step.text = rest;
    } else {
      return syntax(why, "unknown action \"" + std::string(keyword) + "\"");
    }
    out.push_back(std::move(step));
  }
  steps = std::move(out);
  return DiaActionResult::Ok;
}

int diaActionReturn(const std::vector<DiaStep>& steps) {
  for (const DiaStep& s : steps) {
    // Later Return steps are ignored: "Return 3; Return 5" answers 3.
    if (s.kind == DiaStepKind::Return) return s.number;
  }
  return 0;
}
