/*
 * Feeds small text charts to stiReadText and checks the image, the return code and the messages
 * shown. Tests that read from memory go through readText, which records message boxes and returns
 * everything in a Read; pixelRows and extraBlock then look inside the image. The text lists the
 * top row first but the image stores the bottom row first, so expected rows appear in reverse
 * order. The message hook and the pool's forced failure outlast a single call, so each is switched
 * off again right after the call it is meant for.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Common/readers.h"
#include "Common/sti.h"
#include "platform/msgbox.h"
#include "platform/pool_internal.h"

using namespace std::string_literals;

namespace {

// Entry i of both lists comes from the same box, in the order shown.
struct Boxes {
  std::vector<std::string> texts;
  std::vector<std::string> titles;
};

// Takes the place of the real message box: it copies both strings and answers OK at once, so a
// test never waits for a user.
int recordBox(void* context, const char* text, const char* title, unsigned) {
  auto* boxes = static_cast<Boxes*>(context);
  boxes->texts.emplace_back(text);
  boxes->titles.emplace_back(title);
  return kIdOk;
}

// Outcome of one read. It owns the image, so pointers taken from it are valid only while the Read
// lives.
struct Read {
  int rc = 0;
  PoolPtr<Sti> image;
  size_t size = 0;
  Boxes boxes;
};

Read readText(const std::string& text) {
  Read r;
  msgBoxSetHook(recordBox, &r.boxes);
  Sti* img = nullptr;
  r.rc = stiReadText(nullptr, &img, &r.size, "test.txt", reinterpret_cast<const uint8_t*>(text.data()), text.size());
  // The hook holds the address of a member of this local, so it must be removed before the
  // function returns.
  msgBoxSetHook(nullptr, nullptr);
  // After a refusal the pointer is still null and the owner stays empty, which the failure tests
  // check.
  r.image.reset(img);
  return r;
}

// Rows of the image, bottom row first, as strings.
std::vector<std::string> pixelRows(const Sti* s) {
  std::vector<std::string> out;
  for (unsigned r = 0; r < s->rows; ++r) {
    // The length is passed explicitly because pixels can be 0 in memo patterns, and a C string
    // would end there.
    out.emplace_back(reinterpret_cast<const char*>(stiRow(s, r)), s->stitches);
  }
  return out;
}

// Start of the data behind the pixels: memo digits, two rows to a byte, or six feeder bytes per
// row. It points into the image and is not a copy.
const uint8_t* extraBlock(const Sti* s) { return reinterpret_cast<const uint8_t*>(s) + stiExtraOffset(s); }

TEST(ReadText, ColourPatternTopRowFirst) {
  Read r = readText("Corvennetto\r\n0110\r\n1001\r\n");
  ASSERT_EQ(r.rc, 0);
  const Sti* s = r.image.get();
  EXPECT_EQ(r.size, 1041u + 8);
  EXPECT_EQ(s->rows, 2);
  EXPECT_EQ(s->stitches, 4);
  // Without a directive a pixel is the character code itself, so '0' uses palette entry 48.
  EXPECT_EQ(pixelRows(s), (std::vector<std::string>{"1001", "0110"}));
  EXPECT_EQ(s->colorCount, 2);
  EXPECT_EQ(s->mainColor, '0');  // equal row counts and totals: the first wins
  EXPECT_EQ(s->palette['0'].flags, kStiEntryUsedMain);
  EXPECT_EQ(s->palette['1'].flags, kStiEntryUsed);
  EXPECT_EQ(s->kind, 0);
  EXPECT_EQ(s->flags, 0u);
  EXPECT_EQ(s->pixels[8], 0);  // terminator
  // Colour table 1 in entries 48 to 63 (blue, green, red).
  const uint8_t expected[16][3] = {{255, 128, 0}, {0, 0, 255},   {0, 255, 0},   {255, 0, 0},
                                   {0, 255, 255}, {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
                                   {0, 0, 0},     {0, 0, 128},   {0, 128, 0},   {128, 0, 0},
                                   {0, 128, 128}, {128, 0, 128}, {128, 128, 0}, {128, 128, 128}};
  for (unsigned i = 0; i < 16; ++i) {
    EXPECT_EQ(s->palette[48 + i].blue, expected[i][0]) << i;
    EXPECT_EQ(s->palette[48 + i].green, expected[i][1]) << i;
    EXPECT_EQ(s->palette[48 + i].red, expected[i][2]) << i;
  }
  // The AND of the three channels is 255 only if each one is 255, so this checks for white.
  EXPECT_EQ(s->palette[255].blue & s->palette[255].green & s->palette[255].red, 255);
}

// Line endings, comments, signatures and header scanning that all yield the
// same 2 x 3 image "001" (top) / "120" (bottom).
TEST(ReadText, AcceptedLayouts) {
  const std::pair<const char*, std::string> cases[] = {
      {"LF endings", "Tarravelle\n001\n120\n"},
      {"CR endings, no final break", "Tarravelle\r001\r120"},
      {"blank lines and comments", "Pallisader2\n\n% a comment\n001\r\n\r\n%between\n120\n\n"},
      {"%% line ends the header", "Tarravelle\r\n%%\n001\n120\n"},
      {"11th byte never examined", std::string("Tarravelle") + "X" + "\n001\n120"},
      {"directives: the later one wins", "Tarravelle\n$memo\n$feeders\n$memo\n\n%c\n0011\n1200\n"},
  };
  for (const auto& [name, text] : cases) {
    Read r = readText(text);
    ASSERT_EQ(r.rc, 0) << name;
    // The last $memo replaces $feeders, so "0011" is the pixels 001 with memo digit 1. Memo
    // colours are stored as 0 to 15 and not as characters, hence the separate expectation.
    if (std::string(name).find("directives") != std::string::npos) {
      // memo mode: the last character is the memo digit.
      EXPECT_EQ(pixelRows(r.image.get()), (std::vector<std::string>{"\1\2\0"s, "\0\0\1"s})) << name;
      continue;
    }
    EXPECT_EQ(pixelRows(r.image.get()), (std::vector<std::string>{"120", "001"})) << name;
    EXPECT_TRUE(r.boxes.texts.empty()) << name;
  }
}

TEST(ReadText, Failures) {
  // 'A' is refused here because the chart has only colour digits; SymbolPatterns accepts it next
  // to a '#'. The NUL is appended as a char because a literal would be cut off there. With
  // $feeders the last six characters of a line are feeders, so a line of four cannot be split.
  const std::tuple<const char*, std::string, int> cases[] = {
      {"no signature", "Hello\n0101\n", kStiBadFormat},
      {"lower-case signature", "tarravelle\n01\n", kStiBadFormat},
      {"short file", "Tarra", kStiBadFormat},
      {"empty", "", kStiBadFormat},
      {"ragged last row", "Tarravelle\n0101\n0101\n010\n", kStiInconsistent},
      {"ragged longer row", "Tarravelle\n01\n011\n", kStiInconsistent},
      {"stray colour character", "Tarravelle\n01A1\n", kStiInconsistent},
      {"stray NUL byte", std::string("Tarravelle\n01") + '\0' + "1\n", kStiInconsistent},
      {"feeder row shorter than six", "Tarravelle\n$feeders\n0123\n", kStiInconsistent},
  };
  for (const auto& [name, text, rc] : cases) {
    Read r = readText(text);
    EXPECT_EQ(r.rc, rc) << name;
    EXPECT_FALSE(r.image) << name;
  }
}

TEST(ReadText, DiscardedDirectiveShowsItsWholeLine) {
  // Unknown directives are not errors: each one is reported without its line break, and reading
  // goes on with the next line.
  Read r = readText("Tarravelle\r\n$colour red green\r\n$x\n01\n");
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r.boxes.texts, (std::vector<std::string>{"Discarded $colour red green", "Discarded $x"}));
  EXPECT_EQ(r.boxes.titles[0], "Text conversion");
  EXPECT_EQ(pixelRows(r.image.get()), (std::vector<std::string>{"01"}));
}

TEST(ReadText, MemoBackgroundForm) {
  Read r = readText("Corvennetto\n$memo\n01103\n10010\n");
  ASSERT_EQ(r.rc, 0);
  const Sti* s = r.image.get();
  EXPECT_EQ(s->stitches, 4);
  EXPECT_EQ(s->rows, 2);
  EXPECT_EQ(r.size, 1041u + 8 + 1);  // one memo byte, then the spare byte
  EXPECT_TRUE(stiHasMemo(s));
  EXPECT_EQ(extraBlock(s)[0], 0x30);  // row 0 digit 0 (low), row 1 digit 3 (high)
  // The top line "01103" is the pixels 0110 with digit 3, so it becomes 15 3 3 15. The bottom line
  // "10010" has digit 0 and becomes 0 15 15 0.
  EXPECT_EQ(pixelRows(s), (std::vector<std::string>{"\0\x0f\x0f\0"s, "\x0f\3\3\x0f"s}))
      << "the 1s take their row's digit, all else 15";
  EXPECT_EQ(s->kind, kStiKindRowColor);
  EXPECT_EQ(s->mainColor, 15);
  EXPECT_EQ(s->palette[15].flags & kStiEntryUsedMain, kStiEntryUsedMain);
  // Row 0 does contain pixels of value 0, yet entry 0 carries neither flag: in this form the flags
  // do not simply follow the pixels.
  EXPECT_EQ(s->palette[0].flags & kStiEntryUsedMain, 0);
  for (unsigned i = 0; i < 16; ++i) {  // colour table 2: table 1 rotated by one
    const StiColor& c = s->palette[i];
    // The modulo matters for entry 15, which wraps round to colour 0 of table 1.
    const StiColor& t = kStiColorTable1[(i + 1) % 16];
    EXPECT_EQ(c.blue, t.blue);
    EXPECT_EQ(c.green, t.green);
    EXPECT_EQ(c.red, t.red);
  }
}

// Traces for the first two cases: "1005" is the pixels 100 with digit 5, so the 1 becomes 5 and
// the 0s stay 0. In "0?07" the '?' is code 63, and 63 modulo 16 is 15. Its bottom digit is 0, but
// three colours rule out the background form.
TEST(ReadText, MemoOtherForms) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> rows;  // bottom first
    std::vector<uint8_t> memo;
    int mainColor;
  } cases[] = {
      // Image row 0's digit is 5: two-colour, not the background form.
      {"two-colour", "Tarravelle\n$memo\n0112\n1005\n", {"\5\0\0"s, "\0\2\2"s}, {0x25}, 0},
      // Three colours: codes modulo 16; statistics follow the pixels.
      {"colours modulo 16", "Tarravelle\n$memo\n2221\n0?07\n2220\n", {"\2\2\2"s, "\0\x0f\0"s, "\2\2\2"s}, {0x70, 0x01}, 2},
      // Odd row count: the last high nibble is 0.
      {"odd rows", "Tarravelle\n$memo\n0?9\n0?8\n0?7\n", {"\0\x0f"s, "\0\x0f"s, "\0\x0f"s}, {0x87, 0x09}, 0},
  };
  for (const auto& c : cases) {
    Read r = readText(c.text);
    ASSERT_EQ(r.rc, 0) << c.name;
    const Sti* s = r.image.get();
    EXPECT_EQ(pixelRows(s), c.rows) << c.name;
    // Digits are packed from the bottom row up, low half first: bottom digits 7, 8, 9 give 0x87
    // and then 0x09.
    EXPECT_EQ(std::vector<uint8_t>(extraBlock(s), extraBlock(s) + c.memo.size()), c.memo) << c.name;
    EXPECT_EQ(r.size, 1041u + s->rows * s->stitches + c.memo.size()) << c.name;
    EXPECT_EQ(s->kind, 0) << c.name;
    EXPECT_EQ(s->mainColor, c.mainColor) << c.name;
    EXPECT_EQ(s->palette[c.mainColor].flags, kStiEntryUsedMain) << c.name;
    // The colours now live in entries 0 to 15, so the entries of the digit characters must no
    // longer be marked as used.
    for (unsigned i = 48; i < 64; ++i) EXPECT_EQ(s->palette[i].flags, 0) << c.name << " entry " << i;
    EXPECT_EQ(s->palette[15].blue, 128) << c.name;  // copy of "?" grey
  }
}

TEST(ReadText, SymbolPatterns) {
  struct Case {
    const char* name;
    std::string text;
    // This entry need not occur in the chart: "#A" over "zz" has no '!' and still expects the
    // flags there. Only a chart of plain symbols takes its first pixel, counted from the bottom
    // row.
    int flagged;  // palette entry that gets 0x50
  } cases[] = {
      {"plain only: first in block order is the last file row", "Tarravelle\n!!!\n\"!!\n", '"'},
      {"first set symbol with other characters", "Tarravelle\n#A\nzz\n", '!'},
      {"0xB1 counts", "Tarravelle\n\xB1!\n", '!'},
      {"no rows at all", "Tarravelle\n", '!'},
  };
  for (const auto& c : cases) {
    Read r = readText(c.text);
    ASSERT_EQ(r.rc, 0) << c.name;
    const Sti* s = r.image.get();
    EXPECT_EQ(s->kind, kStiKindSymbols) << c.name;
    EXPECT_EQ(s->palette[c.flagged].flags, kStiEntryUsedMain) << c.name;
    // A symbol chart has no main colour, so the field holds 255 even though one symbol entry
    // carries the main flag.
    EXPECT_EQ(s->mainColor, 255) << c.name;
    EXPECT_EQ(s->colorCount, 0) << c.name;
  }
  Read r = readText("Tarravelle\n#A\nzz\n");
  EXPECT_EQ(pixelRows(r.image.get()), (std::vector<std::string>{"zz", "#A"})) << "kept as they are";
}

TEST(ReadText, SymbolPatternWithMemoKeepsItsSymbols) {
  Read r = readText("Tarravelle\n$memo\n#!(4\n!!!1\n");
  ASSERT_EQ(r.rc, 0);
  const Sti* s = r.image.get();
  EXPECT_EQ(s->kind, kStiKindSymbols);
  EXPECT_EQ(pixelRows(s), (std::vector<std::string>{"!!!", "#!("}));
  EXPECT_TRUE(stiHasMemo(s));
  // The last character of each line is still split off as a memo digit: 1 from the bottom row goes
  // low, 4 from the top row goes high. The symbols before it are not reduced modulo 16.
  EXPECT_EQ(extraBlock(s)[0], 0x41);
}

TEST(ReadText, FeederBlock) {
  Read r = readText("Tarravelle\n$memo\n$feeders\n01012030A0\n1010000000\n");
  ASSERT_EQ(r.rc, 0);
  const Sti* s = r.image.get();
  EXPECT_EQ(s->stitches, 4);
  EXPECT_TRUE(stiHasFeeders(s));
  EXPECT_FALSE(stiHasMemo(s));
  EXPECT_EQ(r.size, 1041u + 8 + 12);
  // The bottom row comes first, with six empty feeders. The digit '0' is stored as 0, while other
  // characters keep their code: "2030A0" becomes '2', 0, '3', 0, 'A', 0.
  const uint8_t expected[12] = {0, 0, 0, 0, 0, 0, '2', 0, '3', 0, 'A', 0};
  EXPECT_EQ(std::memcmp(extraBlock(s), expected, 12), 0);
  EXPECT_EQ(pixelRows(s), (std::vector<std::string>{"1010", "0101"}));
}

TEST(ReadText, WideLinesAreReadWhole) {
  std::string row(3000, '0');
  // Only the last pixel differs, so a line cut short or split anywhere would show.
  row[2999] = '1';
  Read r = readText("Tarravelle\n" + row + "\n" + row + "\n");
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r.image->stitches, 3000);
  EXPECT_EQ(stiRow(r.image.get(), 0)[2999], '1');

  // 70000 stitches do not fit in 16 bits, so the width is refused and not wrapped round.
  Read tooWide = readText("Tarravelle\n" + std::string(70000, '0') + "\n");
  EXPECT_EQ(tooWide.rc, kStiTooLarge);
}

TEST(ReadText, FileInputAndAutomaticOutput) {
  std::string dir = std::string(LP_BINARY_DIR) + "/test-home";
  std::string in = dir + "/readtext.txt";
  FILE* f = std::fopen(in.c_str(), "wb");
  std::fputs("Tarravelle\n0101\n", f);
  std::fclose(f);
  // Removes the output of an earlier run; otherwise the read below could succeed on an old file.
  std::remove((dir + "/readtext.sti").c_str());
  // With no output path and no image pointer the result goes to a file named after the input, with
  // the extension .sti.
  EXPECT_EQ(stiReadText(nullptr, nullptr, nullptr, in.c_str(), nullptr, 0), 0);
  Sti* back = nullptr;
  size_t n = 0;
  ASSERT_EQ(stiReadFile((dir + "/readtext.sti").c_str(), &back, &n), 0);
  PoolPtr<Sti> owner(back);
  EXPECT_EQ(n, 1041u + 4);
  EXPECT_EQ(stiReadText(nullptr, nullptr, nullptr, (dir + "/missing.txt").c_str(), nullptr, 0), kStiCannotOpen);
  // An output that cannot be created gives the same code as a missing input.
  EXPECT_EQ(stiReadText((dir + "/no/such/dir/x.sti").c_str(), nullptr, nullptr, in.c_str(), nullptr, 0),
            kStiCannotOpen);
}

}  // namespace

namespace {

// When the pool can get no more memory from the system, the reader and the
// picture writer give kStiNoMemory, hand nothing out and leak nothing.
TEST(ReadText, NoMemoryForTheImageOrItsPicture) {
  std::string text = "Tarravelle\n";
  // 600 rows of 2000 make 1.2 million pixels, so the pool has to ask the system for memory; a
  // small chart might fit in what it already holds.
  for (int r = 0; r < 600; ++r) text += std::string(2000, r % 2 != 0 ? '1' : '0') + "\n";
  poolTestFailMapAfter(0);
  Read failed = readText(text);
  // Lifted before the checks, so that only the read itself runs short of memory.
  poolTestFailMapAfter(-1);
  EXPECT_EQ(failed.rc, kStiNoMemory);
  EXPECT_FALSE(failed.image);

  // The same text must now load, which shows that the failed attempt left the pool usable. It also
  // supplies the input for the picture writer.
  Read ok = readText(text);
  ASSERT_EQ(ok.rc, 0);
  uint8_t* bmp = nullptr;
  size_t n = 0;
  // Armed only after the image exists, so the failure falls on the picture writer alone.
  poolTestFailMapAfter(0);
  int rc = stiToBmp(nullptr, &bmp, &n, "x.sti", reinterpret_cast<const uint8_t*>(ok.image.get()), ok.size);
  poolTestFailMapAfter(-1);
  EXPECT_EQ(rc, kStiNoMemory);
  EXPECT_EQ(bmp, nullptr);
}

}  // namespace
