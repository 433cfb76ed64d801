// Diagnostics: the shared log file, debugger traces, thread names and the
// operating-system description for the About box.
//
// Log file: WriteLogFileInt appends one entry, "HH:MM:SS.mmm " (UTC) plus the
// caller's text, to the file named by the setting LogFileName. Every thread
// of every running instance may append at the same time: appends are ordered
// by an in-process mutex plus flock() on a lock file beside the log
// ("<log>.lock"), so entries never interleave. The lock file is opened once
// per log file and process; a failure is not retried. Lines end with "\n" as
// given (Linux text files; no CR is added).
//
// Traces: DebugTrace/DebugTraceBytes write to standard error when tracing is
// switched on by the environment variable LP_TRACE (any value but "" or "0")
// or by debugTraceSetEnabled; otherwise they do nothing.
//
// Thread names: each thread has one slot (thread_local) that holds its name
// record, "name=" + a length byte L + L bytes of the name with its
// terminator (cut to 255 bytes, then without terminator); the name also
// goes to the kernel (pthread_setname_np, first 15 bytes) so debuggers and
// `top -H` show it.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

// Appends `text` with a time stamp to `fileName`. Result 1 when the lock was
// taken (also when the file could not be opened: that entry is lost
// silently), 0 when nothing was done: `enabled` 0, no file name, or a lock
// failure, which shows a message box (msgBoxShow) with the text
// "WriteLogFileInt" and the title "Failed to allocate log handle" (no lock
// file) or "Failed to wait for log handle" (not granted within 60 s).
int WriteLogFileInt(const char* fileName, const char* text, int enabled);

// Formats like printf (cut to 1023 characters) and writes the text to
// standard error when tracing is on. Returns 0.
int DebugTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// One trace line of a module's own trace helper: "<prefix>: " then the text
// (formatted like vprintf, cut to 1023 characters) and "\n", when tracing is
// on. The helpers of the serial port and the message layer write through it,
// so one switch governs every trace.
void DebugTraceLineV(const char* prefix, const char* format, va_list args);

// One trace line: "<label> <shown> bytes direct: " then "%02x " for each of
// the first `dumpCount` bytes of `data`, then "\n".
void DebugTraceBytes(const char* label, const void* data, int dumpCount, int shownCount);

// Tracing on (1) or off (0); -1 goes back to the environment variable.
void debugTraceSetEnabled(int enabled);
bool debugTraceEnabled();

// Registers `name` for the calling thread. 1 when registered; 0 when the
// name is null or empty or the thread already has a name (nothing changes).
int SetThreadName(const char* name);
// Frees the calling thread's name record. 1 when there was one, else 0.
int ReleaseThreadName();
// The calling thread's record (null when none); for diagnostics and tests.
const uint8_t* threadNameRecord();

// A one-line description of the system: the distribution's pretty name
// (/etc/os-release), the kernel release and the machine architecture, e.g.
// "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64, x86_64". Writes at
// most size - 1 characters and a terminator; returns the characters written,
// 0 when the kernel cannot be asked or no buffer is given.
int GetOsDescription(char* buffer, size_t size);

// For tests: the lock wait (60000 ms normally) and the os-release file read
// (null restores the standard places).
void logSetLockTimeoutForTest(int milliseconds);
void osSetReleaseFileForTest(const char* path);
