// The item names of LpUtil/items.h: each spelled once, all of them in
// kAllItems, each constant named after its item, and no collection call in
// LpUtil/ or tools/ spelling an item name itself. Items that platform/ and
// Common/ write (they lie below LpUtil/ and keep their own spelling) must
// match an entry of the list.
#include "LpUtil/items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/settings.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool listed(std::string_view name) {
  for (const char* item : kAllItems) {
    if (name == item) return true;
  }
  return false;
}

// The constant an item name gets: kItem, the name's first letter in upper
// case, underscores dropped.
std::string constantFor(std::string_view item) {
  std::string out = "kItem";
  bool first = true;
  for (char c : item) {
    if (c == '_') continue;
    out += first ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    first = false;
  }
  return out;
}

// The (constant, item) pairs that items.h defines, read from its text, so
// that a constant left out of kAllItems cannot hide.
std::vector<std::pair<std::string, std::string>> definedItems() {
  std::vector<std::pair<std::string, std::string>> out;
  std::istringstream in(readFile(fs::path(LP_SOURCE_DIR) / "LpUtil/items.h"));
  const std::string lead = "inline constexpr const char* ";
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(lead, 0) != 0) continue;
    const size_t eq = line.find(" = \"", lead.size());
    if (eq == std::string::npos) continue;  // kAllItems[]
    const size_t close = line.find('"', eq + 4);
    if (close == std::string::npos) continue;
    out.emplace_back(line.substr(lead.size(), eq - lead.size()), line.substr(eq + 4, close - eq - 4));
  }
  return out;
}

// `text` with its comments blanked out; string and character literals kept.
std::string withoutComments(const std::string& text) {
  std::string out = text;
  enum { Code, Line, Block, Str, Chr } state = Code;
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    const char next = i + 1 < out.size() ? out[i + 1] : '\0';
    switch (state) {
      case Code:
        if (c == '/' && next == '/') state = Line;
        else if (c == '/' && next == '*') state = Block;
        else if (c == '"') state = Str;
        else if (c == '\'') state = Chr;
        break;
      case Str:
      case Chr:
        if (c == '\\') ++i;
        else if (c == (state == Str ? '"' : '\'')) state = Code;
        break;
      case Line:
        break;
      case Block:
        break;
    }
    if (state == Line) {
      if (c == '\n') state = Code;
      else out[i] = ' ';
    } else if (state == Block) {
      out[i] = ' ';
      if (c == '*' && next == '/') {
        out[i + 1] = ' ';
        ++i;
        state = Code;
      }
    }
  }
  return out;
}

// The collection calls that take an item name, and which argument it is.
struct CollCall {
  const char* name;
  int itemArg;  // 0-based
};
constexpr CollCall kCollCalls[] = {
    {"collGetType", 1},       {"collGetNumeric", 1},        {"collSetNumeric", 1},
    {"collGetString", 1},     {"collSetString", 1},         {"collSetItem", 1},
    {"collGetItem", 1},       {"collSetTable", 1},          {"collGetTable", 1},
    {"collTableRowCount", 1}, {"collTableGetSelection", 1}, {"collTableSetSelection", 1},
    {"collTableGetRow", 1},   {"collTableGetField", 1},     {"collCopyItem", 2},
};

// The arguments of the call whose '(' is at `open`, split at top-level commas.
std::vector<std::string> callArguments(const std::string& code, size_t open) {
  std::vector<std::string> args(1);
  int depth = 0;
  bool inString = false;
  for (size_t i = open + 1; i < code.size(); ++i) {
    const char c = code[i];
    if (inString) {
      args.back() += c;
      if (c == '\\' && i + 1 < code.size()) args.back() += code[++i];
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    if (c == '(') ++depth;
    if (c == ')' && depth-- == 0) break;
    if (c == ',' && depth == 0) {
      args.emplace_back();
      continue;
    }
    args.back() += c;
  }
  for (std::string& a : args) {
    const size_t b = a.find_first_not_of(" \t\n");
    const size_t e = a.find_last_not_of(" \t\n");
    a = b == std::string::npos ? "" : a.substr(b, e - b + 1);
  }
  return args;
}

// Every item name given as a string literal to a collection call in `text`.
std::vector<std::string> literalItems(const std::string& text) {
  const std::string code = withoutComments(text);
  std::vector<std::string> out;
  for (const CollCall& call : kCollCalls) {
    const std::string name = call.name;
    for (size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
      const bool wordStart = at == 0 || !(std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_');
      size_t open = at + name.size();
      while (open < code.size() && (code[open] == ' ' || code[open] == '\t')) ++open;
      if (!wordStart || open >= code.size() || code[open] != '(') continue;
      const std::vector<std::string> args = callArguments(code, open);
      if (static_cast<int>(args.size()) <= call.itemArg) continue;
      const std::string& a = args[static_cast<size_t>(call.itemArg)];
      if (a.size() >= 2 && a.front() == '"' && a.back() == '"') out.push_back(a.substr(1, a.size() - 2));
    }
  }
  return out;
}

// Sources below `folder` (recursively).
std::vector<fs::path> sourcesUnder(const char* folder) {
  std::vector<fs::path> out;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(fs::path(LP_SOURCE_DIR) / folder)) {
    const fs::path ext = e.path().extension();
    if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) out.push_back(e.path());
  }
  return out;
}

TEST(Items, ListHoldsEachNameOnceIgnoringCase) {
  std::set<std::string> seen;
  for (const char* item : kAllItems) {
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(std::string_view(item).empty());
    EXPECT_TRUE(seen.insert(lower(item)).second) << "\"" << item << "\" is listed twice";
  }
}

TEST(Items, EveryConstantIsListedAndNamedAfterItsItem) {
  const auto defined = definedItems();
  // The header's text was read: as many constants as the list has entries.
  ASSERT_EQ(defined.size(), std::size(kAllItems));
  std::set<std::string> constants;
  for (const auto& [constant, item] : defined) {
    EXPECT_TRUE(constants.insert(lower(item)).second) << item << " is defined twice";
    EXPECT_TRUE(listed(item)) << constant << " (\"" << item << "\") is missing from kAllItems";
    EXPECT_EQ(constant, constantFor(item)) << "the constant of \"" << item << "\"";
  }
}

// The spellings the dialogs and the tests depend on, one per naming case.
TEST(Items, ConstantsKeepTheirSpelling) {
  const std::pair<const char*, const char*> cases[] = {
      {kItemPort1, "Port1"},           {kItemPiRow, "piRow"},           {kItemPChecksum, "pChecksum"},
      {kItemChecksum, "Checksum"},     {kItemStatus, "_Status"},        {kItemKnitTableYPos, "KnitTable_YPos"},
      {kItemHKnitThread, "hKnitThread"}, {kItemFirmwareOK, "FirmwareOK"}, {kItemPILeft, "PI_Left"},
      {kItemPc1r2lrange, "pc1r2lrange"}, {kItemCancelling, "Cancelling"}, {kItemSti, "Sti"},
  };
  for (const auto& [constant, spelling] : cases) EXPECT_STREQ(constant, spelling);
}

TEST(Items, NamingRule) {
  EXPECT_EQ(constantFor("piRow"), "kItemPiRow");
  EXPECT_EQ(constantFor("_Status"), "kItemStatus");
  EXPECT_EQ(constantFor("KnitTable_YPos"), "kItemKnitTableYPos");
  EXPECT_EQ(constantFor("Port1"), "kItemPort1");
}

// The settings table feeds items the configuration dialog binds to.
TEST(Items, SettingsItemsAreListed) {
  for (const SettingsKey& k : kSettingsKeys) {
    if (k.item == nullptr) continue;
    EXPECT_TRUE(listed(k.item)) << "setting " << k.key << " feeds \"" << k.item << "\"";
  }
}

// LpUtil/ and tools/ name items through the constants only.
TEST(Items, CoreAndToolsSpellNoItemNames) {
  for (const char* folder : {"LpUtil", "tools"}) {
    for (const fs::path& file : sourcesUnder(folder)) {
      for (const std::string& item : literalItems(readFile(file))) {
        ADD_FAILURE() << file.lexically_relative(LP_SOURCE_DIR).string() << " spells the item \"" << item
                      << "\"; use its constant from LpUtil/items.h";
      }
    }
  }
}

// platform/ and Common/ keep their own spelling, which must be the list's.
TEST(Items, LowerFoldersUseListedNames) {
  int found = 0;
  for (const char* folder : {"platform", "Common"}) {
    for (const fs::path& file : sourcesUnder(folder)) {
      for (const std::string& item : literalItems(readFile(file))) {
        ++found;
        EXPECT_TRUE(listed(item)) << file.lexically_relative(LP_SOURCE_DIR).string() << " uses \"" << item
                                  << "\", which LpUtil/items.h does not list";
      }
    }
  }
  EXPECT_GT(found, 0) << "the scan found no collection call at all";
}

// The scan itself, on a made-up source.
TEST(Items, ScanFindsLiteralItemArguments) {
  const std::string text =
      "collSetNumeric(coll, \"Alpha\", 1);\n"
      "collGetString(coll,\n    \"Beta\", buf, sizeof buf);\n"
      "collCopyItem(to, from, \"Gamma\");\n"
      "collSetString(coll, kItemStatus, \"not an item\");\n"
      "collTableGetField(coll, \"Delta\", f(1, 2), 0, cell, sizeof cell);\n"
      "// collSetNumeric(coll, \"InAComment\", 1);\n"
      "/* collSetNumeric(coll, \"InABlock\", 1); */\n"
      "mycollSetNumeric(coll, \"NotACollCall\", 1);\n"
      "collOpen(\"CollectionName\");\n";
  std::vector<std::string> got = literalItems(text);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"Alpha", "Beta", "Delta", "Gamma"}));
}

}  // namespace
