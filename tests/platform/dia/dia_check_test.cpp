// Field checks and action texts: the two small languages of the forms.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/dia/dia_action.h"
#include "platform/dia/dia_check.h"

namespace {

// The context that lookup reads: items holds the named numbers, while text serves only to answer
// IsEmpty.
struct Values {
  std::map<std::string, int64_t> items;
  std::string text;  // the field's own text
};

// Has the callback shape diaCheckEval expects, with context pointing at a Values. IsEmpty is
// answered before the map is searched, so a map entry of that name would never be reached. An
// unknown name returns false and leaves value untouched; the evaluator then reports Syntax.
bool lookup(void* context, std::string_view name, int64_t& value) {
  auto* v = static_cast<Values*>(context);
  if (name == "IsEmpty") {
    value = v->text.empty();
    return true;
  }
  auto it = v->items.find(std::string(name));
  if (it == v->items.end()) return false;
  value = it->second;
  return true;
}

struct CheckCase {
  const char* name;
  const char* text;
  const char* field;
  bool expected;
};

TEST(DiaCheck, EvaluatesConditionsOverItems) {
  // Needles is 250 in each case. The precedence case reads as 1 || (0 && 0), which is true; plain
  // left-to-right grouping would give (1 || 0) && 0, which is false. In the sums case 241 + 10 is
  // 251 and 250 - 1 is 249, so the comparison holds.
  const CheckCase cases[] = {
      {"empty width passes", "IsEmpty || (Width <= Needles)", "", true},
      {"width within the needles", "IsEmpty || (Width <= Needles)", "250", true},
      {"width beyond the needles", "IsEmpty || (Width <= Needles)", "260", false},
      {"precedence: && before ||", "1 || 0 && 0", "x", true},
      {"brackets change it", "(1 || 0) && 0", "x", false},
      {"not and not-equal", "!IsEmpty && Width != 0", "5", true},
      {"sums", "Width + 10 > Needles - 1", "241", true},
      {"all comparisons", "1 < 2 && 2 > 1 && 2 >= 2 && 2 <= 2 && 3 == 3", "x", true},
      {"blanks anywhere", "  ( Width<=Needles )  ", "1", true},
  };
  for (const CheckCase& c : cases) {
    Values v;
    v.items = {{"Needles", 250}};
    // A field of "x" means "not empty": atoll turns both "" and "x" into a Width of 0, but only ""
    // makes IsEmpty true.
    v.text = c.field;
    // The field's own item is the value being entered.
    v.items["Width"] = std::atoll(c.field);
    bool result = false;
    ASSERT_EQ(diaCheckEval(c.text, lookup, &v, result), DiaCheckResult::Ok) << c.name;
    EXPECT_EQ(result, c.expected) << c.name;
  }
}

TEST(DiaCheck, RefusesMalformedConditions) {
  // Covers empty text, a missing operand, brackets unbalanced either way, an unknown name, a stray
  // character, a number too large for 64 bits, and two operands with no operator between them.
  const char* bad[] = {"", "Width <=", "(Width", "Width)", "Width <= Unknown", "1 $ 2", "99999999999999999999",
                       "Width Needles"};
  for (const char* text : bad) {
    Values v;
    v.items = {{"Width", 1}, {"Needles", 2}};
    bool result = true;
    std::string why;
    EXPECT_EQ(diaCheckEval(text, lookup, &v, result, &why), DiaCheckResult::Syntax) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
  // A decided side is read but not looked up: an empty field passes without
  // its own value being a number.
  Values empty;
  // Width is left out of the map, so looking it up would fail the way Unknown does above.
  empty.items = {{"Needles", 250}};
  bool passes = false;
  EXPECT_EQ(diaCheckEval("IsEmpty || (Width <= Needles)", lookup, &empty, passes), DiaCheckResult::Ok);
  EXPECT_TRUE(passes);
  // A false left side decides &&, so the unknown name on the right does no harm here.
  EXPECT_EQ(diaCheckEval("0 && Unknown", lookup, &empty, passes), DiaCheckResult::Ok);
  EXPECT_FALSE(passes);
  EXPECT_EQ(diaCheckEval("1 || (", lookup, &empty, passes), DiaCheckResult::Syntax) << "still read whole";
  // Nesting is bounded, so a hostile form cannot exhaust the stack.
  std::string deep(200, '(');
  // The brackets balance, so depth is the one thing wrong with this text.
  deep += "1";
  deep += std::string(200, ')');
  bool result = false;
  Values v;
  EXPECT_EQ(diaCheckEval(deep, lookup, &v, result), DiaCheckResult::TooDeep);
  // Negations nest without any bracket, so they have to count towards the bound as well.
  EXPECT_EQ(diaCheckEval(std::string(200, '!') + "1", lookup, &v, result), DiaCheckResult::TooDeep);
}

TEST(DiaCheck, NamesListsEveryItemUsed) {
  std::vector<std::string> names;
  // The lambda captures nothing, so it can be passed as a plain function; the vector travels
  // through the context pointer. Names arrive in the order of the text, and the number 2 is not
  // reported.
  diaCheckNames("IsEmpty || (Width <= Needles + 2)", [](void* c, std::string_view n) {
    static_cast<std::vector<std::string>*>(c)->emplace_back(n);
  }, &names);
  EXPECT_EQ(names, (std::vector<std::string>{"IsEmpty", "Width", "Needles"}));
}

TEST(DiaAction, ParsesSteps) {
  std::vector<DiaStep> steps;
  ASSERT_EQ(diaParseAction("Message?; return 2", steps), DiaActionResult::Ok);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].kind, DiaStepKind::Message);
  EXPECT_EQ(steps[0].text, "");
  EXPECT_EQ(steps[1].kind, DiaStepKind::Return);
  EXPECT_EQ(diaActionReturn(steps), 2);

  // The words after Call stay together as one text, and the blank before the semicolon is dropped.
  ASSERT_EQ(diaParseAction("Call DP_UpdateFirmware lp-23 ; Stay", steps), DiaActionResult::Ok);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].kind, DiaStepKind::Call);
  EXPECT_EQ(steps[0].text, "DP_UpdateFirmware lp-23");
  // Without a Return step the result is 0, whereas a bare Return further down gives 1.
  EXPECT_EQ(diaActionReturn(steps), 0);

  ASSERT_EQ(diaParseAction("Stack XABOUT", steps), DiaActionResult::Ok);
  EXPECT_EQ(steps[0].kind, DiaStepKind::Stack);
  ASSERT_EQ(diaParseAction("Return", steps), DiaActionResult::Ok);
  EXPECT_EQ(diaActionReturn(steps), 1);
  ASSERT_EQ(diaParseAction("Return 40199", steps), DiaActionResult::Ok);
  EXPECT_EQ(diaActionReturn(steps), 40199);
  // The vector still holds the step from the parse before, so this also shows that a successful
  // parse replaces old steps.
  ASSERT_EQ(diaParseAction("", steps), DiaActionResult::Ok);
  EXPECT_TRUE(steps.empty());
}

TEST(DiaAction, RefusesUnknownAndIncompleteSteps) {
  // Call and Stack need a text, and blanks do not count as one. The last number does not fit a
  // 32-bit int.
  const char* bad[] = {"Jump 3", "Return x", "Return 2 3", "Call", "Stack  ", "Return 99999999999"};
  for (const char* text : bad) {
    // One step is put in beforehand, so that a failed parse that cleared or extended the vector
    // would show in the size.
    std::vector<DiaStep> steps{DiaStep{}};
    std::string why;
    EXPECT_EQ(diaParseAction(text, steps, &why), DiaActionResult::Syntax) << text;
    EXPECT_FALSE(why.empty()) << text;
    EXPECT_EQ(steps.size(), 1u) << "steps unchanged on failure: " << text;
  }
}

}  // namespace
