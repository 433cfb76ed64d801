// The hints for a port table that lacks the box's port: one line for each
// thing to mend, in a fixed order, each saying what to do, in the language
// of the strings in use.
#include "LpUtil/box/port_hints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LpUtil/strings.h"

namespace {

TEST(PortHints, OneLineForEachThingToMendSayingWhatToDo) {
  struct Case {
    const char* name;
    bool noRights, adapterWithoutTty;
    std::vector<std::vector<const char*>> words;  // per hint, words it must hold
  } const cases[] = {
      {"nothing to mend", false, false, {}},
      {"no rights", true, false, {{"dialout", "sudo usermod -aG dialout $USER", "log out"}}},
      {"adapter without a port", false, true, {{"FTDI", "brltty", "sudo apt remove brltty", "plug"}}},
      {"both, rights first", true, true, {{"dialout"}, {"brltty"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PortsProblems problems;
    problems.noRights = c.noRights;
    problems.adapterWithoutTty = c.adapterWithoutTty;
    const std::vector<std::string> hints = boxPortHints(problems);
    ASSERT_EQ(hints.size(), c.words.size());
    for (size_t i = 0; i < hints.size(); ++i) {
      EXPECT_EQ(hints[i].find('\n'), std::string::npos) << hints[i];
      for (const char* w : c.words[i]) EXPECT_NE(hints[i].find(w), std::string::npos) << w << " in: " << hints[i];
    }
  }
  // The texts are numbered strings, within the hints' range.
  for (int id : {kMsgHintDialout, kMsgHintBrltty}) {
    EXPECT_GE(id, kHintFirst);
    EXPECT_LE(id, kHintLast);
    EXPECT_NE(stringEnglish(id), nullptr) << id;
  }
}

const char* translated(void*, int id, const char* english) {
  static std::string text;
  text = "[" + std::to_string(id) + "] " + english;
  return text.c_str();
}

TEST(PortHints, ComeInTheLanguageOfTheStringsInUse) {
  stringSetProvider(translated, nullptr);
  PortsProblems problems;
  problems.adapterWithoutTty = true;
  const std::vector<std::string> hints = boxPortHints(problems);
  stringSetProvider(nullptr, nullptr);
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].rfind("[5102] ", 0), 0u) << hints[0];
}

}  // namespace
