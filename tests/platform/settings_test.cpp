/*
 * Runs the settings functions against real ini files in a throwaway folder and checks both
 * directions: what a load puts into the item collection and the `AppSettings` record, and the
 * exact bytes a save leaves on disk. The fixture points `XDG_CONFIG_HOME` at that folder before
 * anything is loaded, so files written by `writeConfig` are the ones the settings code finds, and
 * `readConfig` sees what it wrote. Items pass through the shared collection `coll_`, which a test
 * may fill before a load or save. A type of 0 from `collGetType` is how the tests recognise an
 * item that is not set.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/coll.h"

namespace fs = std::filesystem;

namespace {

// Every test gets its own config folder, so the user's settings are never
// touched even when the test program is run by hand.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "settings_test.XXXXXX").string();
    // `mkdtemp` replaces the X's in the buffer it is given, so `tmpl` holds the real folder name
    // only after this call.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    home_ = tmpl;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied before `setenv` below, which may invalidate the pointer `getenv` returned.
    oldConfig_ = old != nullptr ? old : "";
    hadConfig_ = old != nullptr;
    ::setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
    coll_ = collOpen("appmain:Perm");
  }
  void TearDown() override {
    collClose(coll_);
    if (hadConfig_) {
      ::setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
    fs::remove_all(home_);
  }
  // Replaces the whole file, so a test can call it again to start from new text. Binary mode keeps
  // the line ends exactly as given.
  void writeConfig(const char* name, const std::string& text) {
    fs::create_directories(home_ / "Quenvale");
    std::ofstream out(home_ / "Quenvale" / name, std::ios::binary);
    out << text;
  }
  // A missing file gives an empty string, just like an empty one; use `fs::exists` where the
  // difference matters.
  std::string readConfig(const char* name) {
    std::ifstream in(home_ / "Quenvale" / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string item(const char* name) {
    char buf[1024];
    collGetString(coll_, name, buf, sizeof buf);
    return buf;
  }

  fs::path home_;
  std::string oldConfig_;
  // Tells an unset variable from one set to an empty text, so `TearDown` restores the right one of
  // the two.
  bool hadConfig_ = false;
  Coll* coll_ = nullptr;
};

TEST_F(Settings, LoadFillsItemsAndTheRecord) {
  writeConfig("VTKnit.ini",
              "[Settings]\n"
              "ToolTips=0\n"
              "Port=/dev/ttyUSB1\n"
              "LogFileName=/tmp/vt.log\n"
              "Machine=SK840\n"
              "Needles=\n"
              "CurrentPattern=/home/k/rose.bmp\n"
              "[ColorScheme]\n"
              "Color0=00FF8000\n"
              "Color1=\n"
              "Color2=nonsense\n"
              "Color3=0x12\n"
              "Color4=1FFFFFFFF\n");
  // 768 is 0x200 + 0x100, so the print dialog bit is found among other bits and `ShowPrintDialog`
  // becomes 1.
  writeConfig("win.ini", "[Wnd2Prt]\nFlags=768\n");
  AppSettings s;
  // A marker that no line in the file contains: a colour still equal to it after the load was left
  // alone. Color4 has nine hex digits, one more than fit in 32 bits.
  for (uint32_t& c : s.customColors) c = 0xABCDEF;  // the defaults
  settingsLoad(coll_, s);
  EXPECT_FALSE(s.toolTips);
  EXPECT_STREQ(s.logFileName, "/tmp/vt.log");
  EXPECT_EQ(item("Port1"), "/dev/ttyUSB1");
  EXPECT_EQ(item("Machine"), "SK840");
  EXPECT_EQ(collGetType(coll_, "Needles"), 0);      // empty: not set
  EXPECT_EQ(item("Language"), "English");           // the default
  EXPECT_EQ(collGetType(coll_, "CurrentPattern"), 0);  // read later, when connected
  EXPECT_EQ(collGetNumeric(coll_, "ShowPrintDialog"), 1);
  EXPECT_EQ(s.customColors[0], 0x00FF8000u);
  EXPECT_EQ(s.customColors[1], 0xABCDEFu);  // empty keeps the default
  EXPECT_EQ(s.customColors[2], 0xABCDEFu);  // not hexadecimal
  EXPECT_EQ(s.customColors[3], 0x12u);
  EXPECT_EQ(s.customColors[4], 0xABCDEFu);  // more than 32 bits
  EXPECT_EQ(s.customColors[5], 0xABCDEFu);  // missing
}

TEST_F(Settings, WithoutFilesEverythingHasItsDefault) {
  AppSettings s;
  settingsLoad(coll_, s);
  EXPECT_TRUE(s.toolTips);
  EXPECT_STREQ(s.logFileName, "");
  EXPECT_EQ(collGetType(coll_, "Port1"), 0);
  EXPECT_EQ(item("Language"), "English");
  EXPECT_EQ(collGetNumeric(coll_, "ShowPrintDialog"), 0);
  EXPECT_FALSE(fs::exists(home_ / "Quenvale" / "VTKnit.ini"));  // reading creates nothing
}

TEST_F(Settings, PrintDialogFlagIsBit0x100) {
  struct Case {
    const char* flags;
    int32_t shown;
  };
  const Case cases[] = {{"256", 1}, {"0", 0}, {"255", 0}, {"512", 0}, {"", 0}, {"junk", 0}};
  // The collection is shared by all rounds. The first one sets the item to 1, so the zeros that
  // follow show that a load also overwrites an earlier value.
  for (const Case& c : cases) {
    writeConfig("win.ini", std::string("[Wnd2Prt]\nFlags=") + c.flags + "\n");
    AppSettings s;
    settingsLoad(coll_, s);
    EXPECT_EQ(collGetNumeric(coll_, "ShowPrintDialog"), c.shown) << c.flags;
  }
  // The file still holds `Flags=junk` from the last case. It counts as 0, so setting the bit gives
  // 256; clearing it leaves 0, and the key is removed while its section stays.
  ASSERT_EQ(settingsSetShowPrintDialog(true), IniResult::Ok);
  EXPECT_EQ(readConfig("win.ini"), "[Wnd2Prt]\nFlags=256\n");
  ASSERT_EQ(settingsSetShowPrintDialog(false), IniResult::Ok);
  EXPECT_EQ(readConfig("win.ini"), "[Wnd2Prt]\n");
}

TEST_F(Settings, CurrentPatternComesFromTheSettingsOnlyWhenNoneIsSet) {
  writeConfig("VTKnit.ini",
              "[Settings]\nCurrentFolder=/home/k\nCurrentPattern=/home/k/rose.bmp\nCurrentPatternBmp=\n");
  collSetString(coll_, "CurrentPattern", "/given/on/the/command/line.bmp");
  settingsLoadCurrentPattern(coll_);
  EXPECT_EQ(item("CurrentPattern"), "/given/on/the/command/line.bmp");
  // A pattern that is already set stops the whole load, not just its own item: the folder in the
  // file is not taken either.
  EXPECT_EQ(collGetType(coll_, "CurrentFolder"), 0);

  // An empty text counts as no pattern, so this time the file's values are taken.
  collSetString(coll_, "CurrentPattern", "");
  settingsLoadCurrentPattern(coll_);
  EXPECT_EQ(item("CurrentPattern"), "/home/k/rose.bmp");
  EXPECT_EQ(item("CurrentFolder"), "/home/k");
  EXPECT_EQ(collGetType(coll_, "CurrentPatternBmp"), 0);
}

TEST_F(Settings, SaveWritesNonEmptyItemsAndColoursOnlyWhenChanged) {
  writeConfig("VTKnit.ini", "[Settings]\nPort=/dev/ttyUSB0\nMachine=SK830\n");
  collSetString(coll_, "Machine", "SK860");
  collSetString(coll_, "Needles", "");  // empty: the setting stays
  collSetNumeric(coll_, "ToolTips", 0);
  collSetString(coll_, "CurrentPattern", "/p/a b.stc");
  AppSettings s;
  for (int i = 0; i < kCustomColorCount; ++i) s.customColors[i] = static_cast<uint32_t>(i * 0x10101);
  ASSERT_EQ(settingsSave(coll_, s), IniResult::Ok);
  // Port has no item, so its line stays. Machine is replaced in place and the new keys go at the
  // end, in the save's own order: ToolTips comes last although it was set before CurrentPattern.
  // No colour section appears while `CustomColors` is unset.
  EXPECT_EQ(readConfig("VTKnit.ini"),
            "[Settings]\nPort=/dev/ttyUSB0\nMachine=SK860\nCurrentPattern=/p/a b.stc\nToolTips=0\n");

  // This item marks the colours as changed; the same record is now written with its colours.
  collSetNumeric(coll_, "CustomColors", 1);
  ASSERT_EQ(settingsSave(coll_, s), IniResult::Ok);
  AppSettings back;
  settingsLoad(coll_, back);
  for (int i = 0; i < kCustomColorCount; ++i) EXPECT_EQ(back.customColors[i], s.customColors[i]) << i;
  char text[16];
  // Colour 15 is 15 * 0x10101 = 0x0F0F0F, stored as eight upper-case hex digits without a prefix.
  settingsGetProfileString(kSettingsFile, kColorSchemeSection, "Color15", "", text, sizeof text);
  EXPECT_STREQ(text, "000F0F0F");
  EXPECT_FALSE(back.toolTips);
}

TEST_F(Settings, ConnectionAndPackageWrites) {
  // Nothing has created the `Quenvale` folder yet, so the first write has to make it as well as
  // the file. Later writes add their keys in the order of the calls.
  ASSERT_EQ(settingsWritePort("/dev/ttyACM0"), IniResult::Ok);
  ASSERT_EQ(settingsWriteFirmware(2, 3), IniResult::Ok);
  ASSERT_EQ(settingsWriteSerial(-5), IniResult::Ok);
  EXPECT_EQ(readConfig("VTKnit.ini"), "[Settings]\nPort=/dev/ttyACM0\nFirmware=2.3\nSerial=-5\n");

  char buf[64];
  EXPECT_EQ(settingsGetResourcePackage(buf, sizeof buf), 0);
  ASSERT_EQ(settingsSetResourcePackage("LpUtilEn"), IniResult::Ok);
  // The result is the text length without the terminator, 8 for `LpUtilEn`, and 0 while no package
  // is stored.
  EXPECT_EQ(settingsGetResourcePackage(buf, sizeof buf), 8);
  EXPECT_STREQ(buf, "LpUtilEn");
  EXPECT_EQ(readConfig("dia.ini"), "[Package Maps]\nLpRes=LpUtilEn\n");

  writeConfig("win.ini", "[Monitor]\nCmdLine=/m:1 /a:2 Maintenance\n");
  char cmd[kMonitorCmdLineSize];
  settingsGetMonitorCmdLine(cmd, sizeof cmd);
  EXPECT_STREQ(cmd, "/m:1 /a:2 Maintenance");
}

// Needs no fixture, as the lookup uses only the key table. The entry returned carries the table's
// own spelling, and its item name can differ from the key: `Port` in the file is `Port1` in the
// collection.
TEST(SettingsTable, KeysAreFoundIgnoringCase) {
  const SettingsKey* k = settingsFindKey("logfilename");
  ASSERT_NE(k, nullptr);
  EXPECT_STREQ(k->key, "LogFileName");
  EXPECT_EQ(k->bufferSize, 1024);
  EXPECT_EQ(settingsFindKey("Colour"), nullptr);
  EXPECT_STREQ(settingsFindKey("Port")->item, "Port1");
  EXPECT_STREQ(settingsFindKey("Language")->defaultValue, "English");
}

}  // namespace
