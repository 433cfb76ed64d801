/*
 * Builds small pattern images from rows of letters, runs convertImage on them and compares the
 * returned status, the reported messages and the output pixels, row colours and packed bits with
 * expected values. The local helpers keep a test down to its rows and the options it changes.
 * Preview mode covers the plain transforms, while Real mode is chosen where colour separation or
 * the packed row image matters. A refused conversion shows as Stopped with a stop message; a
 * skipped step leaves the status Ok and only adds a message. The last tests cover path splitting
 * and message texts, which need no image.
 */
#include "LpUtil/convert/convert.h"

#include <gtest/gtest.h>

#include <functional>

#include "LpUtil/strings.h"
#include "tests/lputil/conv_fixture.h"

namespace {

// Chosen because the patterns here are mostly five stitches wide; the default machine needs at
// least 10 and would not take them.
constexpr int kSa3e = 3;  // 128 needles, at least 5

// What a test can look at after a run. The input image is a local of convert() and is gone by
// then, so checks work on these members alone.
struct ConvRun {
  ConvStatus status = ConvStatus::Ok;
  ConvReport report;
  ConvOutput out;
};

// The options come by value, so a run cannot change the caller's copy. Preview is the default
// mode; a test that reads rowImage or wants Jacquard or skip stitch applied must pass Real.
ConvRun convert(const TestImage& t, KnitOptions o, ConvMode mode = ConvMode::Preview) {
  ConvRun r;
  const auto img = makeImage(t);
  r.status = convertImage(img, "test.txt", o, mode, r.report, r.out);
  return r;
}

// Returns fresh defaults with only the machine changed, so a test states just the options it is
// about and nothing carries over between cases.
KnitOptions sa3e() {
  KnitOptions o;
  o.Machine = kSa3e;
  return o;
}

// Keeps the report's order. Comparing the result with a one-element vector therefore also proves
// that no second message was added.
std::vector<int> ids(const ConvReport& r) {
  std::vector<int> v;
  for (const auto& m : r.messages) v.push_back(m.id);
  return v;
}

// All letters differ, so each output stitch shows which column it came from. The two lengths give
// an even and an odd remainder when centred in 60.
const std::string kAlpha24 = "ABCDEFGHIJKLMNOPQRSTUVWX";
const std::string kAlpha25 = kAlpha24 + "Y";

// One row of the transform table. The set function is applied on top of sa3e(), and both in and
// want list row 0 first.
struct TransformCase {
  const char* name;
  std::vector<std::string> in;
  std::function<void(KnitOptions&)> set;
  std::vector<std::string> want;
};

// Chevron and mirror differ in what they repeat: "abcde" gives 8 stitches with chevron, which
// repeats neither the turning stitch e nor the first stitch a, and 10 with mirror. Birdseye adds
// contrast in a checkerboard and keeps contrast already there: in row 0 the left variant fills
// columns 0, 2 and 4, so "abaaa" becomes "bbbab", while the right variant fills columns 1 and 3.
TEST(Convert, TransformsOnSmallPatterns) {
  // Centring 24 stitches in 60 leaves 36, split 18 and 18; with 25 it leaves 35, split 17 left and
  // 18 right. Cutting 15 to 10 drops three stitches on the left and two on the right. Without a
  // position the repeat puts the pattern's first stitch at the middle, so in width 12 the A stands
  // at index 6; Position 3 moves it to index 3. Picture area bounds count from 1 and include both
  // ends, so 2 to 7 keeps six stitches.
  const TransformCase cases[] = {
      {"chevron", {"abcde"}, [](KnitOptions& o) { o.Chevron = 1; }, {"abcdedcb"}},
      {"mirror", {"abcde"}, [](KnitOptions& o) { o.Mirror = 1; }, {"abcdeedcba"}},
      {"reversed", {"abcde"}, [](KnitOptions& o) { o.Reversed = 1; }, {"edcba"}},
      {"reflection",
       {"baaaa", "abaaa", "aabaa"},
       [](KnitOptions& o) { o.Reflection = 1; },
       {"baaaa", "abaaa", "aabaa", "abaaa", "baaaa"}},
      {"mirror-v",
       {"baaaa", "abaaa", "aabaa"},
       [](KnitOptions& o) { o.MirrorV = 1; },
       {"baaaa", "abaaa", "aabaa", "aabaa", "abaaa", "baaaa"}},
      {"upside-down", {"baaaa", "abaaa", "aabaa"}, [](KnitOptions& o) { o.UpsideDown = 1; },
       {"aabaa", "abaaa", "baaaa"}},
      {"double rows", {"baaaa", "abaaa"}, [](KnitOptions& o) { o.DoubleRows = 1; },
       {"baaaa", "baaaa", "abaaa", "abaaa"}},
      {"double stitches", {"abbaa"}, [](KnitOptions& o) { o.DoubleSts = 1; }, {"aabbbbaaaa"}},
      {"spaced", {"abbbb"}, [](KnitOptions& o) { o.Spaced = 1; }, {"aaaaaabbbb", "abbbbaaaaa"}},
      {"width 60 on 24, repeat and centre",
       {kAlpha24},
       [](KnitOptions& o) { o.Width = 60; o.Repeat = 1; o.Center = 1; },
       {kAlpha24.substr(6) + kAlpha24 + kAlpha24.substr(0, 18)}},
      {"width 60 on 25, repeat and centre",
       {kAlpha25},
       [](KnitOptions& o) { o.Width = 60; o.Repeat = 1; o.Center = 1; },
       {kAlpha25.substr(8) + kAlpha25 + kAlpha25.substr(0, 18)}},
      {"width 10 on 15", {"ABCDEFGHIJKLMNO"}, [](KnitOptions& o) { o.Width = 10; }, {"DEFGHIJKLM"}},
      {"width 10 on 16", {"ABCDEFGHIJKLMNOP"}, [](KnitOptions& o) { o.Width = 10; }, {"DEFGHIJKLM"}},
      {"repeat starts at the middle", {"ABCDE"}, [](KnitOptions& o) { o.Width = 12; o.Repeat = 1; },
       {"EABCDEABCDEA"}},
      {"repeat with position",
       {"ABCDE"},
       [](KnitOptions& o) { o.Width = 12; o.Repeat = 1; o.hasPosition = true; o.Position = 3; },
       {"CDEABCDEABCD"}},
      {"centred on background", {"abbbb"}, [](KnitOptions& o) { o.Width = 9; o.Center = 1; }, {"aaabbbbaa"}},
      {"placed at the middle, cut", {"abbbb"}, [](KnitOptions& o) { o.Width = 9; }, {"aaaaabbba"}},
      {"margins", {"abbbb"}, [](KnitOptions& o) { o.LeftMargin = 2; o.RightMargin = 1; }, {"aaabbbba"}},
      {"birdseye left", {"abaaa", "aaaaa"}, [](KnitOptions& o) { o.BirdseyeL = 1; }, {"bbbab", "ababa"}},
      {"birdseye right", {"abaaa", "aaaaa"}, [](KnitOptions& o) { o.BirdseyeR = 1; }, {"ababa", "babab"}},
      {"negative", {"abbaa"}, [](KnitOptions& o) { o.Negative = 1; }, {"baabb"}},
      {"end needles", {"aabaa"}, [](KnitOptions& o) { o.EndNeedles = 1; }, {"babab"}},
      {"picture area",
       {"abcdefgh", "ijklmnop", "qrstuvwx"},
       [](KnitOptions& o) { o.PI_Left = 2; o.PI_Right = 7; o.PI_Bottom = 2; o.PI_Top = 3; },
       {"jklmno", "rstuvw"}},
  };
  for (const auto& c : cases) {
    // Options are rebuilt for every case; otherwise a Width or Repeat set by one case would still
    // act in the next.
    KnitOptions o = sa3e();
    c.set(o);
    const ConvRun r = convert({.rows = c.in}, o);
    // Stops the test here because the pixel comparison has no meaning without an Ok result. stop()
    // can be null, so it is tested before its text is fetched for the failure output.
    ASSERT_EQ(r.status, ConvStatus::Ok) << c.name << ": " << (r.report.stop() ? convMessageText(*r.report.stop()) : "");
    EXPECT_EQ(imageRows(r.out.image), c.want) << c.name;
  }
}

// The expected list also fixes the order of the two steps. Mirroring first would turn a b into a b
// b a and spacing would then give a b b a a b b a, which differs from the list below.
TEST(Convert, RowListsFollowRowTransforms) {
  KnitOptions o = sa3e();
  o.MirrorV = 1;
  o.Spaced = 1;
  const ConvRun r = convert({.rows = {"abbbb", "babbb"}, .rowColors = {'a', 'b'}}, o);
  ASSERT_EQ(r.status, ConvStatus::Ok);
  // spaced: a b a b; then mirrored vertically: a b a b b a b a
  EXPECT_EQ(imageExtra(r.out.image, 8), (std::vector<uint8_t>{'a', 'b', 'a', 'b', 'b', 'a', 'b', 'a'}));
  EXPECT_TRUE(stiHasRowColorsBit(asSti(r.out.image)));
}

// Negative flips the stitches before the margin is added: "abbaa" becomes "baabb", then one more b
// goes in front. A margin in the original background would give "abaabb".
TEST(Convert, NegativeRestoresThePaletteAfterWrap) {
  KnitOptions o = sa3e();
  o.Negative = 1;
  o.LeftMargin = 1;
  const auto in = makeImage({.rows = {"abbaa"}});
  ConvReport rep;
  ConvOutput out;
  ASSERT_EQ(convertImage(in, "t", o, ConvMode::Preview, rep, out), ConvStatus::Ok);
  // The margin was filled with the inverted background ('b'), and the palette
  // is the loaded one again, so 'a' is still the background.
  EXPECT_EQ(imageRows(out.image), (std::vector<std::string>{"bbaabb"}));
  // The flags are checked as well as the pixels, since the palette must name a as the main colour
  // although the margin was filled with b.
  EXPECT_EQ(asSti(out.image)->palette['a'].flags, kStiEntryUsedMain);
  EXPECT_EQ(asSti(out.image)->palette['b'].flags, 0);
}

// Unlike Negative, which would turn "abbaa" into "baabb", Exchange leaves every pixel alone and
// moves the main-colour flag from a to b.
TEST(Convert, ExchangeSwapsRolesNotStitches) {
  KnitOptions o = sa3e();
  o.Exchange = 1;
  const ConvRun r = convert({.rows = {"abbaa"}}, o);
  ASSERT_EQ(r.status, ConvStatus::Ok);
  EXPECT_EQ(imageRows(r.out.image), (std::vector<std::string>{"abbaa"}));
  EXPECT_EQ(asSti(r.out.image)->palette['a'].flags, 0x10);
  EXPECT_EQ(asSti(r.out.image)->palette['b'].flags, kStiEntryUsedMain);
}

// Both steps work on two colours only, yet the report must hold a single message for the pair. The
// image's colorCount is left at its default on purpose: "abcaa" with colorCount 3 and no options
// is stopped with 3043 in the refusal table, and these steps would not be reached.
TEST(Convert, ExchangeAndNegativeRefuseThreeColoursOnce) {
  KnitOptions o = sa3e();
  o.Exchange = 1;
  o.Negative = 1;
  const ConvRun r = convert({.rows = {"abcaa", "aaaaa"}}, o);
  ASSERT_EQ(r.status, ConvStatus::Ok);
  // An ASSERT because the next lines index messages[0], which does not exist in an empty report.
  ASSERT_EQ(ids(r.report), std::vector<int>{3044});
  // StepSkipped goes with status Ok: the conversion carries on, and the pixels and palette below
  // are those that were loaded.
  EXPECT_EQ(r.report.messages[0].next, ConvNext::StepSkipped);
  EXPECT_FALSE(r.report.messages[0].ownerWindow);
  EXPECT_EQ(r.report.messages[0].values, std::vector<std::string>{"3"});
  EXPECT_EQ(imageRows(r.out.image), (std::vector<std::string>{"abcaa", "aaaaa"}));
  EXPECT_EQ(asSti(r.out.image)->palette['a'].flags, kStiEntryUsedMain);
}

// With a, b and c in the row there is no single contrast colour to lay the checkerboard in, so the
// step reports 3124 and leaves the row as it was.
TEST(Convert, BirdseyeSkipsPatternsWithoutExactlyTwoValues) {
  KnitOptions o = sa3e();
  o.BirdseyeL = 1;
  const ConvRun r = convert({.rows = {"abcaa"}}, o);
  ASSERT_EQ(r.status, ConvStatus::Ok);
  EXPECT_EQ(ids(r.report), std::vector<int>{3124});
  EXPECT_EQ(imageRows(r.out.image), (std::vector<std::string>{"abcaa"}));
}

// The fill is the first stitch of row 0 for the whole pattern, not of each row: the second row
// starts with c and still gets b on both sides. Two rows and two margins give one message.
TEST(Convert, MarginWithoutMainColourUsesFirstStitch) {
  KnitOptions o = sa3e();
  o.LeftMargin = 1;
  o.RightMargin = 1;
  const ConvRun r = convert({.rows = {"bcbcb", "cbcbc"}, .background = ""}, o);
  ASSERT_EQ(r.status, ConvStatus::Ok);
  ASSERT_EQ(ids(r.report), std::vector<int>{kMsgMargin});
  EXPECT_EQ(convMessageText(r.report.messages[0]), "No main color found in row 0");
  EXPECT_EQ(convMessageTitle(r.report.messages[0]), "Apply Margin");
  EXPECT_EQ(imageRows(r.out.image), (std::vector<std::string>{"bbcbcbb", "bcbcbcb"}));
}

// Seven rows are an odd height, so wrapping knits the pattern twice and gives 14.
TEST(Convert, WrapDoublesAnOddHeightAndSetsTheFlag) {
  KnitOptions o = sa3e();
  o.Wrap = 1;
  const ConvRun r = convert({.rows = {"abaaa", "aabaa", "aaaba", "aaaab", "aaaba", "aabaa", "abaaa"}}, o, ConvMode::Real);
  ASSERT_EQ(r.status, ConvStatus::Ok);
  EXPECT_EQ(r.out.rows, 14);
  EXPECT_TRUE(stiGetWrapBit(asSti(r.out.image)));
  // Each row takes two bytes although five stitches would fit in one, so the row padding goes
  // beyond the next full byte: 14 rows make 28 bytes.
  EXPECT_EQ(r.out.rowImage.size(), 14u * 2);
}

// A contrast stitch sets a bit and a background stitch clears it. The row is 0111 1111 1111 1110
// in binary, hence 0x7F 0xFE. Sixteen stitches need no padding, so paddedWidth equals the row's
// length.
TEST(Convert, RealConversionBuildsRowImageAndChecksum) {
  KnitOptions o;  // SK830: at least 10 stitches
  // Zero means no choice was made and is resolved to 2 in the output.
  o.StartPos = 0;
  const std::string row = "abbbbbbbbbbbbbba";  // 16 stitches, 14 contrast
  const ConvRun r = convert({.rows = {row}}, o, ConvMode::Real);
  ASSERT_EQ(r.status, ConvStatus::Ok);
  EXPECT_EQ(r.out.paddedWidth, 16);
  EXPECT_EQ(r.out.startPos, 2);
  EXPECT_EQ(r.out.rowImage, (std::vector<uint8_t>{0x7F, 0xFE}));
  // The checksum covers the resolved start position 2, not the 0 that was set, so whoever
  // recomputes it must use the values from the output.
  EXPECT_EQ(r.out.checksum, patternChecksum(r.out.rowImage, 1, 16, 2));
}

// Row 0 holds a and b and gives two output rows; row 1 holds a, b and c and gives three, five in
// all. Each output row keeps the stitches of one colour and sets the others to 255.
TEST(Convert, JacquardOutputsOneRowPerColourOfTheRow) {
  KnitOptions o = sa3e();
  o.Jacquard = 1;
  const ConvRun r = convert({.rows = {"aabaa", "abcab"}, .colorCount = 3}, o, ConvMode::Real);
  ASSERT_EQ(r.status, ConvStatus::Ok);
  // Byte 255 marks a stitch that is not knitted in this pass. It has no printable letter, so the
  // expected rows are pieced together from this string.
  const std::string e(1, static_cast<char>(255));
  EXPECT_EQ(imageRows(r.out.image), (std::vector<std::string>{"aa" + e + "aa", e + e + "b" + e + e,
                                                              "a" + e + e + "a" + e, e + "b" + e + e + "b",
                                                              e + e + "c" + e + e}));
  // One colour byte per output row follows the pixels. It tells which yarn the row is for, which
  // the pixels alone cannot show for an empty row.
  EXPECT_EQ(imageExtra(r.out.image, 5), (std::vector<uint8_t>{'a', 'b', 'a', 'b', 'c'}));
  const Sti* s = asSti(r.out.image);
  // 255 takes over as the main colour, so everything not knitted counts as background; the former
  // main colour a must lose its flag, or the palette would have two.
  EXPECT_EQ(s->mainColor, 255);
  EXPECT_EQ(s->palette[255].flags, kStiEntryUsedMain);
  EXPECT_EQ(s->palette[255].blue, 0xC0);
  EXPECT_EQ(s->palette['a'].flags, 0);
}

// With the double bed every row gets a pass for each of the three colours, so two rows give six
// passes. Row 0 has no c, and its third pass is kept with 255 throughout instead of being dropped
// as on the single bed.
TEST(Convert, JacquardDoubleBedKeepsEmptyPasses) {
  KnitOptions o = sa3e();
  o.Jacquard = 1;
  o.DoubleBed = 1;
  const ConvRun r = convert({.rows = {"aabaa", "abcab"}, .colorCount = 3}, o, ConvMode::Real);
  ASSERT_EQ(r.status, ConvStatus::Ok);
  EXPECT_EQ(r.out.rows, 6);
  EXPECT_EQ(imageExtra(r.out.image, 6), (std::vector<uint8_t>{'a', 'b', 'c', 'a', 'b', 'c'}));
  EXPECT_EQ(imageRows(r.out.image)[2], std::string(5, static_cast<char>(255)));
}

// The same input and option give five rows in Real mode. The preview keeps the two pattern rows,
// so it shows the design and not the passes.
TEST(Convert, JacquardIsSkippedInPreview) {
  KnitOptions o = sa3e();
  o.Jacquard = 1;
  const ConvRun r = convert({.rows = {"aabaa", "abcab"}, .colorCount = 3}, o, ConvMode::Preview);
  ASSERT_EQ(r.status, ConvStatus::Ok);
  EXPECT_EQ(imageRows(r.out.image).size(), 2u);
}

// Skip stitch takes the rows two at a time. The pair "aabaa" gives its a stitches twice and then
// its b stitches twice, so four rows become eight.
TEST(Convert, SkipStitchPairs) {
  KnitOptions o = sa3e();
  o.SkipStitch = 1;
  const std::string e(1, static_cast<char>(255));
  ConvRun r = convert({.rows = {"aabaa", "aabaa", "ababa", "ababa"}}, o, ConvMode::Real);
  ASSERT_EQ(r.status, ConvStatus::Ok);
  EXPECT_EQ(imageRows(r.out.image),
            (std::vector<std::string>{"aa" + e + "aa", "aa" + e + "aa", e + e + "b" + e + e, e + e + "b" + e + e,
                                      "a" + e + "a" + e + "a", "a" + e + "a" + e + "a", e + "b" + e + "b" + e,
                                      e + "b" + e + "b" + e}));

  // Three rows leave the last one without a partner, which stops the conversion with 3045.
  r = convert({.rows = {"aabaa", "aabaa", "ababa"}}, o, ConvMode::Real);
  ASSERT_EQ(r.status, ConvStatus::Stopped);
  EXPECT_EQ(r.report.stop()->id, 3045);

  // The split literal is one string, "ababb". It differs from row 3 in its last stitch, so the
  // pair does not match; the message names the rows counted from 1, hence 3 and 4.
  r = convert({.rows = {"aabaa", "aabaa", "ababa", "abab"
                                                  "b"}},
              o, ConvMode::Real);
  ASSERT_EQ(r.status, ConvStatus::Stopped);
  EXPECT_EQ(r.report.stop()->id, 3047);
  EXPECT_EQ(r.report.stop()->values, (std::vector<std::string>{"3", "4"}));
  EXPECT_EQ(r.report.stop()->next, ConvNext::End);
}

TEST(Convert, TechniqueThatLeavesNoRowsIsRefused) {
  // The crop keeps rows without the background colour "a"; the width step
  // then places them wholly off the row, on "no colour" (255): every row
  // holds only 255 and the techniques drop them all. Found by convert_fuzz.
  const std::vector<std::function<void(KnitOptions&)>> techniques = {
      [](KnitOptions& o) { o.Jacquard = 1; }, [](KnitOptions& o) { o.SkipStitch = 1; }};
  // Both techniques run on identical input. The lambdas carry no name, so the index in the failure
  // output tells them apart.
  for (size_t i = 0; i < techniques.size(); ++i) {
    KnitOptions o = sa3e();
    // Starting at row 2 drops "aabaa", the only row that holds a.
    o.PI_Bottom = 2;
    o.Width = 12;
    o.hasPosition = true;
    // Five stitches starting at -20 end at -16, left of column 0, so none of them lands in the 12
    // columns.
    o.Position = -20;
    techniques[i](o);
    const ConvRun r = convert({.rows = {"aabaa", "bcbcb", "bcbcb"}}, o, ConvMode::Real);
    ASSERT_EQ(r.status, ConvStatus::Stopped) << i;
    EXPECT_EQ(r.report.stop()->id, 3041) << i;
    // The value is the number of colours left. The message is the one that also refuses a
    // one-colour pattern in the table below.
    EXPECT_EQ(r.report.stop()->values, (std::vector<std::string>{"0"})) << i;
    EXPECT_EQ(r.report.stop()->next, ConvNext::End) << i;
    EXPECT_TRUE(r.out.rowImage.empty()) << i;
  }
}

// Besides the message id, each case fixes what the caller should do next and the values that fill
// the text, because a changed order or unit of the values would give a wrong sentence without any
// other sign.
TEST(Convert, RefusalsAndWhatComesNext) {
  struct Case {
    const char* name;
    TestImage img;
    std::function<void(KnitOptions&)> set;
    int id;
    ConvNext next;
    std::vector<std::string> values;
  };
  // For patterns that are refused because of the image itself, with no option involved.
  auto none = [](KnitOptions&) {};
  // Size messages carry the step, the rows and the stitches it would have produced: 40000 doubled
  // is 80000, and 40000 plus a margin of 30000 is 70000, both above 65535. Those images are also
  // far wider than 128 needles, yet the size is what gets reported, so the machine width must be
  // tested after the transforms. The width messages 3049 and 3050 give the machine's limit first
  // and the pattern's width second.
  const Case cases[] = {
      {"one colour", {.rows = {"aaaaa"}, .colorCount = 1}, none, 3041, ConvNext::End, {"1"}},
      {"seven colours", {.rows = {"abcdefg"}, .colorCount = 7}, none, 3041, ConvNext::End, {"7"}},
      {"three colours with end needles", {.rows = {"abcaa"}, .colorCount = 3},
       [](KnitOptions& o) { o.EndNeedles = 1; }, 3042, ConvNext::OptionsAgain, {"3"}},
      {"three colours plain", {.rows = {"abcaa"}, .colorCount = 3}, none, 3043, ConvNext::OptionsAgain, {"3"}},
      {"four colours, rib without feeders", {.rows = {"abcda"}, .colorCount = 4},
       [](KnitOptions& o) { o.FairisleRib = 1; }, 3043, ConvNext::OptionsAgain, {"4"}},
      {"area left > right", {.rows = {"abaaa"}}, [](KnitOptions& o) { o.PI_Left = 4; o.PI_Right = 3; }, 3030,
       ConvNext::OptionsAgain, {"1001"}},
      {"area bottom > top", {.rows = {"abaaa", "aaaaa"}}, [](KnitOptions& o) { o.PI_Bottom = 2; o.PI_Top = 1; },
       3030, ConvNext::OptionsAgain, {"1002"}},
      {"area top > rows", {.rows = {"abaaa"}}, [](KnitOptions& o) { o.PI_Top = 2; }, 3030,
       ConvNext::OptionsAgain, {"1003"}},
      {"area right > stitches", {.rows = {"abaaa"}}, [](KnitOptions& o) { o.PI_Right = 6; }, 3030,
       ConvNext::OptionsAgain, {"1004"}},
      {"position too far", {.rows = {"abcde"}},
       [](KnitOptions& o) { o.Width = 12; o.Repeat = 1; o.hasPosition = true; o.Position = 7; }, 3094,
       ConvNext::End, {}},
      {"wider than the machine", {.rows = {std::string(130, 'a')}}, none, 3049, ConvNext::AskAnotherFile,
       {"128", "130"}},
      {"narrower than the machine", {.rows = {"abaa"}}, none, 3050, ConvNext::AskAnotherFile, {"5", "4"}},
      {"doubling a wide pattern", {.rows = {std::string(40000, 'a')}},
       [](KnitOptions& o) { o.DoubleSts = 1; }, kMsgTooLarge, ConvNext::OptionsAgain,
       {"double stitches", "1", "80000"}},
      {"margins beyond 16 bits", {.rows = {std::string(40000, 'a')}},
       [](KnitOptions& o) { o.LeftMargin = 30000; }, kMsgTooLarge, ConvNext::OptionsAgain,
       {"margins", "1", "70000"}},
      {"bad option value", {.rows = {"abaaa"}}, [](KnitOptions& o) { o.Width = -5; }, kMsgBadOption,
       ConvNext::OptionsAgain, {"width must be 0 to 65535 stitches"}},
  };
  for (const auto& c : cases) {
    KnitOptions o = sa3e();
    c.set(o);
    const ConvRun r = convert(c.img, o);
    ASSERT_EQ(r.status, ConvStatus::Stopped) << c.name;
    // stop() returns a pointer that the following checks dereference, so a null must end the test
    // here.
    ASSERT_NE(r.report.stop(), nullptr) << c.name;
    EXPECT_EQ(r.report.stop()->id, c.id) << c.name;
    EXPECT_EQ(r.report.stop()->next, c.next) << c.name;
    EXPECT_EQ(r.report.stop()->values, c.values) << c.name;
    // A stopped run must not hand back a half-transformed image that a caller could take for a
    // result.
    EXPECT_TRUE(r.out.image.empty()) << c.name;
  }
}

// The width of 250 fits this machine, so only the packed size can be at fault. 250 stitches are
// padded to 256 bits or 32 bytes, and 2100 rows of 32 bytes make 67200, more than 65535.
TEST(Convert, RowImageMustStayBelow64KiB) {
  KnitOptions o;  // SK830
  TestImage t;
  t.rows.assign(2100, std::string(250, 'a'));
  const ConvRun r = convert(t, o, ConvMode::Real);
  ASSERT_EQ(r.status, ConvStatus::Stopped);
  EXPECT_EQ(r.report.stop()->id, kMsgTooLarge);
}

TEST(Convert, DamagedImagesAreRefusedAsUnreadable) {
  // This buffer is altered step by step below. The shortened copy is taken first, so it has no
  // defect besides its length.
  auto img = makeImage({.rows = {"abaaa"}});
  ConvReport rep;
  ConvOutput out;
  const KnitOptions o = sa3e();
  // Too short for its pixels.
  std::vector<uint8_t> cut(img.begin(), img.end() - 4);
  EXPECT_EQ(convertImage(cut, "x.bmp", o, ConvMode::Real, rep, out), ConvStatus::Stopped);
  EXPECT_EQ(rep.stop()->id, 3040);
  EXPECT_EQ(rep.stop()->values, std::vector<std::string>{"x.bmp"});
  // Announces row colours it does not carry.
  img[12] = kStiFlagRowColors;
  // The report is emptied before each further call, so that stop() speaks of that call and not of
  // the one before.
  rep = {};
  EXPECT_EQ(convertImage(std::span<const uint8_t>(img.data(), img.size() - 1), "x.bmp", o, ConvMode::Real, rep, out),
            ConvStatus::Stopped);
  // Bad magic.
  img[0] = 'X';
  rep = {};
  EXPECT_EQ(convertImage(img, "x.bmp", o, ConvMode::Real, rep, out), ConvStatus::Stopped);
  EXPECT_EQ(rep.stop()->id, 3040);
}

// Row and stitch are counted from 1 in the message: the three holes begin at index 2 of the second
// string, hence row 2 and stitch 3. A symbol pattern gets this far with colorCount 0, whereas a
// colour pattern with a count of 1 is refused.
TEST(Convert, SymbolPatternFaultIsReportedWithRowAndStitch) {
  KnitOptions o = sa3e();
  const ConvRun r = convert({.rows = {"!!!!!!", "!!###!"}, .colorCount = 0, .kind = kStiKindSymbols, .background = "!"}, o);
  ASSERT_EQ(r.status, ConvStatus::Stopped);
  EXPECT_EQ(r.report.stop()->id, 3086);
  EXPECT_EQ(convMessageText(*r.report.stop()), "Lace pattern fault: three holes side by side in row 2 at stitch 3.");
}

TEST(Convert, SymbolPatternBecomesSelectionRows) {
  KnitOptions o = sa3e();
  // Bottom row: a hole with its stitch moving in from the right.
  const ConvRun r = convert({.rows = {"!!#)!!", "!!!!!!"}, .colorCount = 0, .kind = kStiKindSymbols,
                         .background = "!", .mainColor = 255},
                        o, ConvMode::Real);
  ASSERT_EQ(r.status, ConvStatus::Ok);
  // The exact height belongs to the lace conversion's own tests. Here it is enough that passes
  // came out, so that the loop below has rows to look at.
  ASSERT_GE(r.out.rows, 2);
  const Sti* s = asSti(r.out.image);
  EXPECT_EQ(s->palette[0].flags, kStiEntryUsedMain);
  EXPECT_EQ(s->palette[1].blue, 255);
  EXPECT_EQ(s->palette[2].red, 255);
  // Pixels must now be palette indexes 0 to 2. A symbol left unconverted would show at once, since
  // even "!" has the character code 33.
  for (const auto& row : imageRows(r.out.image)) {
    for (char ch : row) EXPECT_LE(static_cast<uint8_t>(ch), 2);
  }
}

// Only the last extension is replaced, and a name without one gets .sti appended. The split
// accepts both kinds of slash and leaves the separator on the folder, so folder plus name gives
// the path back.
TEST(ConvertNames, StiFileNameAndPathSplit) {
  EXPECT_EQ(convStiFileName("rose.bmp"), "rose.sti");
  EXPECT_EQ(convStiFileName("archive.tar.pat"), "archive.tar.sti");
  EXPECT_EQ(convStiFileName("noext"), "noext.sti");
  std::string name, folder;
  convSplitPath("/home/k/pat/rose.bmp", name, folder);
  EXPECT_EQ(name, "rose.bmp");
  EXPECT_EQ(folder, "/home/k/pat/");
  convSplitPath("C:\\pat\\rose.bmp", name, folder);
  EXPECT_EQ(name, "rose.bmp");
  EXPECT_EQ(folder, "C:\\pat\\");
  // The two strings still hold the previous result, so this case also shows that the folder is
  // cleared when the path has none.
  convSplitPath("rose.bmp", name, folder);
  EXPECT_EQ(name, "rose.bmp");
  EXPECT_EQ(folder, "");
}

// Values are inserted as text whatever the field type, so %02X shows 260 unchanged and not in
// hexadecimal. %% becomes one percent sign, and a field that is not known, like %q, stays as
// written. An id without a text falls back to the number followed by its values.
TEST(Strings, TableAndFill) {
  EXPECT_NE(stringText(3031), nullptr);
  EXPECT_EQ(stringText(2999), nullptr);
  const std::vector<std::string> v = {"250", "260"};
  EXPECT_EQ(stringFill("%d of %02X, 100%%, %q", v), "250 of 260, 100%, %q");
  EXPECT_EQ(stringFormat(9999, v), "Message 9999 250 260");
  // Every id in range that has a text keeps its fields well formed.
  for (int id = kStringFirst; id <= kStringLast; ++id) {
    const char* t = stringText(id);
    if (t == nullptr) continue;
    EXPECT_NO_FATAL_FAILURE(stringFill(t, {}));
  }
}

}  // namespace
