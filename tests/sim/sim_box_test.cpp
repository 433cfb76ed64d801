// The simulated box without a line: its checksum, its state file parser and
// its option texts.
#include "sim/sim_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(SimBox, ChecksumOfTheWorkedExample) {
  // One 16-stitch row FF 0F, start position 2: the second byte lands in
  // byte 1 and, its odd counters all being 1, in bytes 4 to 7.
  const uint8_t row[] = {0xFF, 0x0F};
  const std::array<uint8_t, 8> want = {0xFD, 0x1F, 0x01, 0x00, 0x0F, 0x0F, 0x0F, 0x0F};
  EXPECT_EQ(simChecksum(row, 1, 16, 2), want);
}

TEST(SimBox, ChecksumCountersRunOverRows) {
  // 3 rows of 48 stitches (6 bytes): counter c4 wraps inside rows and is
  // not reset between them. Byte i of the data is i + 1.
  std::vector<uint8_t> data(18);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i + 1);
  std::array<uint8_t, 8> want = {0, 48, 3, 0, 0, 0, 0, 0};
  for (size_t i = 0; i < data.size(); ++i) {
    want[i % 4] ^= data[i];
    if ((i % 5) & 1) want[4] ^= data[i];
    if ((i % 7) & 1) want[5] ^= data[i];
    if ((i % 11) & 1) want[6] ^= data[i];
    if ((i % 13) & 1) want[7] ^= data[i];
  }
  EXPECT_EQ(simChecksum(data, 3, 48, 0), want);
}

SimMemory sampleMemory() {
  SimMemory m;
  m.side = 2;
  m.counter = 513;
  m.rows = 3;
  m.stitches = 48;
  m.startPos = 2;
  m.complete = true;
  m.name = "tulip.pcx";
  m.head[0] = 0x02;
  m.head[3] = 3;
  m.head[5] = 48;
  m.checksum = {1, 2, 3, 4, 5, 6, 7, 8};
  m.rowData.resize(18);
  for (size_t i = 0; i < m.rowData.size(); ++i) m.rowData[i] = static_cast<uint8_t>(0xA0 + i);
  return m;
}

TEST(SimState, RoundTrip) {
  const SimMemory m = sampleMemory();
  SimMemory back;
  ASSERT_EQ(simStateParse(simStateSerialise(m), back), SimStateResult::Ok);
  EXPECT_EQ(back.side, m.side);
  EXPECT_EQ(back.counter, m.counter);
  EXPECT_EQ(back.rows, m.rows);
  EXPECT_EQ(back.stitches, m.stitches);
  EXPECT_EQ(back.startPos, m.startPos);
  EXPECT_TRUE(back.complete);
  EXPECT_EQ(back.name, m.name);
  EXPECT_EQ(back.head, m.head);
  EXPECT_EQ(back.checksum, m.checksum);
  EXPECT_EQ(back.rowData, m.rowData);
}

TEST(SimState, EveryTruncationAndDamageIsRefused) {
  const std::vector<uint8_t> good = simStateSerialise(sampleMemory());
  for (size_t n = 0; n < good.size(); ++n) {
    // Exactly sized copies: ASan sees any read past the end.
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
    SimMemory m;
    m.rows = 77;
    EXPECT_NE(simStateParse(cut, m), SimStateResult::Ok) << "length " << n;
    EXPECT_EQ(m.rows, 77) << "nothing is taken from a refused file";
  }
  for (size_t i = 8; i < good.size(); ++i) {
    std::vector<uint8_t> bad = good;
    bad[i] ^= 0x10;
    SimMemory m;
    EXPECT_NE(simStateParse(bad, m), SimStateResult::Ok) << "byte " << i;
  }
  std::vector<uint8_t> magic = good;
  magic[0] = 'X';
  SimMemory m;
  EXPECT_EQ(simStateParse(magic, m), SimStateResult::BadMagic);
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  EXPECT_NE(simStateParse(longer, m), SimStateResult::Ok);
}

TEST(SimState, RowLengthMustMatchTheHead) {
  SimMemory m = sampleMemory();
  m.rowData.resize(1u << 20);  // claims far more than 3 x 6 bytes
  SimMemory back;
  EXPECT_EQ(simStateParse(simStateSerialise(m), back), SimStateResult::BadValue);
}

TEST(SimOptions, FaultTexts) {
  SimFaults f;
  ASSERT_EQ(simParseFaults("bcc=0.25,drop=0.01,nak=1,garbage=0,silent=12@40,unplug=100,seed=7", f), SimResult::Ok);
  EXPECT_DOUBLE_EQ(f.badBcc, 0.25);
  EXPECT_DOUBLE_EQ(f.drop, 0.01);
  EXPECT_DOUBLE_EQ(f.nakSelect, 1);
  EXPECT_EQ(f.silentPolls, 12u);
  EXPECT_EQ(f.silentAfter, 40u);
  EXPECT_EQ(f.unplugAfter, 100u);
  EXPECT_EQ(f.seed, 7u);
  EXPECT_EQ(f.silentFrom, SimSilentFrom::Poll);
  ASSERT_EQ(simParseFaults("silent=3", f), SimResult::Ok);
  EXPECT_EQ(f.silentAfter, 0u);
  ASSERT_EQ(simParseFaults("silent=12@row10", f), SimResult::Ok);
  EXPECT_EQ(f.silentAfter, 10u);
  EXPECT_EQ(f.silentFrom, SimSilentFrom::RowTaken);
  ASSERT_EQ(simParseFaults("lateack=9", f), SimResult::Ok);
  EXPECT_EQ(f.lateAckRow, 9u);
  ASSERT_EQ(simParseFaults("silent=12@report7", f), SimResult::Ok);
  EXPECT_EQ(f.silentAfter, 7u);
  EXPECT_EQ(f.silentFrom, SimSilentFrom::RowReported);
  ASSERT_EQ(simParseFaults("silent=12@camset", f), SimResult::Ok);
  EXPECT_EQ(f.silentFrom, SimSilentFrom::CamSet);
  EXPECT_EQ(f.unplugAt, SimUnplugAt::Frames);
  ASSERT_EQ(simParseFaults("unplug=row5", f), SimResult::Ok);
  EXPECT_EQ(f.unplugAfter, 5u);
  EXPECT_EQ(f.unplugAt, SimUnplugAt::RowTaken);
  ASSERT_EQ(simParseFaults("unplug=report65535", f), SimResult::Ok);
  EXPECT_EQ(f.unplugAfter, 65535u);
  EXPECT_EQ(f.unplugAt, SimUnplugAt::RowReported);
  ASSERT_EQ(simParseFaults("unplug=7", f), SimResult::Ok);
  EXPECT_EQ(f.unplugAfter, 7u);
  EXPECT_EQ(f.unplugAt, SimUnplugAt::Frames);

  for (const char* bad : {"bcc=1.5", "bcc=-0.1", "bcc=", "drop=x", "nak", "what=1", "silent=3@", "silent=@2",
                          "silent=3@row", "silent=3@row0", "silent=3@camset2", "silent=3@report70000", "silent=3@rows2", "silent=3@2row",
                          "lateack=0", "lateack=row2", "lateack=65536",
                          "unplug=-1", "unplug=row", "unplug=row0", "unplug=report0", "unplug=row65536",
                          "unplug=rows2", "unplug=2row", "unplug=@row2", "seed=99999999999999999999",
                          "bcc=0.1,,"}) {
    SimFaults g;
    g.badBcc = 0.5;
    EXPECT_EQ(simParseFaults(bad, g), SimResult::BadArgument) << bad;
    EXPECT_DOUBLE_EQ(g.badBcc, 0.5) << "a refused text changes nothing: " << bad;
  }
}

TEST(SimOptions, ReplyAndMemoryFaultTexts) {
  SimFaults f;
  EXPECT_DOUBLE_EQ(f.repeat, 0) << "off by default";
  EXPECT_DOUBLE_EQ(f.eeprom, 0) << "off by default";
  EXPECT_DOUBLE_EQ(f.resend, 0) << "off by default";
  ASSERT_EQ(simParseFaults("repeat=0.5,eeprom=1,resend=0.25,seed=3", f), SimResult::Ok);
  EXPECT_DOUBLE_EQ(f.repeat, 0.5);
  EXPECT_DOUBLE_EQ(f.resend, 0.25);
  EXPECT_DOUBLE_EQ(f.eeprom, 1);
  EXPECT_EQ(f.seed, 3u);
  for (const char* bad :
       {"repeat=1.01", "repeat=-1", "repeat=", "eeprom=x", "eeprom", "eeprom=0.5,repeat=2", "resend=2", "resend="}) {
    SimFaults g;
    EXPECT_EQ(simParseFaults(bad, g), SimResult::BadArgument) << bad;
    EXPECT_DOUBLE_EQ(g.repeat, 0) << bad;
    EXPECT_DOUBLE_EQ(g.eeprom, 0) << bad;
  }
}

TEST(SimOptions, FirmwareTexts) {
  uint8_t a = 0, b = 0;
  ASSERT_EQ(simParseFirmware("1.130", a, b), SimResult::Ok);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 130);
  for (const char* bad : {"2", "2.", ".3", "2.256", "x.1", "2.3.4", ""})
    EXPECT_EQ(simParseFirmware(bad, a, b), SimResult::BadArgument) << bad;
}

TEST(SimBox, StalledSequenceIsAbandoned) {
  SimOptions o;
  SimBox b;
  simBoxInit(b, o);
  std::vector<uint8_t> out;
  simBoxFeed(b, 0x04, 1000, out);
  simBoxFeed(b, 0x70, 1001, out);
  // ENQ 200 ms later does not complete the POL.
  simBoxFeed(b, 0x05, 1201, out);
  EXPECT_TRUE(out.empty());
  simBoxFeed(b, 0x04, 1300, out);
  simBoxFeed(b, 0x70, 1300, out);
  simBoxFeed(b, 0x05, 1300, out);
  EXPECT_EQ(out, (std::vector<uint8_t>{0x04}));
}

TEST(SimBox, UnansweredFrameIsSentAgainAndNakedOneIsNot) {
  SimOptions o;
  SimBox b;
  simBoxInit(b, o);
  const uint8_t info[] = {0x21, 0x00};
  simBoxRequest(b, info, 0);
  std::vector<uint8_t> out;
  auto pol = [&]() {
    out.clear();
    for (uint8_t c : {uint8_t{0x04}, uint8_t{0x70}, uint8_t{0x05}}) simBoxFeed(b, c, 10, out);
  };
  pol();
  ASSERT_EQ(out.size(), 22u);
  pol();  // no ACK or NAK: the PC lost it
  ASSERT_EQ(out.size(), 22u);
  simBoxFeed(b, 0x15, 10, out);  // NAK: the PC handed it on anyway
  pol();
  EXPECT_EQ(out, (std::vector<uint8_t>{0x04}));

  // A box that repeats what the PC refused: the NAK'd frame comes at the
  // next POL, the ACK of that copy ends it.
  ASSERT_EQ(simParseFaults("resend=1", o.faults), SimResult::Ok);
  simBoxInit(b, o);
  simBoxRequest(b, info, 0);
  pol();
  ASSERT_EQ(out.size(), 22u);
  const std::vector<uint8_t> first = out;
  simBoxFeed(b, 0x15, 10, out);
  pol();
  EXPECT_EQ(out, first);
  simBoxFeed(b, 0x06, 10, out);
  pol();
  EXPECT_EQ(out, (std::vector<uint8_t>{0x04}));
}

// The PC's ACK of a reply lost: the same frame comes at the next POL, once;
// its second ACK is heard.
TEST(SimBox, RepeatFaultSendsAReplyOnceMore) {
  SimOptions o;
  ASSERT_EQ(simParseFaults("repeat=1", o.faults), SimResult::Ok);
  SimBox b;
  simBoxInit(b, o);
  const uint8_t info[] = {0x21, 0x00};
  simBoxRequest(b, info, 0);
  std::vector<uint8_t> out;
  auto pol = [&]() {
    out.clear();
    for (uint8_t c : {uint8_t{0x04}, uint8_t{0x70}, uint8_t{0x05}}) simBoxFeed(b, c, 10, out);
  };
  pol();
  ASSERT_EQ(out.size(), 22u);
  const std::vector<uint8_t> first = out;
  simBoxFeed(b, 0x06, 10, out);
  pol();
  EXPECT_EQ(out, first) << "the ACK was not heard";
  simBoxFeed(b, 0x06, 10, out);
  pol();
  EXPECT_EQ(out, (std::vector<uint8_t>{0x04}));
  EXPECT_EQ(b.framesOut, 2u);
}

// A flipped bit in a stored row: the row is acknowledged, the memory differs
// from what was sent by one bit, and the end's checksum is the box's own.
// The same seed flips the same bit; the fault off stores the row as sent.
TEST(SimBox, EepromFaultFlipsOneStoredBit) {
  std::vector<uint8_t> head(16, 0), row(16 + 4, 0), end(16, 0);
  head[0] = 0x02;
  head[3] = 1;
  head[5] = 32;
  row[0] = 0x03;
  row[3] = 1;
  row[5] = 32;
  for (size_t i = 0; i < 4; ++i) row[16 + i] = static_cast<uint8_t>(0x11 * (i + 1));
  end[0] = 0x04;
  end[2] = 2;
  end[3] = 1;
  end[5] = 32;
  const std::vector<uint8_t> sent(row.begin() + 16, row.end());
  auto run = [&](const char* faults, std::vector<uint8_t>& stored, std::vector<uint8_t>& endReply) {
    SimOptions o;
    ASSERT_EQ(simParseFaults(faults, o.faults), SimResult::Ok);
    SimBox b;
    simBoxInit(b, o);
    simBoxRequest(b, head, 0);
    simBoxRequest(b, row, 0);
    simBoxRequest(b, end, 0);
    ASSERT_EQ(b.outbox.size(), 3u);
    EXPECT_EQ(b.outbox[1].data[1], kSimStatusOk) << "the row is acknowledged";
    stored = b.mem.rowData;
    endReply = b.outbox[2].data;
  };
  std::vector<uint8_t> stored, endReply, again, endAgain, clean, endClean;
  run("eeprom=1,seed=11", stored, endReply);
  run("eeprom=1,seed=11", again, endAgain);
  run("seed=11", clean, endClean);
  ASSERT_EQ(stored.size(), 4u);
  int bits = 0;
  for (size_t i = 0; i < 4; ++i) bits += __builtin_popcount(stored[i] ^ sent[i]);
  EXPECT_EQ(bits, 1);
  EXPECT_EQ(again, stored) << "deterministic for a seed";
  EXPECT_EQ(clean, sent);
  const std::array<uint8_t, 8> want = simChecksum(stored, 1, 32, 2);
  EXPECT_TRUE(std::equal(want.begin(), want.end(), endReply.begin() + 8));
  EXPECT_FALSE(std::equal(endClean.begin() + 8, endClean.begin() + 16, endReply.begin() + 8));
}

// A knitted pattern of 9 rows of 16 stitches in `b`, and the request for
// knit row `row` of it.
void storeKnitPattern(SimBox& b) {
  b.mem.rows = 9;
  b.mem.stitches = 16;
  b.mem.rowData.assign(9 * 2, 0);
  b.mem.checksum = {1, 2, 3, 4, 5, 6, 7, 8};
}
std::vector<uint8_t> knitRowRequest(const SimBox& b, uint8_t row) {
  std::vector<uint8_t> rq(16, 0);
  rq[0] = 0x12;
  rq[2] = 1;
  rq[3] = row;
  std::copy(b.mem.checksum.begin(), b.mem.checksum.end(), rq.begin() + 8);
  return rq;
}

// A burst of unanswered POLs starts after a count of POLs, or tied to a
// knit row: when the box takes the row (its report waits out the burst) or
// once the PC answered the row's report. Steps: a digit asks for that knit
// row, 'p' is a POL whose outcome is noted: 'F' a frame (answered with ACK),
// 'E' the idle EOT, '-' no answer. A burst tied to a row comes once.
TEST(SimBox, SilentBurstStartsWhereItsFaultSays) {
  struct Case {
    const char* faults;
    const char* steps;
    const char* outcomes;
  } cases[] = {
      {"silent=2@1", "ppppp", "E--EE"},
      {"silent=3@row2", "1pp2ppppp2pp", "FE---FEFE"},
      {"silent=3@report2", "1pp2ppppp2pp", "FEF---EFE"},
  };
  for (const Case& c : cases) {
    SimOptions o;
    o.carriageMs = 0;
    ASSERT_EQ(simParseFaults(c.faults, o.faults), SimResult::Ok) << c.faults;
    SimBox b;
    simBoxInit(b, o);
    storeKnitPattern(b);
    std::string got;
    std::vector<uint8_t> out;
    for (const char* s = c.steps; *s != '\0'; ++s) {
      if (*s != 'p') {
        simBoxRequest(b, knitRowRequest(b, static_cast<uint8_t>(*s - '0')), 0);
        continue;
      }
      out.clear();
      for (uint8_t x : {uint8_t{0x04}, uint8_t{0x70}, uint8_t{0x05}}) simBoxFeed(b, x, 10, out);
      if (out.empty()) {
        got += '-';
      } else if (out[0] == 0x01) {
        ASSERT_EQ(out.size(), 22u) << c.faults;
        EXPECT_EQ(out[4], 0x92) << c.faults;
        got += 'F';
        simBoxFeed(b, 0x06, 10, out);
      } else {
        got += out == std::vector<uint8_t>{0x04} ? 'E' : '?';
      }
    }
    EXPECT_EQ(got, c.outcomes) << c.faults;
  }
}

// The unplug strikes after a count of frames, or tied to a knit row: once
// the box took the row (it knits it; the report stays in the box), or once
// the PC answered the row's report. The line goes at the PC's next byte.
// Steps as above, and 'r' plugs the line in again as simReplug does; the
// fault comes once. 'U': the POL found the line gone.
TEST(SimBox, UnplugStrikesWhereItsFaultSaysAndOnce) {
  struct Case {
    const char* faults;
    const char* steps;
    const char* outcomes;
    uint16_t currentRow;  // the box's current row at the end
  } cases[] = {
      {"unplug=2", "1p1ppr1pp", "FFUFE", 1},
      {"unplug=row2", "1pp2pr2ppp", "FEUFFE", 2},
      {"unplug=report2", "1pp2ppr3pp", "FEFUFE", 3},
  };
  for (const Case& c : cases) {
    SimOptions o;
    o.carriageMs = 0;
    ASSERT_EQ(simParseFaults(c.faults, o.faults), SimResult::Ok) << c.faults;
    SimBox b;
    simBoxInit(b, o);
    storeKnitPattern(b);
    std::string got;
    std::vector<uint8_t> out;
    for (const char* s = c.steps; *s != '\0'; ++s) {
      if (*s == 'r') {
        b.unplug = false;
        b.rx = SimRx::Idle;
        continue;
      }
      if (*s != 'p') {
        simBoxRequest(b, knitRowRequest(b, static_cast<uint8_t>(*s - '0')), 0);
        continue;
      }
      out.clear();
      for (uint8_t x : {uint8_t{0x04}, uint8_t{0x70}, uint8_t{0x05}}) simBoxFeed(b, x, 10, out);
      if (b.unplug) {
        got += 'U';
      } else if (!out.empty() && out[0] == 0x01) {
        ASSERT_EQ(out.size(), 22u) << c.faults;
        got += 'F';
        simBoxFeed(b, 0x06, 10, out);
      } else {
        got += out == std::vector<uint8_t>{0x04} ? 'E' : '?';
      }
    }
    EXPECT_EQ(got, c.outcomes) << c.faults;
    EXPECT_EQ(b.currentRow, c.currentRow) << c.faults;
    EXPECT_TRUE(b.unplugDone) << c.faults;
  }
}

// The late ACK: the box takes the frame asking for the named knit row, and
// the driver is told to hold the ACK (and the box's ear) for a while; once.
TEST(SimBox, LateAckComesOnceForItsRow) {
  SimOptions o;
  ASSERT_EQ(simParseFaults("lateack=3", o.faults), SimResult::Ok);
  SimBox b;
  simBoxInit(b, o);
  storeKnitPattern(b);
  auto send = [&b](uint8_t row) {
    std::vector<uint8_t> out;
    for (uint8_t x : {uint8_t{0x04}, uint8_t{0x71}, uint8_t{0x05}}) simBoxFeed(b, x, 10, out);
    const std::vector<uint8_t> rq = knitRowRequest(b, row);
    uint8_t x = static_cast<uint8_t>(rq.size()) ^ 0x02 ^ 0x03;
    std::vector<uint8_t> frame = {0x01, static_cast<uint8_t>(rq.size()), 0, 0x02};
    for (uint8_t v : rq) {
      frame.push_back(v);
      x ^= v;
    }
    frame.push_back(0x03);
    frame.push_back(x);
    for (uint8_t v : frame) simBoxFeed(b, v, 10, out);
    EXPECT_EQ(out, (std::vector<uint8_t>{0x06, 0x06})) << int(row);  // SEL, then the frame
    const uint32_t stall = b.stallMs;
    b.stallMs = 0;
    return stall;
  };
  EXPECT_EQ(send(2), 0u);
  EXPECT_EQ(send(3), kSimLateAckMs);
  EXPECT_EQ(send(3), 0u);
  EXPECT_EQ(b.currentRow, 3);
}

}  // namespace
