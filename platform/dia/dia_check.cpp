// Field checks: a recursive-descent reader over the text that evaluates as
// it reads (see dia_check.h for the grammar).
#include "platform/dia/dia_check.h"

#include <cstdio>

namespace {

// Plain ASCII ranges keep the test independent of the locale. A byte outside them, such as part of
// an accented UTF-8 letter, ends a name and is then refused.
bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameChar(char c) { return isNameStart(c) || isDigit(c); }

// Each reading method leaves its value in `v` and returns false on failure, which callers pass
// straight up. After a failure `pos`, `depth` and `v` mean nothing more, so a Reader serves one
// evaluation.
struct Reader {
  std::string_view text;
  size_t pos = 0;
  int depth = 0;
  DiaCheckLookup lookup = nullptr;
  void* context = nullptr;
  DiaCheckResult result = DiaCheckResult::Ok;
  std::string why;
  // Off while reading the side of "||" or "&&" that the other side already
  // decided: names there are read but not looked up, as a condition such
  // as "IsEmpty || (Width <= Needles)" means for an empty field.
  bool evaluating = true;

  void skipBlanks() {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  }
  bool fail(DiaCheckResult r, const char* reason) {
    // Only the first failure is kept, so a later one cannot hide the reason nearest the cause.
    if (result == DiaCheckResult::Ok) {
      result = r;
      char buf[160];
      std::snprintf(buf, sizeof buf, "%s at character %zu", reason, pos + 1);
      why = buf;
    }
    return false;
  }
  // Consumes `op` when the text continues with it.
  bool take(std::string_view op) {
    skipBlanks();
    if (text.substr(pos, op.size()) != op) return false;
    pos += op.size();
    return true;
  }

  bool primary(int64_t& v) {
    skipBlanks();
    if (pos >= text.size()) return fail(DiaCheckResult::Syntax, "a value is missing");
    const char c = text[pos];
    if (c == '(') {
      // Brackets and "!" share this counter, which bounds the recursion: 64 open levels pass, the
      // 65th fails. Failing paths leave it raised, as reading stops there.
      if (++depth > kDiaCheckMaxDepth) return fail(DiaCheckResult::TooDeep, "too many brackets");
      ++pos;
      if (!orExpr(v)) return false;
      if (!take(")")) return fail(DiaCheckResult::Syntax, "')' is missing");
      --depth;
      return true;
    }
    if (isDigit(c)) {
      int64_t n = 0;
      while (pos < text.size() && isDigit(text[pos])) {
        // Tested before multiplying, so that n * 10 + 9 always fits. The bound is
        // 922337203685477579, which makes 9223372036854775799 the largest number accepted.
        if (n > (INT64_MAX - 9) / 10) return fail(DiaCheckResult::Syntax, "the number is too large");
        n = n * 10 + (text[pos] - '0');
        ++pos;
      }
      v = n;
      return true;
    }
    if (isNameStart(c)) {
      const size_t start = pos;
      while (pos < text.size() && isNameChar(text[pos])) ++pos;
      const std::string_view name = text.substr(start, pos - start);
      // The 0 is only a filler, since the deciding side fixes the outcome. An unknown name here
      // passes unnoticed, while bad syntax still fails.
      if (!evaluating) {
        v = 0;
        return true;
      }
      if (lookup == nullptr || !lookup(context, name, v)) {
        // Goes back to the start of the name, so that the message points at its first character.
        pos = start;
        return fail(DiaCheckResult::Syntax, "unknown name");
      }
      return true;
    }
    return fail(DiaCheckResult::Syntax, "unexpected character");
  }

  bool sum(int64_t& v) {
    if (!primary(v)) return false;
    // The loop groups from the left: "7 - 2 - 1" gives 5, then 4.
    for (;;) {
      skipBlanks();
      if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const char op = text[pos++];
        int64_t r = 0;
        if (!primary(r)) return false;
        // Values are item numbers (32 bits): the sum of two cannot overflow,
        // but a long chain could; saturate instead of wrapping.
        if (op == '+') {
          v = (r > 0 && v > INT64_MAX - r) ? INT64_MAX : (r < 0 && v < INT64_MIN - r) ? INT64_MIN : v + r;
        } else {
          v = (r < 0 && v > INT64_MAX + r) ? INT64_MAX : (r > 0 && v < INT64_MIN + r) ? INT64_MIN : v - r;
        }
        continue;
      }
      return true;
    }
  }

  bool compare(int64_t& v) {
    if (!sum(v)) return false;
    skipBlanks();
    struct Op {
      const char* text;
      int kind;
    };
    // Two-character operators stand first: with "<" ahead of "<=", the "=" would be left over and
    // fail as a value. Only one comparison is read, so "1 < 2 < 3" stops before the second "<".
    static constexpr Op kOps[] = {{"==", 0}, {"!=", 1}, {"<=", 2}, {">=", 3}, {"<", 4}, {">", 5}};
    for (const Op& op : kOps) {
      if (text.substr(pos, std::string_view(op.text).size()) != op.text) continue;
      pos += std::string_view(op.text).size();
      int64_t r = 0;
      if (!sum(r)) return false;
      switch (op.kind) {
        case 0: v = v == r; break;
        case 1: v = v != r; break;
        case 2: v = v <= r; break;
        case 3: v = v >= r; break;
        case 4: v = v < r; break;
        default: v = v > r; break;
      }
      return true;
    }
    return true;
  }

  bool unary(int64_t& v) {
    skipBlanks();
    // "!" covers the whole comparison after it: "!1 == 2" is !(1 == 2) and gives 1.
    if (pos < text.size() && text[pos] == '!' && (pos + 1 >= text.size() || text[pos + 1] != '=')) {
      if (++depth > kDiaCheckMaxDepth) return fail(DiaCheckResult::TooDeep, "too many '!'");
      ++pos;
      if (!unary(v)) return false;
      --depth;
      v = v == 0;
      return true;
    }
    return compare(v);
  }

  bool andExpr(int64_t& v) {
    if (!unary(v)) return false;
    while (take("&&")) {
      int64_t r = 0;
      // Restores the caller's state rather than true, because this chain may itself lie inside a
      // side that is being skipped.
      const bool was = evaluating;
      if (v == 0) evaluating = false;
      const bool ok = unary(r);
      evaluating = was;
      if (!ok) return false;
      v = (v != 0) && (r != 0);
    }
    return true;
  }

  bool orExpr(int64_t& v) {
    if (!andExpr(v)) return false;
    while (take("||")) {
      int64_t r = 0;
      const bool was = evaluating;
      // "1 || 0 && 0" gives 1: the right side is read whole by andExpr, with lookups off.
      if (v != 0) evaluating = false;
      const bool ok = andExpr(r);
      evaluating = was;
      if (!ok) return false;
      v = (v != 0) || (r != 0);
    }
    return true;
  }
};

}  // namespace

DiaCheckResult diaCheckEval(std::string_view text, DiaCheckLookup lookup, void* context, bool& isTrue,
                            std::string* why) {
  Reader r;
  r.text = text;
  r.lookup = lookup;
  r.context = context;
  int64_t v = 0;
  if (r.orExpr(v)) {
    r.skipBlanks();
    // A complete condition followed by more text, such as "1 2", is an error too.
    if (r.pos != text.size()) r.fail(DiaCheckResult::Syntax, "unexpected text");
  }
  if (r.result != DiaCheckResult::Ok) {
    if (why != nullptr) *why = r.why;
    return r.result;
  }
  // Written only on success; after a failure the caller's variable keeps its old value.
  isTrue = v != 0;
  return DiaCheckResult::Ok;
}

// Works on characters, not on the grammar, so names on a side that evaluation would skip are
// reported too, and a repeated name is reported each time. A run such as "3ab" is passed over
// whole and gives no name.
void diaCheckNames(std::string_view text, void (*visit)(void* context, std::string_view name), void* context) {
  size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (isNameStart(c)) {
      const size_t start = pos;
      while (pos < text.size() && isNameChar(text[pos])) ++pos;
      if (visit != nullptr) visit(context, text.substr(start, pos - start));
    } else if (isDigit(c)) {
      while (pos < text.size() && isNameChar(text[pos])) ++pos;
    } else if (std::string_view("()!=<>|&+- \t").find(c) != std::string_view::npos) {
      ++pos;
    } else {
      return;
    }
  }
}
