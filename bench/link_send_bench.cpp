// Sends a 200-row, 200-stitch pattern (head, rows, end) through the protocol
// thread to a box on PORT and prints the elapsed time beside the protocol's
// floor for the same traffic. Run by bench/link_send.sh against
// `tn7sim --pace`, whose byte log (LOG) gives the time from each reply frame
// of the box to the next SEL on the wire.
//
// The floor: each request costs POL + EOT + SEL + ACK + its frame + ACK, and
// its reply POL + the reply frame + ACK, every byte 10 bits at 57600 baud
// (83 bytes for a row of 200 stitches). The protocol prescribes no wait in
// this traffic (a request is always waiting when the box answers EOT, so no
// idle pause and no wake-up phase). The simulator paces both directions, so
// the elapsed time is the line's; what it takes beyond the floor is the two
// sides' turnaround. Goal: elapsed <= 1.05 x floor.
//
//   usage: link_send_bench PORT [LOG]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "LpUtil/items.h"
#include "LpUtil/link/box_messages.h"
#include "LpUtil/link/link_protocol.h"
#include "LpUtil/link/msg.h"
#include "LpUtil/link/protocol_thread.h"
#include "platform/clock.h"
#include "platform/coll.h"

namespace {

constexpr uint16_t kRows = 200;
constexpr uint16_t kStitches = 200;
constexpr double kByteMs = 10.0 * 1000.0 / 57600.0;

struct Traffic {
  size_t pcBytes = 0, boxBytes = 0;
};

// One request of `n` bytes answered by `r` bytes, with nothing lost.
void addExchange(Traffic& t, size_t n, size_t r) {
  t.pcBytes += 3 + 3 + (n + 6) + 3 + 1;  // POL, SEL, frame, POL, ACK of the reply
  t.boxBytes += 1 + 1 + 1 + (r + 6);     // EOT, ACK of SEL, ACK of the frame, reply frame
}

int send(Coll* coll, const BoxRequest& r, std::vector<uint8_t>& reply) {
  if (mymsgSend(kVtMailbox, kVtKnitMailbox, r.bytes.data(), static_cast<int32_t>(r.size)) != kMsgOk) return -1;
  Msg* m = nullptr;
  const int rc = ProtoReplyWait(coll, &m);
  if (rc != 0) return rc;
  reply.assign(m->data, m->data + m->length);
  msgFree(m);
  return 0;
}

// Times (ms) from the last byte of each reply frame of the box to the first
// byte of the next SEL, read from the simulator's byte log.
struct Turns {
  double pcMs = 0;   // last box byte -> next PC byte, summed
  double boxMs = 0;  // last PC byte -> next box byte, summed
};

std::vector<double> gapsFromLog(const char* path, Turns& turns) {
  std::vector<double> gaps;
  FILE* f = std::fopen(path, "r");
  if (f == nullptr) return gaps;
  double t;
  char dir[16];
  unsigned b;
  double frameEnd = -1;
  int need = -1;  // bytes left of a box frame (-1: none open)
  int got = 0;
  std::vector<unsigned> pc;  // recent PC bytes
  double last = -1;
  bool lastBox = false;
  while (std::fscanf(f, "%lf %15s %x", &t, dir, &b) == 3) {
    const bool box = std::strcmp(dir, "box>pc") == 0;
    if (last >= 0 && box != lastBox) (box ? turns.boxMs : turns.pcMs) += (t - last) * 1000.0;
    last = t;
    lastBox = box;
    if (box) {
      if (need < 0 && b == kLinkSoh) {
        need = 0;
        got = 0;
      } else if (need == 0 && got == 0) {
        need = static_cast<int>(b) + 4;  // len2 STX data ETX BCC after len1
        got = 1;
        continue;
      }
      if (need > 0 && --need == 0) {
        frameEnd = t;
        need = -1;
      }
      continue;
    }
    pc.push_back(b);
    if (pc.size() >= 3 && pc[pc.size() - 3] == kLinkEot && pc[pc.size() - 2] == kLinkSelectChar &&
        pc.back() == kLinkEnq && frameEnd >= 0) {
      gaps.push_back((t - frameEnd) * 1000.0);
      frameEnd = -1;
    }
  }
  std::fclose(f);
  return gaps;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: link_send_bench PORT [LOG]\n");
    return 2;
  }
  Coll* coll = collOpen("bench");
  collSetString(coll, kItemPort1, argv[1]);
  if (EnsureProtocolThread(coll, nullptr, nullptr) != 1) return 1;

  // Rows of a simple pattern: a diagonal band.
  const size_t rowBytes = (kStitches + 15) / 16 * 2;
  BoxChecksum sum{};
  std::vector<std::vector<uint8_t>> rows(kRows, std::vector<uint8_t>(rowBytes));
  for (size_t r = 0; r < kRows; ++r)
    for (size_t s = 0; s < kStitches; ++s)
      if ((r + s) % 8 < 3) rows[r][s / 8] |= static_cast<uint8_t>(0x80u >> (s % 8));

  Traffic floor;
  std::vector<uint8_t> reply;
  BoxRequest req;
  protoFlush();
  const uint64_t t0 = clockNowMs();
  if (boxBuildPatternHeader(req, kRows, kStitches, sum, "bench.txt") != BoxResult::Ok || send(coll, req, reply) != 0)
    return 1;
  addExchange(floor, req.size, reply.size());
  for (uint16_t r = 1; r <= kRows; ++r) {
    if (boxBuildPatternRow(req, r, kStitches, sum, rows[r - 1]) != BoxResult::Ok || send(coll, req, reply) != 0)
      return 1;
    addExchange(floor, req.size, reply.size());
  }
  if (boxBuildPatternEnd(req, 0, kRows, kStitches, sum) != BoxResult::Ok || send(coll, req, reply) != 0) return 1;
  addExchange(floor, req.size, reply.size());
  const double elapsed = static_cast<double>(clockNowMs() - t0);
  ProtocolThreadShutdown(coll);
  collClose(coll);

  const double floorMs = static_cast<double>(floor.pcBytes + floor.boxBytes) * kByteMs;
  std::printf("requests            %d (head, %u rows of %u stitches, end)\n", kRows + 2, kRows, kStitches);
  std::printf("bytes (floor)       PC %zu, box %zu (%.1f a request)\n", floor.pcBytes, floor.boxBytes,
              static_cast<double>(floor.pcBytes + floor.boxBytes) / (kRows + 2));
  std::printf("elapsed             %8.0f ms  (both directions paced: the line's time)\n", elapsed);
  std::printf("wire floor          %8.0f ms  (every byte at 57600 baud, no waits)  ratio %.3f  (goal <= 1.05)\n",
              floorMs, elapsed / floorMs);
  if (argc > 2) {
    Turns turns;
    const std::vector<double> gaps = gapsFromLog(argv[2], turns);
    std::printf("reply frame -> next SEL on the wire: %zu samples, median %.2f ms, p99 %.2f ms\n", gaps.size(),
                percentile(gaps, 0.5), percentile(gaps, 0.99));
    std::printf("line turnarounds: PC (box byte -> next PC byte) %.0f ms, box (PC byte -> next box\n"
                "byte, its pacing of the first byte included) %.0f ms\n",
                turns.pcMs, turns.boxMs);
  }
  return 0;
}
