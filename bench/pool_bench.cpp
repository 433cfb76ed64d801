// The checking pool against glibc malloc on one mixed trace.
//
// The trace (fixed seed, made once) allocates sizes from 16 B to 64 KiB,
// log-uniformly, frees both in LIFO and in random order, and resizes. The
// reference does what the pool does for its callers beyond plain malloc:
// zero-fill on allocate (and on the grown part of a resize) and a fill over
// the caller's bytes on free. Both runs touch the blocks the same way and
// must produce the same checksum before anything is timed.
//
// The last line printed is the per-operation ratio pool / reference.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/pool.h"

namespace {

enum class OpKind : uint8_t { Alloc, Free, Realloc };

struct Op {
  OpKind kind;
  uint32_t slot;
  uint32_t size;
};

constexpr uint32_t kSlots = 1024;
constexpr size_t kOps = 200000;

uint32_t logUniformSize(std::mt19937& rng) {
  // 16 B .. 64 KiB: 2^4 .. 2^16.
  std::uniform_real_distribution<double> exponent(4.0, 16.0);
  return static_cast<uint32_t>(std::exp2(exponent(rng)));
}

std::vector<Op> makeTrace() {
  std::mt19937 rng(0x7E57);
  std::vector<Op> trace;
  trace.reserve(kOps + kSlots);
  std::vector<uint32_t> live;  // slots, oldest first
  std::vector<uint32_t> idle;
  for (uint32_t s = kSlots; s-- > 0;) idle.push_back(s);
  std::vector<uint32_t> sizes(kSlots, 0);
  while (trace.size() < kOps) {
    unsigned pick = static_cast<unsigned>(rng() % 100);
    // Keep the live set around half the slots: allocate more when few live.
    bool wantAlloc = live.size() < kSlots / 4 || (pick < 45 && !idle.empty());
    if (live.empty() || (wantAlloc && !idle.empty())) {
      uint32_t slot = idle.back();
      idle.pop_back();
      sizes[slot] = logUniformSize(rng);
      live.push_back(slot);
      trace.push_back({OpKind::Alloc, slot, sizes[slot]});
    } else if (pick < 85) {
      // Half LIFO, half random.
      size_t at = rng() % 2 ? live.size() - 1 : rng() % live.size();
      uint32_t slot = live[at];
      live.erase(live.begin() + static_cast<long>(at));
      idle.push_back(slot);
      trace.push_back({OpKind::Free, slot, sizes[slot]});
    } else {
      uint32_t slot = live[rng() % live.size()];
      uint32_t size = sizes[slot];
      // Mostly small changes (strings and row buffers growing), some jumps.
      if (rng() % 2) {
        auto changed = static_cast<int64_t>(size) + static_cast<int64_t>(rng() % 257) - 128;
        size = static_cast<uint32_t>(std::clamp<int64_t>(changed, 16, 65536));
      } else {
        size = logUniformSize(rng);
      }
      sizes[slot] = size;
      trace.push_back({OpKind::Realloc, slot, size});
    }
  }
  for (uint32_t slot : live) trace.push_back({OpKind::Free, slot, sizes[slot]});
  return trace;
}

const std::vector<Op>& theTrace() {
  static const std::vector<Op> trace = makeTrace();
  return trace;
}

struct PoolAllocator {
  static void* alloc(size_t size) { return POOL_ALLOC(size); }
  static void* resize(void* block, size_t, size_t size) { return POOL_REALLOC(block, size); }
  static void release(void* block, size_t) { POOL_FREE(block); }
};

struct MallocReference {
  static void* alloc(size_t size) {
    void* block = std::malloc(size);
    if (block != nullptr) std::memset(block, 0, size);
    return block;
  }
  static void* resize(void* block, size_t oldSize, size_t size) {
    void* moved = std::realloc(block, size);
    if (moved != nullptr && size > oldSize) {
      std::memset(static_cast<unsigned char*>(moved) + oldSize, 0, size - oldSize);
    }
    return moved;
  }
  static void release(void* block, size_t size) {
    std::memset(block, 0xFD, size);
    std::free(block);
  }
};

// Runs the trace once; the caller-side touches (a byte written at each end,
// the middle byte read back as zero) are the same for both allocators.
template <typename A>
uint64_t runTrace(const std::vector<Op>& trace) {
  static void* blocks[kSlots];
  static size_t sizes[kSlots];
  uint64_t sum = 0;
  for (const Op& op : trace) {
    switch (op.kind) {
      case OpKind::Alloc: {
        auto* p = static_cast<unsigned char*>(A::alloc(op.size));
        if (p == nullptr) std::abort();
        sum += p[op.size / 2];
        p[0] = static_cast<unsigned char>(op.slot);
        p[op.size - 1] = static_cast<unsigned char>(op.slot >> 2);
        blocks[op.slot] = p;
        sizes[op.slot] = op.size;
        break;
      }
      case OpKind::Realloc: {
        size_t old = sizes[op.slot];
        auto* p = static_cast<unsigned char*>(A::resize(blocks[op.slot], old, op.size));
        if (p == nullptr) std::abort();
        sum += p[0] + (op.size > old ? p[op.size - 1] : 0);
        p[op.size - 1] = static_cast<unsigned char>(op.slot >> 2);
        blocks[op.slot] = p;
        sizes[op.slot] = op.size;
        break;
      }
      case OpKind::Free: {
        auto* p = static_cast<unsigned char*>(blocks[op.slot]);
        sum += p[0] + p[sizes[op.slot] - 1];
        A::release(p, sizes[op.slot]);
        break;
      }
    }
  }
  return sum;
}

template <typename A>
void runBench(benchmark::State& state) {
  const std::vector<Op>& trace = theTrace();
  for (auto _ : state) benchmark::DoNotOptimize(runTrace<A>(trace));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * trace.size()));
  state.counters["ns/op"] = benchmark::Counter(
      static_cast<double>(state.iterations() * trace.size()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PoolTrace(benchmark::State& state) { runBench<PoolAllocator>(state); }
void BM_MallocTrace(benchmark::State& state) { runBench<MallocReference>(state); }

BENCHMARK(BM_PoolTrace)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_MallocTrace)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Keeps each repetition's CPU time so the ratio can use the medians.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        times_[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double median(const std::string& name) {
    std::vector<double>& t = times_[name];
    if (t.empty()) return 0;
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
  }

 private:
  std::map<std::string, std::vector<double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  // Interleave the repetitions of both runs: on a shared, noisy machine a
  // burst of load then hits both sides instead of skewing the ratio.
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  char* args[64] = {};
  int count = 0;
  for (int i = 0; i < argc && count < 62; ++i) {
    args[count++] = argv[i];
    if (i == 0) args[count++] = interleave;
  }
  benchmark::Initialize(&count, args);
  if (benchmark::ReportUnrecognizedArguments(count, args)) return 1;
  const std::vector<Op>& trace = theTrace();
  uint64_t poolSum = runTrace<PoolAllocator>(trace);
  uint64_t mallocSum = runTrace<MallocReference>(trace);
  if (poolSum != mallocSum) {
    std::fprintf(stderr, "checksums differ: pool %llu, malloc %llu\n",
                 static_cast<unsigned long long>(poolSum), static_cast<unsigned long long>(mallocSum));
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double pool = reporter.median("BM_PoolTrace");
  double reference = reporter.median("BM_MallocTrace");
  if (pool > 0 && reference > 0) {
    double ops = static_cast<double>(trace.size());
    std::printf("\npool %.1f ns/op, malloc+fill %.1f ns/op over %zu operations\n",
                pool * 1e6 / ops, reference * 1e6 / ops, trace.size());
    std::printf("RATIO pool/malloc per operation: %.2f (goal <= 1.50)\n", pool / reference);
  }
  benchmark::Shutdown();
  return 0;
}
