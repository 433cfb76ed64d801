// The checking pool allocator (see pool.h for the contract, pool_internal.h
// for the layout).
//
// Allocation is next-fit from a rover per segment over an address-ordered
// circular free list, refined by a bounded tight-fit search, so that large
// requests do not scan the whole pool. Freeing finds the block's segment by
// address, verifies every marker, link and guard it touches, and coalesces
// with free neighbours. Any damage stops the process with abort(): the
// allocator never tries to repair a pool, because whatever wrote over it has
// already corrupted someone's data.
//
// Every link is a 32-bit offset checked against its segment before use, so a
// damaged header makes a fatal fault rather than a wild read or write.
#include "platform/pool.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "platform/pool_internal.h"

namespace {

// Segment ids index a per-pool table; 0 means "no segment". 65535 segments
// of 512 KiB are 32 GiB, beyond any machine this program runs on.
constexpr uint32_t kMaxSegments = 65535;
// Emptied default-size segments kept for reuse: 2 MiB at most.
constexpr uint32_t kMaxSpareSegments = 4;
constexpr size_t kHugePageBytes = size_t{2} << 20;

size_t roundUpToPage(size_t bytes) {
  static const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page * page;
}

struct Pool {
  std::mutex lock;
  std::atomic<unsigned> setupCounter{0};
  std::atomic<bool> ready{false};
  // Settings, fixed at set-up.
  uint32_t segmentBytes = 0;
  uint8_t fillByte = 0;
  uint8_t guardByte = 0;
  uint32_t guardWord = 0;
  uint32_t searchDepth = 0;
  uint32_t tightFitMargin = 0;
  // Segment list, guarded by `lock`.
  uint32_t first = 0;
  uint32_t last = 0;
  // Where the search for a free id starts; 0 stands for 1, so that every
  // member starts as zero and the pools take no room in the program file.
  uint32_t idHint = 0;
  unsigned char* segments[kMaxSegments + 1] = {};
  // Per segment, an upper bound of its largest free block. A search skips a
  // segment whose bound is below the need: walking its free list would find
  // nothing and change nothing, and on a fragmented pool those fruitless
  // walks were most of an allocation's cost. A fruitless walk sets the bound
  // to the exact largest size it saw; frees raise it.
  uint32_t largestFree[kMaxSegments + 1] = {};
  // The last few emptied segments of the default size, kept mapped instead
  // of being given back: a workload that empties and refills segments would
  // otherwise pay a map, a populate of every page and an unmap each time.
  // They are not on the segment list, so no search ever sees them; taken
  // again, one is laid out exactly as a fresh segment.
  unsigned char* spares[kMaxSpareSegments] = {};
  uint32_t spareCount = 0;
  bool mappedDefault = false;  // a segment of small pages was mapped before
};

Pool gPools[kPoolCount];
std::atomic<unsigned> gTableCounter{0};
std::atomic<bool> gTableReady{false};

// Test hook state: remaining successful segment requests; mode 0 off,
// 1 fail from then on, 2 fail once.
std::atomic<int> gMapSuccesses{0};
std::atomic<int> gMapMode{0};

// Why the last fatal fault happened, for whoever opens the core dump.
const char* volatile gPoolFaultReason = nullptr;

[[noreturn]] void poolFault(const char* why) {
  gPoolFaultReason = why;
  std::abort();
}

void waitForFlag(const std::atomic<bool>& flag) {
  while (!flag.load(std::memory_order_acquire)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// --- Interned source-file names --------------------------------------------

struct InternTable {
  std::mutex lock;
  std::deque<std::string> names;  // index = id - 1; a deque never moves its strings
  std::unordered_map<std::string_view, uint32_t> ids;
};

InternTable& internTable() {
  // Never destroyed: blocks may still be allocated by static destructors.
  static InternTable* table = new InternTable;
  return *table;
}

// A small per-thread cache keyed by the text's address: the same __FILE__
// pointer comes back on nearly every call, and this keeps the shared table's
// lock off the allocation path.
struct InternCacheEntry {
  const char* text;
  uint32_t id;
};
thread_local InternCacheEntry tInternCache[16];

uint32_t internFile(const char* file) {
  if (file == nullptr) return 0;
  auto slot = (reinterpret_cast<uintptr_t>(file) >> 3) & 15;
  InternCacheEntry& entry = tInternCache[slot];
  if (entry.text == file) return entry.id;
  InternTable& table = internTable();
  uint32_t id = 0;
  {
    std::lock_guard guard(table.lock);
    std::string_view name(file);
    auto found = table.ids.find(name);
    if (found != table.ids.end()) {
      id = found->second;
    } else {
      table.names.emplace_back(name);
      id = static_cast<uint32_t>(table.names.size());
      table.ids.emplace(table.names.back(), id);
    }
  }
  entry = {file, id};
  return id;
}

// --- Set-up -----------------------------------------------------------------

// The first thread to arrive does the work; the others wait for the flag.
void setUpTable() {
  if (gTableReady.load(std::memory_order_acquire)) return;
  if (gTableCounter.fetch_add(1, std::memory_order_acq_rel) == 0) {
    internTable();
    gTableReady.store(true, std::memory_order_release);
  } else {
    waitForFlag(gTableReady);
  }
}

Pool& readyPool(unsigned number) {
  Pool& pool = gPools[number];
  if (pool.ready.load(std::memory_order_acquire)) return pool;
  setUpTable();
  if (pool.setupCounter.fetch_add(1, std::memory_order_acq_rel) == 0) {
    std::lock_guard guard(pool.lock);
    pool.segmentBytes = kPoolSegmentBytes;
    pool.fillByte = kPoolFillByte;
    pool.searchDepth = kPoolSearchDepth;
    pool.guardByte = kPoolGuardByte;
    pool.guardWord = kPoolGuardWord;
    pool.tightFitMargin = kPoolTightFitMargin;
    pool.ready.store(true, std::memory_order_release);
  } else {
    waitForFlag(pool.ready);
  }
  return pool;
}

uint32_t now() { return static_cast<uint32_t>(std::time(nullptr)); }

// --- Segments and blocks ------------------------------------------------------

struct Seg {
  unsigned char* base;
  uint32_t size;
  uint32_t id;

  PoolSegmentHeader* header() const { return reinterpret_cast<PoolSegmentHeader*>(base); }

  // A block header by its offset; a link that leaves the segment or is not
  // on the 32-byte grid can only come from damage.
  PoolBlockHeader* at(uint32_t off) const {
    if (off < kPoolSentinelOffset || (off & 31) != 0 || off > size - kPoolHeaderBytes) {
      poolFault("block link outside its segment");
    }
    return reinterpret_cast<PoolBlockHeader*>(base + off);
  }
  uint32_t offsetOf(const PoolBlockHeader* block) const {
    return static_cast<uint32_t>(reinterpret_cast<const unsigned char*>(block) - base);
  }
};

Seg segById(const Pool& pool, uint32_t id) {
  if (id == 0 || id > kMaxSegments || pool.segments[id] == nullptr) {
    poolFault("segment link to no segment");
  }
  unsigned char* base = pool.segments[id];
  auto* header = reinterpret_cast<PoolSegmentHeader*>(base);
  if (header->marker != kPoolSegmentMarker) poolFault("segment marker damaged");
  return {base, header->size, id};
}

// The test hook: whether this segment request is to be refused.
bool refusedForTest() {
  int mode = gMapMode.load(std::memory_order_relaxed);
  if (mode != 0 && gMapSuccesses.fetch_sub(1, std::memory_order_relaxed) <= 0) {
    if (mode == 2) gMapMode.store(0, std::memory_order_relaxed);
    return true;
  }
  return false;
}

uint64_t defaultSegmentUnits(const Pool& pool) {
  return std::min<uint64_t>((pool.segmentBytes - 33) / 32, 0x3FFFFFF);
}

// The size of a default segment, the only size kept as a spare.
uint64_t defaultSegmentBytes(const Pool& pool) { return defaultSegmentUnits(pool) * 32 + 64; }

// The length mapped for a segment of `bytes`: its pages; for a segment on
// huge pages, whole huge pages when that adds at most an eighth (a 2000 x
// 2000 picture's 3.8 MiB segment then lies on two huge pages, instead of one
// and 470 small pages that cost a fault each).
size_t segmentMapBytes(size_t bytes) {
  size_t length = roundUpToPage(bytes);
  if (bytes >= kHugePageBytes) {
    const size_t whole = (length + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    if (whole - length <= length / 8) length = whole;
  }
  return length;
}

// A segment of a large block (a picture's pattern image, a whole file)
// starts on a huge-page boundary and asks for huge pages: its first touch
// then costs one fault per 2 MiB instead of one per 4 KiB page, which was
// most of the time a big picture took to load. The over-mapped head and
// tail are given back at once, so the segment occupies its own mapping.
void* mapHuge(size_t bytes) {
  const size_t length = segmentMapBytes(bytes);
  void* raw = mmap(nullptr, length + kHugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (start + kHugePageBytes - 1) & ~uintptr_t{kHugePageBytes - 1};
  if (aligned > start) munmap(raw, aligned - start);
  const size_t tail = start + length + kHugePageBytes - (aligned + length);
  if (tail > 0) munmap(reinterpret_cast<void*>(aligned + length), tail);
  auto* memory = reinterpret_cast<void*>(aligned);
  (void)madvise(memory, length, MADV_HUGEPAGE);  // only advice: small pages still work
  return memory;
}

// Memory for a segment of `bytes`: the spare when it has that size, else
// fresh pages from the system.
void* mapSegment(Pool& pool, size_t bytes) {
  if (refusedForTest()) return nullptr;
  if (pool.spareCount > 0 && bytes == defaultSegmentBytes(pool)) {
    return pool.spares[--pool.spareCount];
  }
  if (bytes >= kHugePageBytes) return mapHuge(bytes);
  // A pool's first segment of small pages is all most programs ever
  // use, and only a part of it: its pages come as they are touched. A pool
  // that needs more is a busy one: its later segments get their pages at
  // once, with one call instead of a fault per page.
  const int populate = pool.mappedDefault ? MAP_POPULATE : 0;
  pool.mappedDefault = true;
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | populate, -1, 0);
  return memory == MAP_FAILED ? nullptr : memory;
}

void initFreeBlock(PoolBlockHeader* block, uint32_t size, uint32_t next, uint32_t prev,
                   uint32_t segment) {
  *block = {kPoolFreeMarker, size, next, prev, 0, 0, segment, kPoolTrailer};
}

// Creates a segment able to hold a block of `blockBytes` and appends it to
// the pool; 0 when no id is left or the system refuses.
uint32_t newSegment(Pool& pool, uint64_t blockBytes) {
  uint64_t units = blockBytes / 32;
  if (units >= kPoolMaxUnits) return 0;
  uint64_t defaultUnits = defaultSegmentUnits(pool);
  uint64_t take = std::max(units, defaultUnits);

  uint32_t id = 0;
  const uint32_t hint = pool.idHint == 0 ? 1 : pool.idHint;
  for (uint32_t i = 0; i < kMaxSegments; ++i) {
    uint32_t candidate = (hint - 1 + i) % kMaxSegments + 1;
    if (pool.segments[candidate] == nullptr) {
      id = candidate;
      break;
    }
  }
  if (id == 0) return 0;

  void* memory = mapSegment(pool, take * 32 + 64);
  if (memory == nullptr && take != units) {
    // A smaller region may still be there when the full segment is not.
    take = units;
    memory = mapSegment(pool, take * 32 + 64);
  }
  if (memory == nullptr) return 0;

  auto* base = static_cast<unsigned char*>(memory);
  auto size = static_cast<uint32_t>(take * 32 + 64);
  auto* header = reinterpret_cast<PoolSegmentHeader*>(base);
  *header = {kPoolSegmentMarker, kPoolSentinelOffset, 0, 0, pool.last, size, {0, 0}};
  Seg seg{base, size, id};
  initFreeBlock(seg.at(kPoolSentinelOffset), 0, kPoolFirstBlockOffset, kPoolFirstBlockOffset, id);
  initFreeBlock(seg.at(kPoolFirstBlockOffset), static_cast<uint32_t>(take * 32),
                kPoolSentinelOffset, kPoolSentinelOffset, id);

  pool.segments[id] = base;
  pool.largestFree[id] = static_cast<uint32_t>(take * 32);
  pool.idHint = id % kMaxSegments + 1;
  if (pool.last != 0) {
    segById(pool, pool.last).header()->next = id;
  } else {
    pool.first = id;
  }
  pool.last = id;
  return id;
}

void releaseSegment(Pool& pool, const Seg& seg) {
  PoolSegmentHeader* header = seg.header();
  if (header->prev != 0) {
    segById(pool, header->prev).header()->next = header->next;
  } else {
    pool.first = header->next;
  }
  if (header->next != 0) {
    segById(pool, header->next).header()->prev = header->prev;
  } else {
    pool.last = header->prev;
  }
  pool.segments[seg.id] = nullptr;
  if (pool.spareCount < kMaxSpareSegments && seg.size == defaultSegmentBytes(pool)) {
    pool.spares[pool.spareCount++] = seg.base;
  } else {
    munmap(seg.base, segmentMapBytes(seg.size));
  }
}

void checkFree(const PoolBlockHeader* block) {
  if (block->marker != kPoolFreeMarker) poolFault("free block marker damaged");
}

// Next-fit: the first free block of at least `need` bytes, starting after
// the rover and ending with the rover itself; 0 when there is none, with
// the largest size seen in `largest`.
uint32_t nextFit(const Seg& seg, uint32_t need, uint32_t* largest) {
  uint32_t rover = seg.header()->rover;
  uint32_t off = seg.at(rover)->next;
  uint32_t most = 0;
  for (uint32_t steps = 0;; ++steps) {
    if (steps > seg.size / 32) poolFault("free list does not close");
    const PoolBlockHeader* block = seg.at(off);
    checkFree(block);
    if (block->size >= need) return off;
    most = std::max(most, block->size);
    if (off == rover) {
      *largest = most;
      return 0;
    }
    off = block->next;
  }
}

// Tight fit: a candidate much larger than needed makes a bounded look at the
// free blocks after it, preferring a smaller one that still fits, so that
// one large request does not get carved out of the pool's last big region.
uint32_t tightFit(const Pool& pool, const Seg& seg, uint32_t cand, uint32_t need) {
  PoolBlockHeader* best = seg.at(cand);
  if (best->size - need <= pool.tightFitMargin) return cand;
  uint32_t stop = best->prev;
  uint32_t off = best->next;
  for (uint32_t looked = 0; looked < pool.searchDepth && off != stop; ++looked) {
    PoolBlockHeader* block = seg.at(off);
    if (block->size >= need) {
      // Follow a run of shrinking successors that still fit: its last one is
      // the tightest fit near here.
      PoolBlockHeader* tight = block;
      for (uint32_t steps = 0;; ++steps) {
        if (steps > seg.size / 32) poolFault("free list does not close");
        PoolBlockHeader* after = seg.at(tight->next);
        if (after->size < tight->size && after->size >= need) {
          tight = after;
        } else {
          break;
        }
      }
      if (tight->size < best->size) {
        checkFree(tight);
        best = tight;
        if (best->size - need <= pool.tightFitMargin) break;
      }
    }
    off = block->next;
  }
  return seg.offsetOf(best);
}

void unlinkFree(const Seg& seg, PoolBlockHeader* block) {
  seg.at(block->prev)->next = block->next;
  seg.at(block->next)->prev = block->prev;
}

struct Taken {
  unsigned char* block;
  uint32_t size;
};

// Takes a block of `need` bytes from a segment's free list under the lock.
bool takeFromSegment(Pool& pool, const Seg& seg, uint32_t need, uint32_t requested,
                     Taken* out) {
  if (need > pool.largestFree[seg.id]) return false;
  uint32_t cand = nextFit(seg, need, &pool.largestFree[seg.id]);
  if (cand == 0) return false;
  cand = tightFit(pool, seg, cand, need);
  PoolBlockHeader* found = seg.at(cand);
  uint32_t pred = found->prev;
  uint32_t off = cand;
  uint32_t size = need;
  if (found->size == need || found->size == need + 32) {
    // A 32-byte remainder could hold only a header: never made a block.
    size = found->size;
    unlinkFree(seg, found);
  } else {
    found->size -= need;
    off = cand + found->size;
  }
  PoolSegmentHeader* header = seg.header();
  PoolBlockHeader* block = seg.at(off);
  *block = {kPoolUsedMarker, size, header->usedHead, 0, now(), requested, seg.id, kPoolTrailer};
  if (header->usedHead != 0) seg.at(header->usedHead)->prev = off;
  header->usedHead = off;
  header->rover = pred;
  *out = {seg.base + off, size};
  return true;
}

bool allocLocked(Pool& pool, uint64_t need, uint32_t requested, Taken* out) {
  if (need >= kPoolMaxUnits * 32) return false;
  uint32_t id = pool.first;
  if (id == 0) {
    id = newSegment(pool, need);
    if (id == 0) return false;
  }
  for (;;) {
    Seg seg = segById(pool, id);
    if (need <= seg.size && takeFromSegment(pool, seg, static_cast<uint32_t>(need), requested, out)) {
      return true;
    }
    id = seg.header()->next;
    if (id == 0) {
      id = newSegment(pool, need);
      if (id == 0) return false;
    }
  }
}

void writeTag(unsigned char* block, uint32_t size, PoolSourceTag tag) {
  std::memcpy(block + size - kPoolTagBytes, &tag, sizeof tag);
}

PoolSourceTag readTag(const unsigned char* block, uint32_t size) {
  PoolSourceTag tag;
  std::memcpy(&tag, block + size - kPoolTagBytes, sizeof tag);
  return tag;
}

// Allocates and tags a block; its bytes from `zeroFrom` on are zeroed. Only
// a moving resize passes more than 0: it copies over the bytes before.
void* allocTagged(unsigned number, size_t size, PoolSourceTag tag, size_t zeroFrom = 0) {
  Pool& pool = readyPool(number);
  uint64_t need = poolBlockBytes(size);
  auto requested = static_cast<uint32_t>(size);
  Taken taken{};
  {
    std::lock_guard guard(pool.lock);
    if (!allocLocked(pool, need, requested, &taken)) return nullptr;
  }
  // The block is the caller's now: fill it outside the lock.
  unsigned char* data = taken.block + kPoolHeaderBytes;
  if (zeroFrom < size) std::memset(data + zeroFrom, 0, size - zeroFrom);
  std::memset(data + size, pool.guardByte, taken.size - kPoolHeaderBytes - kPoolTagBytes - size);
  writeTag(taken.block, taken.size, tag);
  return data;
}

// --- Finding and checking a block -----------------------------------------

struct Located {
  unsigned number;
  Pool* pool;
  Seg seg;
  uint32_t off;
};

bool findInPool(Pool& pool, uintptr_t header, Located* out) {
  for (uint32_t id = pool.first, steps = 0; id != 0; ++steps) {
    if (steps > kMaxSegments) poolFault("segment list does not end");
    Seg seg = segById(pool, id);
    auto base = reinterpret_cast<uintptr_t>(seg.base);
    if (header >= base + kPoolFirstBlockOffset && header <= base + seg.size - kPoolHeaderBytes) {
      out->pool = &pool;
      out->seg = seg;
      out->off = static_cast<uint32_t>(header - base);
      return true;
    }
    id = seg.header()->next;
  }
  return false;
}

// Finds the pool and segment holding a block's header, trying the hinted
// pool first; returns with that pool's lock held. A pointer no pool holds is
// a fatal fault.
Located locate(unsigned hint, void* data, std::unique_lock<std::mutex>& held) {
  auto header = reinterpret_cast<uintptr_t>(data) - kPoolHeaderBytes;
  Located found{};
  for (unsigned i = 0; i <= kPoolCount; ++i) {
    unsigned number = i == 0 ? hint : i - 1;
    if (number >= kPoolCount || (i != 0 && number == hint)) continue;
    Pool& pool = gPools[number];
    if (!pool.ready.load(std::memory_order_acquire)) continue;
    std::unique_lock lock(pool.lock);
    if (findInPool(pool, header, &found)) {
      found.number = number;
      held = std::move(lock);
      return found;
    }
  }
  poolFault("pointer from no pool");
}

// Everything a used block must show before it may be freed or resized.
PoolBlockHeader* checkUsed(const Pool& pool, const Seg& seg, uint32_t off) {
  if ((off & 31) != 0) poolFault("pointer not at a block");
  PoolBlockHeader* block = seg.at(off);
  if (block->marker != kPoolUsedMarker || block->trailer != kPoolTrailer) {
    poolFault("used block header damaged");
  }
  // The guard word behind the caller's bytes must lie inside the block.
  if (block->size < 64 || (block->size & 31) != 0 || block->size > seg.size - off ||
      static_cast<uint64_t>(block->requested) + 36 > block->size) {
    poolFault("used block size damaged");
  }
  if (block->segment != seg.id) poolFault("block names another segment");
  if (seg.header()->marker != kPoolSegmentMarker) poolFault("segment marker damaged");
  uint32_t guard;
  std::memcpy(&guard, seg.base + off + kPoolHeaderBytes + block->requested, sizeof guard);
  if (guard != pool.guardWord) poolFault("written past the end of a block");
  return block;
}

// The block's place in the free list found from the block itself: the
// first free block physically above it is its higher neighbour, whose
// previous link is the lower one. Only a few blocks are stepped over; on a
// fragmented segment this is usually much shorter than the list walk from
// the rover, and it ends in the same place.
bool findPlaceNearby(const Seg& seg, uint32_t off, uint32_t end, uint32_t* lowerOff) {
  constexpr int kSteps = 8;
  uint32_t at = end;
  for (int step = 0; step < kSteps; ++step) {
    if (at >= seg.size) {
      // Above every free block: the place is the wrap-around.
      *lowerOff = seg.at(kPoolSentinelOffset)->prev;
      return *lowerOff < off;
    }
    const PoolBlockHeader* block = seg.at(at);
    if (block->marker == kPoolFreeMarker) {
      *lowerOff = block->prev;
      return *lowerOff < off;
    }
    if (block->marker != kPoolUsedMarker || block->size < 64 || (block->size & 31) != 0 ||
        block->size > seg.size - at) {
      poolFault("block after a freed block damaged");
    }
    at += block->size;
  }
  return false;
}

// Frees a checked-in-place used block under its pool's lock.
void freeLocked(Pool& pool, const Seg& seg, uint32_t off) {
  PoolBlockHeader* block = checkUsed(pool, seg, off);
  PoolSegmentHeader* header = seg.header();
  if (block->prev != 0) {
    if (seg.at(block->prev)->next != off) poolFault("used list damaged");
  } else if (header->usedHead != off) {
    poolFault("used list damaged");
  }
  if (block->next != 0) {
    if (seg.at(block->next)->prev != off) poolFault("used list damaged");
  }
  uint32_t end = off + block->size;
  if (end < seg.size) {
    uint32_t marker = seg.at(end)->marker;
    if (marker != kPoolUsedMarker && marker != kPoolFreeMarker) {
      poolFault("block after a freed block damaged");
    }
  }

  std::memset(seg.base + end - kPoolTagBytes, pool.guardByte, kPoolTagBytes);
  if (block->prev != 0) {
    seg.at(block->prev)->next = block->next;
  } else {
    header->usedHead = block->next;
  }
  if (block->next != 0) seg.at(block->next)->prev = block->prev;
  block->marker = kPoolFreeMarker;

  // Find the block's place in the address-ordered free list: between a
  // lower and a higher free block, or at the wrap-around after the highest.
  // The walk starts at the rover and goes towards the block, down the
  // previous links when the block lies below the rover: the list is doubly
  // linked, and going the short way halves the walk on average.
  uint32_t lowerOff = header->rover;
  PoolBlockHeader* lower = seg.at(lowerOff);
  uint32_t nearby = 0;
  if (findPlaceNearby(seg, off, end, &nearby)) {
    lowerOff = nearby;
    lower = seg.at(lowerOff);
    checkFree(lower);
  } else if (off < lowerOff) {
    for (uint32_t steps = 0; lowerOff >= off; ++steps) {
      if (steps > seg.size / 32) poolFault("free list does not close");
      checkFree(lower);
      lowerOff = lower->prev;
      lower = seg.at(lowerOff);
    }
    checkFree(lower);
    if (lower->next <= off) poolFault("free list out of order");
  } else {
    for (uint32_t steps = 0;; ++steps) {
      if (steps > seg.size / 32) poolFault("free list does not close");
      checkFree(lower);
      uint32_t higherOff = lower->next;
      if (lowerOff < off && (off < higherOff || higherOff <= lowerOff)) break;
      lowerOff = higherOff;
      lower = seg.at(lowerOff);
    }
  }
  uint32_t higherOff = lower->next;
  PoolBlockHeader* higher = seg.at(higherOff);
  checkFree(higher);
  if (higherOff > off && end > higherOff) poolFault("freed block overlaps a free block");
  if (lowerOff + lower->size > off) poolFault("freed block overlaps a free block");

  std::memset(seg.base + off + kPoolHeaderBytes, pool.fillByte, block->requested);
  block->next = higherOff;
  block->prev = lowerOff;
  lower->next = off;
  higher->prev = off;
  header->rover = lowerOff;

  if (end == higherOff) {
    block->size += higher->size;
    unlinkFree(seg, higher);
    std::memset(higher, pool.fillByte, kPoolHeaderBytes);
  }
  uint32_t merged = block->size;
  if (lowerOff + lower->size == off) {
    lower->size += block->size;
    merged = lower->size;
    unlinkFree(seg, block);
    std::memset(block, pool.fillByte, kPoolHeaderBytes);
  }
  pool.largestFree[seg.id] = std::max(pool.largestFree[seg.id], merged);

  // Only the first segment stays for the life of the process.
  if (header->usedHead == 0 && seg.id != pool.first) releaseSegment(pool, seg);
}

void fill(unsigned char* from, unsigned char* to, uint8_t byte) {
  if (to > from) std::memset(from, byte, static_cast<size_t>(to - from));
}

}  // namespace

void* PoolAlloc(unsigned pool, size_t size, const char* file, int line) {
  if (pool >= kPoolCount || size > kPoolMaxRequest) return nullptr;
  return allocTagged(pool, size, {internFile(file), static_cast<uint32_t>(line)});
}

void PoolFree(unsigned pool, void* block) {
  if (block == nullptr) return;
  std::unique_lock<std::mutex> held;
  Located at = locate(pool, block, held);
  freeLocked(*at.pool, at.seg, at.off);
}

void* PoolRealloc(unsigned pool, void* block, size_t size, const char* file, int line) {
  // A moved block keeps the tag of its first allocation, not this call's.
  (void)file;
  (void)line;
  if (block == nullptr) return nullptr;
  std::unique_lock<std::mutex> held;
  Located at = locate(pool, block, held);
  Pool& owner = *at.pool;
  const Seg& seg = at.seg;
  PoolBlockHeader* header = checkUsed(owner, seg, at.off);
  uint32_t oldRequested = header->requested;
  PoolSourceTag tag = readTag(seg.base + at.off, header->size);
  if (size <= kPoolMaxRequest) {
    auto requested = static_cast<uint32_t>(size);
    uint64_t need = poolBlockBytes(size);
    uint32_t have = header->size;
    auto* data = static_cast<unsigned char*>(block);
    if (need == have || (need < have && have - need == 32)) {
      header->requested = requested;
      header->time = now();
      held.unlock();
      if (requested > oldRequested) {
        fill(data + oldRequested, data + requested, 0);
      } else if (need == have) {
        fill(data + requested, data + oldRequested, owner.guardByte);
      } else {
        fill(data + requested, data + have - kPoolHeaderBytes - kPoolTagBytes, owner.guardByte);
      }
      return block;
    }
    if (need < have) {
      // Cut the tail off as a used block of its own and free it, so that it
      // merges with whatever free space follows.
      auto cutOff = static_cast<uint32_t>(at.off + need);
      uint32_t cutSize = have - static_cast<uint32_t>(need);
      PoolSegmentHeader* segHeader = seg.header();
      PoolBlockHeader* cut = seg.at(cutOff);
      *cut = {kPoolUsedMarker, cutSize, segHeader->usedHead, 0, now(), cutSize - 36, seg.id,
              kPoolTrailer};
      std::memcpy(seg.base + cutOff + cutSize - 4, &owner.guardWord, 4);
      if (segHeader->usedHead != 0) seg.at(segHeader->usedHead)->prev = cutOff;
      segHeader->usedHead = cutOff;
      header->size = static_cast<uint32_t>(need);
      header->requested = requested;
      header->time = now();
      if (requested > oldRequested) fill(data + oldRequested, data + requested, 0);
      fill(data + requested, data + need - kPoolHeaderBytes - kPoolTagBytes, owner.guardByte);
      writeTag(seg.base + at.off, header->size, tag);
      freeLocked(owner, seg, cutOff);
      return block;
    }
    uint32_t end = at.off + have;
    if (end < seg.size) {
      PoolBlockHeader* after = seg.at(end);
      if (after->marker == kPoolFreeMarker && after->segment == seg.id &&
          static_cast<uint64_t>(have) + after->size >= need) {
        if (after->size > seg.size - end) poolFault("free block size damaged");
        uint32_t total = have + after->size;
        PoolSegmentHeader* segHeader = seg.header();
        if (segHeader->rover == end) segHeader->rover = after->prev;
        if (need + 32 >= total) {
          unlinkFree(seg, after);
          header->size = total;
        } else {
          uint32_t prev = after->prev;
          uint32_t next = after->next;
          auto restOff = static_cast<uint32_t>(at.off + need);
          initFreeBlock(seg.at(restOff), total - static_cast<uint32_t>(need), next, prev, seg.id);
          seg.at(prev)->next = restOff;
          seg.at(next)->prev = restOff;
          header->size = static_cast<uint32_t>(need);
        }
        header->requested = requested;
        header->time = now();
        uint32_t newSize = header->size;
        held.unlock();
        fill(data + oldRequested, data + requested, 0);
        fill(data + requested, data + newSize - kPoolHeaderBytes - kPoolTagBytes, owner.guardByte);
        writeTag(seg.base + at.off, newSize, tag);
        return block;
      }
    }
  }
  unsigned number = at.number;
  held.unlock();
  const size_t kept = std::min<size_t>(oldRequested, size);
  void* moved = size <= kPoolMaxRequest ? allocTagged(number, size, tag, kept) : nullptr;
  if (moved == nullptr) return nullptr;
  std::memcpy(moved, block, kept);
  PoolFree(number, block);
  return moved;
}

const char* poolSourceName(uint32_t id) {
  InternTable& table = internTable();
  std::lock_guard guard(table.lock);
  if (id == 0 || id > table.names.size()) return "?";
  return table.names[id - 1].c_str();
}

void poolSourceOf(void* block, const char** file, int* line) {
  PoolBlockHeader* header = poolHeaderOf(block);
  PoolSourceTag tag = readTag(reinterpret_cast<unsigned char*>(header), header->size);
  *file = poolSourceName(tag.file);
  *line = static_cast<int>(tag.line);
}

// --- Test hooks -------------------------------------------------------------

void poolTestFailMapAfter(int successes, bool once) {
  gMapSuccesses.store(successes, std::memory_order_relaxed);
  gMapMode.store(successes < 0 ? 0 : (once ? 2 : 1), std::memory_order_relaxed);
}

void poolTestReset(unsigned number) {
  if (number >= kPoolCount) return;
  Pool& pool = readyPool(number);
  std::lock_guard guard(pool.lock);
  while (pool.first != 0) {
    Seg seg = segById(pool, pool.first);
    pool.first = seg.header()->next;
    pool.segments[seg.id] = nullptr;
    munmap(seg.base, segmentMapBytes(seg.size));
  }
  pool.last = 0;
  pool.idHint = 1;
  pool.mappedDefault = false;
  while (pool.spareCount > 0) {
    munmap(pool.spares[--pool.spareCount], defaultSegmentBytes(pool));
  }
}

namespace {
const PoolSegmentHeader* segmentAtIndex(Pool& pool, size_t index) {
  for (uint32_t id = pool.first; id != 0;) {
    Seg seg = segById(pool, id);
    if (index-- == 0) return seg.header();
    id = seg.header()->next;
  }
  return nullptr;
}
}  // namespace

size_t poolTestSegmentCount(unsigned number) {
  Pool& pool = readyPool(number);
  std::lock_guard guard(pool.lock);
  size_t count = 0;
  for (uint32_t id = pool.first; id != 0; id = segById(pool, id).header()->next) ++count;
  return count;
}

uint32_t poolTestSegmentBytes(unsigned number, size_t index) {
  Pool& pool = readyPool(number);
  std::lock_guard guard(pool.lock);
  const PoolSegmentHeader* header = segmentAtIndex(pool, index);
  return header == nullptr ? 0 : header->size;
}

const void* poolTestSegmentBase(unsigned number, size_t index) {
  Pool& pool = readyPool(number);
  std::lock_guard guard(pool.lock);
  return segmentAtIndex(pool, index);
}

bool poolTestCheck(unsigned number) {
  Pool& pool = readyPool(number);
  std::lock_guard guard(pool.lock);
  uint32_t prevId = 0;
  for (uint32_t id = pool.first; id != 0;) {
    if (id > kMaxSegments || pool.segments[id] == nullptr) return false;
    unsigned char* base = pool.segments[id];
    auto* header = reinterpret_cast<const PoolSegmentHeader*>(base);
    if (header->marker != kPoolSegmentMarker || header->prev != prevId) return false;
    uint32_t size = header->size;
    auto blockAt = [&](uint32_t off) { return reinterpret_cast<const PoolBlockHeader*>(base + off); };
    // Sentinel, then blocks tiling the rest of the segment.
    const PoolBlockHeader* sentinel = blockAt(kPoolSentinelOffset);
    if (sentinel->marker != kPoolFreeMarker || sentinel->size != 0) return false;
    size_t freeBlocks = 0;
    size_t usedBlocks = 0;
    uint32_t largest = 0;
    bool lastWasFree = false;
    bool roverSeen = header->rover == kPoolSentinelOffset;
    uint32_t off = kPoolFirstBlockOffset;
    while (off < size) {
      if (size - off < 64) return false;
      const PoolBlockHeader* block = blockAt(off);
      if (block->size < 64 || (block->size & 31) != 0 || block->size > size - off) return false;
      if (block->trailer != kPoolTrailer || block->segment != id) return false;
      if (block->marker == kPoolFreeMarker) {
        if (lastWasFree) return false;  // two free neighbours left uncoalesced
        ++freeBlocks;
        largest = std::max(largest, block->size);
        lastWasFree = true;
        roverSeen = roverSeen || header->rover == off;
      } else if (block->marker == kPoolUsedMarker) {
        if (static_cast<uint64_t>(block->requested) + 36 > block->size) return false;
        uint32_t guardWord;
        std::memcpy(&guardWord, base + off + 32 + block->requested, 4);
        if (guardWord != kPoolGuardWord) return false;
        ++usedBlocks;
        lastWasFree = false;
      } else {
        return false;
      }
      off += block->size;
    }
    if (!roverSeen) return false;
    if (largest > pool.largestFree[id]) return false;  // the search would skip a fit
    // The free list: circular, address ordered from the sentinel.
    size_t listed = 0;
    uint32_t at = kPoolSentinelOffset;
    for (;;) {
      uint32_t next = blockAt(at)->next;
      if (next < kPoolSentinelOffset || next >= size || blockAt(next)->prev != at) return false;
      if (next == kPoolSentinelOffset) break;
      if (next <= at || blockAt(next)->marker != kPoolFreeMarker) return false;
      if (++listed > freeBlocks) return false;
      at = next;
    }
    if (listed != freeBlocks) return false;
    // The used list, newest first.
    size_t used = 0;
    uint32_t prev = 0;
    for (uint32_t u = header->usedHead; u != 0; u = blockAt(u)->next) {
      if (u < kPoolFirstBlockOffset || u >= size || blockAt(u)->marker != kPoolUsedMarker ||
          blockAt(u)->prev != prev || ++used > usedBlocks) {
        return false;
      }
      prev = u;
    }
    if (used != usedBlocks) return false;
    if (usedBlocks == 0 && id != pool.first) return false;  // should have been released
    prevId = id;
    id = header->next;
  }
  return pool.last == prevId;
}
