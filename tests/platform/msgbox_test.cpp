/*
 * Checks that msgBoxShow passes a box to the installed hook and returns the hook's answer, and
 * that it picks an answer itself without one.
 */
#include "platform/msgbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Seen {
  std::string text, title;
  unsigned style = 0;
};

int recordBox(void* context, const char* text, const char* title, unsigned style) {
  auto* seen = static_cast<Seen*>(context);
  seen->text = text;
  seen->title = title;
  seen->style = style;
  return kIdYes;
}

TEST(MsgBox, HookGetsTheBoxAndDefaultAnswersWithoutOne) {
  Seen seen;
  msgBoxSetHook(recordBox, &seen);
  EXPECT_EQ(msgBoxShow("Discarded $x", "Text conversion", kMbOk), kIdYes);
  EXPECT_EQ(seen.text, "Discarded $x");
  EXPECT_EQ(seen.title, "Text conversion");
  msgBoxSetHook(nullptr, nullptr);
  // With no one to ask, a question counts as declined and a plain box as confirmed.
  EXPECT_EQ(msgBoxShow("Continue?", "WARNING", kMbYesNo | kMbIconQuestion), kIdNo);
  EXPECT_EQ(msgBoxShow("text", "title", kMbOk), kIdOk);
}

}  // namespace
