// INI files with private-profile semantics: the settings files "VTKnit.ini",
// "dia.ini" and "win.ini" in the config folder.
//
// File format, as read:
//   [Section]          a section header; text after ']' is ignored
//   key=value          a key of the current section; blanks around the key
//                      and the value are dropped, and one pair of double
//                      quotes around the value is removed
//   ; text  or  # text a comment
// Sections and keys are compared without regard to ASCII case; the first
// matching key of the first matching section wins. Lines end with LF or
// CR LF; a UTF-8 byte order mark at the start is skipped. Malformed lines
// (no '=', an empty key, a key before any section, a header without ']',
// a NUL byte) are skipped when reading and kept unchanged when the file is
// rewritten: a write never loses what it does not understand.
//
// Writes read the file, change one key (or delete one key or section) and
// replace the file atomically: the new text goes to a temporary file in the
// same folder, is flushed to disk and renamed over the old one, so a crash
// leaves either the old or the new file, never a half-written one. The file
// is created on the first write; its permission bits are kept on rewrite.
// Writes from threads of one process are serialised; between processes the
// last rename wins.
//
// Every function may be called from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class [[nodiscard]] IniResult {
  Ok = 0,
  BadArgument,  // null/empty section or key, or a text that cannot be stored
                // on one line (CR, LF or NUL; ']' in a section; '=' in a key)
  TooLarge,     // the existing file is larger than kIniMaxFileSize
  SystemError,  // the file or its temporary copy could not be read or written
                // (errno is kept)
};

const char* iniResultName(IniResult r);

// Settings files are small; anything bigger is not one of ours and is
// neither parsed nor rewritten.
inline constexpr size_t kIniMaxFileSize = 1 << 20;

// ---- parsed form (also what the fuzz target drives) ---------------------

enum class IniLineKind { Blank, Comment, Section, Key, Malformed };

struct IniLine {
  IniLineKind kind = IniLineKind::Blank;
  std::string text;   // the raw line without its line end
  std::string name;   // Section: section name; Key: key
  std::string value;  // Key: value, trimmed and unquoted
};

struct IniDoc {
  std::vector<IniLine> lines;
};

// Splits `text` into lines and classifies each. Never fails.
void iniParse(std::string_view text, IniDoc& doc);
// The file text of a document: every line followed by "\n".
std::string iniFormat(const IniDoc& doc);

// Looks a key up. Null when the section or key is missing.
const IniLine* iniFind(const IniDoc& doc, std::string_view section, std::string_view key);
// Sets (value non-null) or deletes (value null) a key in a document. A new
// key goes behind the last key line of the first matching section, a new
// section at the end. Deleting removes every matching key line of every
// matching section. Returns BadArgument for texts that cannot be stored.
IniResult iniSet(IniDoc& doc, std::string_view section, std::string_view key, const char* value);
// Removes every matching section with its lines.
void iniRemoveSection(IniDoc& doc, std::string_view section);
// The keys and values of a section, in file order (first occurrence of each
// key only).
std::vector<std::pair<std::string, std::string>> iniSectionEntries(const IniDoc& doc,
                                                                   std::string_view section);

// ---- files --------------------------------------------------------------

// The value of `key` in `section` of file `path`, or `defaultValue` (null:
// "") when the file, section or key is missing or unreadable. Copies at most
// size - 1 characters and terminates. Returns the characters copied (without
// the terminator); 0 when buffer is null or size <= 0.
int32_t iniGetString(const char* path, const char* section, const char* key,
                     const char* defaultValue, char* buffer, int32_t size);

// Writes `value` as the value of `key` (creating file and section when
// missing). A null value deletes the key. Leading or trailing blanks and
// values that are themselves quoted are written in double quotes so that
// they read back unchanged.
IniResult iniWriteString(const char* path, const char* section, const char* key, const char* value);

// Deletes a key; a missing file, section or key is Ok (no file is created).
IniResult iniDeleteKey(const char* path, const char* section, const char* key);

// Deletes a whole section; Ok when it or the file is missing.
IniResult iniDeleteSection(const char* path, const char* section);

// Reads the whole file into a document. A missing file gives an empty
// document and Ok.
IniResult iniLoad(const char* path, IniDoc& doc);

// For tests: makes one step of every following rewrite fail with EIO (None
// switches it off), to show that a failed write leaves the old file whole.
enum class IniWriteStep { None = 0, Create, Write, Sync, Close, Rename };
void iniFailStepForTest(IniWriteStep step);
