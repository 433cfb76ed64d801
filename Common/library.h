// Pattern libraries (".ksl", signature "KSL5"): many patterns in one file.
//
// Layout: "KSL5"; at 172 the number of patterns E; from 196 a directory of
// E 52-byte entries {unused byte, NUL-terminated name of up to 33
// characters, u16 bytes per stored row B, u16 rows, u16 stitches (0 means
// 2 x B), u32 offset of the rows in the data area, u32 type bits}; the data
// area starts at 52,196. Rows are stored first row first, two 4-bit stitches
// per byte, high nibble first.
//
// The selection lists the library in the collection table "KslTable", lets
// the user choose one entry and writes it as a 4-bit bitmap into the cache
// folder, which is then loaded like any picked file. The dialog that makes
// the choice is not here: the chosen row comes in as an argument.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/pool.h"

struct Coll;

// Results of the library functions (0 = success).
inline constexpr int kKslCannotOpen = -2;    // the library cannot be opened
inline constexpr int kKslNoMemory = -3;      // no memory for its contents
inline constexpr int kKslUnreadable = -4;    // cannot be read, or an entry's rows lie outside it
inline constexpr int kKslBadSignature = -5;  // the signature is not "KSL5"
inline constexpr int kKslTooShort = -6;      // shorter than 52,196 bytes
inline constexpr int kKslCancelled = -7;     // the user cancelled the selection
inline constexpr int kKslCannotWrite = -8;   // the bitmap could not be written

inline constexpr size_t kKslMinSize = 52196;
inline constexpr size_t kKslPathSize = 1024;  // the caller's path buffer
inline constexpr int kKslCancel = -1;         // `choice` meaning "cancelled"

struct KslEntry {
  char name[34];      // NUL-terminated
  uint16_t rowBytes;  // B
  uint16_t rows;
  uint16_t stitches;  // 2 x B when the file says 0
  uint32_t offset;    // of the rows, from the start of the data area
  uint32_t type;
};

// Checks signature and size. 0, kKslBadSignature or kKslTooShort.
int kslCheck(std::span<const uint8_t> bytes);

// Loads a library file whole into `out` and checks it. 0, kKslCannotOpen,
// kKslNoMemory, kKslUnreadable, kKslBadSignature, kKslTooShort.
int kslLoad(const char* path, PoolBlock& out);

// The directory entries of a checked library, in directory order. Entries
// whose 52 bytes lie past the end of the file are not listed.
std::vector<KslEntry> kslEntries(std::span<const uint8_t> bytes);

// The resource string number of an entry's type: 3100 + the lowest set bit
// among bits 0 to 17, 3118 when none of them is set, 3119 for 0.
int kslTypeString(uint32_t type);

// The text of a numbered string (the numbered strings live above this
// folder: the programs pass stringText of LpUtil/strings.h).
using KslStringText = const char* (*)(int id);

// Puts the table "KslTable" (fields "Name", "Sts", "Rows", "Type", "pDir";
// one row per entry; "pDir" is the entry's directory index) into `coll`.
// "Type" holds the type text, typeText(kslTypeString(type)); a null
// typeText (or a string it does not know) gives the string's number, for a
// table that is only searched, never shown. 0, or kKslNoMemory when the
// table cannot be made.
int kslBuildTable(Coll* coll, const std::vector<KslEntry>& entries, KslStringText typeText = nullptr);

// One entry as a 4-bit bitmap file image (118-byte header, the text
// chart's rotated colour table, rows padded to 4 bytes, the library's first
// row as the bitmap's bottom row). 0, or kKslUnreadable when the entry's
// rows lie outside the file.
int kslBitmap(std::span<const uint8_t> bytes, const KslEntry& entry, std::vector<uint8_t>& out);

// The bitmap's path: `folder` + "/" + the library's file name up to its
// last "." + "_" + the entry name with the text after its last "." replaced
// by "bmp" (".bmp" appended to a name without "."). The entry name comes
// from the file, so it is made safe as a file name first.
std::string kslBitmapPath(const std::string& folder, const char* libraryPath, const char* entryName);

// The selection: lists the library at `path` (a buffer of kKslPathSize
// characters) in "KslTable" of the collection "PermColl", takes `choice` (a
// "pDir" number, or kKslCancel) as the dialog's answer, writes the chosen
// pattern as a bitmap into the cache folder and replaces `path` with the
// bitmap's path. 0 on success; the codes above otherwise, `path` unchanged.
int stiSelectFromLibrary(char* path, int choice);
