// What the box reports about itself: pattern status, knit status and
// identity, copied into the caller's collection under the names the dialog
// scripts use, then shown with the dialog of the same name.
//
// All four procedures run the ensure-running procedure first (a command
// started before any connection would otherwise wait for ever), send one
// request, wait for its reply (a reply whose frame arrived damaged is asked
// for again), fill the items and show their dialog (lp_message.h). A box
// error status is not reported: it shows as the number "StatusCode". They
// return 1 always; when the protocol thread ended, no dialog is shown and
// "StatusCode" is left as it was.
//
// Items written:
//   PatternStatus  StatusCode, Dir, nRows, nStitches, Checksum, Name, Stored
//   KnitStatus     StatusCode, Position ("Left"/"Right"), iRow, Temperature, Checksum
//   GeneralInfo,   StatusCode, MajorVersion, MinorVersion, ResetCause, InfoBits,
//   Info           Interface, MemoryType, Chips, Year, Month, Serial,
//                  Counter (only from a reply longer than 15 bytes)
#pragma once

#include <cstdint>
#include <span>

struct Coll;

// The fillers behind the procedures: copy a reply's fields into `coll`.
// False (nothing written) when the reply is too short for its fields.
bool statusFillPatternStatus(Coll* coll, std::span<const uint8_t> reply);
bool statusFillKnitStatus(Coll* coll, std::span<const uint8_t> reply);
// "Stored" from our own record of the last send (send_state.h): whether the
// box's pattern is a send from here that the box confirmed ("complete") or
// one that never finished ("incomplete"); removed when the record is of
// another pattern. The pattern status command fills it after the fields.
void statusFillStored(Coll* coll, std::span<const uint8_t> reply);
bool statusFillInfo(Coll* coll, std::span<const uint8_t> reply);

// The commands: 0 when the items were filled, else the reply wait's code
// (or kProtoReplyDamaged, kStatusWrongReply for an answer that is not the
// request's reply, shown with the reply check's messages, or 1 when the
// thread could not be started).
inline constexpr int kStatusWrongReply = 9101;
int statusRequest(Coll* coll, uint8_t requestCode, bool flush);

// The dialog procedures (window, word count, words, presentation
// collection, collection) -> 1.
int PatternStatus(void* window, int wordCount, const char* const* words, Coll* pres, Coll* coll);
int KnitStatus(void* window, int wordCount, const char* const* words, Coll* pres, Coll* coll);
int GeneralInfo(void* window, int wordCount, const char* const* words, Coll* pres, Coll* coll);
int Info(void* window, int wordCount, const char* const* words, Coll* pres, Coll* coll);
