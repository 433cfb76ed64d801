// lploader against the simulated box on real pseudo-terminals: every result
// code, the wake-up and restart rules of Connect, the device list, blank
// pages, the scan, the test-image refusal, the program's result file, and
// avrdude as an independent AVR109 client reading back what was written.
//
// The restart wait is shortened to a few ms per "+" (its 4 x 1000 ms stays
// the default); time-outs are generous.
#include "lploader/lploader_run.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "lploader/bootloader_client.h"
#include "lploader/hex_image.h"
#include "sim/sim.h"
#include "tests/sim/sim_client.h"
#include "tests/tools/child_run.h"

namespace {

using Bytes = std::vector<uint8_t>;
const std::string kHome = std::string(LP_BINARY_DIR) + "/test-home";

// The simulator takes the closing command after lploader has ended: wait
// for the box to restart into its firmware.
bool waitForFirmware(SimHandle* sim) {
  for (int i = 0; i < 200 && simGetMode(sim) != SimMode::Link; ++i) ::usleep(10000);
  return simGetMode(sim) == SimMode::Link;
}

void collect(void* context, const char* text) { *static_cast<std::string*>(context) += text; }

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
}

FlashImage builtIn(const char* resource) {
  FlashImage image;
  flashImageClear(image);
  const LoaderEmbeddedImage* i = loaderFindImage(loaderEmbeddedImages(), resource);
  EXPECT_NE(i, nullptr);
  if (i) {
    EXPECT_EQ(hexParseText(std::span<const char>(i->text, i->size), image, nullptr), HexResult::Ok);
  }
  return image;
}

// One record of HEX text with its checksum.
std::string record(uint16_t address, const std::vector<uint8_t>& data) {
  std::string s = ":";
  char b[3];
  unsigned sum = 0;
  auto byte = [&](unsigned v) {
    std::snprintf(b, sizeof b, "%02X", v & 0xFF);
    s += b;
    sum += v;
  };
  byte(static_cast<unsigned>(data.size()));
  byte(address >> 8);
  byte(address & 0xFF);
  byte(0);
  for (uint8_t v : data) byte(v);
  byte(-sum & 0xFF);
  return s + "\r\n";
}

class Loader : public ::testing::Test {
 protected:
  // ctest runs the tests side by side: every test has files of its own.
  const std::string testName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::string state = kHome + "/lploader_run_test_" + testName + ".state";
  std::string result = kHome + "/lploader_run_test_" + testName + ".ret";
  SimHandle* sim = nullptr;
  std::string slave;
  std::string console;
  LoaderRunOptions o;

  void SetUp() override {
    std::remove((state + ".flash").c_str());
    o.images = loaderEmbeddedImages();
    o.imagesAreTest = true;
    o.resultPath = result;
    o.restartTickMs = 5;
    o.console = collect;
    o.consoleContext = &console;
  }
  void TearDown() override {
    simStop(sim);
    std::remove(state.c_str());
    std::remove((state + ".flash").c_str());
    std::remove(result.c_str());
  }
  void startSim(const SimBootOptions& boot = {}, SimMode mode = SimMode::Link) {
    SimOptions s;
    s.firmwareMajor = 2;
    s.firmwareMinor = 2;
    s.statePath = state;
    s.boot = boot;
    s.mode = mode;
    ASSERT_EQ(simStart(s, &sim, slave), SimResult::Ok);
  }
  int run(std::vector<std::string> args) {
    o.args = std::move(args);
    const int r = lploaderRun(o);
    EXPECT_EQ(readFile(result), std::to_string(r) + "\n") << "the result file holds the code";
    return r;
  }
};

TEST_F(Loader, UpdatesTheSimulatedBoxEndToEnd) {
  startSim();
  writeFile(result, "old");
  ASSERT_EQ(run({"LP-23", slave}), kLoaderOk) << console;
  const FlashImage want = builtIn("IDR_LP23");
  const Bytes flash = simGetFlash(sim);
  EXPECT_TRUE(std::equal(want.begin(), want.end(), flash.begin()));
  // The console: the restart wait, a dot per page, a star per 64 bytes read.
  EXPECT_EQ(console, "++++\n" + std::string(96, '.') + "\n" + std::string(96, '*') + "\n") << console;
  // The box runs the new firmware and says so in its identity.
  EXPECT_TRUE(waitForFirmware(sim));
  simtest::Client link(slave, B57600);
  const Bytes info = link.ask({0x21, 0, 0, 0, 0});
  ASSERT_GE(info.size(), 4u);
  EXPECT_EQ(info[3], 2);
  EXPECT_EQ(info[2], 3);
}

TEST_F(Loader, ResultCodesFromTheBoxSide) {
  // Before the chip erase the old firmware is intact and the box is sent
  // back to it; after it the box stays in its boot loader for another try.
  struct Case {
    const char* name;
    SimBootOptions boot;
    int want;
    SimMode after;
    const char* advice;
  };
  SimBootOptions notListed;
  notListed.deviceCodes = {0x12};
  SimBootOptions goneWhileProgramming;
  goneWhileProgramming.hangUpAfterCommand = 'm';
  goneWhileProgramming.hangUpAfterCount = 3;
  SimBootOptions goneWhileReading;
  goneWhileReading.hangUpAfterCommand = 'R';
  goneWhileReading.hangUpAfterCount = 100;
  SimBootOptions corrupt;
  corrupt.corruptWord = 5;
  const char* back = "the box was told to go back to it.\nIf the box does not answer";
  const char* stays = "so the box stays in its boot loader.\nRun lploader again";
  const Case cases[] = {
      {"device 0x77 not listed", notListed, kLoaderProgramFailed, SimMode::Link, back},
      {"line gone while programming", goneWhileProgramming, kLoaderProgramFailed, SimMode::BootLoader, stays},
      {"line gone while reading back", goneWhileReading, kLoaderReadFailed, SimMode::BootLoader, stays},
      {"read-back differs", corrupt, kLoaderVerifyFailed, SimMode::BootLoader, stays},
  };
  for (const Case& c : cases) {
    console.clear();
    startSim(c.boot);
    EXPECT_EQ(run({"lp-23", slave, "10", "200", "200"}), c.want) << c.name << "\n" << console;
    if (c.want != kLoaderVerifyFailed) {
      EXPECT_NE(console.find(" at line "), std::string::npos) << c.name;
    }
    EXPECT_NE(console.find(c.advice), std::string::npos) << c.name << "\n" << console;
    if (c.after == SimMode::Link) {
      EXPECT_TRUE(waitForFirmware(sim)) << c.name;
    } else {
      EXPECT_EQ(simGetMode(sim), SimMode::BootLoader) << c.name << ": no closing command once the flash changed";
    }
    uint8_t major = 0, minor = 0;
    simGetFirmware(sim, major, minor);
    EXPECT_EQ(minor, 2) << c.name << ": the firmware version did not change";
    simStop(sim);
    sim = nullptr;
    std::remove((state + ".flash").c_str());  // each case starts with the old firmware
  }
}

// The closing command's write fails: the ops record puts a failing write in
// place of the real one for '!' only.
int failBang(LoaderPort& p, const uint8_t* b, size_t n) {
  if (n >= 1 && b[0] == '!') return EIO;
  return loaderPortWrite(p, b, n);
}

TEST_F(Loader, ClosingCommandThatCannotBeWritten) {
  startSim();
  LoaderOps ops = kLoaderTermiosOps;
  ops.write = failBang;
  o.ops = &ops;
  EXPECT_EQ(run({"lp-23", slave}), kLoaderCloseFailed) << console;
  EXPECT_NE(console.find(" at line 50, error = 5\n"), std::string::npos) << console;
}

TEST_F(Loader, ResultCodesBeforeTheBox) {
  const std::string bad = kHome + "/lploader_run_test_bad.hex";
  writeFile(bad, record(0, {1, 2}) + ":0300300002337a1e\r\n");
  o.images = {};
  EXPECT_EQ(run({}), kLoaderNoImage);
  EXPECT_NE(console.find("usage"), std::string::npos);
  o.images = loaderEmbeddedImages();
  EXPECT_EQ(run({kHome + "/no such file.hex", "/dev/null"}), kLoaderCannotOpen);
  EXPECT_EQ(run({"\"" + bad + "\""}), kLoaderBadHex);
  EXPECT_NE(console.find("line 2"), std::string::npos) << console;
  std::remove(bad.c_str());
}

TEST_F(Loader, TestImageGoesOnlyToTheSimulator) {
  EXPECT_EQ(run({"lp-23", "/dev/null"}), kLoaderNoBox);
  EXPECT_NE(console.find("lp-23 is a test pattern, not box firmware"), std::string::npos) << console;
  EXPECT_NE(console.find("--force-test-image"), std::string::npos);
  // The default image is named as the user would type it too.
  console.clear();
  o.scanDir = kHome + "/lploader_no_ports";
  EXPECT_EQ(run({}), kLoaderNoBox);
  EXPECT_NE(console.find("lp-1-131 is a test pattern"), std::string::npos) << console;
  EXPECT_EQ(console.find("IDR_"), std::string::npos) << "internal resource names stay inside\n" << console;
  // Forced, it is tried (and /dev/null is no serial port).
  console.clear();
  o.forceTestImage = true;
  EXPECT_EQ(run({"lp-23", "/dev/null"}), kLoaderNoBox);
  EXPECT_EQ(console.find("test pattern"), std::string::npos) << console;
  EXPECT_NE(console.find(" at line 1, error = 25\n"), std::string::npos) << console;  // ENOTTY
  // A port that does not exist is named as such, forced or not.
  for (bool forced : {true, false}) {
    console.clear();
    o.forceTestImage = forced;
    EXPECT_EQ(run({"lp-23", kHome + "/no-such-port"}), kLoaderNoBox);
    EXPECT_NE(console.find("no such port: " + kHome + "/no-such-port"), std::string::npos) << console;
    EXPECT_EQ(console.find(" at line "), std::string::npos) << console;
  }
  // Genuine images are written anywhere.
  console.clear();
  o.forceTestImage = false;
  o.imagesAreTest = false;
  EXPECT_EQ(run({"lp-23", "/dev/null"}), kLoaderNoBox);
  EXPECT_EQ(console.find("test pattern"), std::string::npos) << console;
}

TEST_F(Loader, QuotedHexFileWithBlankPages) {
  // Pages 0 to 31 used, 32 to 95 blank: 32 page writes, offsets 0 to 2047
  // compared (a fault in page 40 goes unnoticed, one in page 31 does not).
  std::string text = ":020000020000FC\r\n";
  for (unsigned at = 0; at < 2048; at += 16) {
    std::vector<uint8_t> d(16);
    for (unsigned i = 0; i < 16; ++i) d[i] = static_cast<uint8_t>(at / 16 + i);
    text += record(static_cast<uint16_t>(at), d);
  }
  text += ":00000001FF\r\n";
  const std::string hex = kHome + "/lploader_run_test_half.hex";
  writeFile(hex, text);
  struct Case {
    int32_t corruptWord;
    int want;
  };
  for (const Case& c : {Case{40 * 32, kLoaderOk}, Case{31 * 32 + 31, kLoaderVerifyFailed}}) {
    SimBootOptions b;
    b.corruptWord = c.corruptWord;
    startSim(b);
    static int pageWrites;
    pageWrites = 0;
    LoaderOps ops = kLoaderTermiosOps;
    ops.write = [](LoaderPort& p, const uint8_t* buf, size_t n) {
      if (n == 1 && buf[0] == 'm') ++pageWrites;
      return loaderPortWrite(p, buf, n);
    };
    o.ops = &ops;
    EXPECT_EQ(run({"\"" + hex + "\"", slave}), c.want) << console;
    EXPECT_EQ(pageWrites, 32);
    simStop(sim);
    sim = nullptr;
  }
  std::remove(hex.c_str());
}

// An image that would only erase the box, or whose data lie outside its
// flash, is refused before the port is opened: the box keeps its firmware.
int gOpenCalls = 0;
int countingOpen(LoaderPort& p, const std::string& path) {
  ++gOpenCalls;
  return loaderPortOpen(p, path);
}

TEST_F(Loader, ImagesThatWouldOnlyEraseTheBoxAreRefusedBeforeItIsTouched) {
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"empty file", "", "holds no data"},
      {"records without data", ":020000020000FC\r\n:00000001FF\r\n", "holds no data"},
      {"data all 0xFF", record(0x0100, std::vector<uint8_t>(16, 0xFF)) + ":00000001FF\r\n", "holds no data"},
      {"data above 64 KiB", ":020000040001F9\r\n" + record(0, {1, 2, 3}), "beyond the 6144-byte flash"},
      {"data in segment 0x1000", ":020000021000EC\r\n" + record(0, {1, 2, 3}), "beyond the 6144-byte flash"},
  };
  startSim();
  LoaderOps ops = kLoaderTermiosOps;
  ops.open = countingOpen;
  o.ops = &ops;
  const std::string hex = kHome + "/lploader_run_test_nodata.hex";
  for (const Case& c : cases) {
    writeFile(hex, c.text);
    gOpenCalls = 0;
    console.clear();
    EXPECT_EQ(run({hex, slave}), kLoaderBadHex) << c.name << "\n" << console;
    EXPECT_NE(console.find(c.says), std::string::npos) << c.name << "\n" << console;
    EXPECT_EQ(gOpenCalls, 0) << c.name << ": the port was opened";
    EXPECT_EQ(simGetMode(sim), SimMode::Link) << c.name;
  }
  std::remove(hex.c_str());
  // A segment address of 0, as the built-in images carry, changes nothing.
  writeFile(hex, ":020000020000FC\r\n" + record(0x40, {1, 2, 3, 4}) + ":00000001FF\r\n");
  EXPECT_EQ(run({hex, slave}), kLoaderOk) << console;
  EXPECT_EQ(simGetFlash(sim)[0x42], 3);
  std::remove(hex.c_str());
}

TEST_F(Loader, EveryArgumentIsCheckedBeforeThePortIsOpened) {
  struct Case {
    std::vector<std::string> tail;  // after the image and the port
    const char* says;
  };
  const Case cases[] = {
      {{"abc"}, "REOPEN (the reopen count) must be a whole number from 5 to 100000, not 'abc'"},
      {{"4"}, "REOPEN"},
      {{"10ms"}, "REOPEN"},
      {{"10", "0"}, "READ-MS (the read time-out in ms) must be a whole number from 1 to 3600000, not '0'"},
      {{"10", "500", "x"}, "WRITE-MS"},
      {{"10", "500", "500", "extra"}, "too many arguments"},
  };
  startSim();
  LoaderOps ops = kLoaderTermiosOps;
  ops.open = countingOpen;
  o.ops = &ops;
  for (const Case& c : cases) {
    std::vector<std::string> args = {"lp-23", slave};
    args.insert(args.end(), c.tail.begin(), c.tail.end());
    gOpenCalls = 0;
    console.clear();
    EXPECT_EQ(run(args), kLoaderBadArguments) << c.says;
    EXPECT_NE(console.find(c.says), std::string::npos) << console;
    EXPECT_NE(console.find("usage: lploader"), std::string::npos) << console;
    EXPECT_EQ(gOpenCalls, 0) << c.says;
  }
  EXPECT_EQ(simGetMode(sim), SimMode::Link);
  // The same numbers written well are taken.
  console.clear();
  EXPECT_EQ(run({"lp-23", slave, " 5", "+400", "400"}), kLoaderOk) << console;
}

TEST(LoaderNumbers, StrictReadingForTheCommandLine) {
  struct Case {
    const char* text;
    bool ok;
    long value;
  } cases[] = {{"10", true, 10},  {" 7", true, 7},   {"+250", true, 250}, {"-3", false, 0}, {"7x", false, 0},
               {"", false, 0},    {"+", false, 0},   {"x1", false, 0},    {"4", false, 0},  {"100001", false, 0},
               {"99999999999999999999999", false, 0}};
  for (const Case& c : cases) {
    long v = 0;
    EXPECT_EQ(loaderReadNumber(c.text, 5, 100000, v), c.ok) << "'" << c.text << "'";
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

// ---- Connect and Program on their own ----

class Connect : public Loader {
 protected:
  LoaderLink link;
  void SetUp() override {
    Loader::SetUp();
    link.restartTickMs = 5;
    link.console = collect;
    link.consoleContext = &console;
  }
  void TearDown() override {
    loaderClose(link);
    Loader::TearDown();
  }
};

TEST_F(Connect, BootLoaderThatAlreadyRunsIsReachedWithoutTheOrder) {
  // The boot loader does not answer POL at 57600: no EOT '?', the same wait,
  // then the sign-on at 19200.
  startSim({}, SimMode::BootLoader);
  ASSERT_TRUE(loaderConnect(link, slave)) << console;
  EXPECT_EQ(console, "++++\n");
}

TEST_F(Connect, SilentPortFails) {
  int master = -1, slaveFd = -1;
  char name[128];
  ASSERT_EQ(openpty(&master, &slaveFd, name, nullptr, nullptr), 0);
  ::close(slaveFd);
  link.port.readTimeoutMs = 100;
  EXPECT_FALSE(loaderConnect(link, name));
  EXPECT_NE(console.find(" at line 9, "), std::string::npos) << console;  // no sign-on
  ::close(master);
}

int gOpens = 0;
int openOnce(LoaderPort& p, const std::string& path) {
  // The first open finds the port; afterwards it has gone (an adapter that
  // does not come back after the restart).
  return ++gOpens == 1 ? loaderPortOpen(p, path) : ENOENT;
}

TEST_F(Connect, ReopenCount) {
  struct Case {
    unsigned reopen;
    int opens;
    const char* console;
    const char* error;
  };
  const Case cases[] = {
      {4, 1, "++++\n", " at line 6, error = 19\n"},  // not above 4: nothing reopened (ENODEV)
      {5, 2, "++++\n", " at line 6, error = 2\n"},   // one attempt after the fixed wait (ENOENT)
      {7, 4, "++++++\n", " at line 6, error = 2\n"}, // three attempts, a "+" before each retry
      {10, 7, "+++++++++\n", " at line 6, error = 2\n"},
  };
  LoaderOps ops = kLoaderTermiosOps;
  ops.open = openOnce;
  link.ops = &ops;
  startSim();
  for (const Case& c : cases) {
    gOpens = 0;
    console.clear();
    link.reopenCount = c.reopen;
    EXPECT_FALSE(loaderConnect(link, slave));
    EXPECT_EQ(gOpens, c.opens) << c.reopen;
    EXPECT_EQ(console.substr(0, console.find(' ')), c.console) << c.reopen;
    EXPECT_NE(console.find(c.error), std::string::npos) << console;
  }
}

TEST_F(Connect, DeviceList) {
  struct Case {
    const char* name;
    std::vector<uint8_t> codes;
    bool terminated;
    bool ok;
  };
  const Case cases[] = {
      {"0x77, 0x00", {0x77}, true, true},
      {"0x12, 0x77, 0x00", {0x12, 0x77}, true, true},
      {"0x77 only as the last byte", {0x12, 0x77}, false, false},
      {"0x77 missing", {0x12, 0x34}, true, false},
  };
  FlashImage image;
  flashImageClear(image);
  image[0] = 0x12;
  for (const Case& c : cases) {
    SimBootOptions b;
    b.deviceCodes = c.codes;
    b.terminateDeviceList = c.terminated;
    startSim(b, SimMode::BootLoader);
    link.port.readTimeoutMs = 200;
    ASSERT_TRUE(loaderConnect(link, slave)) << console;
    console.clear();
    EXPECT_EQ(loaderProgram(link, image), c.ok) << c.name << "\n" << console;
    if (!c.ok) {
      EXPECT_EQ(console, " at line 21, error = 19\n") << c.name;  // ENODEV
    }
    loaderClose(link);
    simStop(sim);
    sim = nullptr;
  }
}

// The sign-on answer comes back damaged: after the order to start the boot
// loader, the box is told to leave it again before the port is closed.
bool gSignOnAsked = false;
int noteSignOn(LoaderPort& p, const uint8_t* b, size_t n) {
  if (n == 1 && b[0] == 'S') gSignOnAsked = true;
  return loaderPortWrite(p, b, n);
}
long damageSignOn(LoaderPort& p, uint8_t* b, size_t n) {
  const long got = loaderPortRead(p, b, n);
  if (gSignOnAsked && got > 0) b[0] ^= 0x20;  // "aVRBOOT"
  gSignOnAsked = false;
  return got;
}

TEST_F(Connect, ABootLoaderThatDoesNotSignOnIsSentBack) {
  startSim();
  LoaderOps ops = kLoaderTermiosOps;
  ops.write = noteSignOn;
  ops.read = damageSignOn;
  link.ops = &ops;
  link.port.readTimeoutMs = 200;
  EXPECT_FALSE(loaderConnect(link, slave));
  EXPECT_TRUE(link.bootOrdered);
  EXPECT_NE(console.find(" at line 9, error = " + std::to_string(EPROTO) + "\n"), std::string::npos) << console;
  EXPECT_TRUE(waitForFirmware(sim)) << "the box was left in its boot loader";
}

TEST_F(Connect, ProgramWithNothingToWriteSendsNothing) {
  startSim({}, SimMode::BootLoader);
  ASSERT_TRUE(loaderConnect(link, slave)) << console;
  static int writes;
  writes = 0;
  LoaderOps ops = kLoaderTermiosOps;
  ops.write = [](LoaderPort& p, const uint8_t* b, size_t n) {
    ++writes;
    return loaderPortWrite(p, b, n);
  };
  link.ops = &ops;
  console.clear();
  FlashImage blank;
  flashImageClear(blank);
  EXPECT_FALSE(loaderProgram(link, blank));
  EXPECT_EQ(console, " at line 19, error = " + std::to_string(ENODATA) + "\n");
  EXPECT_EQ(writes, 0) << "no chip erase for an image without data";
  EXPECT_FALSE(link.flashTouched);
}

TEST(LoaderScan, CandidatesInDescendingOrderAdaptersFirst) {
  const std::string dir = kHome + "/lploader_scan_names";
  ::mkdir(dir.c_str(), 0700);
  for (const char* n : {"ttyUSB2", "ttyUSB10", "ttyS0", "ttyS3", "ttyACM1", "ttyUSBx", "tty", "console", "ttyS"})
    writeFile(dir + "/" + n, "");
  const std::vector<std::string> want = {dir + "/ttyUSB10", dir + "/ttyUSB2", dir + "/ttyACM1", dir + "/ttyS3",
                                         dir + "/ttyS0"};
  EXPECT_EQ(loaderScanCandidates(dir), want);
}

TEST_F(Loader, ScanFindsTheBoxAfterASilentPort) {
  startSim();
  int master = -1, slaveFd = -1;
  char silent[128];
  ASSERT_EQ(openpty(&master, &slaveFd, silent, nullptr, nullptr), 0);
  ::close(slaveFd);
  const std::string dir = kHome + "/lploader_scan_links";
  ::mkdir(dir.c_str(), 0700);
  std::remove((dir + "/ttyUSB3").c_str());
  std::remove((dir + "/ttyUSB1").c_str());
  ASSERT_EQ(::symlink(silent, (dir + "/ttyUSB3").c_str()), 0);
  ASSERT_EQ(::symlink(slave.c_str(), (dir + "/ttyUSB1").c_str()), 0);
  o.scanDir = dir;
  EXPECT_EQ(run({"lp-1-131"}), kLoaderOk) << console;
  EXPECT_NE(console.find(" at line 9, "), std::string::npos) << "ttyUSB3 was tried first\n" << console;
  EXPECT_TRUE(waitForFirmware(sim));
  uint8_t major = 0, minor = 0;
  simGetFirmware(sim, major, minor);
  EXPECT_EQ(major, 1);
  EXPECT_EQ(minor, 131);
  ::close(master);
}

TEST(LoaderNumbers, DecimalLikeTheCommandLine) {
  EXPECT_EQ(loaderParseNumber("10"), 10);
  EXPECT_EQ(loaderParseNumber("  7x"), 7);
  EXPECT_EQ(loaderParseNumber("-3"), -3);
  EXPECT_EQ(loaderParseNumber("+250ms"), 250);
  EXPECT_EQ(loaderParseNumber("x1"), 0);
  EXPECT_EQ(loaderParseNumber(""), 0);
  EXPECT_EQ(loaderParseNumber("99999999999999999999999"), LONG_MAX);
}

// ---- the program itself ----

const std::string kLploader = std::string(LP_BINARY_DIR) + "/lploader/lploader";

TEST(LoaderProgram, ResultFileWithAndWithoutAppdata) {
  const childtest::ScratchHome home("lploader_result");
  ASSERT_TRUE(home.ok());
  const std::string appdata = home.file("appdata");
  ::mkdir(appdata.c_str(), 0700);
  writeFile(appdata + "/lploader.ret", "stale");
  EXPECT_EQ(childtest::runChild({kLploader, "\"" + appdata + "/missing.hex\""}, home, {"APPDATA=" + appdata}).exit, 2);
  EXPECT_EQ(readFile(appdata + "/lploader.ret"), "2\n");
  EXPECT_EQ(childtest::runChild({kLploader, appdata + "/missing.hex"}, home).exit, 2);
  EXPECT_EQ(readFile(home.cache() + "/Quenvale/lploader.ret"), "2\n");
}

TEST(LoaderProgram, AWrongNumberLeavesTheBoxInItsFirmware) {
  // Read as 0, "abc" once let the box be told to start its boot loader and
  // then never reopened the port, stranding it there.
  const childtest::ScratchHome home("lploader_bad_number");
  ASSERT_TRUE(home.ok());
  SimOptions so;
  so.statePath = home.file("box.state");
  SimHandle* sim = nullptr;
  std::string slave;
  ASSERT_EQ(simStart(so, &sim, slave), SimResult::Ok);
  const childtest::ChildRun r = childtest::runChild({kLploader, "lp-23", slave, "abc"}, home,
                                                    {"APPDATA=" + home.path(), "LPLOADER_RESTART_TICK_MS=5"});
  EXPECT_EQ(r.exit, 1) << r.out;
  EXPECT_EQ(readFile(home.path() + "/lploader.ret"), "1\n");
  EXPECT_NE(r.out.find("usage: lploader"), std::string::npos) << r.out;
  EXPECT_EQ(simGetMode(sim), SimMode::Link);
  {
    simtest::Client link(slave, B57600);  // the box still answers as itself
    const Bytes info = link.ask({0x21, 0, 0, 0, 0});
    ASSERT_GE(info.size(), 4u);
    EXPECT_EQ(info[0], 0xA1);
  }
  simStop(sim);
}

TEST(LoaderProgram, CtrlCDoesNotStopIt) {
  // Stopped half-way the box would be left without firmware: SIGINT (the
  // console's Ctrl+C) is ignored, and the run ends with its own result.
  int master = -1, slaveFd = -1;
  char silent[128];
  ASSERT_EQ(openpty(&master, &slaveFd, silent, nullptr, nullptr), 0);
  ::close(slaveFd);
  const childtest::ScratchHome home("lploader_ctrl_c");
  ASSERT_TRUE(home.ok());
  const std::string appdata = home.path();
  const pid_t pid = childtest::spawnChild({kLploader, "lp-23", silent, "10", "100"}, home,
                                          {"APPDATA=" + appdata, "LPLOADER_RESTART_TICK_MS=100"});
  ASSERT_GT(pid, 0);
  ::usleep(200000);  // inside the restart wait
  ::kill(pid, SIGINT);
  EXPECT_EQ(childtest::waitChild(pid), kLoaderNoBox) << "-1: ended by a signal";
  EXPECT_EQ(readFile(appdata + "/lploader.ret"), "4\n");
  ::close(master);
}

TEST_F(Loader, AvrdudeReadsBackWhatLploaderWrote) {
  if (::access("/usr/bin/avrdude", X_OK) != 0) GTEST_SKIP() << "avrdude is not installed (scripts/setup.sh installs it)";
  startSim();
  ASSERT_EQ(run({"lp-23", slave}), kLoaderOk) << console;
  {
    simtest::Client pc(slave, B57600);  // the order to start the boot loader
    pc.write({0x04, '?'});
    pc.drain(100);
  }
  ASSERT_EQ(simGetMode(sim), SimMode::BootLoader);
  const childtest::ScratchHome home("lploader_avrdude");
  ASSERT_TRUE(home.ok());
  const std::string out = home.file("flash.bin");
  EXPECT_EQ(childtest::runChild({"/usr/bin/avrdude", "-c", "avr109", "-p", "m8", "-b", "19200", "-P", slave, "-U",
                                 "flash:r:" + out + ":r"},
                                home, {}, childtest::Stderr::Discard)
                .exit,
            0);
  std::string got = readFile(out);
  got.resize(kFlashSize, '\xFF');  // avrdude leaves off trailing 0xFF bytes
  const FlashImage want = builtIn("IDR_LP23");
  EXPECT_TRUE(std::equal(want.begin(), want.end(), reinterpret_cast<const uint8_t*>(got.data())));
  // avrdude ends with 'E': the box is back in its firmware.
  EXPECT_EQ(simGetMode(sim), SimMode::Link);
}

}  // namespace
