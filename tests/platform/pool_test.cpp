#include "platform/pool.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/pool_internal.h"

namespace {

// Each fixture test owns one pool and starts it empty, so segment counts and
// block addresses are predictable; pool 0 is left to whatever else runs here.
constexpr unsigned kPool = 3;

uint8_t* bytesOf(void* block) { return static_cast<uint8_t*>(block); }

bool allBytes(const void* from, size_t count, uint8_t value) {
  const auto* p = static_cast<const uint8_t*>(from);
  return std::all_of(p, p + count, [value](uint8_t b) { return b == value; });
}

// The spare bytes between the caller's data and the tag hold the guard pattern.
bool guardsIntact(void* block) {
  const PoolBlockHeader* header = poolHeaderOf(block);
  size_t spare = header->size - kPoolHeaderBytes - kPoolTagBytes - header->requested;
  return spare >= 4 && allBytes(bytesOf(block) + header->requested, spare, kPoolGuardByte);
}

std::string sourceOf(void* block) {
  const char* file = nullptr;
  int line = 0;
  poolSourceOf(block, &file, &line);
  return std::string(file) + ":" + std::to_string(line);
}

class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    poolTestFailMapAfter(-1);
    poolTestReset(kPool);
  }
  void TearDown() override {
    poolTestFailMapAfter(-1);
    EXPECT_TRUE(poolTestCheck(kPool));
    poolTestReset(kPool);
  }
  void* alloc(size_t size) { return PoolAlloc(kPool, size, __FILE__, __LINE__); }
  void* realloc(void* block, size_t size) { return PoolRealloc(kPool, block, size, __FILE__, __LINE__); }
  void free(void* block) { PoolFree(kPool, block); }
};

// --- Block layout -------------------------------------------------------------

struct SizeCase {
  size_t request;
  uint32_t blockBytes;
  uint32_t spareBytes;
};

TEST_F(PoolTest, BlockSizeFollowsTheRequestAndLeavesGuardedSpareBytes) {
  const SizeCase cases[] = {
      {0, 64, 24},  {1, 64, 23},    {20, 64, 4},     {21, 96, 35},
      {52, 96, 4},  {100, 160, 20}, {116, 160, 4},   {117, 192, 35},
      {4096, 4160, 24}, {65536, 65600, 24},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.request);
    EXPECT_EQ(poolBlockBytes(c.request), c.blockBytes);
    void* block = alloc(c.request);
    ASSERT_NE(block, nullptr);
    const PoolBlockHeader* header = poolHeaderOf(block);
    EXPECT_EQ(header->marker, kPoolUsedMarker);
    EXPECT_EQ(header->trailer, kPoolTrailer);
    EXPECT_EQ(header->size, c.blockBytes);
    EXPECT_EQ(header->requested, c.request);
    EXPECT_NE(header->time, 0u);
    EXPECT_EQ(header->size - 40 - header->requested, c.spareBytes);
    EXPECT_TRUE(allBytes(block, c.request, 0));
    EXPECT_TRUE(guardsIntact(block));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 32, 0u);
    free(block);
  }
}

TEST_F(PoolTest, MacroRecordsTheCallingStatement) {
  int line = __LINE__ + 1;
  PoolPtr<uint8_t> owned(static_cast<uint8_t*>(POOL_ALLOC(10)));
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(sourceOf(owned.get()), std::string(__FILE__) + ":" + std::to_string(line));
}

TEST_F(PoolTest, RejectsBadPoolNumbersAndOversizedRequests) {
  EXPECT_EQ(PoolAlloc(kPoolCount, 16, __FILE__, __LINE__), nullptr);
  EXPECT_EQ(alloc(0x7FFFFFC1), nullptr);
  EXPECT_EQ(alloc(size_t{1} << 40), nullptr);
  // 0x7FFFFFC0 passes the size check but needs 0x4000000 units: fails at once.
  EXPECT_EQ(alloc(0x7FFFFFC0), nullptr);
  PoolFree(kPool, nullptr);
  PoolFree(kPoolCount, nullptr);
  void* block = alloc(8);
  EXPECT_EQ(realloc(block, 0x7FFFFFC1), nullptr);
  EXPECT_EQ(poolHeaderOf(block)->requested, 8u);
  free(block);
}

// --- Segments ----------------------------------------------------------------

TEST_F(PoolTest, FirstSegmentIsExactly512KiBAndHoldsTheLargestDefaultBlock) {
  ASSERT_EQ(poolTestSegmentCount(kPool), 0u);
  void* small = alloc(1);
  ASSERT_EQ(poolTestSegmentCount(kPool), 1u);
  EXPECT_EQ(poolTestSegmentBytes(kPool, 0), 524288u);
  free(small);
  // Once everything is freed and coalesced, one block of 16382 units fits.
  void* whole = alloc(16382 * 32 - 64);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(poolHeaderOf(whole)->size, 16382u * 32);
  EXPECT_EQ(poolTestSegmentCount(kPool), 1u);
  free(whole);
}

TEST_F(PoolTest, LargeRequestGetsASegmentOfItsOwnThatIsGivenBack) {
  // Just over a default segment; and a picture's image, whose segment is
  // laid on huge pages.
  const size_t larges[] = {16382 * 32, 4001041};
  for (size_t large : larges) {
    SCOPED_TRACE(large);
    void* small = alloc(100);
    void* big = alloc(large);
    ASSERT_NE(big, nullptr);
    ASSERT_EQ(poolTestSegmentCount(kPool), 2u);
    EXPECT_EQ(poolTestSegmentBytes(kPool, 1), poolBlockBytes(large) + 64);
    EXPECT_TRUE(allBytes(big, large, 0));
    EXPECT_TRUE(guardsIntact(big));
    std::memset(big, 0x5A, large);  // every byte is the caller's to write
    EXPECT_TRUE(poolTestCheck(kPool));
    const auto* base = static_cast<const uint8_t*>(poolTestSegmentBase(kPool, 1));
    const size_t pages = (poolTestSegmentBytes(kPool, 1) + 4095) / 4096;
    free(big);
    EXPECT_EQ(poolTestSegmentCount(kPool), 1u);
    // Given back whole, the pages mapped past its end for huge pages too.
    unsigned char resident = 0;
    std::vector<const uint8_t*> mapped = {base, base + (pages - 1) * 4096};
    if (large >= (size_t{2} << 20)) mapped.push_back(base + (size_t{4} << 20) - 4096);
    for (const uint8_t* page : mapped) {
      errno = 0;
      EXPECT_EQ(mincore(const_cast<uint8_t*>(page), 4096, &resident), -1);
      EXPECT_EQ(errno, ENOMEM) << static_cast<const void*>(page);
    }
    free(small);
    EXPECT_EQ(poolTestSegmentCount(kPool), 1u);  // the first segment stays
  }
}

TEST_F(PoolTest, FreeingEveryBlockOfALaterSegmentReleasesIt) {
  std::vector<void*> blocks;
  while (poolTestSegmentCount(kPool) < 3) blocks.push_back(alloc(60000));
  const void* second = poolTestSegmentBase(kPool, 1);
  // Free in allocation order: the first segment empties first and stays.
  for (void* block : blocks) free(block);
  EXPECT_EQ(poolTestSegmentCount(kPool), 1u);
  EXPECT_NE(poolTestSegmentBase(kPool, 0), second);
}

// An emptied segment is kept for the next one the pool needs; taken again it
// must look like fresh memory to callers and to the checks, and a refused
// segment request must still be refused while one is kept.
TEST_F(PoolTest, AnEmptiedSegmentTakenAgainIsLikeAFreshOne) {
  void* first = alloc(16382 * 32 - 64 - 64 - 64);  // fills the first segment
  ASSERT_NE(first, nullptr);
  // Where a block lies: its segment's index and its offset in it.
  auto placeOf = [](void* block) {
    for (size_t i = 0; i < poolTestSegmentCount(kPool); ++i) {
      const auto* base = static_cast<const uint8_t*>(poolTestSegmentBase(kPool, i));
      if (bytesOf(block) > base && bytesOf(block) < base + poolTestSegmentBytes(kPool, i)) {
        return std::pair<size_t, ptrdiff_t>(i, bytesOf(block) - base);
      }
    }
    return std::pair<size_t, ptrdiff_t>(0, -1);
  };
  std::vector<void*> blocks;
  std::vector<std::pair<size_t, ptrdiff_t>> places;
  while (poolTestSegmentCount(kPool) < 3) {
    void* block = alloc(60000);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xAB, 60000);
    blocks.push_back(block);
    places.push_back(placeOf(block));
  }
  for (void* block : blocks) free(block);
  ASSERT_EQ(poolTestSegmentCount(kPool), 1u);

  poolTestFailMapAfter(0);
  EXPECT_EQ(alloc(60000), nullptr);
  EXPECT_EQ(poolTestSegmentCount(kPool), 1u);
  poolTestFailMapAfter(-1);

  std::vector<void*> again;
  while (poolTestSegmentCount(kPool) < 3) {
    void* block = alloc(60000);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(allBytes(block, 60000, 0));
    EXPECT_TRUE(guardsIntact(block));
    EXPECT_EQ(placeOf(block), places[again.size()]) << again.size();
    again.push_back(block);
  }
  EXPECT_EQ(again.size(), blocks.size());
  EXPECT_TRUE(poolTestCheck(kPool));
  for (void* block : again) free(block);
  free(first);
}

TEST_F(PoolTest, SystemRefusalGivesNullAndChangesNothing) {
  poolTestFailMapAfter(0);
  EXPECT_EQ(alloc(10), nullptr);
  EXPECT_EQ(poolTestSegmentCount(kPool), 0u);

  poolTestFailMapAfter(1);
  void* block = alloc(1000);
  ASSERT_NE(block, nullptr);
  std::memset(block, 0x55, 1000);
  EXPECT_EQ(alloc(600000), nullptr);  // needs a second segment
  // Growing past the segment fails too and leaves the old block alone.
  EXPECT_EQ(realloc(block, 600000), nullptr);
  EXPECT_EQ(poolHeaderOf(block)->requested, 1000u);
  EXPECT_TRUE(allBytes(block, 1000, 0x55));
  EXPECT_TRUE(guardsIntact(block));
  EXPECT_EQ(poolTestSegmentCount(kPool), 1u);
  EXPECT_TRUE(poolTestCheck(kPool));

  poolTestFailMapAfter(-1);
  void* grown = realloc(block, 600000);
  ASSERT_NE(grown, nullptr);
  EXPECT_TRUE(allBytes(grown, 1000, 0x55));
  EXPECT_TRUE(allBytes(bytesOf(grown) + 1000, 600000 - 1000, 0));
  free(grown);
}

TEST_F(PoolTest, RefusedFullSegmentFallsBackToTheExactSize) {
  void* first = alloc(10);
  // Fill the first segment so the next request needs a new one.
  void* filler = alloc(16382 * 32 - 64 - 64 - 64);
  ASSERT_NE(filler, nullptr);
  ASSERT_EQ(poolTestSegmentCount(kPool), 1u);
  poolTestFailMapAfter(0, /*once=*/true);
  void* block = alloc(1000);
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(poolTestSegmentCount(kPool), 2u);
  EXPECT_EQ(poolTestSegmentBytes(kPool, 1), poolBlockBytes(1000) + 64);
  free(block);
  free(filler);
  free(first);
}

// Fails the first, second, third ... segment request of a workload that
// needs several segments, until a run completes without reaching a failure.
// Each failed call must give null and leave the pool and every block as they
// were.
TEST_F(PoolTest, EachSegmentRequestFailingInTurnLeavesThePoolSound) {
  for (int successes = 0;; ++successes) {
    SCOPED_TRACE(successes);
    poolTestReset(kPool);
    poolTestFailMapAfter(successes);
    bool failed = false;
    std::vector<std::pair<void*, size_t>> live;
    auto intact = [&live] {
      for (const auto& [block, size] : live) {
        if (!allBytes(block, size, static_cast<uint8_t>(size)) || !guardsIntact(block)) return false;
      }
      return true;
    };
    for (int i = 0; i < 24; ++i) {
      size_t size = 50000 + static_cast<size_t>(i);
      size_t segments = poolTestSegmentCount(kPool);
      void* block = alloc(size);
      if (block == nullptr) {
        failed = true;
        EXPECT_EQ(poolTestSegmentCount(kPool), segments);
        continue;
      }
      std::memset(block, static_cast<uint8_t>(size), size);
      live.emplace_back(block, size);
      if (i % 3 == 2) {
        // Grow an older block past anything in place.
        auto& [old, oldSize] = live[live.size() / 2];
        size_t grown = oldSize + 70000;
        void* moved = realloc(old, grown);
        if (moved == nullptr) {
          failed = true;
          EXPECT_EQ(poolTestSegmentCount(kPool), segments);
        } else {
          EXPECT_TRUE(allBytes(moved, oldSize, static_cast<uint8_t>(oldSize)));
          std::memset(moved, static_cast<uint8_t>(grown), grown);
          old = moved;
          oldSize = grown;
        }
      }
      ASSERT_TRUE(poolTestCheck(kPool));
      ASSERT_TRUE(intact());
    }
    poolTestFailMapAfter(-1);
    for (const auto& entry : live) free(entry.first);
    ASSERT_TRUE(poolTestCheck(kPool));
    if (!failed) break;
  }
}

// --- Free --------------------------------------------------------------------

TEST_F(PoolTest, FreedBytesReadFdAndReusedBytesReadZero) {
  void* keep = alloc(16);  // keeps the freed block from merging into the big one
  void* block = alloc(200);
  std::memset(block, 0xAB, 200);
  void* after = alloc(16);
  free(block);
  // The freed bytes are filled; the tag is overwritten with the guard pattern.
  EXPECT_TRUE(allBytes(block, 200, kPoolFillByte));
  const PoolBlockHeader* header = poolHeaderOf(block);
  EXPECT_EQ(header->marker, kPoolFreeMarker);
  EXPECT_TRUE(allBytes(bytesOf(block) + header->size - 40, 8, kPoolGuardByte));
  void* again = alloc(200);
  EXPECT_EQ(again, block);
  EXPECT_TRUE(allBytes(again, 200, 0));
  free(again);
  free(after);
  free(keep);
}

TEST_F(PoolTest, FreeFindsTheBlockInAnyPool) {
  void* block = PoolAlloc(5, 40, __FILE__, __LINE__);
  ASSERT_NE(block, nullptr);
  PoolFree(kPool, block);  // wrong hint
  EXPECT_TRUE(poolTestCheck(5));
  void* other = PoolAlloc(5, 40, __FILE__, __LINE__);
  PoolFree(kPoolCount + 3, other);  // no usable hint at all
  EXPECT_TRUE(poolTestCheck(5));
}

TEST_F(PoolTest, NeighboursCoalesceInEveryFreeOrder) {
  const int orders[][3] = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {1, 2, 0}, {0, 2, 1}, {2, 0, 1}};
  for (const auto& order : orders) {
    SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
    void* blocks[3] = {alloc(500), alloc(1000), alloc(3000)};
    for (int i : order) {
      free(blocks[i]);
      ASSERT_TRUE(poolTestCheck(kPool));
    }
    // All of it merged back: the largest block still fits the first segment.
    void* whole = alloc(16382 * 32 - 64);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(poolTestSegmentCount(kPool), 1u);
    free(whole);
  }
}

TEST_F(PoolTest, TightFitPrefersASmallerHoleOverTheNextFit) {
  // Blocks are carved from the top of the free space, so each allocation lies
  // below the one before. Spacers keep the holes apart.
  void* small = alloc(300);  // B = 352, highest
  void* s1 = alloc(16);
  void* big = alloc(2000);  // B = 2048
  void* s2 = alloc(16);
  void* low = alloc(100);  // B = 160
  void* s3 = alloc(16);
  free(small);
  free(low);
  free(big);  // the rover is now the hole below `big`: the next search starts at `big`
  // 250 bytes need 320: `big` fits with more than 128 to spare, so the search
  // looks on and takes `small`, whole (352 = 320 + 32).
  void* block = alloc(250);
  EXPECT_EQ(block, small);
  EXPECT_EQ(poolHeaderOf(block)->size, 352u);
  EXPECT_TRUE(guardsIntact(block));
  // A request that fits `big` within the margin takes it next.
  void* next = alloc(1950);
  EXPECT_EQ(next, big);
  for (void* b : {block, next, s1, s2, s3}) free(b);
}

// --- Fatal faults ------------------------------------------------------------

struct FaultCase {
  const char* name;
  void (*damage)(void* block);
  bool freeIt;  // else realloc
};

const FaultCase kFaults[] = {
    {"one byte past the end", [](void* b) { bytesOf(b)[40] = 0; }, true},
    {"one byte past the end, resized", [](void* b) { bytesOf(b)[40] = 1; }, false},
    {"header marker", [](void* b) { poolHeaderOf(b)->marker = 0; }, true},
    {"header trailer", [](void* b) { poolHeaderOf(b)->trailer = 0; }, true},
    {"requested size beyond the block", [](void* b) { poolHeaderOf(b)->requested = 61; }, true},
    {"used-list link", [](void* b) { poolHeaderOf(b)->next = 96; }, true},
    {"segment id", [](void* b) { poolHeaderOf(b)->segment = 77; }, true},
    {"double free", [](void* b) { PoolFree(kPool, b); }, true},
};

TEST_F(PoolTest, DamageIsAFatalFault) {
  for (const FaultCase& c : kFaults) {
    SCOPED_TRACE(c.name);
    void* keep = alloc(10);
    void* block = alloc(40);
    void* after = alloc(10);
    EXPECT_DEATH(
        {
          c.damage(block);
          if (c.freeIt) {
            free(block);
          } else {
            (void)realloc(block, 44);
          }
        },
        "");
    for (void* b : {keep, block, after}) free(b);
  }
}

TEST_F(PoolTest, DamagedFollowingBlockIsAFatalFault) {
  void* keep = alloc(10);
  void* block = alloc(40);
  void* below = alloc(40);  // lies below `block`; `block` follows it
  EXPECT_DEATH(
      {
        poolHeaderOf(block)->marker = 0x12345678;
        free(below);
      },
      "");
  for (void* b : {keep, block, below}) free(b);
}

TEST_F(PoolTest, ForeignPointerIsAFatalFault) {
  void* keep = alloc(10);
  EXPECT_DEATH(free(std::malloc(64)), "");
  alignas(32) static unsigned char stack[128];
  EXPECT_DEATH(free(stack + 64), "");
  EXPECT_DEATH(free(bytesOf(keep) + 32), "");  // inside a block, not a block
  EXPECT_DEATH((void)realloc(stack + 64, 10), "");
  free(keep);
}

// --- Resize ------------------------------------------------------------------

TEST_F(PoolTest, ReallocOfNullIsNullAndAllocatesNothing) {
  EXPECT_EQ(realloc(nullptr, 100), nullptr);
  EXPECT_EQ(poolTestSegmentCount(kPool), 0u);
}

struct ResizeCase {
  const char* name;
  size_t from;
  size_t to;
  bool sameAddress;
  uint32_t blockBytesAfter;
};

TEST_F(PoolTest, ResizeInPlaceWhenTheBlockAllows) {
  const ResizeCase cases[] = {
      {"grow within the block", 100, 116, true, 160},
      {"shrink within the block", 116, 100, true, 160},
      {"shrink by one unit keeps the block", 200, 170, true, 256},
      {"shrink by two units cuts the tail", 200, 140, true, 192},
      {"shrink to zero", 5000, 0, true, 64},
      {"grow into the free hole behind", 100, 400, true, 448},
      {"grow into all of the hole behind", 100, 1120, true, 1216},
      {"grow beyond the hole moves", 100, 5000, false, 5056},
  };
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Allocations stack downward: `after` sits right behind `block` once
    // `hole` is freed.
    void* after = alloc(16);
    void* hole = alloc(1000);  // B = 1056
    void* block = alloc(c.from);
    void* before = alloc(16);
    free(hole);
    std::memset(block, 0x3C, c.from);
    std::string source = sourceOf(block);
    void* resized = realloc(block, c.to);
    ASSERT_NE(resized, nullptr);
    EXPECT_EQ(resized == block, c.sameAddress);
    const PoolBlockHeader* header = poolHeaderOf(resized);
    EXPECT_EQ(header->size, c.blockBytesAfter);
    EXPECT_EQ(header->requested, c.to);
    EXPECT_TRUE(allBytes(resized, std::min(c.from, c.to), 0x3C));
    if (c.to > c.from) {
      EXPECT_TRUE(allBytes(bytesOf(resized) + c.from, c.to - c.from, 0));
    }
    EXPECT_TRUE(guardsIntact(resized));
    EXPECT_EQ(sourceOf(resized), source);
    ASSERT_TRUE(poolTestCheck(kPool));
    for (void* b : {resized, after, before}) free(b);
    ASSERT_TRUE(poolTestCheck(kPool));
  }
}

TEST_F(PoolTest, GrowingTheLastBlockOfASegmentMoves) {
  void* block = alloc(100);  // carved from the top: it ends the segment
  std::memset(block, 0x11, 100);
  void* moved = realloc(block, 300);
  ASSERT_NE(moved, nullptr);
  EXPECT_NE(moved, block);
  EXPECT_TRUE(allBytes(moved, 100, 0x11));
  EXPECT_TRUE(allBytes(bytesOf(moved) + 100, 200, 0));
  free(moved);
}

TEST_F(PoolTest, GrowingIntoAUsedNeighbourMovesAndFreesTheOld) {
  void* after = alloc(16);
  void* block = alloc(100);
  std::memset(block, 0x22, 100);
  void* moved = realloc(block, 200);
  ASSERT_NE(moved, nullptr);
  EXPECT_NE(moved, block);
  EXPECT_EQ(poolHeaderOf(block)->marker, kPoolFreeMarker);
  EXPECT_TRUE(allBytes(block, 100, kPoolFillByte));
  EXPECT_TRUE(allBytes(moved, 100, 0x22));
  free(moved);
  free(after);
}

// --- Randomised stress against a shadow model ---------------------------------

struct Shadow {
  void* block;
  size_t size;
  uint8_t byte;
};

size_t randomSize(std::mt19937& rng) {
  // Mostly small, sometimes large, rarely bigger than a segment.
  auto pick = rng() % 100;
  if (pick < 60) return rng() % 257;
  if (pick < 95) return rng() % 20000;
  if (pick < 99) return rng() % 70000;
  return 520000 + rng() % 100000;
}

TEST_F(PoolTest, RandomisedAllocFreeReallocAgreesWithAShadowModel) {
  std::mt19937 rng(20240611);
  std::vector<Shadow> live;
  uint8_t nextByte = 1;
  auto verify = [](const Shadow& s) {
    ASSERT_TRUE(allBytes(s.block, s.size, s.byte));
    ASSERT_EQ(poolHeaderOf(s.block)->requested, s.size);
    ASSERT_TRUE(guardsIntact(s.block));
  };
  for (int step = 0; step < 20000; ++step) {
    auto op = rng() % 10;
    if (op < 4 || live.empty()) {
      size_t size = randomSize(rng);
      void* block = alloc(size);
      ASSERT_NE(block, nullptr);
      ASSERT_TRUE(allBytes(block, size, 0));
      uint8_t byte = nextByte++;
      std::memset(block, byte, size);
      live.push_back({block, size, byte});
    } else if (op < 8) {
      // LIFO or random order.
      size_t at = rng() % 2 ? live.size() - 1 : rng() % live.size();
      verify(live[at]);
      free(live[at].block);
      live.erase(live.begin() + static_cast<long>(at));
    } else {
      Shadow& s = live[rng() % live.size()];
      verify(s);
      size_t size = rng() % 3 ? s.size + rng() % 200 - std::min<size_t>(s.size, 100) : randomSize(rng);
      void* block = realloc(s.block, size);
      ASSERT_NE(block, nullptr);
      ASSERT_TRUE(allBytes(block, std::min(size, s.size), s.byte));
      if (size > s.size) {
        ASSERT_TRUE(allBytes(bytesOf(block) + s.size, size - s.size, 0));
      }
      std::memset(block, s.byte, size);
      s.block = block;
      s.size = size;
    }
    if (step % 500 == 0) {
      ASSERT_TRUE(poolTestCheck(kPool)) << "step " << step;
      for (const Shadow& s : live) verify(s);
    }
  }
  for (const Shadow& s : live) {
    verify(s);
    free(s.block);
  }
  EXPECT_EQ(poolTestSegmentCount(kPool), 1u);
}

// --- Threads -----------------------------------------------------------------

TEST(PoolThreads, ConcurrentAllocFreeReallocKeepContentsApart) {
  constexpr unsigned kThreads = 4;
  constexpr unsigned kSharedPool = 6;
  std::atomic<bool> ok{true};
  // Blocks each thread hands over for another thread to free.
  std::vector<std::vector<void*>> handedOver(kThreads);
  auto work = [&](unsigned index) {
    std::mt19937 rng(index + 1);
    std::vector<Shadow> live;
    auto byte = static_cast<uint8_t>(0x40 + index);
    for (int step = 0; step < 3000; ++step) {
      if (live.size() < 50 && rng() % 2 == 0) {
        size_t size = rng() % 3000;
        void* block = PoolAlloc(kSharedPool, size, __FILE__, __LINE__);
        if (block == nullptr || !allBytes(block, size, 0)) ok = false;
        if (block != nullptr) {
          std::memset(block, byte, size);
          live.push_back({block, size, byte});
        }
      } else if (!live.empty()) {
        size_t at = rng() % live.size();
        Shadow s = live[at];
        if (!allBytes(s.block, s.size, byte)) ok = false;
        if (rng() % 4 == 0) {
          size_t size = rng() % 3000;
          void* block = PoolRealloc(kSharedPool, s.block, size, __FILE__, __LINE__);
          if (block == nullptr) {
            ok = false;
          } else {
            std::memset(block, byte, size);
            live[at] = {block, size, byte};
          }
        } else {
          PoolFree(kSharedPool, s.block);
          live.erase(live.begin() + static_cast<long>(at));
        }
      }
    }
    for (const Shadow& s : live) {
      if (!allBytes(s.block, s.size, byte)) ok = false;
      handedOver[index].push_back(s.block);
    }
  };
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < kThreads; ++i) threads.emplace_back(work, i);
  for (std::thread& t : threads) t.join();
  EXPECT_TRUE(ok);
  // Free every survivor from a thread other than its allocator, with pool 0
  // as the hint, concurrently.
  threads.clear();
  for (unsigned i = 0; i < kThreads; ++i) {
    threads.emplace_back([&handedOver, i] {
      for (void* block : handedOver[(i + 1) % kThreads]) PoolFree(kPoolDefault, block);
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_TRUE(poolTestCheck(kSharedPool));
  EXPECT_EQ(poolTestSegmentCount(kSharedPool), 1u);
}

TEST(PoolThreads, FirstUseFromManyThreadsSetsThePoolUpOnce) {
  constexpr unsigned kFreshPool = 7;
  std::vector<std::thread> threads;
  std::vector<void*> blocks(6);
  for (unsigned i = 0; i < blocks.size(); ++i) {
    threads.emplace_back([&blocks, i] { blocks[i] = PoolAlloc(kFreshPool, 100 + i, __FILE__, __LINE__); });
  }
  for (std::thread& t : threads) t.join();
  for (void* block : blocks) EXPECT_NE(block, nullptr);
  EXPECT_EQ(poolTestSegmentCount(kFreshPool), 1u);
  EXPECT_TRUE(poolTestCheck(kFreshPool));
  for (void* block : blocks) PoolFree(kFreshPool, block);
}

}  // namespace

// --- Placement replay -------------------------------------------------------------
//
// Where a block lands is part of the pool's behaviour: next fit from the
// rover, the bounded tight fit, splitting from the top, merging and giving
// segments back all show in it. A fixed trace of allocations, frees and
// resizes is replayed and every block handed out is recorded as (index of
// its segment in the pool's list, offset in that segment, block bytes);
// each window of operations is folded into a digest and compared with the
// digests recorded from the allocator whose search walked the free lists
// block by block. A faster search must choose the very same blocks.

struct TraceProfile {
  const char* name;
  uint32_t seed;
  unsigned slots;    // live blocks at most
  unsigned smallPct; // share of requests up to 256 bytes
  unsigned hugePct;  // share of requests beyond a default segment, in 1/1000
};

// A request size: mostly small, then log-uniform up to 64 KiB, rarely more
// than a default segment holds. Integer arithmetic only, so the trace is
// the same on every build.
size_t traceSize(std::mt19937& rng, const TraceProfile& p) {
  if (rng() % 1000 < p.hugePct) return 524000 + rng() % 200000;
  if (rng() % 100 < p.smallPct) return rng() % 257;
  auto shift = static_cast<unsigned>(4 + rng() % 13);  // 16 B .. 64 KiB
  return (size_t{1} << shift) + rng() % (size_t{1} << shift);
}

struct Placement {
  size_t segment;
  uintptr_t offset;
};

Placement placementOf(unsigned pool, const void* block) {
  auto p = reinterpret_cast<uintptr_t>(block);
  size_t count = poolTestSegmentCount(pool);
  for (size_t i = 0; i < count; ++i) {
    auto base = reinterpret_cast<uintptr_t>(poolTestSegmentBase(pool, i));
    if (p >= base && p < base + poolTestSegmentBytes(pool, i)) return {i, p - base};
  }
  return {~size_t{0}, 0};
}

uint64_t fold(uint64_t digest, uint64_t value) {
  for (int i = 0; i < 8; ++i) {
    digest ^= (value >> (8 * i)) & 0xFF;
    digest *= 0x100000001B3ull;  // FNV-1a
  }
  return digest;
}

constexpr size_t kTraceOps = 24000;
constexpr size_t kTraceWindow = 3000;
constexpr size_t kTraceWindows = kTraceOps / kTraceWindow + 1;  // the last: freeing the rest

struct TraceCase {
  TraceProfile profile;
  uint64_t digests[kTraceWindows];
};

std::vector<uint64_t> replayTrace(unsigned pool, const TraceProfile& p) {
  std::mt19937 rng(p.seed);
  std::vector<void*> blocks(p.slots, nullptr);
  std::vector<size_t> sizes(p.slots, 0);
  std::vector<unsigned> live;
  std::vector<uint64_t> digests;
  uint64_t digest = 0xCBF29CE484222325ull;
  auto record = [&](const void* block, size_t segments) {
    Placement at = placementOf(pool, block);
    digest = fold(digest, at.segment);
    digest = fold(digest, at.offset);
    digest = fold(digest, poolHeaderOf(const_cast<void*>(block))->size);
    digest = fold(digest, segments);
  };
  for (size_t op = 0; op < kTraceOps; ++op) {
    auto pick = static_cast<unsigned>(rng() % 100);
    bool wantAlloc = live.size() < p.slots / 4 || (pick < 45 && live.size() < p.slots);
    if (live.empty() || wantAlloc) {
      unsigned slot = 0;
      while (blocks[slot] != nullptr) ++slot;
      size_t size = traceSize(rng, p);
      blocks[slot] = PoolAlloc(pool, size, __FILE__, __LINE__);
      EXPECT_NE(blocks[slot], nullptr);
      if (blocks[slot] == nullptr) return digests;
      sizes[slot] = size;
      live.push_back(slot);
      record(blocks[slot], poolTestSegmentCount(pool));
    } else if (pick < 85) {
      size_t at = rng() % 2 ? live.size() - 1 : rng() % live.size();
      unsigned slot = live[at];
      live.erase(live.begin() + static_cast<long>(at));
      PoolFree(pool, blocks[slot]);
      blocks[slot] = nullptr;
      digest = fold(digest, poolTestSegmentCount(pool));
    } else {
      unsigned slot = live[rng() % live.size()];
      size_t size = sizes[slot];
      if (rng() % 2) {
        size_t delta = rng() % 257;  // -128 .. +128
        size = size + delta > 128 ? size + delta - 128 : 0;
      } else {
        size = traceSize(rng, p);
      }
      void* moved = PoolRealloc(pool, blocks[slot], size, __FILE__, __LINE__);
      EXPECT_NE(moved, nullptr);
      if (moved == nullptr) return digests;
      blocks[slot] = moved;
      sizes[slot] = size;
      record(moved, poolTestSegmentCount(pool));
    }
    if ((op + 1) % kTraceWindow == 0) {
      digests.push_back(digest);
      EXPECT_TRUE(poolTestCheck(pool)) << "after operation " << op;
    }
  }
  for (unsigned slot : live) {
    PoolFree(pool, blocks[slot]);
    digest = fold(digest, poolTestSegmentCount(pool));
  }
  digests.push_back(digest);
  return digests;
}

TEST_F(PoolTest, ATraceReplaysToTheSameBlockPlacements) {
  // Digests recorded from the search that walked the free list block by
  // block from the rover.
  const TraceCase cases[] = {
      {{"mixed sizes, up to 34 segments", 0x7E57, 1024, 30, 2},
       {14511317144110103806ull, 14062285722302356611ull, 16226433624355636692ull, 1665160617410348191ull,
        1893534854053903664ull, 15851881321060440431ull, 17940569118103662930ull, 10370097684227763655ull,
        17590566561338402526ull}},
      {{"mostly small blocks, few segments", 0x5EED, 600, 90, 0},
       {17154230800756956158ull, 4664513968671188939ull, 13627293556543288276ull, 11590987898483310460ull,
        173162043155334718ull, 17762063908275944492ull, 12214247529578949811ull, 5383840858620259445ull,
        1104669027865909047ull}},
      {{"few large blocks, segments come and go", 0xB16, 64, 5, 40},
       {13237009800820718571ull, 17968515662888708291ull, 7469599056975438329ull, 652053334335149643ull,
        4023109111377209724ull, 8250667399968791815ull, 5852072016938426511ull, 2834225753116381442ull,
        8759617217487157953ull}},
  };
  for (const TraceCase& c : cases) {
    SCOPED_TRACE(c.profile.name);
    poolTestReset(kPool);
    std::vector<uint64_t> got = replayTrace(kPool, c.profile);
    ASSERT_EQ(got.size(), kTraceWindows);
    std::string all;
    for (uint64_t d : got) all += std::to_string(d) + "ull, ";
    for (size_t w = 0; w < kTraceWindows; ++w) {
      // The first window that differs says where the choice changed.
      ASSERT_EQ(got[w], c.digests[w]) << "window " << w << " (operations from " << w * kTraceWindow
                                      << "); all digests: " << all;
    }
  }
}
