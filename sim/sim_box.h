// The simulated box, seen from the box's side of the line: its link layer
// (answers to POL, SEL, CONT and bare EOT, frames with their block check),
// its request handlers, its pattern memory and its carriage.
//
// Pure: no I/O and no clock. The pty driver (sim_pty.cpp) feeds it bytes
// and the time in milliseconds and writes what it hands back. Folder-private.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "sim/sim.h"

// Line bytes (the box's own copy: the box is written from its side).
namespace simline {
inline constexpr uint8_t SOH = 0x01, STX = 0x02, ETX = 0x03, EOT = 0x04, ENQ = 0x05, ACK = 0x06, BEL = 0x07,
                         NAK = 0x15, POLL = 0x70, SELECT = 0x71;
}

// Statuses this box reports (byte 1 of a reply). The PC shows the numbered
// message of each; their meaning here is what the simulator checks.
inline constexpr uint8_t kSimStatusOk = 0x00;
inline constexpr uint8_t kSimStatusUnknownRequest = 0x81;
inline constexpr uint8_t kSimStatusShortRequest = 0x82;
inline constexpr uint8_t kSimStatusBadRow = 0x83;
inline constexpr uint8_t kSimStatusNoPattern = 0x84;
inline constexpr uint8_t kSimStatusNoRoom = 0x85;
inline constexpr uint8_t kSimStatusBadChecksum = 0x86;
inline constexpr uint8_t kSimStatusBadCams = 0x87;
inline constexpr uint8_t kSimStatusBadEnd = 0x88;

// What the box keeps in its EEPROM (the state file).
struct SimMemory {
  uint8_t side = 1;                   // carriage side: 1 = left
  uint16_t counter = 0;               // rows knitted, shown by RQ_INFO
  std::array<uint8_t, 16> head{};     // head of the last RQ_PATTERN_HEADER
  std::string name;                   // its pattern name
  uint16_t rows = 0;                  // from the head
  uint16_t stitches = 0;              // padded width from the head
  uint8_t startPos = 0;               // from RQ_PATTERN_END
  bool complete = false;              // RQ_PATTERN_END seen for this head
  std::array<uint8_t, 8> checksum{};  // own checksum after END, else the head's
  std::vector<uint8_t> rowData;       // rows x rowBytes
};

size_t simRowBytes(uint16_t stitches);
// The pattern checksum over `rowData` (rows x (stitches / 8) bytes).
std::array<uint8_t, 8> simChecksum(std::span<const uint8_t> rowData, uint16_t rows, uint16_t stitches,
                                   uint8_t startPos);
// Bytes of pattern memory the box has (by memory type and chips).
size_t simMemoryCapacity(uint8_t memoryType, uint8_t chips);

// A small deterministic generator for the faults (xorshift64*).
struct SimRng {
  uint64_t s = 0x9E3779B97F4A7C15ull;
};
void simRngSeed(SimRng& r, uint64_t seed);
uint64_t simRngNext(SimRng& r);
bool simRngChance(SimRng& r, double p);  // true with probability p

enum class SimRx : uint8_t { Idle, Eot, EotP, EotQ, Selected, Frame, AwaitAck };

struct SimReply {
  std::vector<uint8_t> data;
  uint64_t readyAt = 0;  // ms; a carriage pass delays the reply
  bool repeated = false; // the repeat fault already lost the PC's answer to it once
  bool silenceAfter = false;  // the burst of SimSilentFrom::RowReported starts once it is answered
  bool unplugAfter = false;   // the unplug of SimUnplugAt::RowReported comes once it is answered
};

struct SimBox {
  SimOptions opt;
  SimMemory mem;
  SimRng rng;
  bool memoryDirty = false;  // the driver saves the state file and clears it

  // Link layer.
  SimRx rx = SimRx::Idle;
  uint64_t lastByteAt = 0;
  size_t frameCount = 0;        // bytes of the incoming frame after SOH
  size_t frameLen = 0;
  uint8_t frameXor = 0;
  std::array<uint8_t, 256> frame{};
  std::deque<SimReply> outbox;  // ordered by readyAt
  bool invited = false;         // CONT seen, answer when a reply is ready

  // Carriage and knitting.
  int16_t camLeft = 0, camRight = 0;
  int camDistanceOverride = -1;  // set by a test; -1 = from the cams
  uint16_t currentRow = 0;
  uint32_t calibrationPass = 0;
  uint8_t temperature = 23;
  std::array<int, 256> statusOverride;  // per request code; -1 = none

  // Faults and counters.
  uint32_t polls = 0;
  uint32_t silentLeft = 0;
  bool silentStarted = false;  // a burst tied to a knit row comes once
  bool lateAckDone = false;    // the late ACK comes once
  uint32_t stallMs = 0;        // the driver waits this long before it sends what the box answered, then clears it
  uint32_t framesIn = 0, framesOut = 0, requests = 0;
  bool unplugArmed = false;  // the unplug fault struck: go at the next byte
  bool unplug = false;       // the driver closes the line
  bool unplugDone = false;   // the unplug fault comes once
  bool bootRequested = false;
  std::vector<uint16_t> knitLog;  // every knit row the box took, in order  // EOT '?' seen: the driver restarts the box into its boot loader
};

void simBoxInit(SimBox& b, const SimOptions& opt);
// One byte from the PC at `now`; answer bytes are appended to `out`.
void simBoxFeed(SimBox& b, uint8_t byte, uint64_t now, std::vector<uint8_t>& out);
// Time passes: answers a pending CONT once a reply is ready.
void simBoxTick(SimBox& b, uint64_t now, std::vector<uint8_t>& out);
// The next time simBoxTick can do something (UINT64_MAX: none).
uint64_t simBoxDeadline(const SimBox& b);
// Handles one request as if it came in a good frame at `now`.
void simBoxRequest(SimBox& b, std::span<const uint8_t> req, uint64_t now);

// State file: parse (bounds-checked) and serialise.
enum class [[nodiscard]] SimStateResult { Ok = 0, Missing, BadMagic, Truncated, BadValue, SystemError };
const char* simStateResultName(SimStateResult r);
SimStateResult simStateParse(std::span<const uint8_t> bytes, SimMemory& out);
std::vector<uint8_t> simStateSerialise(const SimMemory& m);
SimStateResult simStateLoad(const std::string& path, SimMemory& out);
// Written to a temporary file beside `path`, synced, then renamed over it.
SimStateResult simStateSave(const std::string& path, const SimMemory& m);
