// Layout of the checking pools and the hooks that only tests use.
//
// A segment is one region from mmap: a 32-byte segment header, a 32-byte
// sentinel free block of size 0, then the blocks. A block is a 32-byte
// header, the caller's bytes, at least 4 spare bytes holding the guard
// pattern, and an 8-byte source tag at its end.
//
// On 64-bit Linux the headers keep their 32-byte size by storing list links
// as 32-bit offsets from the segment's start (0 = none; offset 0 is the
// segment header, never a block), the segment as a per-pool segment id, and
// the source file as the id of an interned copy of its name.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pool.h"

inline constexpr uint32_t kPoolSegmentMarker = 0x16CDCD16;
inline constexpr uint32_t kPoolFreeMarker = 0x17CDCD17;
inline constexpr uint32_t kPoolUsedMarker = 0x18CDCD18;
inline constexpr uint32_t kPoolTrailer = 0xCD1919CD;
inline constexpr uint32_t kPoolGuardWord = 0x7F7F7F7F;
inline constexpr uint8_t kPoolGuardByte = 0x7F;
inline constexpr uint8_t kPoolFillByte = 0xFD;
inline constexpr uint32_t kPoolSegmentBytes = 0x80000;  // 512 KiB
inline constexpr uint32_t kPoolSearchDepth = 16;
inline constexpr uint32_t kPoolTightFitMargin = 128;
inline constexpr size_t kPoolMaxRequest = 0x7FFFFFC0;
inline constexpr uint64_t kPoolMaxUnits = 0x4000000;  // 32-byte units; at or above fails
inline constexpr uint32_t kPoolHeaderBytes = 32;
inline constexpr uint32_t kPoolTagBytes = 8;
inline constexpr uint32_t kPoolSentinelOffset = 32;
inline constexpr uint32_t kPoolFirstBlockOffset = 64;

struct PoolSegmentHeader {
  uint32_t marker;    // kPoolSegmentMarker
  uint32_t rover;     // free block after which the next search starts
  uint32_t usedHead;  // newest used block (0 = none)
  uint32_t next;      // next segment id of the pool (0 = none)
  uint32_t prev;      // previous segment id (0 = none)
  uint32_t size;      // segment bytes, headers included
  uint32_t reserved[2];
};

struct PoolBlockHeader {
  uint32_t marker;     // kPoolFreeMarker or kPoolUsedMarker
  uint32_t size;       // block bytes, a multiple of 32, header and tag included
  uint32_t next;       // next block in its list (segment offset)
  uint32_t prev;       // previous block in its list (0 for the newest used block)
  uint32_t time;       // seconds of the allocation or last resize; 0 in a free remainder
  uint32_t requested;  // bytes the caller asked for
  uint32_t segment;    // id of the segment that holds the block
  uint32_t trailer;    // kPoolTrailer
};

struct PoolSourceTag {
  uint32_t file;  // interned source file name, see poolSourceName
  uint32_t line;
};

static_assert(sizeof(PoolSegmentHeader) == 32 && sizeof(PoolBlockHeader) == 32 &&
              sizeof(PoolSourceTag) == 8);

// B(n): the block bytes for a request of n bytes; leaves at least 4 spare
// bytes between the caller's data and the tag.
constexpr uint64_t poolBlockBytes(uint64_t n) { return ((n + 43) / 32 + 1) * 32; }

// The header of a block handed out by PoolAlloc.
inline PoolBlockHeader* poolHeaderOf(void* block) {
  return reinterpret_cast<PoolBlockHeader*>(static_cast<unsigned char*>(block) - kPoolHeaderBytes);
}

// The name behind an interned source-file id ("?" for an unknown id).
const char* poolSourceName(uint32_t id);

// The source tag (file name, line) of a live block.
void poolSourceOf(void* block, const char** file, int* line);

// --- Test hooks -------------------------------------------------------------

// Lets the next `successes` segment requests to the system succeed and makes
// the ones after fail: all of them, or with `once` only the first. A negative
// count switches the failures off.
void poolTestFailMapAfter(int successes, bool once = false);

// Gives every segment of `pool` back to the system and forgets the pool's
// blocks, so a test starts from an empty pool. Only for tests that own every
// block of that pool.
void poolTestReset(unsigned pool);

// Segments of a pool in list order (first segment first).
size_t poolTestSegmentCount(unsigned pool);
uint32_t poolTestSegmentBytes(unsigned pool, size_t index);
const void* poolTestSegmentBase(unsigned pool, size_t index);

// Walks every segment of a pool and checks what the allocator relies on:
// headers, blocks tiling the segment, the address-ordered circular free list
// with its sentinel, the used list, no two free neighbours left uncoalesced,
// the guard word of each used block. Returns false on the first fault found.
bool poolTestCheck(unsigned pool);
