// The pattern image record: its bit operations, the colour statistics every
// reader finishes with, and the file steps of the reader contract (loading
// the input, delivering the result, ".sti" files written and read back).
#include "Common/sti.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

void setFlag(Sti* s, uint32_t bit, int on) {
  if (on != 0) {
    s->flags |= bit;
  } else {
    s->flags &= ~bit;
  }
}

// Marks which of the 256 values occur in one row and returns how many.
// Marking without a test first keeps the loop free of branches that a
// picture's pixels would make unpredictable.
unsigned markRow(const uint8_t* row, size_t n, bool seen[256]) {
  std::memset(seen, 0, 256 * sizeof(bool));
  for (size_t i = 0; i < n; ++i) seen[row[i]] = true;
  unsigned count = 0;
  for (unsigned v = 0; v < 256; ++v) count += seen[v] ? 1u : 0u;
  return count;
}

// Per-row pixel counts of the 256 values, kept in four tables that take the
// pixels in turn: a run of one value then does not make every increment
// wait for the one before it.
struct RowHistogram {
  uint32_t part[4][256] = {};

  void add(const uint8_t* row, size_t n) {
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
      ++part[0][row[i]];
      ++part[1][row[i + 1]];
      ++part[2][row[i + 2]];
      ++part[3][row[i + 3]];
    }
    for (; i < n; ++i) ++part[0][row[i]];
  }
  // The count of value v, clearing it for the next row.
  uint32_t take(unsigned v) {
    uint32_t c = part[0][v] + part[1][v] + part[2][v] + part[3][v];
    part[0][v] = part[1][v] = part[2][v] = part[3][v] = 0;
    return c;
  }
};

// Closes a descriptor on every path out of a function.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

bool writeAll(int fd, const uint8_t* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

std::atomic<unsigned> gTempCounter{0};

}  // namespace

const char* stiResultName(int result) {
  if (result >= 0) return "success";
  switch (result) {
    case kStiTooLarge:
      return "the picture is larger than the format allows";
    case kStiCannotOpen:
      return "the file cannot be opened or the output cannot be written";
    case kStiBadFormat:
      return "not a file of this format";
    case kStiUnsupported:
      return "a variant of the format that is not read";
    case kStiUnsupported2:
      return "an unsupported variant or broken run-length data";
    case kStiInconsistent:
      return "inconsistent content (rows of different lengths or characters outside the alphabet)";
    case kStiTooManyColors:
      return "the picture has more colours than a pattern can hold (256)";
    case kStiDanglingRef:
      return "a reference inside the file points to nothing";
    case kStiBadSequence:
      return "no recognisable carriage pass sequence";
    case kStiNoMemory:
      return "not enough memory for the image";
    default:
      return "unknown failure";
  }
}

bool stiGetWrap(const Sti* s) { return (s->flags & kStiFlagWrap) != 0; }
void stiSetWrap(Sti* s, int on) { setFlag(s, kStiFlagWrap, on); }
bool stiHasMemo(const Sti* s) { return (s->flags & kStiFlagMemo) != 0; }
void stiSetMemo(Sti* s, int on) { setFlag(s, kStiFlagMemo, on); }
bool stiHasRowColors(const Sti* s) { return (s->flags & kStiFlagRowColors) != 0; }
void stiSetRowColors(Sti* s, int on) { setFlag(s, kStiFlagRowColors, on); }
bool stiHasFeeders(const Sti* s) { return (s->flags & kStiFlagFeeders) != 0; }
void stiSetFeeders(Sti* s, int on) { setFlag(s, kStiFlagFeeders, on); }

int stiMaxColorsPerRow(const Sti* s) {
  bool seen[256];
  unsigned best = 0;
  for (unsigned r = 0; r < s->rows; ++r) {
    unsigned n = markRow(stiRow(s, r), s->stitches, seen);
    if (n > best) best = n;
  }
  return static_cast<int>(best);
}

int stiCountColors(const Sti* s) {
  bool seen[256];
  return static_cast<int>(markRow(s->pixels, stiPixelCount(s), seen));
}

uint8_t stiMirrorSymbol(uint8_t c) {
  switch (c) {
    case '\'':
      return '(';
    case '(':
      return '\'';
    case ')':
      return '*';
    case '*':
      return ')';
    case 0xB1:
      return 0xB3;
    case 0xB3:
      return 0xB1;
    default:
      return c;
  }
}

Sti* stiAlloc(uint16_t rows, uint16_t stitches, size_t extraBytes, size_t* outSize) {
  if (outSize != nullptr) *outSize = 0;
  const size_t pixels = static_cast<size_t>(rows) * stitches;
  // Without an extra block the record ends in the NUL terminator; with one,
  // the block takes the terminator's place and a spare byte follows it.
  const size_t tail = extraBytes == 0 ? 1 : extraBytes + 1;
  if (extraBytes > SIZE_MAX - kStiPixelOffset - pixels - 1) return nullptr;
  const size_t size = kStiPixelOffset + pixels + tail;
  auto* s = static_cast<Sti*>(POOL_ALLOC(size));
  if (s == nullptr) return nullptr;
  std::memcpy(s->magic, "Sti", 4);
  s->rows = rows;
  s->stitches = stitches;
  s->mainColor = kStiNoMainColor;
  s->kind = 0;
  s->colorCount = 0;
  s->flags = 0;
  if (outSize != nullptr) *outSize = size;
  return s;
}

void stiColorStatistics(Sti* s, StiTieRule rule) {
  uint32_t rowCount[256] = {};
  uint64_t total[256] = {};
  unsigned most = 0;
  RowHistogram histogram;
  for (unsigned r = 0; r < s->rows; ++r) {
    histogram.add(stiRow(s, r), s->stitches);
    unsigned n = 0;
    for (unsigned v = 0; v < 256; ++v) {
      const uint32_t c = histogram.take(v);
      const uint32_t occurs = c != 0 ? 1u : 0u;
      n += occurs;
      rowCount[v] += occurs;
      total[v] += c;
    }
    if (n > most) most = n;
  }
  // A row holding all 256 values would wrap the byte to 0; 255 is the most
  // the field can say (and at least 1 is promised even for no rows).
  if (most < 1) most = 1;
  if (most > 255) most = 255;
  s->colorCount = static_cast<uint8_t>(most);

  for (unsigned v = 0; v < 256; ++v) {
    if (rowCount[v] != 0) s->palette[v].flags = kStiEntryUsed;
  }

  unsigned best = 0;
  uint32_t bestRows = 0;
  uint64_t bestTotal = 0;
  for (unsigned v = 0; v < 256; ++v) {
    bool rowsBeat = rule == StiTieRule::Strict ? rowCount[v] > bestRows : rowCount[v] >= bestRows;
    if (rowsBeat && total[v] > bestTotal) {
      best = v;
      bestRows = rowCount[v];
      bestTotal = total[v];
    }
  }
  s->palette[best].flags = static_cast<uint8_t>(s->palette[best].flags | kStiEntryMain);
  s->mainColor = static_cast<uint16_t>(best);
}

int stiLoadFile(const char* path, size_t extra, PoolBlock& out) {
  out.data.reset();
  out.size = 0;
  if (path == nullptr || *path == '\0') return kStiCannotOpen;
  Fd f;
  f.fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (f.fd < 0) return kStiCannotOpen;
  struct stat st {};
  // Only regular files have a length to read whole; a folder, a pipe or a
  // device would read nothing or never end.
  if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return kStiCannotOpen;
  const auto length = static_cast<size_t>(st.st_size);
  if (length > SIZE_MAX - extra) return kStiNoMemory;
  PoolPtr<uint8_t> block(static_cast<uint8_t*>(POOL_ALLOC(length + extra)));
  if (!block) return kStiNoMemory;
  size_t got = 0;
  while (got < length) {
    ssize_t n = ::read(f.fd, block.get() + got, length - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return kStiCannotOpen;
    }
    if (n == 0) break;  // the file shrank while we read it: take what is there
    got += static_cast<size_t>(n);
  }
  out.data = std::move(block);
  out.size = got;
  return 0;
}

int stiInput(const char* inPath, const uint8_t* inBuffer, size_t inSize, size_t extra, PoolBlock& owned,
             std::span<const uint8_t>& bytes) {
  owned.data.reset();
  owned.size = 0;
  if (inBuffer != nullptr) {
    bytes = std::span<const uint8_t>(inBuffer, inSize);
    return 0;
  }
  bytes = {};
  int rc = stiLoadFile(inPath, extra, owned);
  if (rc != 0) return rc;
  bytes = std::span<const uint8_t>(owned.data.get(), owned.size);
  return 0;
}

// A mapped picture file that another program shortens while it is parsed
// (an editor saving over it) would stop the process with SIGBUS at the next
// page past the new end. The handler finds the mapping the fault lies in,
// lays zero pages over the rest of it so the parse can run on, and marks it
// cut; the reader then reports the file unreadable. Faults outside every
// mapping go to the handler there was before.
namespace {

constexpr int kGuardSlots = 32;

struct GuardSlot {
  std::atomic<uintptr_t> begin{0};  // 0: free
  std::atomic<uintptr_t> end{0};    // past the mapping's last page
  std::atomic<int> cut{0};
};

GuardSlot gGuard[kGuardSlots];
struct sigaction gPreviousBus {};
uintptr_t gPageSize = 4096;
std::once_flag gGuardInstalled;

void onBusError(int sig, siginfo_t* info, void* context) {
  const auto at = reinterpret_cast<uintptr_t>(info->si_addr);
  for (GuardSlot& slot : gGuard) {
    const uintptr_t begin = slot.begin.load(std::memory_order_acquire);
    const uintptr_t end = slot.end.load(std::memory_order_acquire);
    if (begin == 0 || at < begin || at >= end) continue;
    const uintptr_t page = at & ~(gPageSize - 1);
    void* zeros = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (zeros != MAP_FAILED) {
      slot.cut.store(1, std::memory_order_release);
      return;
    }
  }
  if ((gPreviousBus.sa_flags & SA_SIGINFO) != 0 && gPreviousBus.sa_sigaction != nullptr) {
    gPreviousBus.sa_sigaction(sig, info, context);
    return;
  }
  if ((gPreviousBus.sa_flags & SA_SIGINFO) == 0 && gPreviousBus.sa_handler != SIG_DFL &&
      gPreviousBus.sa_handler != SIG_IGN) {
    gPreviousBus.sa_handler(sig);
    return;
  }
  ::signal(SIGBUS, SIG_DFL);
  ::raise(SIGBUS);
}

void installGuard() {
  gPageSize = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  struct sigaction sa {};
  sa.sa_sigaction = onBusError;
  sa.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGBUS, &sa, &gPreviousBus);
}

// A free slot for the mapping, or -1 when all are taken (the file is then
// read instead of mapped).
int guardMapping(const void* memory, size_t length) {
  std::call_once(gGuardInstalled, installGuard);
  const auto begin = reinterpret_cast<uintptr_t>(memory);
  const uintptr_t end = (begin + length + gPageSize - 1) & ~(gPageSize - 1);
  for (int i = 0; i < kGuardSlots; ++i) {
    uintptr_t expected = 0;
    GuardSlot& slot = gGuard[i];
    // Claimed with a placeholder so no fault matches it half set up.
    if (!slot.begin.compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) continue;
    slot.cut.store(0, std::memory_order_relaxed);
    slot.end.store(end, std::memory_order_release);
    slot.begin.store(begin, std::memory_order_release);
    return i;
  }
  return -1;
}

void unguardMapping(int i) {
  if (i < 0) return;
  gGuard[i].end.store(0, std::memory_order_release);
  gGuard[i].begin.store(0, std::memory_order_release);
}

}  // namespace

StiInput::~StiInput() {
  if (mapped != nullptr) ::munmap(mapped, mappedBytes);
  unguardMapping(guard);
  if (fd >= 0) ::close(fd);
}

bool StiInput::cut() const {
  return readShort || (guard >= 0 && gGuard[guard].cut.load(std::memory_order_acquire) != 0);
}

std::span<const uint8_t> StiInput::view(std::span<const uint8_t> part) {
  if (mapped == nullptr || fd < 0 || part.empty() || part.size() > kWindowBytes) return part;
  const auto* base = static_cast<const uint8_t*>(mapped);
  if (part.data() < base || part.data() + part.size() > base + mappedBytes) return part;
  const auto offset = static_cast<size_t>(part.data() - base);
  if (offset < windowStart || offset + part.size() > windowStart + windowFilled) {
    if (!fillWindow(offset)) return part;
  }
  return {window.data.get() + (offset - windowStart), part.size()};
}

// Reads the file from `offset` into the window, as much as fits. A file
// that ends early (shortened since it was mapped) or a failed read leaves
// zeros behind what was read and marks the input cut, as the mapping would.
bool StiInput::fillWindow(size_t offset) {
  if (!window.data) {
    window.data.reset(static_cast<uint8_t*>(POOL_ALLOC(kWindowBytes)));
    if (!window.data) return false;
    window.size = kWindowBytes;
  }
  const size_t want = std::min(kWindowBytes, mappedBytes - offset);
  size_t got = 0;
  while (got < want) {
    const ssize_t r = ::pread(fd, window.data.get() + got, want - got, static_cast<off_t>(offset + got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  if (got < want) {
    std::memset(window.data.get() + got, 0, want - got);
    readShort = true;
  }
  windowStart = offset;
  windowFilled = want;
  return true;
}

void StiInput::releaseMapped(size_t offset) {
  static const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  size_t end = std::min(offset, mappedBytes) / page * page;
  if (end <= released) return;
  // A private read-only file mapping: dropped pages read back from the file.
  ::madvise(static_cast<uint8_t*>(mapped) + released, end - released, MADV_DONTNEED);
  released = end;
}

int stiOpenInput(const char* inPath, const uint8_t* inBuffer, size_t inSize, size_t extra, StiInput& in) {
  if (inBuffer != nullptr || extra != 0) return stiInput(inPath, inBuffer, inSize, extra, in.loaded, in.bytes);
  if (inPath == nullptr || *inPath == '\0') return kStiCannotOpen;
  Fd f;
  f.fd = ::open(inPath, O_RDONLY | O_CLOEXEC);
  if (f.fd < 0) return kStiCannotOpen;
  struct stat st {};
  if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return kStiCannotOpen;
  const auto length = static_cast<size_t>(st.st_size);
  if (length > 0) {
    void* memory = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, f.fd, 0);
    if (memory != MAP_FAILED && (in.guard = guardMapping(memory, length)) < 0) {
      ::munmap(memory, length);
      memory = MAP_FAILED;
    }
    if (memory != MAP_FAILED) {
      ::madvise(memory, length, MADV_SEQUENTIAL);
      in.fd = f.fd;
      f.fd = -1;
      in.mapped = memory;
      in.mappedBytes = length;
      in.bytes = std::span<const uint8_t>(static_cast<const uint8_t*>(memory), length);
      return 0;
    }
  }
  // Empty, or a file system that cannot map: read it whole.
  return stiInput(inPath, nullptr, 0, 0, in.loaded, in.bytes);
}

std::string stiAutoPath(const char* inPath) {
  std::string path = inPath != nullptr ? inPath : "";
  size_t nameStart = path.find_last_of("/\\");
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < nameStart) return path + ".sti";
  return path.substr(0, dot + 1) + "sti";
}

int stiWriteFile(const char* path, const Sti* image, size_t size) { return stiWriteBytes(path, image, size); }

int stiWriteBytes(const char* path, const void* data, size_t size) {
  if (path == nullptr || *path == '\0' || data == nullptr) return kStiCannotOpen;
  // Write beside the target and rename over it, so a reader of the file
  // never sees half a record and a failed write leaves the old file intact.
  char temp[4096];
  int n = std::snprintf(temp, sizeof temp, "%s.%ld.%u.tmp", path, static_cast<long>(::getpid()),
                        gTempCounter.fetch_add(1));
  if (n < 0 || static_cast<size_t>(n) >= sizeof temp) return kStiCannotOpen;
  Fd f;
  f.fd = ::open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (f.fd < 0) return kStiCannotOpen;
  bool ok = writeAll(f.fd, static_cast<const uint8_t*>(data), size);
  ok = ::close(f.fd) == 0 && ok;
  f.fd = -1;
  if (!ok || ::rename(temp, path) != 0) {
    ::unlink(temp);
    return kStiCannotOpen;
  }
  return 0;
}

int stiDeliver(Sti* image, size_t size, const char* outPath, Sti** outImage, size_t* outSize,
               const char* inPath) {
  PoolPtr<Sti> owner(image);
  if (image == nullptr) return kStiNoMemory;
  if (outPath == nullptr && outImage != nullptr) {
    *outImage = owner.release();
    if (outSize != nullptr) *outSize = size;
    return 0;
  }
  if (outPath != nullptr) return stiWriteFile(outPath, image, size);
  if (inPath == nullptr) return kStiCannotOpen;
  std::string automatic = stiAutoPath(inPath);
  return stiWriteFile(automatic.c_str(), image, size);
}

int stiReadFile(const char* path, Sti** outImage, size_t* outSize) {
  if (outImage == nullptr) return kStiCannotOpen;
  PoolBlock block;
  int rc = stiLoadFile(path, 0, block);
  if (rc != 0) return rc;
  if (block.size < kStiPixelOffset + 1 || std::memcmp(block.data.get(), "Sti", 4) != 0) return kStiBadFormat;
  const auto* s = reinterpret_cast<const Sti*>(block.data.get());
  // The header's sizes must fit the file: pixels plus terminator or spare.
  if (stiExtraOffset(s) + 1 > block.size) return kStiBadFormat;
  *outImage = reinterpret_cast<Sti*>(block.data.release());
  if (outSize != nullptr) *outSize = block.size;
  return 0;
}
