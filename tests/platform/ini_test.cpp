/*
 * Checks the ini parser in memory and the functions that read and rewrite a settings file on disk.
 * The IniParse tests turn text into an IniDoc with iniParse and look at its lines, or query it
 * through iniFind and iniSectionEntries. The IniFile tests pass a path instead, and then compare a
 * value read back, the raw bytes of the file or the number of files in its folder. Failing writes
 * are staged by naming a step to iniFailStepForTest, which is set back to None before a write is
 * expected to work.
 */
#include "platform/ini.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives each test a new folder of its own, so a test starts without a settings file and filesInDir
// can reveal a temporary file left by a write.
class IniFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "ini_test.XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the writable buffer of tmpl, and
    // tmpl holds the real folder name only after this call.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    path_ = (dir_ / "VTKnit.ini").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  void writeFile(const std::string& text) {
    // Binary mode keeps CR LF as given. The stream closes when the method returns, so the complete
    // text is in the file before the test goes on.
    std::ofstream out(path_, std::ios::binary);
    out << text;
  }
  std::string readFile() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Holds up to 255 bytes and the terminator. A missing key shows up as "<default>", which tells
  // it apart from a key stored with an empty value.
  std::string get(const char* section, const char* key, const char* def = "<default>") {
    char buf[256];
    iniGetString(path_.c_str(), section, key, def, buf, sizeof buf);
    return buf;
  }
  // Counts the direct entries of the folder, subfolders included, so it is compared before a test
  // creates a folder of its own.
  size_t filesInDir() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  fs::path dir_;
  std::string path_;
};

TEST(IniParse, LinesAreClassified) {
  struct Case {
    // A std::string and not a C string, because one case has a zero byte inside: "Nul=a\0b" is
    // built with its length of 7.
    std::string line;
    IniLineKind kind;
    const char* name;
    const char* value;
  };
  // A name or value loses the blanks around it, and a value also loses a matching pair of quotes,
  // whose inner blanks survive. A lone quote stays part of the value, and the first equals sign is
  // the one that splits, so "Eq=a=b" gives "a=b".
  const Case cases[] = {
      {"", IniLineKind::Blank, "", ""},
      {"  \t", IniLineKind::Blank, "", ""},
      {"; comment", IniLineKind::Comment, "", ""},
      {"  # comment", IniLineKind::Comment, "", ""},
      {"[Settings]", IniLineKind::Section, "Settings", ""},
      {" [ Package Maps ] trailing", IniLineKind::Section, "Package Maps", ""},
      {"Port=/dev/ttyUSB0", IniLineKind::Key, "Port", "/dev/ttyUSB0"},
      {"  Language =  English  ", IniLineKind::Key, "Language", "English"},
      {"Quoted=\"  two blanks  \"", IniLineKind::Key, "Quoted", "  two blanks  "},
      {"Half=\"open", IniLineKind::Key, "Half", "\"open"},
      {"Eq=a=b", IniLineKind::Key, "Eq", "a=b"},
      {"Empty=", IniLineKind::Key, "Empty", ""},
      {"no equals sign", IniLineKind::Malformed, "", ""},
      {"=value", IniLineKind::Malformed, "", ""},
      {"[open", IniLineKind::Malformed, "", ""},
      {"[]", IniLineKind::Malformed, "", ""},
      {std::string("Nul=a\0b", 7), IniLineKind::Malformed, "", ""},
  };
  for (const Case& c : cases) {
    IniDoc doc;
    // The section line in front is needed because a key outside a section counts as Malformed. It
    // also puts the line under test at index 1, and the count of 2 shows that the final line end
    // adds no blank line.
    iniParse("[S]\n" + c.line + "\n", doc);
    ASSERT_EQ(doc.lines.size(), 2u) << c.line;
    const IniLine& l = doc.lines[1];
    EXPECT_EQ(l.kind, c.kind) << c.line;
    EXPECT_EQ(l.name, c.name) << c.line;
    EXPECT_EQ(l.value, c.value) << c.line;
    // The text is kept exactly as it came, also for kinds that yield no name or value.
    EXPECT_EQ(l.text, c.line);
  }
  // A key before any section, a byte order mark, CR LF line ends, no final
  // line end.
  IniDoc doc;
  iniParse("Orphan=1\r\n\xEF\xBB\xBF[x]\r\n", doc);
  EXPECT_EQ(doc.lines[0].kind, IniLineKind::Malformed);
  EXPECT_EQ(doc.lines[1].kind, IniLineKind::Malformed);  // the mark is only skipped at the start
  // The same doc is filled again, so the count of 2 also shows that iniParse discards the lines of
  // the earlier call.
  iniParse("\xEF\xBB\xBF[x]\r\nk=v", doc);
  ASSERT_EQ(doc.lines.size(), 2u);
  EXPECT_EQ(doc.lines[0].kind, IniLineKind::Section);
  EXPECT_EQ(doc.lines[1].value, "v");
  // Formatting writes the mark back, turns CR LF into LF and ends the last line, which had no line
  // end.
  EXPECT_EQ(iniFormat(doc), "\xEF\xBB\xBF[x]\nk=v\n");
}

// Inputs the fuzz target found; each must parse to the same document after
// being formatted once.
TEST(IniParse, FormattingAndParsingAgainChangesNothing) {
  // ini_fuzz crash-b956ccc6: a line ending in CR CR LF.
  constexpr uint8_t kDoubleCr[] = {
      0x5b, 0x63, 0x6b, 0x61, 0x67, 0x23, 0x20, 0x4d, 0x61, 0x70, 0x73, 0x5d, 0x70, 0x52, 0x65,
      0x73, 0x3d, 0x4c, 0xbb, 0x70, 0x55, 0x74, 0x69, 0x6c, 0x45, 0x6e, 0x0d, 0x0a, 0x6e, 0x63,
      0x6b, 0x61, 0x67, 0x23, 0x20, 0x4d, 0x61, 0x70, 0x73, 0x5d, 0x70, 0x52, 0x65, 0x73, 0x3d,
      0x4c, 0xbb, 0x70, 0x55, 0x74, 0x69, 0x6c, 0x45, 0x6e, 0x0d, 0x0d, 0x0a};
  // The byte array has no terminating zero, so its string is built with an explicit length.
  const std::string inputs[] = {
      std::string(reinterpret_cast<const char*>(kDoubleCr), sizeof kDoubleCr),
      "[S]\nk=v\r\r\r\n",
      "[S]\nk=a\rb\n",
  };
  for (const std::string& in : inputs) {
    IniDoc first, second;
    iniParse(in, first);
    iniParse(iniFormat(first), second);
    // Stops the test on a mismatch, because the loop below uses one index for both documents.
    ASSERT_EQ(first.lines.size(), second.lines.size());
    for (size_t i = 0; i < first.lines.size(); ++i) {
      EXPECT_EQ(first.lines[i].kind, second.lines[i].kind) << i;
      EXPECT_EQ(first.lines[i].name, second.lines[i].name) << i;
      EXPECT_EQ(first.lines[i].value, second.lines[i].value) << i;
    }
  }
  IniDoc doc;
  iniParse("[S]\nk=v\r\r\n", doc);
  // Both CR characters before the LF belong to the line end; if one stayed in the value,
  // formatting and parsing again would give a different value.
  EXPECT_EQ(iniFind(doc, "S", "k")->value, "v");
}

// Sections whose names differ only in case act as one. Machine in Settings is therefore found in
// the later [SETTINGS] block as SK840, and the SK830 in [Other] is not picked up on the way.
TEST(IniParse, LookupIgnoresCaseAndTakesTheFirstMatch) {
  IniDoc doc;
  iniParse(
      "[Settings]\nPort=COM1\nport=second\n[Other]\nMachine=SK830\n"
      "[SETTINGS]\nMachine=SK840\nPort=third\n",
      doc);
  struct Case {
    const char* section;
    const char* key;
    const char* value;  // null: missing
  };
  const Case cases[] = {
      {"settings", "PORT", "COM1"}, {"Settings", "Machine", "SK840"}, {"other", "machine", "SK830"},
      {"Settings", "Needles", nullptr}, {"Missing", "Port", nullptr},
  };
  for (const Case& c : cases) {
    const IniLine* l = iniFind(doc, c.section, c.key);
    if (c.value == nullptr) {
      EXPECT_EQ(l, nullptr) << c.section << "/" << c.key;
    } else {
      ASSERT_NE(l, nullptr) << c.section << "/" << c.key;
      EXPECT_EQ(l->value, c.value);
    }
  }
  // The two blocks hold four keys, Port, port, Machine and Port. The repeats are dropped, leaving
  // two entries in file order with the spelling of the first occurrence.
  auto entries = iniSectionEntries(doc, "settings");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], (std::pair<std::string, std::string>("Port", "COM1")));
  EXPECT_EQ(entries[1], (std::pair<std::string, std::string>("Machine", "SK840")));
}

TEST_F(IniFile, ValuesRoundTrip) {
  // Several of these would be changed by plain parsing: outer blanks are trimmed and a pair of
  // quotes is removed. The round trip holds only if the writer protects such values.
  const char* values[] = {
      "",         "1",           "/home/knitter/Patterns/rose.bmp", "  leading", "trailing\t",
      "\"quoted\"", "\"",        "a=b;c#d",                        "[not a section]",
      "Ünïcödé",   "C:\\Patterns\\x.bmp",
  };
  int i = 0;
  for (const char* v : values) {
    std::string key = "Key" + std::to_string(i++);
    ASSERT_EQ(iniWriteString(path_.c_str(), "Settings", key.c_str(), v), IniResult::Ok) << v;
    EXPECT_EQ(get("Settings", key.c_str()), v);
  }
  // Overwrites keep one line per key.
  ASSERT_EQ(iniWriteString(path_.c_str(), "settings", "KEY0", "new"), IniResult::Ok);
  EXPECT_EQ(get("Settings", "Key0"), "new");
  IniDoc doc;
  ASSERT_EQ(iniLoad(path_.c_str(), doc), IniResult::Ok);
  EXPECT_EQ(iniSectionEntries(doc, "Settings").size(), std::size(values));
}

TEST_F(IniFile, WritesKeepEverythingElseAndPlaceNewKeysInTheirSection) {
  writeFile(
      "; written by hand\r\n"
      "[Settings]\r\n"
      "Port=/dev/ttyUSB0\r\n"
      "this line is junk\r\n"
      "\r\n"
      "[ColorScheme]\r\n"
      "Color0=00FFFFFF\r\n");
  // The three writes cover a new key in a known section, a new value for a known key, and a
  // section that does not exist yet.
  ASSERT_EQ(iniWriteString(path_.c_str(), "Settings", "Machine", "SK840"), IniResult::Ok);
  ASSERT_EQ(iniWriteString(path_.c_str(), "ColorScheme", "Color0", "000000FF"), IniResult::Ok);
  ASSERT_EQ(iniWriteString(path_.c_str(), "Package Maps", "LpRes", "LpUtilEn"), IniResult::Ok);
  // Machine goes right behind Port, the last key of its section, and so ahead of the junk line and
  // the blank line. Color0 changes in place, and the new section is added at the end after a blank
  // line. The whole file now has LF line ends, untouched lines included.
  EXPECT_EQ(readFile(),
            "; written by hand\n"
            "[Settings]\n"
            "Port=/dev/ttyUSB0\n"
            "Machine=SK840\n"
            "this line is junk\n"
            "\n"
            "[ColorScheme]\n"
            "Color0=000000FF\n"
            "\n"
            "[Package Maps]\n"
            "LpRes=LpUtilEn\n");
  EXPECT_EQ(get("Settings", "Port"), "/dev/ttyUSB0");
}

TEST_F(IniFile, DeletesAndDefaults) {
  EXPECT_EQ(get("Settings", "Port"), "<default>");  // no file
  // A null default is read as an empty string.
  EXPECT_EQ(get("Settings", "Port", nullptr), "");
  EXPECT_EQ(iniDeleteKey(path_.c_str(), "Settings", "Port"), IniResult::Ok);
  EXPECT_EQ(iniDeleteSection(path_.c_str(), "Settings"), IniResult::Ok);
  EXPECT_FALSE(fs::exists(path_));  // deleting from nothing creates nothing

  writeFile("[Settings]\nPort=1\nMachine=2\n[Wnd2Prt]\nFlags=256\n");
  ASSERT_EQ(iniDeleteKey(path_.c_str(), "SETTINGS", "port"), IniResult::Ok);
  EXPECT_EQ(get("Settings", "Port"), "<default>");
  EXPECT_EQ(get("Settings", "Machine"), "2");
  // A null value deletes the key, as iniDeleteKey does. The section header stays even when no key
  // is left under it.
  ASSERT_EQ(iniWriteString(path_.c_str(), "Wnd2Prt", "Flags", nullptr), IniResult::Ok);
  EXPECT_EQ(readFile(), "[Settings]\nMachine=2\n[Wnd2Prt]\n");
  ASSERT_EQ(iniDeleteSection(path_.c_str(), "Settings"), IniResult::Ok);
  EXPECT_EQ(readFile(), "[Wnd2Prt]\n");
}

TEST_F(IniFile, GetCutsToTheBuffer) {
  writeFile("[Settings]\nPort=/dev/ttyUSB0\n");
  // Filled beforehand, so a missing terminator would show. The result counts the bytes stored
  // without the terminator: 5 bytes of room give "/dev" and 4.
  char buf[5] = "XXXX";
  EXPECT_EQ(iniGetString(path_.c_str(), "Settings", "Port", "", buf, sizeof buf), 4);
  EXPECT_STREQ(buf, "/dev");
  // A default is cut in the same way as a stored value.
  EXPECT_EQ(iniGetString(path_.c_str(), "Settings", "Missing", "English", buf, sizeof buf), 4);
  EXPECT_STREQ(buf, "Engl");
  // One byte has room for the terminator alone, so the result is 0 and the text is empty.
  EXPECT_EQ(iniGetString(path_.c_str(), "Settings", "Port", "", buf, 1), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(iniGetString(path_.c_str(), "Settings", "Port", "", nullptr, 10), 0);
  EXPECT_EQ(iniGetString(path_.c_str(), nullptr, "Port", "d", buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "d");
}

TEST_F(IniFile, UnstorableTextsAreRefusedAndTheFileStaysAsItWas) {
  writeFile("[Settings]\nPort=1\n");
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  // Each of these would read back as something else: a line end starts a new line, "]" ends the
  // section name early, "=" ends the key early, a leading "[" or ";" changes the kind of line, and
  // a leading blank is trimmed.
  const Case cases[] = {
      {"Settings", "Port", "a\nInjected=1"}, {"Settings", "Port", "a\rb"},
      {"Set]tings", "Port", "x"},            {"Settings\n[Other", "Port", "x"},
      {"Settings", "Po=rt", "x"},            {"Settings", "[Port", "x"},
      {"Settings", ";Port", "x"},            {"Settings", " Port", "x"},
      {"", "Port", "x"},                     {"Settings", "", "x"},
      {nullptr, "Port", "x"},                {"Settings", nullptr, "x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(iniWriteString(path_.c_str(), c.section, c.key, c.value), IniResult::BadArgument)
        << (c.section ? c.section : "null") << "/" << (c.key ? c.key : "null");
  }
  EXPECT_EQ(readFile(), "[Settings]\nPort=1\n");
  EXPECT_EQ(iniWriteString(nullptr, "Settings", "Port", "1"), IniResult::BadArgument);
}

TEST_F(IniFile, ReplacementIsAtomicAndKeepsModeAndLinks) {
  ASSERT_EQ(iniWriteString(path_.c_str(), "Settings", "Port", "1"), IniResult::Ok);
  struct stat st {};
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);  // created on first write
  ::chmod(path_.c_str(), 0600);
  // The file is replaced by a renamed new one, so the mode 0600 survives only if the write carries
  // it over; a fresh file would get 0644.
  ASSERT_EQ(iniWriteString(path_.c_str(), "Settings", "Port", "2"), IniResult::Ok);
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(filesInDir(), 1u);  // no temporary file left behind

  // A settings file that is a link to a dotfiles folder stays a link.
  fs::create_directory(dir_ / "dotfiles");
  fs::rename(path_, dir_ / "dotfiles" / "VTKnit.ini");
  fs::create_symlink(dir_ / "dotfiles" / "VTKnit.ini", path_);
  // Renaming a new file onto path_ itself would replace the link, so the write has to reach the
  // file the link points to.
  ASSERT_EQ(iniWriteString(path_.c_str(), "Settings", "Port", "3"), IniResult::Ok);
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(get("Settings", "Port"), "3");

  // A folder that does not exist: the write fails and says so.
  std::string nowhere = (dir_ / "missing" / "x.ini").string();
  EXPECT_EQ(iniWriteString(nowhere.c_str(), "Settings", "Port", "1"), IniResult::SystemError);
}

TEST_F(IniFile, AFailedRewriteLeavesTheOldFileWholeAndNoTemporaryFile) {
  const std::string before = "; mine\n[Settings]\nPort=/dev/ttyUSB0\nMachine=SK840\n";
  const IniWriteStep steps[] = {IniWriteStep::Create, IniWriteStep::Write, IniWriteStep::Sync,
                                IniWriteStep::Close, IniWriteStep::Rename};
  for (IniWriteStep step : steps) {
    // Written anew in each round, so every failing step starts from the same contents.
    writeFile(before);
    iniFailStepForTest(step);
    EXPECT_EQ(iniWriteString(path_.c_str(), "Settings", "Port", std::string(5000, 'x').c_str()),
              IniResult::SystemError)
        << static_cast<int>(step);
    iniFailStepForTest(IniWriteStep::None);
    EXPECT_EQ(readFile(), before) << static_cast<int>(step);
    EXPECT_EQ(filesInDir(), 1u) << static_cast<int>(step);
  }
  // A file that does not exist yet is not created by a failed first write.
  fs::remove(path_);
  // Rename is the last step, so the temporary file already exists when it fails. The count of 0
  // below therefore covers both that file and the target.
  iniFailStepForTest(IniWriteStep::Rename);
  EXPECT_EQ(iniWriteString(path_.c_str(), "Settings", "Port", "1"), IniResult::SystemError);
  iniFailStepForTest(IniWriteStep::None);
  EXPECT_EQ(filesInDir(), 0u);
  EXPECT_EQ(iniWriteString(path_.c_str(), "Settings", "Port", "1"), IniResult::Ok);
}

TEST_F(IniFile, OversizedFilesAreNeitherReadNorRewritten) {
  // The two lines in front take 18 bytes, which puts the file 18 bytes over the limit. The rest is
  // one long comment, so size is the sole reason to refuse it.
  std::string big = "[Settings]\nPort=1\n" + std::string(kIniMaxFileSize, ';');
  writeFile(big);
  // Port stands at the very start, yet the default comes back: a file over the limit is not read
  // in part.
  EXPECT_EQ(get("Settings", "Port"), "<default>");
  EXPECT_EQ(iniWriteString(path_.c_str(), "Settings", "Port", "2"), IniResult::TooLarge);
  EXPECT_EQ(fs::file_size(path_), big.size());
}

// A write loads the whole file, changes it and replaces it. Two writes that overlapped would both
// start from the same contents and the later one would drop the other's key, so all 100 keys
// survive only if writes take turns.
TEST_F(IniFile, WritesFromSeveralThreadsAreAllKept) {
  constexpr int kThreads = 4;
  constexpr int kKeys = 25;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t] {
      for (int k = 0; k < kKeys; ++k) {
        // Names such as T2K7 differ between threads, so no thread overwrites a key of another.
        std::string key = "T" + std::to_string(t) + "K" + std::to_string(k);
        EXPECT_EQ(iniWriteString(path_.c_str(), "Settings", key.c_str(), key.c_str()), IniResult::Ok);
      }
    });
  }
  for (auto& th : threads) th.join();
  IniDoc doc;
  ASSERT_EQ(iniLoad(path_.c_str(), doc), IniResult::Ok);
  EXPECT_EQ(iniSectionEntries(doc, "Settings").size(), static_cast<size_t>(kThreads * kKeys));
}

}  // namespace
