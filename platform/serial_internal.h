// Shared between the serial port's files (serial_linux.cpp, serial_probe.cpp).
#pragma once

// A trace line for the link's developer: written to standard error when the
// environment variable LP_TRACE is set (to anything but "" or "0"), else
// dropped. printf-style; one line, the newline is added.
void serialTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
