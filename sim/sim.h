// tn7sim, the box simulator, as a library.
//
// The simulator is the box's side of the serial link on a fresh
// pseudo-terminal: it answers POL, SEL, CONT and a bare EOT as the box does,
// takes framed requests with their block check, answers every request
// (pattern memory with its own checksum, row reads, a simulated carriage for
// knitting and calibration, identity), and keeps its pattern memory in a
// state file as the real box keeps it in EEPROM. It is the built-in box of
// the port name "sim" and the far end of every end-to-end test.
//
//   SimOptions o;                  // defaults: firmware 2.3, state file in
//   SimHandle* h = nullptr;        // the cache folder
//   std::string slave;
//   if (simStart(o, &h, slave) == SimResult::Ok) { open(slave) ... simStop(h); }
//
// One thread per simulator runs the line; the control functions below may
// be called from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class [[nodiscard]] SimResult {
  Ok = 0,
  BadArgument,   // an option out of range, or a malformed fault text
  SystemError,   // pty, thread, symlink or file failure; errno is kept
  NoHome,        // no cache folder for the default state file
  InUse,         // another program runs a simulator on the same state file
                 // (simStateHolder names it); errno EBUSY
};
const char* simResultName(SimResult r);

// Where a burst of unanswered POLs starts (SimFaults::silentAfter = K):
// after the Kth POL, or, tied to the knitting instead of to the line's
// timing, with the first POL after the box took the request for knit row K
// (its report then waits out the burst), or with the first POL after the
// PC answered the box's report of knit row K (so the request for the next
// row waits in the PC's queue through the whole burst).
enum class SimSilentFrom : uint8_t { Poll, RowTaken, RowReported, CamSet };

// Where the unplug fault strikes (SimFaults::unplugAfter = K): once K frames
// went over the line, or tied to the knitting: once the box took the request
// for knit row K (the box knits it, but its report never leaves the box
// before the line goes), or once the PC answered the box's report of knit
// row K (the request for the next row never reaches the box). The line goes
// at the PC's next byte, so that the frame and its answer get through whole.
enum class SimUnplugAt : uint8_t { Frames, RowTaken, RowReported };

// Faults injected on the box's side, all off by default. Fractions are
// probabilities from 0 to 1. Deterministic for a given seed.
struct SimFaults {
  double badBcc = 0;          // reply frames sent with a wrong BCC
  double drop = 0;            // reply frame bytes left out
  double nakSelect = 0;       // SEL answered with NAK
  double garbage = 0;         // a POL answered with stray bytes
  uint32_t silentPolls = 0;   // a burst of this many POLs left unanswered ...
  uint32_t silentAfter = 0;   // ... starting after this many POLs, or at knit row K
  SimSilentFrom silentFrom = SimSilentFrom::Poll;  // ... as this says
  uint32_t unplugAfter = 0;   // the line goes away after this many frames, or at knit row K (0 = never) ...
  SimUnplugAt unplugAt = SimUnplugAt::Frames;  // ... as this says; once per simulator
  // The PC's ACK (or NAK) of a reply frame is lost on the line: the box,
  // still waiting for an answer, sends the same frame again at the next POL,
  // after its sender has taken the first copy and moved on. Its sender then
  // meets a late reply to an earlier request. A frame is repeated once at
  // most.
  double repeat = 0;
  // A reply frame the PC answered with NAK is sent again at the next POL,
  // as a box that takes a NAK as a request to repeat would (by default a
  // NAK'd frame is not sent again). Its sender may then see the same reply
  // twice: first damaged, then whole.
  double resend = 0;
  // A pattern row the box stores keeps one flipped bit, as a failing EEPROM
  // write would leave it. The box's own checksum after RQ_PATTERN_END (and
  // every later report of it) then differs from the PC's.
  double eeprom = 0;
  uint16_t lateAckRow = 0;    // the box is busy for kSimLateAckMs before it ACKs the
                              // frame asking for this knit row (0 = never), as a box
                              // or line slower than the PC's turnaround wait would be
  uint64_t seed = 1;
};

inline constexpr uint32_t kSimLateAckMs = 500;

// Parses "bcc=0.1,drop=0.01,nak=0.2,garbage=0.05,silent=12@40,unplug=100,
// repeat=0.3,resend=0.5,eeprom=0.01,lateack=5,seed=7" (any subset, any order) into
// `out`. The burst's start may also be given as "silent=12@row10"
// (SimSilentFrom::RowTaken), "silent=12@report10" (SimSilentFrom::
// RowReported) or "silent=12@camset" (SimSilentFrom::CamSet: from the box
// taking a cam set, whose reply waits through the burst), the unplug as "unplug=row10" (SimUnplugAt::RowTaken) or
// "unplug=report10" (SimUnplugAt::RowReported); rows count from 1.
// BadArgument, with `out` unchanged, on an unknown key or a value out of
// range.
SimResult simParseFaults(std::string_view text, SimFaults& out);

enum class SimMode : uint8_t {
  Link,        // the box's normal firmware
  BootLoader,  // the AVR109 boot loader (sim_bootloader.h), at 19200 baud
};

// The boot loader's behaviour and faults (tests), all off by default.
struct SimBootOptions {
  std::vector<uint8_t> deviceCodes = {0x77};  // what 't' lists ...
  bool terminateDeviceList = true;            // ... followed by a zero byte
  int32_t corruptWord = -1;        // reads of this word address come back with a bit flipped
  uint8_t hangUpAfterCommand = 0;  // the line goes away right after answering this command ...
  uint32_t hangUpAfterCount = 0;   // ... for the Nth time
};

struct SimOptions {
  SimMode mode = SimMode::Link;
  uint8_t firmwareMajor = 2;
  uint8_t firmwareMinor = 3;
  uint16_t serial = 1234;        // 0..9999, sent as four BCD digits
  uint8_t year = 24;             // 0..99
  uint8_t month = 11;            // 1..12
  uint8_t memoryType = 8;        // 8 = 24C1024, 4 = 24C512, other = 24C128
  uint8_t chips = 1;             // 1..256
  uint8_t interfaceType = 1;     // 0 = RS232, else USB
  uint8_t resetCause = 0x01;
  uint8_t infoBits = 0x00;
  uint8_t temperature = 23;      // knit status, degrees
  uint32_t carriageMs = 1500;    // one carriage pass (knit row, calibration)
  bool pace = false;             // both directions at the line's speed, 10 bits a byte
                                 // (off: bytes pass at once, for fast tests)
  SimFaults faults;
  SimBootOptions boot;
  std::string statePath;         // "" = tn7sim.state in the cache folder; the boot
                                 // loader's flash is kept beside it in STATE.flash,
                                 // and a flash that carries a version mark (the
                                 // built-in test images do) sets the firmware
                                 // version the box reports
  bool keepState = true;         // false: memory only, no state file
  std::string logPath;           // "" = no byte log
  std::string linkPath;          // "" = no symlink to the slave
};

// Parses "MAJOR.MINOR" (each 0..255).
SimResult simParseFirmware(std::string_view text, uint8_t& major, uint8_t& minor);

struct SimHandle;

// Opens a fresh pty, locks and loads the state file, starts the simulator's
// thread and gives the slave's path. One box memory, one simulator: while it
// runs, no other simulator (in this program or another) starts on the same
// state file (InUse), so that two programs never see two different boxes
// behind one memory, nor save over each other's. The slave is set to raw 57600 8N1 and stays open
// inside the simulator, so the program may close and reopen it (a link
// reset) without the line going away.
SimResult simStart(const SimOptions& options, SimHandle** out, std::string& slavePath);

// Stops the thread, saves the state, removes the symlink, closes the pty and
// frees the handle; the state file is free again. Null does nothing.
void simStop(SimHandle* h);

// Who runs a simulator on the state file `statePath` ("" = the default in
// the cache folder): "lptool (pid 123)", or "" when nobody can be named.
std::string simStateHolder(const std::string& statePath);

// The process-wide simulator behind the port name "sim": started on first
// use with the default options and the persistent state, kept running (and
// its slave path the same) for the rest of the process, so that a link
// reset can reopen the same port. Two environment variables change the
// defaults, for tests and demonstrations of the programs that use "sim":
// TN7SIM_FIRMWARE ("MAJOR.MINOR") and TN7SIM_FAULTS (the text of
// simParseFaults); a malformed value gives BadArgument.
SimResult simShared(std::string& slavePath);
void simSharedStop();

// The starter behind the serial layer's seam (serialSetSimStarter in
// platform/serial.h): writes the shared simulator's slave path into `path`
// and returns 0, or an errno value; EBUSY when another program runs the
// simulated box, with `path` naming it ("lptool (pid 123)"). simInstallSerialStarter installs it;
// programs call that once at start-up so that the port name "sim" works.
int simSerialStarter(void* context, char* path, size_t size);
void simInstallSerialStarter();

// ---- controls for tests and the command line ----

// Byte 7 of every later RQ_KNIT_ROW reply (the needle count); -1 returns to
// the distance between the cams.
void simSetCamDistance(SimHandle* h, int needles);
// The next reply to `requestCode` carries `status` (its fields zero, except
// side, row and cams for 0x8A/0x8B); -1 clears.
void simSetNextStatus(SimHandle* h, uint8_t requestCode, int status);
void simSetCarriageMs(SimHandle* h, uint32_t ms);
// Which program the box runs: its firmware or its boot loader.
SimMode simGetMode(SimHandle* h);
// Replaces the boot loader's options (faults) from now on.
void simSetBootOptions(SimHandle* h, const SimBootOptions& o);
// A copy of the application flash (6144 bytes).
std::vector<uint8_t> simGetFlash(SimHandle* h);
// The firmware version RQ_INFO reports.
void simGetFirmware(SimHandle* h, uint8_t& major, uint8_t& minor);

// True once the line went away through the unplug fault (or simReplug
// pulled it), until it is plugged in again.
bool simUnplugged(SimHandle* h);

// The adapter plugged in again: the line comes back on a fresh
// pseudo-terminal (the old one went with the unplug, as a USB serial device
// goes), whose slave path is given; the options' linkPath, when set, points
// at it from now on, so a program that names the box by that link finds it
// again, as it would find a by-id device name. The box is the one that was
// unplugged: its memory, carriage side, current row and any reply it still
// held (a row report that never left it goes out at the next POL). A line
// that is still there is pulled first. The unplug fault does not strike
// again. Waits until the simulator's thread has taken the new line.
SimResult simReplug(SimHandle* h, std::string& slavePath);

// Every knit row the box took since it started, in order: a row knitted
// twice or skipped shows here, whatever the PC believed.
std::vector<uint16_t> simKnitRows(SimHandle* h);

struct SimStats {
  uint32_t polls = 0;
  uint32_t framesIn = 0;   // good frames from the PC
  uint32_t framesOut = 0;  // reply frames sent (resends included)
  uint32_t requests = 0;   // requests answered
  uint16_t rows = 0;       // rows of the stored pattern
  uint16_t currentRow = 0; // last row knitted
  uint8_t side = 0;        // carriage side
};
SimStats simGetStats(SimHandle* h);
