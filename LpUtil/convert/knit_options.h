// Knit options: how a pattern is fitted to the machine before it is sent.
//
// The options travel as numeric items of the application collection under
// the names of kKnitOptionFields (a missing item reads as 0). The record
// below is the conversion's view of them; knitOptionsFromLookup and
// knitOptionsToStore move it to and from any name -> number store (the
// collection, a settings section, the command line), so this file needs no
// collection of its own.
//
// Also here: the machine table, the firmware rule for sending and the rules
// the options dialog enforces before it lets the user go on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Every option is kept as a 32-bit number so that one table can read and
// write all of them; knitOptionsCheck says whether the values make sense.
struct KnitOptions {
  int32_t Width = 0;  // 0 = keep the pattern's width
  int32_t LeftMargin = 0;
  int32_t RightMargin = 0;
  int32_t Center = 0;
  int32_t Repeat = 0;
  int32_t Wrap = 0;
  int32_t DoubleRows = 0;
  int32_t DoubleSts = 0;
  int32_t Mirror = 0;
  int32_t Chevron = 0;
  int32_t MirrorV = 0;
  int32_t Reflection = 0;
  int32_t UpsideDown = 0;
  int32_t Reversed = 0;
  int32_t Negative = 0;
  int32_t Exchange = 0;
  int32_t BirdseyeL = 0;
  int32_t BirdseyeR = 0;
  int32_t Spaced = 0;
  int32_t EndNeedles = 0;
  int32_t SkipStitch = 0;
  int32_t FairisleRib = 0;
  int32_t Jacquard = 0;
  int32_t DoubleBed = 0;
  int32_t StartPos = 0;  // 1 = left, 2 = right; 0 counts as 2
  int32_t Machine = 0;   // row of the machine table
  int32_t Needles = 0;   // copied from the machine row
  int32_t MinNeedles = 0;
  int32_t PI_Left = 0;  // picture area, numbers from 1, 0 = edge
  int32_t PI_Right = 0;
  int32_t PI_Bottom = 0;
  int32_t PI_Top = 0;
  // "Position" is optional: its presence changes how Width places the
  // pattern, so it is kept apart from its value.
  bool hasPosition = false;
  int32_t Position = 0;
};

struct KnitOptionField {
  const char* name;  // collection item name
  int32_t KnitOptions::*field;
};

// Every option item in collection order. "Position" is not in this table
// (it is optional and read separately).
extern const std::span<const KnitOptionField> kKnitOptionFields;

// A name -> number store. `get` returns true and fills `value` when the item
// exists; `set` stores a number. `context` is passed back unchanged.
using KnitOptionGet = bool (*)(void* context, const char* name, int32_t& value);
using KnitOptionSet = void (*)(void* context, const char* name, int32_t value);

// Reads every option (missing ones read as 0) and the optional "Position".
void knitOptionsFromLookup(KnitOptions& out, KnitOptionGet get, void* context);

// Writes every option, and "Position" when hasPosition is set.
void knitOptionsToStore(const KnitOptions& in, KnitOptionSet set, void* context);

// The same on a collection (platform/coll.h): every option is a numeric
// item; a missing item reads as 0; "Position" counts as present when the
// collection holds an item of that name.
struct Coll;
void knitOptionsRead(Coll* coll, KnitOptions& out);
void knitOptionsWrite(Coll* coll, const KnitOptions& in);

// Sets the option called `name` (exact item name); false for an unknown name.
bool knitOptionsSet(KnitOptions& opts, std::string_view name, int32_t value);

// The carriage side byte sent to the box: 1 (left) stays 1, anything else,
// 0 included, is 2 (right).
uint8_t knitOptionsStartPos(const KnitOptions& opts);

enum class [[nodiscard]] KnitOptionsResult {
  Ok = 0,
  BadWidth,    // Width outside 0..65535
  BadMargin,   // LeftMargin or RightMargin outside 0..65535
  BadMachine,  // Machine outside the machine table
  BadArea,     // a picture-area number below 0 or above 65535
  BadStartPos, // StartPos other than 0, 1 or 2
};
const char* knitOptionsResultName(KnitOptionsResult r);

// Range checks on values that come from outside (collection, command line).
KnitOptionsResult knitOptionsCheck(const KnitOptions& opts);

// The rules of the options dialog: 3058 when EndNeedles is set together with
// any of SkipStitch, FairisleRib and Jacquard; 3059 when more than one of
// those three is set; 0 when the options may be used.
int knitOptionsConflict(const KnitOptions& opts);

// The width field's check of the options dialog: a width of at most the
// chosen machine's needles, 0 standing for the empty field. False also for
// a machine outside the table.
bool knitOptionsWidthFits(const KnitOptions& opts);

// The firmware rule for sending (OK of the options dialog, Download):
// major 2 with minor >= 1, or major 1 with minor >= 130. Without a version
// (maintenance mode) nothing may be sent.
bool knitFirmwareAllowsSend(bool haveVersion, int major, int minor);

// ---- Machine table ----

struct MachineRow {
  const char* Machine;
  uint16_t Needles;
  uint16_t MinNeedles;
};

inline constexpr int kMachineCount = 8;
inline constexpr int kMachineDefault = 0;  // SK830

// The row at `index`, or null outside 0..7.
const MachineRow* machineByIndex(int index);

// The index of the machine called `name` (without regard to case), or -1.
int machineFindByName(std::string_view name);

// Copies the chosen machine's Needles and MinNeedles into the options, as
// choosing a row in the options dialog does. False for a bad index.
bool knitOptionsSelectMachine(KnitOptions& opts, int index);
