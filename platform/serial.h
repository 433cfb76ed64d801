// The serial port through which the box is reached, and the port probe.
//
// The box sits behind a USB serial adapter. This layer gives the link
// protocol a byte channel over it: open the port by name, write a byte
// string, read one byte with a time-out that a queued request can cut short,
// and close. A watcher thread ("CommWatchProc") watches the port, signals
// arriving bytes and notices an unplugged adapter. `VTonPort` checks whether
// a box answers on a port and measures the link's turnaround time-out.
//
// One port at a time, process-wide: the protocol thread owns it while it
// runs, the probe owns it while it probes, never both (the probe refuses to
// run while a port is open).
//
// Port names:
//   "/dev/ttyUSB0", "./x"  any name holding a '/' is a device path
//   "ttyUSB0"              a bare name means that name under /dev
//   ""                     /dev/ttyS0, the first on-board port
//   "sim"                  (any case) the box simulator, started on a fresh
//                          pseudo-terminal by the hook installed with
//                          serialSetSimStarter; without a hook the open
//                          fails with SimUnavailable
//
// Line settings applied on every open: raw 57600 baud, 8 data bits, no
// parity, 1 stop bit; no hardware or XON/XOFF flow control; no character
// translation; DTR and RTS cleared; exclusive use (TIOCEXCL); the driver's
// own queue sizes. The port is locked against other programs, root's too
// (platform/port_lock.h) while it is open.
//
// Thread safety: every function may be called from any thread. Closing the
// port while another thread reads, writes or watches it is safe: those calls
// are woken and return, and the descriptor is closed only once none of them
// uses it any more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/event.h"

enum class [[nodiscard]] SerialResult {
  Ok = 0,
  BadArgument,     // a name that cannot name a port
  InUse,           // a port is already open in this program
  NotATerminal,    // the path opened, but is not a terminal device
  SimUnavailable,  // "sim" was asked for, but no simulator starter is installed
  SystemError,     // the system refused; the errno value is kept
  Locked,          // another program holds the port (platform/port_lock.h); EBUSY
};

const char* serialResultName(SerialResult r);

// Control bytes of the link that the probe uses.
inline constexpr uint8_t kSerialEot = 0x04;
inline constexpr uint8_t kSerialAck = 0x06;
inline constexpr uint8_t kSerialNak = 0x15;

inline constexpr unsigned kSerialBaud = 57600;

// The least turnaround time-out, and the value at program start.
inline constexpr unsigned kTurnaroundMinMs = 200;

// Codes with which the calling thread must end after a fatal write (the
// system error is added): the write failed at once / failed after waiting.
inline constexpr uint32_t kSerialWriteFailed = 0x10000;
inline constexpr uint32_t kSerialWriteFailedLate = 0x20000;

// ---- names ------------------------------------------------------------------

// True for the simulator's port name "sim" (any case).
bool serialIsSimName(std::string_view name);

// The device path for a port name (see above). "sim" gives "sim".
std::string serialDevicePath(std::string_view name);

// The seam through which the simulator library makes "sim" work. The
// starter starts a simulated box on a fresh pseudo-terminal (or hands back
// the one it already runs) and writes the path of the pty's slave side,
// terminated, into `path` (`size` bytes, 256 are passed). It returns 0, or
// an errno value when no simulator can be started. EBUSY means another
// program holds the simulated box: `path` then holds who, as
// portHolderText gives it ("lptool (pid 123)"). It is called on every
// open of "sim", from the opening thread, without any lock of this layer.
using SerialSimStarter = int (*)(void* context, char* path, size_t size);

// Installs the starter (null removes it); returns the previous one. Install
// at start-up, before ports are opened.
SerialSimStarter serialSetSimStarter(SerialSimStarter starter, void* context);

// ---- the port ---------------------------------------------------------------

// What the layer tells the user of by itself: a port that cannot be opened,
// and a port that went away under the watcher. Without a hook each is a
// message box in English; a program that has its own numbered texts for
// them installs a hook (the link does, for the box's port). `path` is the
// device path, `sysError` the errno value (0 for PortLost). The hook runs on
// the thread that opened the port, or on the watcher thread.
enum class SerialNotice { OpenFailed, PortLost };
using SerialNoticeHook = void (*)(void* context, SerialNotice what, const char* path, int sysError);

// Installs the hook (null restores the boxes); returns the previous one.
SerialNoticeHook serialSetNoticeHook(SerialNoticeHook hook, void* context);

// Opens the port `name` with the settings above and makes it the process's
// port. On failure the user is told (SerialNotice::OpenFailed, naming the
// device path and the system error), and `*sysError` (may be null) gets the
// errno value (ENOTTY for NotATerminal, ENODEV for SimUnavailable, EBUSY for
// InUse and Locked). Locked: another program holds the port, and the
// message says "the port P is in use by <program> (pid N)".
SerialResult serialOpen(std::string_view name, int* sysError);

// True while a port is open.
bool serialIsOpen();

// The open port's descriptor for traces, -1 when none.
int serialHandle();

// The device path of the open port ("" when none).
std::string serialOpenPath();

// Closes the port and marks it closed. Waits until no other thread uses the
// descriptor (they are woken at once). Returns 0, or an errno value (EBADF
// when no port was open).
int serialClose();

// Writes `bytes` (at most 255 for the link's counted strings, but any size
// works). Returns 0 when written, and also when the port would not take all
// of them within 200 ms: "timeout during write" is traced and the rest stays
// pending, in order, ahead of later writes. Pending bytes go out as soon as
// the port takes them, during later writes and reads, so a frame is never
// cut short. At most kSerialPendingMax bytes wait; beyond that new bytes are
// dropped (traced), as a driver whose queue is full drops them. On a fatal
// error the port is closed, "WriteFile failed %d" traced, and the code the
// calling thread must end with is returned: kSerialWriteFailed + errno when
// the write failed at once, kSerialWriteFailedLate + errno when it failed
// after waiting for the port. The pauses, the exit trace and the "xmit" box
// of such an end belong to the thread that ends (the link's exit), not to
// this call. Writing with no port open fails at once with EBADF.
inline constexpr size_t kSerialPendingMax = 4096;
uint32_t serialWrite(std::span<const uint8_t> bytes);

// Bytes of earlier writes that still wait for the port (for tests and
// traces).
size_t serialPendingBytes();

// Reads one byte into `*byte` within `timeoutMs`. Returns 1 when a byte was
// read, 0 otherwise (time-out, failure, no port, or cut short). A byte that
// already waits is read at once.
//   With the link events present (serialCreateLinkEvents), the wait ends at
//   once when a byte arrives or when QueuedEvent is set; QueuedEvent is then
//   reset and 0 returned.
//   Without them (the probe), the port is looked at every 10 ms and each
//   look counts 20 ms against the time-out, so the wait lasts about half of
//   `timeoutMs`; the probe's waits are tuned to that.
int serialRead(uint8_t* byte, unsigned timeoutMs);

// Reads and discards bytes until one read of 50 ms gets nothing.
void serialDrain();

// ---- the protocol thread's events and running flag --------------------------

// Creates RxRdyEvent and QueuedEvent (the protocol thread does this at its
// start). Ok or SystemError with errno kept in *sysError (may be null).
SerialResult serialCreateLinkEvents(int* sysError);

// Closes both (at the protocol thread's end); reads go back to probe mode.
void serialCloseLinkEvents();

// The events (fd < 0 while absent). QueuedEvent is what the protocol thread
// arms with msgNotifyEvent("VT", ...); RxRdyEvent is set by the watcher.
LpEvent serialQueuedEvent();
LpEvent serialRxRdyEvent();

// The running flag shared by the link loop and the watcher: the watcher runs
// while it is set. Clearing it wakes a watcher that waits for a port.
void serialSetRunning(bool running);
bool serialRunning();

// ---- the watcher thread -------------------------------------------------------

// Starts CommWatchProc (64 KiB stack). It runs while the running flag is set
// and always watches the current port, so it survives a close and reopen
// under it (it waits up to 1 s for the new port). Arriving bytes set
// RxRdyEvent. A hang-up of the port (POLLHUP, POLLERR or EIO: the adapter
// was unplugged, or the other side of a pty closed) closes the port, tells
// the user (SerialNotice::PortLost), and ends the watcher. Ok, InUse
// when a watcher already runs, or SystemError with errno in *sysError.
SerialResult serialStartWatcher(int* sysError);

// Waits up to `waitMs` for the watcher to end (clear the running flag and
// close the port first). True when it ended (or none ran). A watcher that
// did not end in time is left to end by itself; it stops touching the port
// as soon as it notices, and a new watcher can be started meanwhile.
bool serialStopWatcher(unsigned waitMs);

// True while a watcher thread runs.
bool serialWatcherRunning();

// ---- the probe ----------------------------------------------------------------

// Probe results (the numbers are fixed).
inline constexpr int kProbeBox = 0;            // a box answered SEL with ACK or NAK; T updated
inline constexpr int kProbeCannotOpen = -1;    // the port cannot be opened (or failed while probing)
inline constexpr int kProbeNotABox = -2;       // something answered a bare EOT
inline constexpr int kProbeNoAnswer = -3;      // no answer to SEL within the wait
inline constexpr int kProbeTooMuch = -4;       // more than one byte answered SEL; T updated
inline constexpr int kProbePortInUse = -5;     // a port is already open in this program
inline constexpr int kProbeWrongAnswer = -100; // one byte other than ACK or NAK answered SEL

const char* probeResultName(int result);

// Probes port `name`: opens it, runs a watcher, sends a bare EOT (nothing
// must answer), then SEL (a box answers ACK or NAK), measures the turnaround
// and closes everything again. Returns one of the kProbe* results.
int VTonPort(const char* name);

// The link's turnaround time-out T in ms (kTurnaroundMinMs at start).
unsigned serialTurnaroundMs();
void serialSetTurnaroundMs(unsigned ms);

// The turnaround rule: the time from t1 to t2 (ms), never below
// kTurnaroundMinMs.
unsigned serialTurnaroundFrom(uint64_t t1, uint64_t t2);
