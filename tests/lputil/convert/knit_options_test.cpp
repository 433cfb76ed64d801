/*
 * Checks the rules that decide whether a set of knitting options can be used, and the ways the
 * options are stored and read back. The rule tests run tables of inputs against plain functions.
 * The storage tests write options to a map or a collection and read them into a second object;
 * Position is handled apart from the other items, because its absence means something different
 * from zero.
 */
#include "LpUtil/convert/knit_options.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/coll.h"
#include <string>

namespace {

// End needles excludes each of the other techniques and is tested first: with end needles, skip
// stitch and Jacquard all set the answer is 3058, although the last two alone would give 3059.
TEST(KnitOptions, ConflictRules) {
  struct Case {
    int end, skip, rib, jac, want;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},    {1, 0, 0, 0, 0},    {0, 1, 0, 0, 0},    {0, 0, 1, 1, 3059},
      {0, 1, 0, 1, 3059}, {1, 0, 1, 0, 3058}, {1, 1, 0, 1, 3058}, {0, 1, 1, 1, 3059},
  };
  for (const auto& c : cases) {
    KnitOptions o;
    o.EndNeedles = c.end;
    o.SkipStitch = c.skip;
    o.FairisleRib = c.rib;
    o.Jacquard = c.jac;
    EXPECT_EQ(knitOptionsConflict(o), c.want) << c.end << c.skip << c.rib << c.jac;
  }
}

// A width equal to the needle count still fits. Machine 9 is not in the table, so even 10 stitches
// do not fit it.
TEST(KnitOptions, WidthFitsTheChosenMachine) {
  struct Case {
    int machine, width;
    bool fits;
  };
  // SK830 has 250 needles, SA-3E 128; 0 is the empty field.
  const Case cases[] = {{0, 0, true},   {0, 250, true},  {0, 251, false}, {0, 260, false},
                        {3, 128, true}, {3, 129, false}, {9, 10, false}};
  for (const auto& c : cases) {
    KnitOptions o;
    o.Machine = c.machine;
    o.Width = c.width;
    EXPECT_EQ(knitOptionsWidthFits(o), c.fits) << c.machine << " " << c.width;
  }
}

// The minor number is judged within its major: 1.130 and 2.1 pass while 1.129 and 2.0 do not. A
// higher major alone is not enough, as 3.0 shows, and without a known version nothing may be sent.
TEST(KnitOptions, FirmwareRule) {
  struct Case {
    bool have;
    int major, minor;
    bool ok;
  };
  const Case cases[] = {{true, 2, 0, false}, {true, 1, 129, false}, {true, 2, 1, true},  {true, 2, 9, true},
                        {true, 1, 130, true}, {true, 3, 0, false},  {false, 2, 1, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(knitFirmwareAllowsSend(c.have, c.major, c.minor), c.ok) << c.major << "." << c.minor;
  }
}

TEST(KnitOptions, StartPosZeroCountsAsRight) {
  KnitOptions o;
  EXPECT_EQ(knitOptionsStartPos(o), 2);
  o.StartPos = 1;
  EXPECT_EQ(knitOptionsStartPos(o), 1);
  o.StartPos = 2;
  EXPECT_EQ(knitOptionsStartPos(o), 2);
}

TEST(KnitOptions, MachineTableByIndexAndName) {
  const MachineRow* r = machineByIndex(3);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->Machine, "SA-3E");
  EXPECT_EQ(r->Needles, 128);
  EXPECT_EQ(r->MinNeedles, 5);
  EXPECT_EQ(machineByIndex(8), nullptr);
  EXPECT_EQ(machineByIndex(-1), nullptr);
  // The lookup ignores case but needs the whole name, so neither a shortened nor a lengthened
  // SK580 matches.
  EXPECT_EQ(machineFindByName("sk830"), 0);
  EXPECT_EQ(machineFindByName("SK580"), 7);
  EXPECT_EQ(machineFindByName("SK58"), -1);
  EXPECT_EQ(machineFindByName("SK5800"), -1);
  KnitOptions o;
  // Selecting a machine also copies its needle limits into the options, so they must not be set
  // separately.
  ASSERT_TRUE(knitOptionsSelectMachine(o, 4));
  EXPECT_EQ(o.Machine, 4);
  EXPECT_EQ(o.Needles, 110);
  EXPECT_EQ(o.MinNeedles, 5);
  EXPECT_FALSE(knitOptionsSelectMachine(o, 9));
}

TEST(KnitOptions, StoreRoundTripKeepsEveryItemAndMissingReadsZero) {
  std::map<std::string, int32_t> store;
  auto set = [](void* ctx, const char* name, int32_t v) { (*static_cast<std::map<std::string, int32_t>*>(ctx))[name] = v; };
  auto get = [](void* ctx, const char* name, int32_t& v) {
    auto& m = *static_cast<std::map<std::string, int32_t>*>(ctx);
    auto it = m.find(name);
    if (it == m.end()) return false;
    v = it->second;
    return true;
  };
  KnitOptions in;
  int32_t n = 1;
  // Every field gets a different number, so two items stored under each other's name would be
  // noticed.
  for (const auto& f : kKnitOptionFields) in.*(f.field) = n++;
  knitOptionsToStore(in, set, &store);
  EXPECT_EQ(store.size(), kKnitOptionFields.size());
  // Position is written only when hasPosition is set; a stored 0 would read back as a chosen
  // position.
  EXPECT_EQ(store.count("Position"), 0u);
  KnitOptions out;
  knitOptionsFromLookup(out, get, &store);
  for (const auto& f : kKnitOptionFields) EXPECT_EQ(out.*(f.field), in.*(f.field)) << f.name;
  EXPECT_FALSE(out.hasPosition);

  // out still holds the numbers of the round trip, so Wrap reading 0 proves that a missing item
  // resets its field.
  store.clear();
  store["Width"] = 60;
  store["Position"] = -3;
  knitOptionsFromLookup(out, get, &store);
  EXPECT_EQ(out.Width, 60);
  EXPECT_EQ(out.Wrap, 0);
  EXPECT_TRUE(out.hasPosition);
  EXPECT_EQ(out.Position, -3);
}

TEST(KnitOptions, CollectionItems) {
  Coll* coll = collOpen("knit-options-test");
  ASSERT_NE(coll, nullptr);
  KnitOptions in;
  in.Width = 120;
  in.Jacquard = 1;
  in.StartPos = 1;
  knitOptionsSelectMachine(in, 2);
  knitOptionsWrite(coll, in);
  EXPECT_EQ(collGetNumeric(coll, "Width"), 120);
  EXPECT_EQ(collGetNumeric(coll, "Needles"), 150);
  // Type 0 means there is no such item.
  EXPECT_EQ(collGetType(coll, "Position"), 0);
  // A text item counts as its number, as the dialog fields store them.
  ASSERT_EQ(collSetString(coll, "Position", "-2"), 1);
  KnitOptions out;
  knitOptionsRead(coll, out);
  EXPECT_EQ(out.Width, 120);
  EXPECT_EQ(out.Jacquard, 1);
  EXPECT_EQ(out.StartPos, 1);
  EXPECT_EQ(out.Machine, 2);
  EXPECT_EQ(out.MinNeedles, 6);
  EXPECT_EQ(out.Repeat, 0);
  EXPECT_TRUE(out.hasPosition);
  EXPECT_EQ(out.Position, -2);
  collClose(coll);
}

// The options are reset between checks so that one field at a time is out of range. Machine 8 is
// the first index past the table's end.
TEST(KnitOptions, RangeCheck) {
  KnitOptions o;
  EXPECT_EQ(knitOptionsCheck(o), KnitOptionsResult::Ok);
  o.Width = 70000;
  EXPECT_EQ(knitOptionsCheck(o), KnitOptionsResult::BadWidth);
  o = {};
  o.LeftMargin = -1;
  EXPECT_EQ(knitOptionsCheck(o), KnitOptionsResult::BadMargin);
  o = {};
  o.Machine = 8;
  EXPECT_EQ(knitOptionsCheck(o), KnitOptionsResult::BadMachine);
  o = {};
  o.StartPos = 3;
  EXPECT_EQ(knitOptionsCheck(o), KnitOptionsResult::BadStartPos);
}

}  // namespace
