// The message layer beside a plain reference: a mutex-guarded queue of
// malloc'd copies with a condition variable. Both do the same work per
// message (copy 16 bytes in, hand the copy over, free it); the layer adds
// the mailbox record kept in a shared collection and, for a waiting
// receiver, the hop through the message thread.
//
//   ./scripts/build.sh release && build/release/bench/msg_bench
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "LpUtil/link/msg.h"

namespace {

constexpr uint8_t kPayload[16] = {0x0A, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

struct RefMsg {
  uint8_t* data;
  int32_t length;
};

struct RefBox {
  std::mutex mu;
  std::condition_variable cv;
  std::deque<RefMsg> q;
  void send(const void* data, int32_t length) {
    auto* copy = static_cast<uint8_t*>(std::malloc(length > 0 ? static_cast<size_t>(length) : 1u));
    std::memcpy(copy, data, static_cast<size_t>(length));
    std::lock_guard<std::mutex> lock(mu);
    q.push_back(RefMsg{copy, length});
    cv.notify_one();
  }
  RefMsg receive() {
    std::unique_lock<std::mutex> lock(mu);
    cv.wait(lock, [&] { return !q.empty(); });
    RefMsg m = q.front();
    q.pop_front();
    return m;
  }
};

// The same bytes come out of both before anything is timed.
bool sameResults() {
  Msg* m = nullptr;
  if (msgSend("benchCheck", "b", kPayload, sizeof kPayload) != 0) return false;
  if (msgReceive("benchCheck", 0, 1, &m) != 0) return false;
  RefBox ref;
  ref.send(kPayload, sizeof kPayload);
  RefMsg r = ref.receive();
  const bool same = m->length == r.length && std::memcmp(m->data, r.data, sizeof kPayload) == 0;
  msgFree(m);
  std::free(r.data);
  return same;
}

void BM_MsgSendTake(benchmark::State& state) {
  if (!sameResults()) {
    state.SkipWithError("results differ");
    return;
  }
  for (auto _ : state) {
    msgSend("benchTake", "b", kPayload, sizeof kPayload);
    Msg* m = nullptr;
    msgReceive("benchTake", 0, 1, &m);
    benchmark::DoNotOptimize(m->data[0]);
    msgFree(m);
  }
}
BENCHMARK(BM_MsgSendTake);

void BM_RefSendTake(benchmark::State& state) {
  RefBox box;
  for (auto _ : state) {
    box.send(kPayload, sizeof kPayload);
    RefMsg m = box.receive();
    benchmark::DoNotOptimize(m.data[0]);
    std::free(m.data);
  }
}
BENCHMARK(BM_RefSendTake);

// A request and its reply between two threads, each side waiting.
void BM_MsgPingPong(benchmark::State& state) {
  std::thread echo([] {
    for (;;) {
      Msg* m = nullptr;
      if (msgReceive("benchPing", kMsgInfinite, 1, &m) != 0) continue;
      const bool stop = m->length == 0;
      msgSend("benchPong", "benchPing", m->data, m->length);
      msgFree(m);
      if (stop) return;
    }
  });
  for (auto _ : state) {
    msgSend("benchPing", "benchPong", kPayload, sizeof kPayload);
    Msg* m = nullptr;
    msgReceive("benchPong", kMsgInfinite, 1, &m);
    msgFree(m);
  }
  msgSend("benchPing", "benchPong", nullptr, 0);
  msgReceive("benchPong", kMsgInfinite, 1, nullptr);
  echo.join();
}
BENCHMARK(BM_MsgPingPong)->UseRealTime();

void BM_RefPingPong(benchmark::State& state) {
  RefBox ping, pong;
  std::thread echo([&] {
    for (;;) {
      RefMsg m = ping.receive();
      const bool stop = m.length == 0;
      pong.send(m.data, m.length);
      std::free(m.data);
      if (stop) return;
    }
  });
  for (auto _ : state) {
    ping.send(kPayload, sizeof kPayload);
    std::free(pong.receive().data);
  }
  ping.send(kPayload, 0);
  std::free(pong.receive().data);
  echo.join();
}
BENCHMARK(BM_RefPingPong)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
