// The simulator over a real pseudo-terminal: a test client on the slave
// writes POL, SEL and frames and checks the box's answers.
#include "sim/sim.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "LpUtil/link/box_messages.h"
#include "tests/sim/sim_client.h"

namespace {

using simtest::Bytes;
using simtest::Client;
using Clock = std::chrono::steady_clock;

class Sim : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tn7sim_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    opt.statePath = dir + "/box.state";
    opt.carriageMs = 300;
  }
  void TearDown() override {
    stop();
    std::filesystem::remove_all(dir);
  }
  void start() {
    ASSERT_EQ(simStart(opt, &h, slave), SimResult::Ok) << std::strerror(errno);
    client = std::make_unique<Client>(slave);
    ASSERT_TRUE(client->ok());
  }
  void stop() {
    client.reset();
    simStop(h);
    h = nullptr;
  }

  std::string dir;
  SimOptions opt;
  SimHandle* h = nullptr;
  std::string slave;
  std::unique_ptr<Client> client;
};

Bytes req(std::initializer_list<uint8_t> head) {
  Bytes b(head);
  b.resize(std::max<size_t>(b.size(), 16), 0);
  return b;
}

// Stores a one-row, 16-stitch pattern: row FF 0F, start position 2.
void storeSmallPattern(const Client& c, const BoxChecksum& claimed = {}) {
  BoxRequest r;
  ASSERT_EQ(boxBuildPatternHeader(r, 1, 16, claimed, "/patterns/rose.bmp"), BoxResult::Ok);
  Bytes rep = c.ask(Bytes(r.bytes.begin(), r.bytes.begin() + static_cast<long>(r.size)));
  ASSERT_EQ(rep, (Bytes{0x82, 0x00}));
  const Bytes bits = {0xFF, 0x0F};
  ASSERT_EQ(boxBuildPatternRow(r, 1, 16, claimed, bits), BoxResult::Ok);
  rep = c.ask(Bytes(r.bytes.begin(), r.bytes.begin() + static_cast<long>(r.size)));
  ASSERT_GE(rep.size(), 5u);
  EXPECT_EQ(rep[0], 0x83);
  EXPECT_EQ(rep[3], 1);
  ASSERT_EQ(boxBuildPatternEnd(r, 2, 1, 16, claimed), BoxResult::Ok);
  rep = c.ask(Bytes(r.bytes.begin(), r.bytes.begin() + static_cast<long>(r.size)));
  BoxPatternEnd end;
  ASSERT_EQ(boxReadPatternEnd(rep, end), BoxResult::Ok);
  char text[17];
  boxChecksumText(end.checksum, text);
  // The box's own checksum over what it received, start position included.
  EXPECT_STREQ(text, "FD1F01000F0F0F0F");
}

TEST_F(Sim, AnswersPolSelContAndBareEot) {
  start();
  Bytes d;
  EXPECT_EQ(client->poll(d), 0) << "POL with nothing to say is answered with EOT";
  client->write(Bytes{0x04});
  EXPECT_EQ(client->byte(300), -1) << "a bare EOT is not answered (the port probe relies on it)";
  client->write(simtest::kSel);
  EXPECT_EQ(client->byte(300), 0x06);
  client->write(Bytes{0x04});  // ends the selection
  EXPECT_EQ(client->byte(300), -1);
  EXPECT_EQ(client->poll(d), 0);
  client->write(simtest::kCont);
  EXPECT_EQ(client->byte(300), -1) << "CONT with nothing ready: no wake-up answer";
  EXPECT_EQ(client->poll(d), 0);
}

TEST_F(Sim, BadBccIsRefusedAndNotActedOn) {
  start();
  EXPECT_EQ(client->send(Bytes{0x21, 0x00}, false), 0x15);
  Bytes d;
  EXPECT_EQ(client->poll(d), 0) << "nothing queued for a refused frame";
  // A frame without SEL is ignored too.
  client->write(simtest::frameOf(Bytes{0x21, 0x00}));
  EXPECT_EQ(client->byte(300), -1);
  EXPECT_EQ(client->poll(d), 0);
}

TEST_F(Sim, InfoReportsTheConfiguredIdentity) {
  opt.firmwareMajor = 1;
  opt.firmwareMinor = 130;
  opt.serial = 1234;
  opt.year = 25;
  opt.month = 3;
  opt.memoryType = 4;
  opt.chips = 2;
  start();
  const Bytes rep = client->ask(Bytes{0x21, 0x00});
  BoxInfo i;
  ASSERT_EQ(boxReadInfo(rep, i), BoxResult::Ok);
  EXPECT_EQ(rep[0], 0xA1);
  EXPECT_EQ(i.status, 0);
  EXPECT_EQ(i.major, 1);
  EXPECT_EQ(i.minor, 130);
  EXPECT_EQ(rep[11], 0x12);
  EXPECT_EQ(rep[12], 0x34);
  EXPECT_EQ(i.serial, 1234);
  EXPECT_EQ(i.year, 25);
  EXPECT_EQ(i.month, 3);
  EXPECT_STREQ(boxMemoryTypeText(i.memoryType), "24C512");
  EXPECT_EQ(i.chips, 2);
  EXPECT_TRUE(i.hasCounter);
}

TEST_F(Sim, PatternIsStoredWithItsOwnChecksumAndReadBack) {
  start();
  storeSmallPattern(*client, BoxChecksum{1, 2, 3, 4, 5, 6, 7, 8});

  BoxPatternStatus s;
  ASSERT_EQ(boxReadPatternStatus(client->ask(Bytes{0x01, 0x00}), s), BoxResult::Ok);
  EXPECT_EQ(s.rows, 1);
  EXPECT_EQ(s.stitches, 16);
  EXPECT_STREQ(s.name.data(), "rose.bmp");
  EXPECT_EQ(s.nameLength, 9);
  char text[17];
  boxChecksumText(s.checksum, text);
  EXPECT_STREQ(text, "FD1F01000F0F0F0F");

  BoxReadRow row;
  Bytes rep = client->ask(req({0x05, 0, 0, 1, 0}));
  ASSERT_EQ(boxReadReadRow(rep, row), BoxResult::Ok);
  EXPECT_EQ(Bytes(row.row.begin(), row.row.end()), (Bytes{0xFF, 0x0F}));

  // Row 0 is the stored head, also in the 5-byte form of the request.
  rep = client->ask(Bytes{0x05, 0, 0, 0, 0});
  int16_t rows = 0, stitches = 0;
  ASSERT_EQ(boxReadStoredHead(rep, rows, stitches), BoxResult::Ok);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(stitches, 16);

  rep = client->ask(req({0x05, 0, 0, 2, 0}));
  ASSERT_EQ(rep.size(), 2u);
  EXPECT_EQ(rep[1], 0x83) << "row beyond the pattern";
  EXPECT_EQ(client->ask(Bytes{0x77, 0x00}), (Bytes{0xF7, 0x81})) << "unknown request";
  EXPECT_EQ(client->ask(Bytes{0x12, 0x00}), (Bytes{0x92, 0x82})) << "request too short for its fields";
}

TEST_F(Sim, StatePersistsAcrossRestartsAndBadFileIsKeptAside) {
  start();
  storeSmallPattern(*client);
  stop();
  struct stat st{};
  ASSERT_EQ(stat(opt.statePath.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  start();
  BoxPatternStatus s;
  ASSERT_EQ(boxReadPatternStatus(client->ask(Bytes{0x01, 0x00}), s), BoxResult::Ok);
  EXPECT_EQ(s.rows, 1);
  EXPECT_STREQ(s.name.data(), "rose.bmp");
  stop();

  // A damaged file: the box starts empty and the file is kept for a look.
  {
    std::fstream f(opt.statePath, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(20);
    f.put('\x5A');
  }
  start();
  ASSERT_EQ(boxReadPatternStatus(client->ask(Bytes{0x01, 0x00}), s), BoxResult::Ok);
  EXPECT_EQ(s.rows, 0);
  EXPECT_TRUE(std::filesystem::exists(opt.statePath + ".bad"));
}

TEST_F(Sim, KnitsRowsWithTheCarriage) {
  start();
  storeSmallPattern(*client);
  BoxChecksum sum = {0xFD, 0x1F, 0x01, 0x00, 0x0F, 0x0F, 0x0F, 0x0F};
  BoxRequest r;

  ASSERT_EQ(boxBuildCamSet(r, 1, -5, 5, BoxChecksum{}), BoxResult::Ok);
  Bytes rep = client->ask(Bytes(r.span().begin(), r.span().end()));
  ASSERT_EQ(rep.size(), 2u);
  EXPECT_EQ(rep[1], 0x86) << "cams set with another pattern's checksum";

  ASSERT_EQ(boxBuildCamSet(r, 1, -5, 5, sum), BoxResult::Ok);
  BoxCamSet cs;
  ASSERT_EQ(boxReadCamSet(client->ask(Bytes(r.span().begin(), r.span().end())), cs), BoxResult::Ok);
  EXPECT_EQ(cs.status, 0);
  EXPECT_EQ(cs.checksum, sum);

  ASSERT_EQ(boxBuildKnitRow(r, 1, 1, sum), BoxResult::Ok);
  ASSERT_EQ(client->send(Bytes(r.span().begin(), r.span().end())), 0x06);
  const auto t0 = Clock::now();
  Bytes d;
  EXPECT_EQ(client->poll(d), 0) << "the carriage is still on its way";
  BoxKnitRow k;
  ASSERT_EQ(boxReadKnitRow(client->reply(3000), k), BoxResult::Ok);
  EXPECT_GE(Clock::now() - t0, std::chrono::milliseconds(250));
  EXPECT_EQ(k.status, 0);
  EXPECT_EQ(k.row, 1);
  EXPECT_EQ(k.side, 2) << "the carriage crossed from the left";
  EXPECT_EQ(k.needles, 10) << "the distance between the cams";

  simSetCamDistance(h, 7);
  ASSERT_EQ(boxReadKnitRow(client->ask(Bytes(r.span().begin(), r.span().end()), 3000), k), BoxResult::Ok);
  EXPECT_EQ(k.side, 1);
  EXPECT_EQ(k.needles, 7);

  BoxKnitStatus ks;
  ASSERT_EQ(boxReadKnitStatus(client->ask(Bytes{0x11, 0x00}), ks), BoxResult::Ok);
  EXPECT_EQ(ks.row, 1);
  EXPECT_EQ(ks.position, 1);
  EXPECT_EQ(ks.temperature, 23);
  EXPECT_EQ(ks.checksum, sum);

  // An injected status comes with side and numbers.
  simSetNextStatus(h, 0x12, 0x8A);
  const Bytes bad = client->ask(Bytes(r.span().begin(), r.span().end()));
  const BoxCheck check = boxReplyCheck(0x12, bad);
  EXPECT_EQ(check.status, 0x8A);
  ASSERT_EQ(check.messageCount, 1);
  EXPECT_EQ(check.messages[0].id, kMsgStatus8A);
}

TEST_F(Sim, ContIsAnsweredWhenTheReplyIsReady) {
  start();
  storeSmallPattern(*client);
  const BoxChecksum sum = {0xFD, 0x1F, 0x01, 0x00, 0x0F, 0x0F, 0x0F, 0x0F};
  BoxRequest r;
  ASSERT_EQ(boxBuildKnitRow(r, 1, 1, sum), BoxResult::Ok);
  ASSERT_EQ(client->send(Bytes(r.span().begin(), r.span().end())), 0x06);
  const auto t0 = Clock::now();
  client->write(simtest::kCont);
  EXPECT_EQ(client->byte(2000), 0x70);
  EXPECT_EQ(client->byte(1000), 0x05);
  EXPECT_GE(Clock::now() - t0, std::chrono::milliseconds(250));
  BoxKnitRow k;
  Bytes d;
  ASSERT_EQ(client->poll(d), 1);
  ASSERT_EQ(boxReadKnitRow(d, k), BoxResult::Ok);
  EXPECT_EQ(k.row, 1);
}

TEST_F(Sim, CalibrationAlternatesDirection) {
  opt.carriageMs = 50;
  start();
  BoxCalibration a, b;
  ASSERT_EQ(boxReadCalibration(client->ask(Bytes{0x20, 0x00}), a), BoxResult::Ok);
  ASSERT_EQ(boxReadCalibration(client->ask(Bytes{0x20, 0x00}), b), BoxResult::Ok);
  EXPECT_NE(a.bits & kBoxCalRightToLeft, b.bits & kBoxCalRightToLeft);
  EXPECT_GT(a.sensor1Before, 0);
  EXPECT_GT(a.sensor2After, 0);
}

// The same session against a faulty box: the transcript of what came back.
std::string faultySession(const std::string& dir, uint64_t seed) {
  SimOptions o;
  o.keepState = false;
  o.statePath = dir + "/unused";
  EXPECT_EQ(simParseFaults("bcc=0.3,nak=0.3,garbage=0.2", o.faults), SimResult::Ok);
  o.faults.seed = seed;
  SimHandle* h = nullptr;
  std::string slave;
  EXPECT_EQ(simStart(o, &h, slave), SimResult::Ok);
  std::string t;
  {
    Client c(slave);
    for (int i = 0; i < 12; ++i) {
      t += std::to_string(c.send(Bytes{0x21, 0x00})) + ":";
      Bytes d;
      t += std::to_string(c.poll(d)) + ",";
      c.drain(60);
    }
  }
  simStop(h);
  return t;
}

TEST_F(Sim, FaultsAreDeterministicForASeed) {
  const std::string a = faultySession(dir, 5), b = faultySession(dir, 5), c = faultySession(dir, 6);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_NE(a.find("21:"), std::string::npos) << "some SELs refused: " << a;
  EXPECT_NE(a.find("-3"), std::string::npos) << "some frames or polls broken: " << a;
}

TEST_F(Sim, SilentBurstThenUnplug) {
  ASSERT_EQ(simParseFaults("silent=3@2,unplug=2", opt.faults), SimResult::Ok);
  start();
  Bytes d;
  std::string answers;
  for (int i = 0; i < 6; ++i) answers += std::to_string(client->poll(d, 300)) + " ";
  EXPECT_EQ(answers, "0 0 -1 -1 -1 0 ");
  // A request in and its reply out make two frames, both whole; the line
  // goes at the next byte.
  ASSERT_EQ(client->send(Bytes{0x21, 0x00}), 0x06);
  ASSERT_EQ(client->poll(d), 1);
  EXPECT_FALSE(simUnplugged(h));
  client->write(simtest::kPol);
  EXPECT_EQ(client->byte(1000), -2) << "reads fail once the adapter is gone";
  EXPECT_TRUE(simUnplugged(h));
}

// Plugged in again after the unplug fault: a new pty behind the same link
// name, and the box as it stood: the report of the row it took before the
// line went comes at the first POL, and its knit status names that row.
TEST_F(Sim, ReplugBringsTheSameBoxBackBehindTheLink) {
  opt.linkPath = dir + "/tn7";
  opt.carriageMs = 0;
  ASSERT_EQ(simParseFaults("unplug=row1", opt.faults), SimResult::Ok);
  start();
  storeSmallPattern(*client);
  const Bytes status = client->ask(Bytes{0x01, 0x00});
  BoxPatternStatus ps;
  ASSERT_EQ(boxReadPatternStatus(status, ps), BoxResult::Ok);
  BoxRequest r;
  ASSERT_EQ(boxBuildKnitRow(r, 1, 1, ps.checksum), BoxResult::Ok);
  ASSERT_EQ(client->send(Bytes(r.bytes.begin(), r.bytes.begin() + static_cast<long>(r.size))), 0x06);
  client->write(simtest::kPol);
  EXPECT_EQ(client->byte(1000), -2) << "the line went before the report";
  EXPECT_TRUE(simUnplugged(h));
  const std::string oldSlave = slave;

  std::string again;
  ASSERT_EQ(simReplug(h, again), SimResult::Ok);
  EXPECT_FALSE(simUnplugged(h));
  EXPECT_NE(again, oldSlave);
  EXPECT_EQ(std::filesystem::read_symlink(opt.linkPath).string(), again);
  client = std::make_unique<Client>(opt.linkPath);
  ASSERT_TRUE(client->ok());
  Bytes d;
  ASSERT_EQ(client->poll(d), 1);
  BoxKnitRow kr;
  ASSERT_EQ(boxReadKnitRow(d, kr), BoxResult::Ok);
  EXPECT_EQ(d[0], 0x92);
  EXPECT_EQ(kr.row, 1);
  const Bytes ks = client->ask(Bytes{0x11, 0x00});
  BoxKnitStatus st;
  ASSERT_EQ(boxReadKnitStatus(ks, st), BoxResult::Ok);
  EXPECT_EQ(st.row, 1);
  EXPECT_EQ(simGetStats(h).rows, 1) << "the pattern memory stayed";
  // The fault does not strike again: asking row 1 once more keeps the line.
  ASSERT_EQ(client->send(Bytes(r.bytes.begin(), r.bytes.begin() + static_cast<long>(r.size))), 0x06);
  EXPECT_EQ(client->reply().at(0), 0x92);
  EXPECT_FALSE(simUnplugged(h));

  // A line still there is pulled first: the old slave reads fail.
  std::string third;
  ASSERT_EQ(simReplug(h, third), SimResult::Ok);
  client->write(simtest::kPol);
  EXPECT_EQ(client->byte(1000), -2);
  EXPECT_EQ(simReplug(nullptr, third), SimResult::BadArgument);
}

TEST_F(Sim, PaceFollowsTheLineSpeed) {
  // 1200 baud: 10 bits per byte is 8.3 ms; the 22-byte info frame takes
  // about 183 ms on the wire. Bounds are loose: the machine is shared.
  opt.pace = true;
  opt.keepState = false;
  ASSERT_EQ(simStart(opt, &h, slave), SimResult::Ok);
  Client c(slave, B1200);
  ASSERT_EQ(c.send(Bytes{0x21, 0x00}), 0x06);
  const auto t0 = Clock::now();
  Bytes d;
  ASSERT_EQ(c.poll(d, 2000), 1);
  const auto paced = Clock::now() - t0;
  EXPECT_GE(paced, std::chrono::milliseconds(150));

  Client fast(slave, B57600);
  ASSERT_EQ(fast.send(Bytes{0x21, 0x00}), 0x06);
  const auto t1 = Clock::now();
  ASSERT_EQ(fast.poll(d, 2000), 1);
  EXPECT_LT(Clock::now() - t1, paced / 2) << "57600 baud is 48 times faster";
}

TEST_F(Sim, PaceTakesInThePcsBytesAtTheLineSpeedToo) {
  // At 1200 baud a byte is 8.3 ms on the wire. A selection and a request
  // frame are 3 + 8 bytes from the PC, each answered by one ACK: the box can
  // take the frame whole and acknowledge it no sooner than 13 byte times
  // (108 ms) after the PC wrote the SEL. A pty hands the PC's bytes over at
  // once, so a box that paced only its own bytes would answer after two.
  opt.pace = true;
  opt.keepState = false;
  opt.logPath = dir + "/bytes.log";
  ASSERT_EQ(simStart(opt, &h, slave), SimResult::Ok);
  Client c(slave, B1200);
  const auto t0 = Clock::now();
  ASSERT_EQ(c.send(Bytes{0x21, 0x00}), 0x06);
  EXPECT_GE(Clock::now() - t0, std::chrono::milliseconds(100));
  simStop(h);
  h = nullptr;

  // The log tells when the box took each byte in: the frame's last byte
  // (its BCC) at least ten byte times after the SEL's first.
  std::ifstream f(opt.logPath);
  std::string line;
  std::vector<double> in;
  while (std::getline(f, line)) {
    double t = 0;
    char way[8] = {};
    unsigned b = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf %7s %x", &t, way, &b), 3) << line;
    if (std::string(way) == "pc>box") in.push_back(t);
  }
  ASSERT_EQ(in.size(), 11u);
  EXPECT_GE(in.back() - in.front(), 10 * 0.0083 * 0.98);

  // Unpaced (the tests' line), the same exchange is over at once.
  opt.pace = false;
  ASSERT_EQ(simStart(opt, &h, slave), SimResult::Ok);
  Client fast(slave, B1200);
  const auto t1 = Clock::now();
  ASSERT_EQ(fast.send(Bytes{0x21, 0x00}), 0x06);
  EXPECT_LT(Clock::now() - t1, std::chrono::milliseconds(100));
}

TEST_F(Sim, LogHoldsEveryByteWithTimeAndDirection) {
  opt.logPath = dir + "/bytes.log";
  start();
  Bytes d;
  ASSERT_EQ(client->poll(d), 0);
  stop();
  std::ifstream f(opt.logPath);
  std::string all, line;
  double last = -1;
  while (std::getline(f, line)) {
    double t = 0;
    char way[8] = {};
    unsigned b = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf %7s %x", &t, way, &b), 3) << line;
    EXPECT_GE(t, last);
    last = t;
    all += std::string(way) + " " + line.substr(line.size() - 2) + ";";
  }
  EXPECT_EQ(all, "pc>box 04;pc>box 70;pc>box 05;box>pc 04;");
}

TEST_F(Sim, LinkPathPointsAtTheSlave) {
  opt.linkPath = dir + "/tn7";
  start();
  EXPECT_EQ(std::filesystem::read_symlink(opt.linkPath).string(), slave);
  stop();
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(opt.linkPath)));
  // Never replaces something that is not a link.
  std::ofstream(opt.linkPath) << "keep";
  EXPECT_EQ(simStart(opt, &h, slave), SimResult::SystemError);
  EXPECT_EQ(h, nullptr);
}

}  // namespace
