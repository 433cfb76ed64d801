// The checking pool allocator: all working memory of the program (pattern
// images, row buffers, message copies, tables, texts) comes from here.
//
// Every block carries a 32-byte header with markers, the requested size and
// the allocation time, guard bytes behind the caller's data and the source
// position of the allocating call. Every free and resize verifies all of it;
// any damage, and any pointer no pool holds, stops the process at once with
// abort() (a debugger catches it). New memory is zero-filled, freed memory
// is overwritten with 0xFD.
//
// There are 8 pools (0..7); the program uses pool 0. Each pool has its own
// lock: all three functions may be called from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

inline constexpr unsigned kPoolCount = 8;
inline constexpr unsigned kPoolDefault = 0;

// A zero-filled block of `size` bytes (0 is allowed and gives a valid block).
// Null when `pool` >= 8, `size` >= 0x7FFFFFC1 or the system has no memory.
// `file` must point to a constant text (normally __FILE__).
void* PoolAlloc(unsigned pool, size_t size, const char* file, int line);

// Frees a block; null does nothing. `pool` is a hint: the block is found in
// whichever pool holds it.
void PoolFree(unsigned pool, void* block);

// Resizes a block, in place when it can, else by allocate + copy + free.
// Null `block` gives null and allocates nothing. On failure the old block
// stays valid and null is returned. A moved block keeps its first source tag.
void* PoolRealloc(unsigned pool, void* block, size_t size, const char* file, int line);

#define POOL_ALLOC(size) PoolAlloc(kPoolDefault, (size), __FILE__, __LINE__)
#define POOL_REALLOC(block, size) PoolRealloc(kPoolDefault, (block), (size), __FILE__, __LINE__)
#define POOL_FREE(block) PoolFree(kPoolDefault, (block))

// Owners of pool blocks. `PoolPtr<uint8_t> p(static_cast<uint8_t*>(POOL_ALLOC(n)));`
struct PoolDeleter {
  void operator()(void* block) const noexcept { PoolFree(kPoolDefault, block); }
};
template <typename T>
using PoolPtr = std::unique_ptr<T, PoolDeleter>;

// A pool block with its byte count, as pattern readers hand them out.
struct PoolBlock {
  PoolPtr<uint8_t> data;
  size_t size = 0;
};
