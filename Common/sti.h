// The pattern image: the one in-memory form of a knitting pattern picture.
//
// One contiguous, packed, little-endian block with no pointers inside, so it
// is copied, stored in a collection and written to a ".sti" file unchanged:
//
//   0     "Sti\0"
//   4     u16 rows            (row 0 is the bottom row)
//   6     u16 stitches
//   8     u16 mainColor       low byte: palette index; high byte: origin
//   10    u8  kind            0x80 symbols, 0x40 ruler, 0x20 second symbol
//                             set, 0x10 row colours/memo marks, 0x08 feeders
//   11    u8  colorCount      most distinct values in one row; 255 = unknown
//   12    u32 flags           bit 0 wrap, 1 memo, 2 row colours, 3 feeders
//   16    palette             256 x {blue, green, red, entry flags}
//   1040  pixels              rows x stitches bytes, row by row
//   then  NUL terminator, or one extra block (memo, row colours or feeders)
//         followed by one spare byte
//
// Blocks come from the pool allocator (POOL_ALLOC) and are freed with
// PoolFree by whoever receives them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/pool.h"

inline constexpr size_t kStiHeaderSize = 16;
inline constexpr size_t kStiPaletteEntries = 256;
inline constexpr size_t kStiPixelOffset = 1040;  // header + palette
inline constexpr uint16_t kStiNoMainColor = 255;
inline constexpr uint8_t kStiColorCountUnknown = 255;

// kind bits
inline constexpr uint8_t kStiKindSymbols = 0x80;
inline constexpr uint8_t kStiKindRuler = 0x40;
inline constexpr uint8_t kStiKindSecondSet = 0x20;
inline constexpr uint8_t kStiKindRowColor = 0x10;
inline constexpr uint8_t kStiKindFeederColors = 0x08;

// flags bits
inline constexpr uint32_t kStiFlagWrap = 0x1;
inline constexpr uint32_t kStiFlagMemo = 0x2;
inline constexpr uint32_t kStiFlagRowColors = 0x4;
inline constexpr uint32_t kStiFlagFeeders = 0x8;

// palette entry flags
inline constexpr uint8_t kStiEntryUsed = 0x10;
inline constexpr uint8_t kStiEntryMain = 0x40;
inline constexpr uint8_t kStiEntryUsedMain = 0x50;  // "P"

#pragma pack(push, 1)
struct StiColor {
  uint8_t blue;
  uint8_t green;
  uint8_t red;
  uint8_t flags;
};

struct Sti {
  char magic[4];
  uint16_t rows;
  uint16_t stitches;
  uint16_t mainColor;
  uint8_t kind;
  uint8_t colorCount;
  uint32_t flags;
  StiColor palette[kStiPaletteEntries];
  uint8_t pixels[1];  // rows x stitches, then terminator or extra block
};
#pragma pack(pop)

static_assert(offsetof(Sti, palette) == kStiHeaderSize);
static_assert(offsetof(Sti, pixels) == kStiPixelOffset);

// Colour table 1 of the text pattern format: the colours of the characters
// "0" to "?" (codes 48 to 63), as blue, green, red (flags 0).
inline constexpr StiColor kStiColorTable1[16] = {
    {255, 128, 0, 0}, {0, 0, 255, 0},     {0, 255, 0, 0},   {255, 0, 0, 0},
    {0, 255, 255, 0}, {255, 0, 255, 0},   {255, 255, 0, 0}, {255, 255, 255, 0},
    {0, 0, 0, 0},     {0, 0, 128, 0},     {0, 128, 0, 0},   {128, 0, 0, 0},
    {0, 128, 128, 0}, {128, 0, 128, 0},   {128, 128, 0, 0}, {128, 128, 128, 0},
};
// Colour table 2: table 1 rotated by one place (entry i is table 1's i + 1,
// entry 15 is table 1's entry 0).
inline constexpr StiColor stiColorTable2(unsigned i) { return kStiColorTable1[(i + 1) & 15u]; }

// Reader results. Zero or more is success (for most readers a colour count).
inline constexpr int kStiTooLarge = -2;       // larger than the format's limit
inline constexpr int kStiCannotOpen = -3;     // input unreadable or ".sti" not created
inline constexpr int kStiBadFormat = -4;      // signature, version or size check failed
inline constexpr int kStiUnsupported = -5;    // variant not read (depth, type)
inline constexpr int kStiUnsupported2 = -6;   // second unsupported variant / broken RLE
inline constexpr int kStiInconsistent = -7;   // ragged lines, characters outside the alphabet
inline constexpr int kStiTooManyColors = -8;  // more than 256 colours (a photograph): PNG, JPEG, GIF
inline constexpr int kStiDanglingRef = -10;   // a reference inside the file points to nothing
inline constexpr int kStiBadSequence = -64;   // carriage pass file: no recognisable sequence
inline constexpr int kStiNoMemory = -255;     // image memory cannot be obtained

// A short English text for a reader result ("not a file of this format").
const char* stiResultName(int result);

// The reader contract. Every pattern file reader has this shape:
//   outPath   when given: write the finished image there as ".sti", free it
//   outImage  when given (and outPath is not): hand the block out here
//   outSize   the block's byte count, stored with outImage
//   inPath    the file to read; also the base of the automatic ".sti" name
//             (neither out given: inPath with its extension replaced by "sti")
//   inBuffer  when given, parse these bytes instead of opening inPath
//   inSize    length of inBuffer
using StiReader = int (*)(const char* outPath, Sti** outImage, size_t* outSize, const char* inPath,
                          const uint8_t* inBuffer, size_t inSize);

// ---- Record operations (no checking: the block holds at least a header,
// and the statistics functions rows x stitches pixels) ----

bool stiGetWrap(const Sti* s);
void stiSetWrap(Sti* s, int on);
bool stiHasMemo(const Sti* s);
void stiSetMemo(Sti* s, int on);
bool stiHasRowColors(const Sti* s);
void stiSetRowColors(Sti* s, int on);
bool stiHasFeeders(const Sti* s);
void stiSetFeeders(Sti* s, int on);
int stiMaxColorsPerRow(const Sti* s);
int stiCountColors(const Sti* s);
uint8_t stiMirrorSymbol(uint8_t c);

// Pixel access helpers (row 0 = bottom).
inline uint8_t* stiRow(Sti* s, unsigned row) { return s->pixels + static_cast<size_t>(row) * s->stitches; }
inline const uint8_t* stiRow(const Sti* s, unsigned row) {
  return s->pixels + static_cast<size_t>(row) * s->stitches;
}
inline size_t stiPixelCount(const Sti* s) { return static_cast<size_t>(s->rows) * s->stitches; }
// Offset of the terminator / extra block from the start of the record.
inline size_t stiExtraOffset(const Sti* s) { return kStiPixelOffset + stiPixelCount(s); }

// ---- Shared reader steps (implemented in Common/sti.cpp) ----

// Allocates a zeroed record for rows x stitches with `extraBytes` of extra
// block (0: the block is 1041 + pixels bytes; else 1040 + pixels + extra + 1
// spare). Sets magic, rows, stitches, mainColor 255, kind 0, colorCount 0.
// Returns null (and *outSize 0) when memory cannot be had.
Sti* stiAlloc(uint16_t rows, uint16_t stitches, size_t extraBytes, size_t* outSize);

// Tie rule of the main-colour search: a candidate's row count must beat the
// best by being greater (Strict) or greater-or-equal (OrEqual); its total
// must always be strictly greater.
enum class StiTieRule { Strict, OrEqual };

// The colour statistics step: colorCount, entry flags 0x10, main colour with
// 0x40 and mainColor (high byte 0).
void stiColorStatistics(Sti* s, StiTieRule rule);

// Loads a whole file into a pool block with `extra` zero bytes appended (2
// for the text parsers); out.size is the file's length without them.
// Returns 0, kStiCannotOpen (missing, unreadable, not a regular file) or
// kStiNoMemory (no block of that size).
int stiLoadFile(const char* path, size_t extra, PoolBlock& out);

// The reader's input step: the caller's buffer when given (not copied, not
// owned), else the whole file at inPath loaded into `owned` (with `extra`
// zero bytes behind it). `bytes` then views the input. Results as
// stiLoadFile; a null inPath with no buffer gives kStiCannotOpen.
int stiInput(const char* inPath, const uint8_t* inBuffer, size_t inSize, size_t extra, PoolBlock& owned,
             std::span<const uint8_t>& bytes);

// A reader's input when the parse may read it once, front to back: the
// caller's buffer (not copied, not owned), or the file at inPath mapped
// read-only instead of copied into a pool block. A 12 MB picture then costs
// neither the zeroing, copying and filling of a 12 MB block nor 12 MB of
// memory for the whole parse: releaseBefore gives the mapped pages behind
// the parse back as it goes. A file that cannot be mapped is loaded as
// stiLoadFile does.
struct StiInput {
  std::span<const uint8_t> bytes;
  PoolBlock loaded;
  void* mapped = nullptr;
  size_t mappedBytes = 0;
  size_t released = 0;  // mapped bytes before this offset were given back
  int guard = -1;       // the mapping's slot in the guard against a shortened file
  int fd = -1;          // the mapped file, for view()

  StiInput() = default;
  StiInput(const StiInput&) = delete;
  StiInput& operator=(const StiInput&) = delete;
  ~StiInput();

  // Gives back the mapped pages that lie wholly before `offset`, 256 KiB
  // or more at a time (few calls, and a small share of the peak memory for
  // the file); nothing for a buffer or a loaded block.
  // Reading those bytes again still works: they come back from the file.
  void releaseBefore(size_t offset) {
    if (mapped != nullptr && offset >= released + kReleaseStep) releaseMapped(offset);
  }
  static constexpr size_t kReleaseStep = size_t{1} << 18;

  // The bytes of `part`, a piece of `bytes` the parse has taken (a row of
  // pixels), the cheapest way: from a mapped file they are read into one
  // reused window instead of being touched through the mapping. The first
  // touch of each page of a fresh mapping costs a fault, and a picture file
  // has thousands of them; a read copies from the page cache into memory
  // that stays warm. Same bytes either way; `part` itself for a buffer, a
  // piece larger than the window, or when no window can be had.
  std::span<const uint8_t> view(std::span<const uint8_t> part);
  static constexpr size_t kWindowBytes = size_t{1} << 18;

  // True when the file was shortened by another program while it was
  // mapped: the bytes past its new end read as zeros instead of stopping
  // the process (SIGBUS), and the read must be reported as failed.
  bool cut() const;

 private:
  void releaseMapped(size_t offset);
  bool fillWindow(size_t offset);

  PoolBlock window;
  size_t windowStart = 0;
  size_t windowFilled = 0;
  bool readShort = false;  // the file ended before its mapped size when read
};

// Opens a reader's input into `in`: the caller's buffer when given, else the
// file at inPath mapped (`extra` 0) or loaded with `extra` zero bytes behind
// it. Results as stiInput.
int stiOpenInput(const char* inPath, const uint8_t* inBuffer, size_t inSize, size_t extra, StiInput& in);

// The automatic output name: inPath with the text after the last "." of its
// file name replaced by "sti" (x.pat -> x.sti); a file name without "." gets
// ".sti" appended. Dots in folder names never count.
std::string stiAutoPath(const char* inPath);

// Delivers a finished image by the contract's rules (outPath, outImage or
// the automatic ".sti" beside inPath). Takes ownership of `image` in every
// case. Returns 0, or kStiCannotOpen when the ".sti" file cannot be written.
int stiDeliver(Sti* image, size_t size, const char* outPath, Sti** outImage, size_t* outSize,
               const char* inPath);

// Writes a record to a file byte for byte (atomically). 0 or kStiCannotOpen.
int stiWriteFile(const char* path, const Sti* image, size_t size);

// Writes any bytes to a file the same way: a temporary file beside it,
// renamed over it when complete. 0 or kStiCannotOpen.
int stiWriteBytes(const char* path, const void* data, size_t size);

// Reads a ".sti" file back: the whole file, magic checked, header sizes
// checked against the file length. 0, kStiCannotOpen or kStiBadFormat.
int stiReadFile(const char* path, Sti** outImage, size_t* outSize);
