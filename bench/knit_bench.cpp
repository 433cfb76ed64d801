// The knitting run's row turnaround: from the box's row report leaving the
// box to the next RQ_KNIT_ROW arriving whole at the box, measured on the
// simulated box's own byte log with wire pacing (both directions) and no
// carriage time, for a 200-row knit. Beside it, the same knit with a
// reference loop that looks into the mailbox and then sleeps 100 ms blind,
// as a loop that only polls would. Prints median, p99 and rows per second of
// both, and the floor: the line time of the bytes that must pass between a
// row report and the next request (the PC's ACK, POL, the box's EOT, SEL,
// its ACK, the request's frame). Goal: p99 within 1 ms of that floor.
//
//   knit_bench [ROWS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/knit_log.h"
#include "LpUtil/box/knit.h"
#include "LpUtil/convert/convert.h"
#include "LpUtil/convert/row_image.h"
#include "LpUtil/items.h"
#include "LpUtil/link/box_messages.h"
#include "LpUtil/link/lp_message.h"
#include "LpUtil/link/msg.h"
#include "LpUtil/link/protocol_thread.h"
#include "platform/coll.h"
#include "platform/paths.h"
#include "sim/sim.h"

namespace {

using knitlog::Figures;
using knitlog::measure;

std::vector<uint8_t> pattern(unsigned rows, unsigned stitches) {
  size_t size = 0;
  Sti* s = stiAlloc(static_cast<uint16_t>(rows), static_cast<uint16_t>(stitches), 0, &size);
  for (unsigned y = 0; y < rows; ++y)
    for (unsigned x = 0; x < stitches; ++x) stiRow(s, y)[x] = (x + y) % 5 == 0 ? 1 : 0;
  s->palette[0].flags = kStiEntryUsedMain;
  s->palette[1].flags = kStiEntryUsed;
  std::vector<uint8_t> b(reinterpret_cast<uint8_t*>(s), reinterpret_cast<uint8_t*>(s) + size);
  POOL_FREE(s);
  return b;
}

bool request(Coll* coll, const BoxRequest& rq) {
  Msg* reply = nullptr;
  if (ProtoRequest(coll, rq.bytes.data(), static_cast<int32_t>(rq.size), &reply, 20) != kMsgOk) return false;
  msgFree(reply);
  return true;
}

bool store(Coll* coll, const std::vector<uint8_t>& image, const char* name, BoxChecksum& sum) {
  const auto* s = reinterpret_cast<const Sti*>(image.data());
  uint16_t padded = 0;
  size_t bytes = 0;
  if (!rowImageSize(s->rows, s->stitches, padded, bytes)) return false;
  std::vector<uint8_t> bits(bytes);
  if (!rowImageBuild(s, bits)) return false;
  sum = patternChecksum(bits, s->rows, padded, 2);
  BoxRequest rq;
  if (boxBuildPatternHeader(rq, s->rows, padded, sum, name) != BoxResult::Ok || !request(coll, rq)) return false;
  for (uint16_t r = 1; r <= s->rows; ++r) {
    const size_t n = padded / 8u;
    if (boxBuildPatternRow(rq, r, padded, sum, std::span<const uint8_t>(bits).subspan((r - 1) * n, n)) !=
            BoxResult::Ok ||
        !request(coll, rq))
      return false;
  }
  if (boxBuildPatternEnd(rq, 2, s->rows, padded, sum) != BoxResult::Ok || !request(coll, rq)) return false;
  std::string path;
  return convStiFilePath(name, path) == PathResult::Ok &&
         stiWriteBytes(path.c_str(), image.data(), image.size()) == 0;
}

// The reference: the same requests, but the wait for a row report looks
// into the mailbox and otherwise sleeps 100 ms.
bool referenceKnit(uint16_t rows, const BoxChecksum& sum) {
  for (uint16_t n = 1; n <= rows; ++n) {
    BoxRequest rq;
    if (boxBuildKnitRow(rq, static_cast<uint8_t>((n - 1) % 2 + 1), n, sum) != BoxResult::Ok ||
        mymsgSend(kVtMailbox, kVtKnitMailbox, rq.bytes.data(), static_cast<int32_t>(rq.size)) != kMsgOk)
      return false;
    for (;;) {
      Msg* m = nullptr;
      if (mymsgReceive(kVtKnitMailbox, 0, 1, &m) == kMsgOk) {
        const bool ours = m->length >= 5 && m->data[0] == 0x92 && (m->data[3] | m->data[4] << 8) == n;
        msgFree(m);
        if (ours) break;
        continue;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  return true;
}

void quiet(void*, int id, const char*, const char* text, unsigned) { std::fprintf(stderr, "error %d: %s\n", id, text); }

bool run(bool reference, unsigned rows, Figures& fig) {
  std::string cache;
  if (pathCacheDir(cache) != PathResult::Ok) return false;
  const std::string logPath = cache + (reference ? "/knit_bench_ref.log" : "/knit_bench.log");
  SimOptions o;
  o.pace = true;
  o.carriageMs = 0;
  o.keepState = false;
  o.logPath = logPath;
  SimHandle* sim = nullptr;
  std::string slave;
  if (simStart(o, &sim, slave) != SimResult::Ok) return false;
  Coll* coll = collOpen("knit bench");
  collSetString(coll, kItemPort1, slave.c_str());
  bool ok = EnsureProtocolThread(coll, nullptr, nullptr) == 1;
  BoxChecksum sum{};
  ok = ok && store(coll, pattern(rows, 60), "knit_bench.pat", sum);
  if (ok && reference) {
    protoFlush();
    ok = referenceKnit(static_cast<uint16_t>(rows), sum);
  } else if (ok) {
    bool ready = false;
    ok = KnitPrepare(coll, &ready, nullptr) == 1 && ready;
    const int32_t h = ok ? KnitThreadStart(coll) : 0;
    ok = ok && h != 0 && KnitThreadWait(h, 600000) && KnitThreadRelease(h) == 1;
    KnitEnd(coll);
  }
  ProtocolThreadShutdown(coll);
  collClose(coll);
  simStop(sim);
  if (ok) fig = measure(logPath);
  return ok && fig.samples > 0;
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned rows = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 200;
  if (rows < 2 || rows > 2000) {
    std::fprintf(stderr, "usage: knit_bench [ROWS 2..2000]\n");
    return 2;
  }
  lpSetMessageHook(quiet, nullptr);
  Figures ours, ref;
  if (!run(false, rows, ours) || !run(true, rows, ref)) {
    std::fprintf(stderr, "knit_bench: a knit did not complete\n");
    return 1;
  }
  std::printf("%u-row knit, paced line, no carriage time (turnaround: row report out of the box -> next "
              "RQ_KNIT_ROW in the box)\n",
              rows);
  std::printf("%-28s median %7.2f ms  p99 %7.2f ms  %6.1f rows/s  (%zu samples)\n", "knit thread (wakes on report)",
              ours.medianMs, ours.p99Ms, ours.rowsPerSecond, ours.samples);
  std::printf("%-28s median %7.2f ms  p99 %7.2f ms  %6.1f rows/s  (%zu samples)\n", "reference (100 ms polling)",
              ref.medianMs, ref.p99Ms, ref.rowsPerSecond, ref.samples);
  BoxRequest rq;
  BoxChecksum sum{};
  if (boxBuildKnitRow(rq, 1, 1, sum) == BoxResult::Ok) {
    const size_t bytes = 1 + 3 + 1 + 3 + 1 + (rq.size + 6);
    const double lineMs = static_cast<double>(bytes) * 10.0 * 1000.0 / 57600.0;
    std::printf("%-28s %7.2f ms  (%zu bytes at 57600 baud: ACK, POL, EOT, SEL, ACK, the %zu-byte request's frame)\n",
                "line floor", lineMs, bytes, static_cast<size_t>(rq.size));
    std::printf("%-28s p99 - floor %5.2f ms, median - floor %5.2f ms  (goal: p99 within 1 ms of the floor)\n",
                "knit thread over the floor", ours.p99Ms - lineMs, ours.medianMs - lineMs);
  }
  return ours.p99Ms < 100.0 ? 0 : 1;
}
