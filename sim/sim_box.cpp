// The simulated box: link layer and request handlers (see sim_box.h).
//
// The box is a passive station: it answers POL with its oldest ready reply
// frame or EOT, SEL with ACK (ready for a frame), a frame with ACK or NAK
// after its block check, and CONT with the wake-up answer 'p' ENQ as soon as
// a reply is ready. A bare EOT (the port probe's) is not answered: it only
// ends a selection. A reply frame stays queued until the PC has answered it
// with ACK or NAK; a PC that saw a broken frame answers neither and gets it
// again on the next POL.
#include "sim/sim_box.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

using namespace simline;

// A control sequence or frame that stalls longer than this is abandoned.
constexpr uint64_t kRxStallMs = 100;

uint16_t get16(std::span<const uint8_t> r, size_t at) { return static_cast<uint16_t>(r[at] | (r[at + 1] << 8)); }
void put16(std::vector<uint8_t>& r, size_t at, uint16_t v) {
  r[at] = static_cast<uint8_t>(v & 0xFF);
  r[at + 1] = static_cast<uint8_t>(v >> 8);
}
uint8_t bcd(unsigned v) { return static_cast<uint8_t>(((v / 10) % 10) << 4 | (v % 10)); }

void queueReply(SimBox& b, std::vector<uint8_t> data, uint64_t readyAt, bool silenceAfter = false,
                bool unplugAfter = false) {
  SimReply r;
  r.data = std::move(data);
  r.readyAt = readyAt;
  r.silenceAfter = silenceAfter;
  r.unplugAfter = unplugAfter;
  auto it = std::upper_bound(b.outbox.begin(), b.outbox.end(), readyAt,
                             [](uint64_t t, const SimReply& x) { return t < x.readyAt; });
  b.outbox.insert(it, std::move(r));
}

std::vector<uint8_t> reply(uint8_t code, uint8_t status, size_t size) {
  std::vector<uint8_t> r(std::max<size_t>(size, 2), 0);
  r[0] = static_cast<uint8_t>(code + 0x80);
  r[1] = status;
  return r;
}

void error(SimBox& b, uint8_t code, uint8_t status, uint64_t now) { queueReply(b, reply(code, status, 2), now); }

// A burst tied to a knit row: the next POLs go unanswered, once per run.
void startSilence(SimBox& b) {
  if (b.silentStarted) return;
  b.silentStarted = true;
  b.silentLeft = b.opt.faults.silentPolls;
}

bool ready(const SimBox& b, uint64_t now) { return !b.outbox.empty() && b.outbox.front().readyAt <= now; }

// ---- outgoing frames -------------------------------------------------------------------

void sendFrame(SimBox& b, std::vector<uint8_t>& out) {
  const std::vector<uint8_t>& d = b.outbox.front().data;
  std::vector<uint8_t> f;
  f.reserve(d.size() + 6);
  f.push_back(SOH);
  f.push_back(static_cast<uint8_t>(d.size()));
  f.push_back(0);
  f.push_back(STX);
  f.insert(f.end(), d.begin(), d.end());
  f.push_back(ETX);
  uint8_t x = 0;
  for (size_t i = 1; i < f.size(); ++i) x ^= f[i];
  f.push_back(x);
  if (simRngChance(b.rng, b.opt.faults.badBcc)) f.back() ^= 0x5A;
  for (uint8_t c : f)
    if (!simRngChance(b.rng, b.opt.faults.drop)) out.push_back(c);
  ++b.framesOut;
  b.rx = SimRx::AwaitAck;
}

// The unplug fault strikes: the line goes at the PC's next byte, so that
// the frame that set it off and its answer still get through whole.
void armUnplug(SimBox& b) {
  if (!b.unplugDone) b.unplugArmed = true;
}

void countFrame(SimBox& b) {
  const SimFaults& f = b.opt.faults;
  if (f.unplugAt == SimUnplugAt::Frames && f.unplugAfter != 0 && b.framesIn + b.framesOut >= f.unplugAfter)
    armUnplug(b);
}

void onPoll(SimBox& b, uint64_t now, std::vector<uint8_t>& out) {
  ++b.polls;
  const SimFaults& f = b.opt.faults;
  if (f.silentPolls != 0 && f.silentFrom == SimSilentFrom::Poll && b.polls == f.silentAfter + 1)
    b.silentLeft = f.silentPolls;
  if (b.silentLeft != 0) {
    --b.silentLeft;
    b.rx = SimRx::Idle;
    return;
  }
  if (simRngChance(b.rng, f.garbage)) {
    // Stray bytes that are neither EOT nor SOH, as line noise would give.
    const size_t n = 1 + simRngNext(b.rng) % 3;
    for (size_t i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(0x80 | (simRngNext(b.rng) & 0x7F)));
    b.rx = SimRx::Idle;
    return;
  }
  if (ready(b, now)) {
    sendFrame(b, out);
    countFrame(b);
  } else {
    out.push_back(EOT);
    b.rx = SimRx::Idle;
  }
}

void onFrameComplete(SimBox& b, uint64_t now, std::vector<uint8_t>& out) {
  b.rx = SimRx::Idle;
  if (b.frameXor != 0) {
    out.push_back(NAK);
    return;
  }
  out.push_back(ACK);
  if (b.opt.faults.lateAckRow != 0 && !b.lateAckDone && b.frameLen >= 5 && b.frame[0] == 0x12 &&
      get16(std::span<const uint8_t>(b.frame.data(), b.frameLen), 3) == b.opt.faults.lateAckRow) {
    b.lateAckDone = true;
    b.stallMs = kSimLateAckMs;
  }
  ++b.framesIn;
  countFrame(b);
  simBoxRequest(b, std::span<const uint8_t>(b.frame.data(), b.frameLen), now);
}

// ---- requests ------------------------------------------------------------------------

// Fills byte 7 of a knit row reply: the needles between the cams, as far as
// they lie on the pattern, unless a test set it.
uint8_t camDistance(const SimBox& b) {
  if (b.camDistanceOverride >= 0) return static_cast<uint8_t>(std::min(b.camDistanceOverride, 255));
  const int h = b.mem.stitches / 2;
  const int right = std::min<int>(b.camRight, h);
  const int left = std::max<int>(b.camLeft, -h);
  return static_cast<uint8_t>(std::clamp(right - left, 0, 255));
}

bool takeOverride(SimBox& b, uint8_t code, std::span<const uint8_t> req, uint64_t now) {
  const int s = b.statusOverride[code];
  if (s < 0) return false;
  b.statusOverride[code] = -1;
  std::vector<uint8_t> r = reply(code, static_cast<uint8_t>(s), 16);
  r[2] = b.mem.side;
  put16(r, 3, req.size() >= 5 ? get16(req, 3) : b.currentRow);
  put16(r, 5, static_cast<uint16_t>(b.camRight - b.camLeft));
  queueReply(b, std::move(r), now);
  return true;
}

void patternStatus(SimBox& b, uint64_t now) {
  const std::string& name = b.mem.name;
  std::vector<uint8_t> r = reply(0x01, kSimStatusOk, 16 + name.size() + 1);
  r[2] = b.mem.side;
  put16(r, 3, b.mem.rows);
  put16(r, 5, b.mem.stitches);
  r[7] = static_cast<uint8_t>(name.size() + 1);
  std::copy(b.mem.checksum.begin(), b.mem.checksum.end(), r.begin() + 8);
  std::copy(name.begin(), name.end(), r.begin() + 16);
  queueReply(b, std::move(r), now);
}

void patternHeader(SimBox& b, std::span<const uint8_t> q, uint64_t now) {
  if (q.size() < 16) return error(b, 0x02, kSimStatusShortRequest, now);
  const uint16_t rows = get16(q, 3), stitches = get16(q, 5);
  const size_t bytes = static_cast<size_t>(rows) * simRowBytes(stitches);
  if (bytes > simMemoryCapacity(b.opt.memoryType, b.opt.chips) || simRowBytes(stitches) > 239)
    return error(b, 0x02, kSimStatusNoRoom, now);
  SimMemory& m = b.mem;
  std::copy(q.begin(), q.begin() + 16, m.head.begin());
  // The name runs to its zero byte or to the end of the request.
  m.name.clear();
  for (size_t i = 16; i < q.size() && q[i] != 0 && m.name.size() < 64; ++i) m.name.push_back(static_cast<char>(q[i]));
  m.rows = rows;
  m.stitches = stitches;
  m.startPos = 0;
  m.complete = false;
  std::copy(q.begin() + 8, q.begin() + 16, m.checksum.begin());
  m.rowData.assign(bytes, 0);
  b.currentRow = 0;
  b.memoryDirty = true;
  queueReply(b, reply(0x02, kSimStatusOk, 2), now);
}

void patternRow(SimBox& b, std::span<const uint8_t> q, uint64_t now) {
  const size_t n = simRowBytes(b.mem.stitches);
  if (q.size() < 16 + n) return error(b, 0x03, kSimStatusShortRequest, now);
  const uint16_t row = get16(q, 3);
  if (row == 0 || row > b.mem.rows) return error(b, 0x03, kSimStatusBadRow, now);
  const auto at = static_cast<size_t>(row - 1) * n;
  std::copy(q.begin() + 16, q.begin() + 16 + static_cast<long>(n), b.mem.rowData.begin() + static_cast<long>(at));
  if (n != 0 && simRngChance(b.rng, b.opt.faults.eeprom)) {
    // A failed EEPROM write: the box does not notice, it acknowledges the
    // row as usual and only its checksum over the memory tells.
    const uint64_t r = simRngNext(b.rng);
    b.mem.rowData[at + r % n] ^= static_cast<uint8_t>(1u << ((r >> 32) % 8));
  }
  std::vector<uint8_t> r = reply(0x03, kSimStatusOk, 16);
  put16(r, 3, row);
  queueReply(b, std::move(r), now);
}

void patternEnd(SimBox& b, std::span<const uint8_t> q, uint64_t now) {
  if (q.size() < 16) return error(b, 0x04, kSimStatusShortRequest, now);
  if (get16(q, 3) != b.mem.rows || get16(q, 5) != b.mem.stitches) return error(b, 0x04, kSimStatusBadEnd, now);
  SimMemory& m = b.mem;
  m.startPos = q[2];
  m.checksum = simChecksum(m.rowData, m.rows, m.stitches, m.startPos);
  m.complete = true;
  b.memoryDirty = true;
  std::vector<uint8_t> r = reply(0x04, kSimStatusOk, 16);
  std::copy(m.checksum.begin(), m.checksum.end(), r.begin() + 8);
  queueReply(b, std::move(r), now);
}

void readRow(SimBox& b, std::span<const uint8_t> q, uint64_t now) {
  if (q.size() < 5) return error(b, 0x05, kSimStatusShortRequest, now);
  const uint16_t row = get16(q, 3);
  std::span<const uint8_t> data;
  if (row == 0) {
    data = b.mem.head;  // row 0 is the stored head
  } else if (row <= b.mem.rows) {
    const size_t n = simRowBytes(b.mem.stitches);
    data = std::span<const uint8_t>(b.mem.rowData).subspan((row - 1) * n, n);
  } else {
    return error(b, 0x05, kSimStatusBadRow, now);
  }
  std::vector<uint8_t> r = reply(0x05, kSimStatusOk, 16 + data.size());
  put16(r, 3, row);
  r[7] = static_cast<uint8_t>(data.size());
  std::copy(data.begin(), data.end(), r.begin() + 16);
  queueReply(b, std::move(r), now);
}

void knitStatus(SimBox& b, uint64_t now) {
  std::vector<uint8_t> r = reply(0x11, kSimStatusOk, 16);
  r[2] = b.mem.side;
  put16(r, 3, b.currentRow);
  r[5] = b.temperature;
  std::copy(b.mem.checksum.begin(), b.mem.checksum.end(), r.begin() + 8);
  queueReply(b, std::move(r), now);
}

bool checksumMatches(const SimBox& b, std::span<const uint8_t> q) {
  return std::equal(b.mem.checksum.begin(), b.mem.checksum.end(), q.begin() + 8);
}

void camSet(SimBox& b, std::span<const uint8_t> q, uint64_t now) {
  if (q.size() < 16) return error(b, 0x14, kSimStatusShortRequest, now);
  if (b.mem.rows == 0) return error(b, 0x14, kSimStatusNoPattern, now);
  if (!checksumMatches(b, q)) return error(b, 0x14, kSimStatusBadChecksum, now);
  const auto left = static_cast<int16_t>(get16(q, 3)), right = static_cast<int16_t>(get16(q, 5));
  if (left > right) return error(b, 0x14, kSimStatusBadCams, now);
  b.camLeft = left;
  b.camRight = right;
  if (b.opt.faults.silentPolls != 0 && b.opt.faults.silentFrom == SimSilentFrom::CamSet) startSilence(b);
  std::vector<uint8_t> r = reply(0x14, kSimStatusOk, 16);
  std::copy(b.mem.checksum.begin(), b.mem.checksum.end(), r.begin() + 8);
  queueReply(b, std::move(r), now);
}

void knitRow(SimBox& b, std::span<const uint8_t> q, uint64_t now) {
  if (q.size() < 16) return error(b, 0x12, kSimStatusShortRequest, now);
  if (b.mem.rows == 0) return error(b, 0x12, kSimStatusNoPattern, now);
  if (!checksumMatches(b, q)) return error(b, 0x12, kSimStatusBadChecksum, now);
  const uint16_t row = get16(q, 3);
  if (row == 0 || row > b.mem.rows) return error(b, 0x12, kSimStatusBadRow, now);
  // The carriage crosses the bed once: the reply comes when it has arrived
  // on the other side.
  b.mem.side = b.mem.side == 1 ? 2 : 1;
  b.currentRow = row;
  b.knitLog.push_back(row);
  ++b.mem.counter;
  b.memoryDirty = true;
  std::vector<uint8_t> r = reply(0x12, kSimStatusOk, 16);
  r[2] = b.mem.side;
  put16(r, 3, row);
  r[7] = camDistance(b);
  const SimFaults& f = b.opt.faults;
  const bool silentRow = f.silentPolls != 0 && row == f.silentAfter;
  if (silentRow && f.silentFrom == SimSilentFrom::RowTaken) startSilence(b);
  const bool unplugRow = f.unplugAfter != 0 && row == f.unplugAfter;
  if (unplugRow && f.unplugAt == SimUnplugAt::RowTaken) armUnplug(b);
  queueReply(b, std::move(r), now + b.opt.carriageMs, silentRow && f.silentFrom == SimSilentFrom::RowReported,
             unplugRow && f.unplugAt == SimUnplugAt::RowReported);
}

void calibrate(SimBox& b, uint64_t now) {
  // One measurement per pass; the counts drift a little from pass to pass
  // like real sensor readings, the direction alternates with the carriage.
  const uint32_t p = b.calibrationPass++;
  const bool rightToLeft = b.mem.side != 1;  // the carriage comes from the right
  b.mem.side = rightToLeft ? 1 : 2;
  std::vector<uint8_t> r = reply(0x20, kSimStatusOk, 16);
  r[2] = rightToLeft ? 0x10 : 0x00;
  put16(r, 3, static_cast<uint16_t>(180 + p * 7 % 23));
  put16(r, 5, static_cast<uint16_t>(60 + p * 5 % 17));
  put16(r, 7, static_cast<uint16_t>(170 + p * 11 % 19));
  put16(r, 9, static_cast<uint16_t>(70 + p * 3 % 13));
  queueReply(b, std::move(r), now + b.opt.carriageMs);
}

void info(SimBox& b, uint64_t now) {
  const SimOptions& o = b.opt;
  std::vector<uint8_t> r = reply(0x21, kSimStatusOk, 16);
  r[2] = o.firmwareMinor;
  r[3] = o.firmwareMajor;
  r[4] = o.resetCause;
  r[5] = o.infoBits;
  r[6] = o.interfaceType;
  r[7] = o.memoryType;
  r[8] = static_cast<uint8_t>(o.chips - 1);
  r[9] = bcd(o.year);
  r[10] = bcd(o.month);
  r[11] = bcd(o.serial / 100);
  r[12] = bcd(o.serial % 100);
  put16(r, 14, b.mem.counter);
  queueReply(b, std::move(r), now);
}

}  // namespace

// ---- pattern memory ---------------------------------------------------------------------

size_t simRowBytes(uint16_t stitches) { return (static_cast<size_t>(stitches) + 15) / 16 * 2; }

std::array<uint8_t, 8> simChecksum(std::span<const uint8_t> rowData, uint16_t rows, uint16_t stitches,
                                   uint8_t startPos) {
  std::array<uint8_t, 8> c{};
  c[0] = startPos;
  c[1] = static_cast<uint8_t>(stitches & 0xFF);
  c[2] = static_cast<uint8_t>(rows & 0xFF);
  c[3] = static_cast<uint8_t>(rows >> 8);
  unsigned c4 = 0, c5 = 0, c7 = 0, c11 = 0, c13 = 0;
  const size_t n = std::min(rowData.size(), static_cast<size_t>(rows) * (stitches / 8u));
  for (size_t i = 0; i < n; ++i) {
    const uint8_t v = rowData[i];
    c[c4] ^= v;
    if (c5 & 1) c[4] ^= v;
    if (c7 & 1) c[5] ^= v;
    if (c11 & 1) c[6] ^= v;
    if (c13 & 1) c[7] ^= v;
    c4 = (c4 + 1) % 4;
    c5 = (c5 + 1) % 5;
    c7 = (c7 + 1) % 7;
    c11 = (c11 + 1) % 11;
    c13 = (c13 + 1) % 13;
  }
  return c;
}

size_t simMemoryCapacity(uint8_t memoryType, uint8_t chips) {
  const size_t perChip = memoryType == 8 ? 131072 : memoryType == 4 ? 65536 : 16384;
  return perChip * std::max<size_t>(chips, 1);
}

void simRngSeed(SimRng& r, uint64_t seed) { r.s = seed ? seed * 0x9E3779B97F4A7C15ull : 0x9E3779B97F4A7C15ull; }

uint64_t simRngNext(SimRng& r) {
  r.s ^= r.s >> 12;
  r.s ^= r.s << 25;
  r.s ^= r.s >> 27;
  return r.s * 0x2545F4914F6CDD1Dull;
}

bool simRngChance(SimRng& r, double p) {
  if (p <= 0) return false;  // no draw: a fault that is off changes nothing
  return static_cast<double>(simRngNext(r) >> 11) * (1.0 / 9007199254740992.0) < p;
}

// ---- the box ---------------------------------------------------------------------------

void simBoxInit(SimBox& b, const SimOptions& opt) {
  b = SimBox{};
  b.opt = opt;
  b.temperature = opt.temperature;
  b.statusOverride.fill(-1);
  simRngSeed(b.rng, opt.faults.seed);
}

void simBoxRequest(SimBox& b, std::span<const uint8_t> q, uint64_t now) {
  if (q.empty()) return;  // nothing to answer: no code to answer to
  ++b.requests;
  const uint8_t code = q[0];
  if (takeOverride(b, code, q, now)) return;
  switch (code) {
    case 0x01: return patternStatus(b, now);
    case 0x02: return patternHeader(b, q, now);
    case 0x03: return patternRow(b, q, now);
    case 0x04: return patternEnd(b, q, now);
    case 0x05: return readRow(b, q, now);
    case 0x11: return knitStatus(b, now);
    case 0x12: return knitRow(b, q, now);
    case 0x14: return camSet(b, q, now);
    case 0x20: return calibrate(b, now);
    case 0x21: return info(b, now);
    default: return error(b, code, kSimStatusUnknownRequest, now);
  }
}

void simBoxFeed(SimBox& b, uint8_t c, uint64_t now, std::vector<uint8_t>& out) {
  if (b.unplug) return;
  if (b.unplugArmed && b.rx != SimRx::AwaitAck) {
    b.unplugArmed = false;
    b.unplugDone = true;
    b.unplug = true;
    return;
  }
  if (b.rx != SimRx::Idle && b.rx != SimRx::Selected && b.rx != SimRx::AwaitAck && now - b.lastByteAt > kRxStallMs)
    b.rx = SimRx::Idle;
  b.lastByteAt = now;
  b.invited = false;  // any byte from the PC ends a CONT invitation

  switch (b.rx) {
    case SimRx::Idle:
    case SimRx::Selected:
      if (c == EOT) {
        b.rx = SimRx::Eot;
      } else if (c == SOH && b.rx == SimRx::Selected) {
        b.rx = SimRx::Frame;
        b.frameCount = 0;
        b.frameLen = 0;
        b.frameXor = 0;
      }
      return;
    case SimRx::AwaitAck:
      if (c == ACK || c == NAK) {
        if (!b.outbox.front().repeated && simRngChance(b.rng, b.opt.faults.repeat)) {
          // The answer was lost on the line: the box still waits for one
          // and sends the frame again at the next POL.
          b.outbox.front().repeated = true;
          return;
        }
        if (c == NAK && simRngChance(b.rng, b.opt.faults.resend)) {
          // This box repeats a frame the PC refused, at the next POL.
          b.rx = SimRx::Idle;
          return;
        }
        // The PC hands the data on either way: a NAK'd frame is not resent.
        if (b.outbox.front().silenceAfter) startSilence(b);
        if (b.outbox.front().unplugAfter) armUnplug(b);
        b.outbox.pop_front();
        b.rx = SimRx::Idle;
      } else if (c == EOT) {
        b.rx = SimRx::Eot;  // no answer to the frame: it goes again on the next POL
      }
      return;
    case SimRx::Eot:
      if (c == POLL) b.rx = SimRx::EotP;
      else if (c == SELECT) b.rx = SimRx::EotQ;
      else if (c == '?') {
        b.rx = SimRx::Idle;
        b.bootRequested = true;  // the downloader's order to start the boot loader
      } else if (c == BEL) {
        b.rx = SimRx::Idle;
        if (ready(b, now)) {
          out.push_back(POLL);
          out.push_back(ENQ);
        } else {
          b.invited = true;
        }
      } else if (c != EOT) {
        b.rx = SimRx::Idle;
      }
      return;
    case SimRx::EotP:
      if (c == ENQ) onPoll(b, now, out);
      else b.rx = c == EOT ? SimRx::Eot : SimRx::Idle;
      return;
    case SimRx::EotQ:
      if (c == ENQ) {
        if (simRngChance(b.rng, b.opt.faults.nakSelect)) {
          out.push_back(NAK);
          b.rx = SimRx::Idle;
        } else {
          out.push_back(ACK);
          b.rx = SimRx::Selected;
        }
      } else {
        b.rx = c == EOT ? SimRx::Eot : SimRx::Idle;
      }
      return;
    case SimRx::Frame:
      ++b.frameCount;
      b.frameXor ^= c;
      if (b.frameCount == 1) b.frameLen = c;
      else if (b.frameCount >= 4 && b.frameCount < 4 + b.frameLen) b.frame[b.frameCount - 4] = c;
      else if (b.frameCount == 5 + b.frameLen) onFrameComplete(b, now, out);
      return;
  }
}

void simBoxTick(SimBox& b, uint64_t now, std::vector<uint8_t>& out) {
  if (b.invited && ready(b, now)) {
    b.invited = false;
    out.push_back(POLL);
    out.push_back(ENQ);
  }
}

uint64_t simBoxDeadline(const SimBox& b) {
  if (b.invited && !b.outbox.empty()) return b.outbox.front().readyAt;
  return std::numeric_limits<uint64_t>::max();
}
