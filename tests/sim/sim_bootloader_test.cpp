// The simulated AVR109 boot loader: its answers, page and block writes, the
// exit on '!' CR, and on the pty the switch from the firmware at 57600 to
// the boot loader at 19200 and back with the flashed version in RQ_INFO.
#include "sim/sim_bootloader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "sim/sim.h"
#include "tests/sim/sim_client.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A boot loader on its own erased flash. `b` keeps the address of `flash` and writes through it,
// so a copy of a `Boot` would still write to the flash of the first one.
struct Boot {
  SimFlash flash;
  SimBoot b;
  explicit Boot(const SimBootOptions& o = {}) {
    simFlashErase(flash);
    simBootInit(b, &flash, o);
  }
  // Feeds the bytes one at a time and gathers all answers. `last` receives the event of the final
  // byte only, since each byte overwrites it; with empty input it is left as it was.
  Bytes send(const Bytes& in, SimBootEvent* last = nullptr) {
    Bytes out;
    for (uint8_t c : in) {
      const SimBootEvent e = simBootFeed(b, c, out);
      if (last) *last = e;
    }
    return out;
  }
};

TEST(SimBootLoader, Answers) {
  struct Case {
    const char* name;
    Bytes in, want;
  };
  // Commands with an argument answer once, after the argument: the six bytes of the "leds and
  // modes" case give four CRs. In the last case the byte after '!' is not lost but run as a
  // command, hence the 'Y'.
  const Case cases[] = {
      {"escapes are ignored", {0x1B, 0x1B, 0x1B, 0x1B}, {}},
      {"sign-on", {'S'}, {'A', 'V', 'R', 'B', 'O', 'O', 'T'}},
      {"auto-increment", {'a'}, {'Y'}},
      {"block size", {'b'}, {'Y', 0x00, 0x40}},
      {"device list", {'t'}, {0x77, 0x00}},
      {"select device", {'T', 0x77}, {0x0D}},
      {"signature last byte first", {'s'}, {0x07, 0x93, 0x1E}},
      {"programmer type", {'p'}, {'S'}},
      {"leds and modes", {'x', 1, 'y', 2, 'P', 'L'}, {0x0D, 0x0D, 0x0D, 0x0D}},
      {"fuses and lock", {'F', 'N', 'Q', 'r'}, {0xE4, 0xD8, 0xFF, 0xFF}},
      {"unknown command", {'Z'}, {'?'}},
      {"'!' without CR is no command", {'!', 'a'}, {'?', 'Y'}},
  };
  for (const Case& c : cases) {
    Boot t;
    EXPECT_EQ(t.send(c.in), c.want) << c.name;
  }
}

TEST(SimBootLoader, PageWriteAndWordRead) {
  Boot t;
  // Page 2 (word address 0x0040): words 0x0100 + i.
  Bytes in = {'A', 0x00, 0x40};
  for (int i = 0; i < 32; ++i) {
    in.push_back('c');
    in.push_back(static_cast<uint8_t>(i));
    in.push_back('C');
    in.push_back(0x01);
  }
  // The address is set again so that 'm' writes the page that was just filled.
  in.insert(in.end(), {'A', 0x00, 0x40, 'm'});
  const Bytes out = t.send(in);
  // One CR for each step: 1 for the address, 64 for the 32 low and 32 high bytes, 1 for the second
  // address and 1 for 'm'.
  EXPECT_EQ(out, Bytes(67, 0x0D));
  // Addresses count words, the array counts bytes: word 0x0040 is byte 128, and the page runs to
  // byte 191. Bytes 127 and 192 are its neighbours and must stay erased.
  EXPECT_EQ(t.flash.app[128], 0x00);
  EXPECT_EQ(t.flash.app[129], 0x01);
  EXPECT_EQ(t.flash.app[190], 31);
  EXPECT_EQ(t.flash.app[127], 0xFF);
  EXPECT_EQ(t.flash.app[192], 0xFF);
  // 'R' sends the high byte first and advances.
  EXPECT_EQ(t.send({'A', 0x00, 0x41, 'R', 'R'}), (Bytes{0x0D, 0x01, 0x01, 0x01, 0x02}));
  // Erase.
  EXPECT_EQ(t.send({'e'}), Bytes{0x0D});
  EXPECT_EQ(t.flash.app[128], 0xFF);
}

TEST(SimBootLoader, BlockLoadAndRead) {
  Boot t;
  Bytes in = {'A', 0x00, 0x20, 'B', 0x00, 0x04, 'F', 0x11, 0x22, 0x33, 0x44};
  // One CR for the address and one for the whole block. Word 0x20 is byte 64, so the four bytes
  // land in 64 to 67.
  EXPECT_EQ(t.send(in), (Bytes{0x0D, 0x0D}));
  EXPECT_EQ(t.flash.app[64], 0x11);
  EXPECT_EQ(t.flash.app[67], 0x44);
  EXPECT_EQ(t.send({'A', 0x00, 0x20, 'g', 0x00, 0x04, 'F'}), (Bytes{0x0D, 0x11, 0x22, 0x33, 0x44}));
  // Beyond the application area: the blank boot section, and writes are refused.
  EXPECT_EQ(t.send({'A', 0x0C, 0x00, 'g', 0x00, 0x02, 'F'}), (Bytes{0x0D, 0xFF, 0xFF}));
  // Too large a block is refused.
  EXPECT_EQ(t.send({'g', 0x01, 0x00, 'F'}), Bytes{'?'});
  // 0x0100 is 256 bytes against a block size of 64. The refusal comes right after the memory type,
  // before any data is sent.
  EXPECT_EQ(t.send({'B', 0x01, 0x00, 'F'}), Bytes{'?'});
}

TEST(SimBootLoader, ExitAndFaults) {
  {
    Boot t;
    SimBootEvent e = SimBootEvent::None;
    EXPECT_TRUE(t.send({'!', 0x0D}, &e).empty());
    EXPECT_EQ(e, SimBootEvent::Exit);
  }
  {
    SimBootOptions o;
    // Erased words read FF FF. Word 3 now reads FF FE: the high byte comes first, so the changed
    // bit is the lowest one of the low byte.
    o.corruptWord = 3;
    Boot t(o);
    EXPECT_EQ(t.send({'A', 0, 3, 'R'}), (Bytes{0x0D, 0xFF, 0xFE}));
  }
  {
    SimBootOptions o;
    o.hangUpAfterCommand = 'R';
    // Counts occurrences of the command: the first 'R' passes, the second one reports the hang-up.
    o.hangUpAfterCount = 2;
    Boot t(o);
    SimBootEvent e = SimBootEvent::None;
    t.send({'R'}, &e);
    EXPECT_EQ(e, SimBootEvent::None);
    t.send({'R'}, &e);
    EXPECT_EQ(e, SimBootEvent::HangUp);
  }
}

TEST(SimBootLoader, VersionMark) {
  SimFlash f;
  simFlashErase(f);
  uint8_t major = 9, minor = 9;
  EXPECT_FALSE(simFlashVersion(f, major, minor));
  const char mark[] = {'T', 'N', '7', 'V', 'E', 'R', 2, 3};
  std::copy(mark, mark + 8, f.app.begin() + kSimVersionMarkAt);
  EXPECT_TRUE(simFlashVersion(f, major, minor));
  EXPECT_EQ(major, 2);
  EXPECT_EQ(minor, 3);
}

// ---- on the pty ----

class SimBootPty : public ::testing::Test {
 protected:
  std::string state = std::string(LP_BINARY_DIR) + "/test-home/sim_bootloader_test.state";
  SimHandle* h = nullptr;
  std::string slave;
  void SetUp() override {
    // Files left by an aborted run would bring their own flash contents and version into the test.
    std::remove(state.c_str());
    std::remove((state + ".flash").c_str());
  }
  // Not part of `SetUp`, so that a test can stop the simulator and start it again on the same
  // files. The version given here is 2.2; any other one reported later comes from the flash.
  void start() {
    SimOptions o;
    o.firmwareMajor = 2;
    o.firmwareMinor = 2;
    o.statePath = state;
    ASSERT_EQ(simStart(o, &h, slave), SimResult::Ok);
  }
  void TearDown() override {
    simStop(h);
    std::remove(state.c_str());
    std::remove((state + ".flash").c_str());
  }
  // Returns fewer than `n` bytes when `byte` reports a negative value, so a missing answer fails
  // the comparison and does not block the test.
  static Bytes readN(const simtest::Client& c, size_t n) {
    Bytes out;
    for (int b; out.size() < n && (b = c.byte(1000)) >= 0;) out.push_back(static_cast<uint8_t>(b));
    return out;
  }
};

TEST_F(SimBootPty, EotQuestionMarkStartsTheBootLoaderAtItsOwnSpeed) {
  start();
  {
    // Each client lives in its own block, so it is gone before the next one opens the line at
    // another speed.
    simtest::Client pc(slave, B19200);
    pc.write({0x04, '?'});  // at the wrong speed: the firmware does not hear it
    pc.drain(100);
    EXPECT_EQ(simGetMode(h), SimMode::Link);
  }
  {
    simtest::Client pc(slave, B57600);
    pc.write({0x04, '?'});
    pc.drain(100);
    EXPECT_EQ(simGetMode(h), SimMode::BootLoader);
    pc.write({'S'});  // 57600 reaches the boot loader garbled
    EXPECT_TRUE(pc.drain(150).empty());
  }
  simtest::Client pc(slave, B19200);
  pc.write({'S'});
  EXPECT_EQ(readN(pc, 7), (Bytes{'A', 'V', 'R', 'B', 'O', 'O', 'T'}));
  // Write the version mark into page 0, leave, and ask for the identity.
  Bytes in = {'A', 0, 0};
  // Words 24 to 27 are bytes 48 to 55. With the low byte first they read T N 7 V E R 2 4 in
  // memory, which is version 2.4. The other words are filler.
  for (int i = 0; i < 32; ++i) {
    const uint8_t lo = i == 24 ? 'T' : i == 25 ? '7' : i == 26 ? 'E' : i == 27 ? 2 : 0x55;
    const uint8_t hi = i == 24 ? 'N' : i == 25 ? 'V' : i == 26 ? 'R' : i == 27 ? 4 : 0xAA;
    in.insert(in.end(), {'c', lo, 'C', hi});
  }
  in.insert(in.end(), {'A', 0, 0, 'm'});
  pc.write(in);
  EXPECT_EQ(readN(pc, 67), Bytes(67, 0x0D));
  pc.write({'!', 0x0D});
  pc.drain(100);
  EXPECT_EQ(simGetMode(h), SimMode::Link);
  uint8_t major = 0, minor = 0;
  simGetFirmware(h, major, minor);
  EXPECT_EQ(major, 2);
  EXPECT_EQ(minor, 4);
  {
    simtest::Client link(slave, B57600);
    const Bytes info = link.ask({0x21, 0, 0, 0, 0});
    ASSERT_GE(info.size(), 4u);
    EXPECT_EQ(info[0], 0xA1);
    EXPECT_EQ(info[2], 4);  // minor
    EXPECT_EQ(info[3], 2);  // major
  }
  // The flash outlives the simulator.
  simStop(h);
  // Cleared so that `TearDown` cannot stop the same handle twice if the restart fails.
  h = nullptr;
  start();
  // 0x55 is the low filler byte of word 0, written before the restart.
  EXPECT_EQ(simGetFlash(h)[0], 0x55);
  simGetFirmware(h, major, minor);
  EXPECT_EQ(minor, 4);
}

}  // namespace
