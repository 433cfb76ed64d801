// Status, identity and the box connection: the reply fields as the dialogs
// get them (BCD, the optional counter, texts), and the procedures end to end
// through the protocol thread to the simulated box on a real pty.
#include "LpUtil/box/status.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "LpUtil/box/connect.h"
#include "LpUtil/items.h"
#include "LpUtil/link/box_messages.h"
#include "LpUtil/link/lp_message.h"
#include "LpUtil/link/msg.h"
#include "LpUtil/link/protocol_thread.h"
#include "platform/coll.h"
#include "platform/msgbox.h"
#include "platform/ports.h"
#include "platform/serial.h"
#include "platform/settings.h"
#include "sim/sim.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A return of 0 from collGetString becomes "<absent>", so a table can expect a missing item in the
// same way as a value.
std::string text(Coll* c, const char* item) {
  char buf[256] = "";
  if (collGetString(c, item, buf, sizeof buf) == 0) return "<absent>";
  return buf;
}

// Closes the collection at the end of the scope. The second identity case expects no Counter
// although the first one set it, so every case needs its own Items.
struct Items {
  Coll* c = collOpen("status");
  ~Items() { collClose(c); }
};

TEST(StatusFill, IdentityFieldsAndTheirTexts) {
  struct Case {
    const char* name;
    Bytes reply;
    std::vector<std::pair<const char*, const char*>> expect;
  };
  // Minor version comes before major in the reply: bytes 3, 2 read as 2.3. BCD bytes 0x12 0x34
  // give serial 1234, padded to five digits, and the last two bytes are the counter, low byte
  // first: 0x39 0x30 is 0x3039 = 12345. Without a nibble check 0xAF becomes 10 * 10 + 15 = 115,
  // and 0xFF 0xFF becomes 165 * 100 + 165 = 16665.
  const Case cases[] = {
      {"16 bytes with a counter",
       {0xA1, 0, 3, 2, 0x5A, 0x0F, 1, 8, 1, 0x24, 0x11, 0x12, 0x34, 0, 0x39, 0x30},
       {{"MajorVersion", "2"}, {"MinorVersion", "3"}, {"ResetCause", "5A"}, {"InfoBits", "0F"},
        {"Interface", "USB"}, {"MemoryType", "24C1024"}, {"Chips", "2"}, {"Year", "24"}, {"Month", "11"},
        {"Serial", "01234"}, {"Counter", "12345"}, {"StatusCode", "0"}}},
      {"15 bytes: no counter, other memory, RS232",
       {0xA1, 0, 130, 1, 0, 0, 0, 2, 0, 0x09, 0x01, 0x00, 0x07, 0, 0},
       {{"MajorVersion", "1"}, {"MinorVersion", "130"}, {"Interface", "RS232"}, {"MemoryType", "24C128"},
        {"Chips", "1"}, {"Year", "09"}, {"Month", "01"}, {"Serial", "00007"}, {"Counter", "<absent>"}}},
      {"nibbles above 9 are not checked", {0xA1, 0, 0, 0, 0, 0, 0, 4, 0, 0xAF, 0, 0xFF, 0xFF, 0, 0},
       {{"MemoryType", "24C512"}, {"Year", "115"}, {"Serial", "16665"}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Items i;
    ASSERT_TRUE(statusFillInfo(i.c, k.reply));
    for (const auto& [item, value] : k.expect) EXPECT_EQ(text(i.c, item), value) << item;
  }
  Items i;
  // The five bytes do include the status code in byte 1, so its absence afterwards shows that the
  // length is checked before the first item is written.
  EXPECT_FALSE(statusFillInfo(i.c, Bytes{0xA1, 0, 3, 2, 0}));
  EXPECT_EQ(collGetType(i.c, "StatusCode"), 0) << "nothing written from a short reply";
}

TEST(StatusFill, PatternAndKnitStatus) {
  Items i;
  // Rows and stitches are stored low byte first (10, 0 and 40, 0). The 6 in front of the checksum
  // equals the number of name bytes with the closing zero, which does not show up in the Name
  // item.
  Bytes ps = {0x81, 0, 2, 10, 0, 40, 0, 6, 0xDE, 0xAD, 0xBE, 0xEF, 0, 1, 2, 3, 'w', 'a', 'v', 'e', '.', 0};
  ASSERT_TRUE(statusFillPatternStatus(i.c, ps));
  EXPECT_EQ(text(i.c, "nRows"), "10");
  EXPECT_EQ(text(i.c, "nStitches"), "40");
  EXPECT_EQ(text(i.c, "Dir"), "2");
  EXPECT_EQ(text(i.c, "Checksum"), "DEADBEEF00010203");
  EXPECT_EQ(text(i.c, "Name"), "wave.");

  // Byte 2 gives the side (1 left, 2 right) and bytes 3 and 4 the row, low byte first, so 0, 1 is
  // row 256. The second reply carries status 0x84 = 132 and must still fill the items, replacing
  // those of the first.
  const Bytes ks[] = {{0x91, 0, 1, 7, 0, 23, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}, {0x91, 0x84, 2, 0, 1, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
  ASSERT_TRUE(statusFillKnitStatus(i.c, ks[0]));
  EXPECT_EQ(text(i.c, "Position"), "Left");
  EXPECT_EQ(text(i.c, "iRow"), "7");
  EXPECT_EQ(text(i.c, "Temperature"), "23");
  ASSERT_TRUE(statusFillKnitStatus(i.c, ks[1]));
  EXPECT_EQ(text(i.c, "Position"), "Right");
  EXPECT_EQ(text(i.c, "iRow"), "256");
  EXPECT_EQ(text(i.c, "StatusCode"), "132");
}

TEST(Connect, FirmwareRuleAndOffer) {
  struct Case {
    int major, minor;
    bool ok;
    const char* offer;
  };
  // The lowest accepted minor version depends on the major one: 130 for 1.x but 2 for 2.x. An
  // offer comes only at exactly these lowest versions; refused versions such as 1.129 and 2.1 get
  // none.
  const Case cases[] = {
      {1, 129, false, nullptr}, {1, 130, true, "lp-1-131"}, {1, 131, true, nullptr}, {2, 1, false, nullptr},
      {2, 2, true, "lp-23"},    {2, 3, true, nullptr},      {3, 5, true, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.major) + "." + std::to_string(k.minor));
    EXPECT_EQ(boxFirmwareOk(k.major, k.minor), k.ok);
    const char* offer = boxFirmwareOffer(k.major, k.minor);
    // Null is mapped to an empty string on both sides, so no offer and an empty offer compare as
    // equal.
    EXPECT_STREQ(offer == nullptr ? "" : offer, k.offer == nullptr ? "" : k.offer);
  }
}

int quietBox(void*, const char*, const char*, unsigned) { return kIdOk; }

// SetUp does not start the simulator. A test first changes opt and then calls start(), because
// simStart takes the options at that moment.
class BoxEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // The connection writes the Port setting: keep it out of the shared
    // test home, where other tests' lptool runs would pick it up.
    char tmpl[] = "/tmp/lp_status_test.XXXXXX";
    // mkdtemp replaces the X characters in place, so tmpl has to be a writable array, and
    // configDir can only be copied from it after the call.
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    configDir = tmpl;
    ::setenv("XDG_CONFIG_HOME", configDir.c_str(), 1);
    msgBoxSetHook(quietBox, nullptr);
    coll = collOpen("e2e");
    opt.keepState = false;
  }
  // The protocol thread is shut down through the collection, so this must happen before collClose.
  // In a test that never called start(), h is still null when it reaches simStop.
  void TearDown() override {
    ProtocolThreadShutdown(coll);
    collClose(coll);
    simStop(h);
    msgBoxSetHook(nullptr, nullptr);
    std::filesystem::remove_all(configDir);
  }
  void start() {
    ASSERT_EQ(simStart(opt, &h, slave), SimResult::Ok);
    // The pty's path goes in as the port item, which is how the code under test finds the
    // simulator.
    collSetString(coll, kItemPort1, slave.c_str());
  }
  Coll* coll = nullptr;
  SimOptions opt;
  SimHandle* h = nullptr;
  std::string slave;
  std::string configDir;
};

TEST_F(BoxEndToEnd, ConnectReadsIdentityAndTheStoredPattern) {
  opt.firmwareMajor = 2;
  opt.firmwareMinor = 2;
  opt.serial = 7;
  start();
  ConnectReport rep;
  ASSERT_EQ(BoxConnectPort(coll, false, rep), ConnectResult::Ok);
  EXPECT_EQ(rep.probe, kProbeBox);
  EXPECT_TRUE(rep.latency == kPortsNothing || rep.latency == kPortsNoBus) << "a pty has no adapter";

  // A pattern in the box, sent through the thread.
  BoxRequest r;
  // Only the header is sent, with one row of 16 stitches and a zero checksum, and no row follows.
  // That is enough for the box to report the name, which comes back without its directory. It has
  // to be sent before BoxReadIdentity, which picks the name up.
  const BoxChecksum sum{};
  ASSERT_EQ(boxBuildPatternHeader(r, 1, 16, sum, "dir/stored.txt"), BoxResult::Ok);
  // The request hands its reply back through this pointer, and the caller has to free it.
  Msg* reply = nullptr;
  ASSERT_EQ(ProtoRequest(coll, r.bytes.data(), static_cast<int32_t>(r.size), &reply, 1), 0);
  msgFree(reply);

  ASSERT_EQ(BoxReadIdentity(coll, rep), ConnectResult::Ok);
  EXPECT_EQ(rep.major, 2);
  EXPECT_EQ(rep.minor, 2);
  EXPECT_TRUE(rep.firmwareOk);
  EXPECT_STREQ(rep.offer, "lp-23");
  EXPECT_EQ(collGetNumeric(coll, "FirmwareOK"), 1);
  EXPECT_EQ(text(coll, "Pattern"), "stored.txt");
  EXPECT_STREQ(rep.pattern, "stored.txt");
  char port[64] = "";
  settingsGetProfileString(kSettingsFile, kSettingsSection, "Port", "", port, sizeof port);
  EXPECT_EQ(std::string(port), slave);
}

// Filled by the two hooks below, which are installed with a null context and therefore write to
// the global gTold. ids and texts grow together, so the same index means the same message.
struct Told {
  std::vector<int> ids;
  std::vector<std::string> texts;
  int boxes = 0;
};
Told gTold;
void toldMessage(void*, int id, const char*, const char* text, unsigned) {
  gTold.ids.push_back(id);
  gTold.texts.emplace_back(text);
}
int toldBox(void*, const char*, const char*, unsigned) {
  ++gTold.boxes;
  return kIdOk;
}

// The probe's port cannot be opened: the user reads which port and why in
// the numbered message 3016, not in an English box of the port layer.
TEST_F(BoxEndToEnd, NoBoxOnThePort) {
  // start() is not called here, so there is no simulator and the port item names a device that
  // does not exist.
  gTold = Told{};
  lpSetMessageHook(toldMessage, nullptr);
  msgBoxSetHook(toldBox, nullptr);
  collSetString(coll, kItemPort1, "/dev/lp-test-no-such-port");
  ConnectReport rep;
  EXPECT_EQ(BoxConnectPort(coll, false, rep), ConnectResult::NoBox);
  // TearDown resets only the message box hook, so this one is removed here; otherwise messages of
  // later tests would still land in gTold.
  lpSetMessageHook(nullptr, nullptr);
  EXPECT_EQ(rep.probe, kProbeCannotOpen);
  EXPECT_EQ(collGetNumeric(coll, kItemProtocolThread), 0);
  EXPECT_EQ(gTold.ids, std::vector<int>{kMsgPortOpenFailed});
  // This has to be an ASSERT, since the next line reads element 0.
  ASSERT_EQ(gTold.texts.size(), 1u);
  EXPECT_NE(gTold.texts[0].find("/dev/lp-test-no-such-port"), std::string::npos) << gTold.texts[0];
  EXPECT_EQ(gTold.boxes, 0);
}

TEST_F(BoxEndToEnd, StatusRequestsStartTheThreadAndFillTheItems) {
  opt.serial = 42;
  opt.year = 9;
  start();
  // No connect call comes first, so this request itself must bring the thread up. The simulator's
  // serial 42 and year 9 come back padded as 00042 and 09.
  ASSERT_EQ(statusRequest(coll, RQ_INFO, true), 0);
  EXPECT_NE(collGetNumeric(coll, kItemProtocolThread), 0) << "the thread was started on demand";
  EXPECT_EQ(text(coll, "Serial"), "00042");
  EXPECT_EQ(text(coll, "Year"), "09");
  EXPECT_EQ(text(coll, "MajorVersion"), "2");

  ASSERT_EQ(statusRequest(coll, RQ_PATTERN_STATUS, false), 0);
  EXPECT_EQ(text(coll, "nRows"), "0") << "an empty box";
  ASSERT_EQ(statusRequest(coll, RQ_KNIT_STATUS, true), 0);
  EXPECT_EQ(text(coll, "Temperature"), "23");
  EXPECT_EQ(KnitStatus(nullptr, 1, nullptr, nullptr, coll), 1);
}

TEST_F(BoxEndToEnd, DamagedRepliesAreAskedForAgain) {
  ASSERT_EQ(simParseFaults("bcc=0.5,seed=9", opt.faults), SimResult::Ok);
  start();
  for (int i = 0; i < 4; ++i) {
    const int rc = statusRequest(coll, RQ_INFO, true);
    // Either end is accepted, as the repeats may also run out. What must not happen is another
    // code, or a success with a wrong serial; 01234 is the simulator's own default, since this
    // test sets none.
    EXPECT_TRUE(rc == 0 || rc == kProtoReplyDamaged) << rc;
    if (rc == 0) {
      EXPECT_EQ(text(coll, "Serial"), "01234") << "only a trusted reply fills the items";
    }
  }
}

}  // namespace
