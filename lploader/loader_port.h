// The downloader's serial port: a small termios layer of its own.
//
// The utility's port layer is built for the link (one process-wide port at
// 57600 baud, single-byte reads, message boxes on failure). The downloader
// needs two line speeds, reads of n bytes with a total time-out and console
// errors only, so it has this thin layer instead and links nothing of the
// utility's serial code.
//
// Settings on every setup: raw, 8 data bits, no parity, 1 stop bit, receiver
// on, modem lines ignored, no flow control, the given speed; queues flushed.
// The port is held exclusively (TIOCEXCL) while open, and locked against
// other programs, root's too, with the lock every program of ours takes
// (platform/port_lock.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/port_lock.h"

struct LoaderPort {
  int fd = -1;
  unsigned readTimeoutMs = 500;   // total time for one read of n bytes
  unsigned writeTimeoutMs = 500;  // total time for one write
  PortLock lock;                  // held while open
  std::string refusal;            // after EBUSY: "the port P is in use by <program> (pid N)"
};

// The device path for a port argument: a name holding '/' is used as
// written, a bare name ("ttyUSB0") means that name under /dev.
std::string loaderDevicePath(const std::string& name);

// Opens `path` for reading and writing, exclusively. 0 or an errno value
// (ENOTTY when it is not a terminal, EBUSY when another program holds it;
// `port.refusal` then names that program when it can be found).
int loaderPortOpen(LoaderPort& port, const std::string& path);

// Applies the settings above at `baud` (19200 or 57600). 0 or errno.
int loaderPortSetup(LoaderPort& port, unsigned baud);

// Reads up to `n` bytes within the read time-out. Returns the count (fewer
// than n on time-out), or -1 with errno set when the line failed (EIO: the
// adapter went away).
long loaderPortRead(LoaderPort& port, uint8_t* buf, size_t n);

// Writes all `n` bytes within the write time-out. 0, ETIMEDOUT, or errno.
int loaderPortWrite(LoaderPort& port, const uint8_t* buf, size_t n);

// Closes the port (no-op when closed).
void loaderPortClose(LoaderPort& port);

// True when `path` is the slave side of a pseudo-terminal (the simulated
// box's line), following symbolic links.
bool loaderIsPseudoTerminal(const std::string& path);
