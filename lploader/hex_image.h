// Intel HEX firmware images and the flash image they fill.
//
// The box's application flash is 6144 bytes (0x0000 to 0x17FF), written and
// compared in pages of 64 bytes. A firmware image comes as Intel HEX text,
// either built into lploader or read from a file. The reader is strict in
// the ways the boot-loader client relies on and lenient where the box's own
// images need it:
//   - every record starts with ':'; anything else makes the text invalid;
//   - hex digits are '0'-'9' and upper-case 'A'-'F' only; a lower-case digit
//     is not a digit, so the record fails (it would decode to a wrong value
//     and fail its checksum in the tools that made our images);
//   - the byte sum of a record (count, address, type, data, checksum) must
//     be 0 modulo 256;
//   - data records (type 0) are copied to their 16-bit address; one that
//     reaches beyond 0x17FF makes the text invalid;
//   - every other record type is checked and then ignored: an end-of-file
//     record does not end the reading; an extended address record (type 2
//     or 4) with address 0, as the built-in images carry, changes nothing,
//     and one with any other address moves the data that follow it out of
//     the flash, which makes the text invalid (writing them at their 16-bit
//     address would put them in the wrong place);
//   - empty lines (and a CR before LF) are skipped.
// Lines from a file are read at most 79 characters at a time: a longer line
// is cut there and its rest read as the next line, which then does not start
// with ':' and makes the file invalid.
//
// Bytes are in flash order: for each 16-bit word the low byte comes first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

inline constexpr size_t kFlashSize = 6144;
inline constexpr size_t kFlashPageSize = 64;
inline constexpr size_t kFlashPages = kFlashSize / kFlashPageSize;
inline constexpr size_t kHexLineMax = 79;

using FlashImage = std::array<uint8_t, kFlashSize>;

enum class [[nodiscard]] HexResult {
  Ok = 0,
  CannotOpen,   // the file cannot be opened or read; errno is kept
  BadStart,     // a line does not start with ':'
  BadDigit,     // a character that is not an upper-case hex digit
  Truncated,    // the record is shorter than its count says
  BadChecksum,  // the record's byte sum is not 0
  OutOfRange,   // a data record reaches beyond the flash image
  NoData,       // no byte of the flash is set: writing it would only erase the box
};

const char* hexResultName(HexResult r);

// Where parsing stopped: the 1-based line of the failing record.
struct HexError {
  size_t line = 0;
};

// Fills `image` with 0xFF.
void flashImageClear(FlashImage& image);

// Parses HEX text (records ending in LF or CR LF, as the built-in images
// are) into `image`, which the caller has cleared. Reads up to text.size().
HexResult hexParseText(std::span<const char> text, FlashImage& image, HexError* where);

// Parses one record (no line end) into `image`. `base` is the address the
// last extended address record set (0 at the start of the text); the
// record updates it when it is one.
HexResult hexParseRecord(std::string_view line, FlashImage& image, uint32_t& base);

// NoData when every page of `image` is blank, else Ok. A text without data
// records, or with data that are all 0xFF, would have the box erased and
// nothing written: the downloader refuses it before it opens the port.
HexResult flashImageCheckData(const FlashImage& image);

// Reads the HEX file at `path` line by line (at most 79 characters a line)
// into `image`, which the caller has cleared. CannotOpen keeps errno.
HexResult hexParseFile(const std::string& path, FlashImage& image, HexError* where);

// True when the 64 bytes of page `page` are all 0xFF.
bool flashPageBlank(const FlashImage& image, size_t page);

// The highest page that is not blank, searched downward from the last
// page; 0 when every page is blank.
size_t flashLastUsedPage(const FlashImage& image);
