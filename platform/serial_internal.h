// Shared between the serial port's files (serial_linux.cpp, serial_probe.cpp).
#pragma once

// A trace line for the link's developer: written to standard error as
// "serial: <text>" when tracing is on (platform/log.h: LP_TRACE set to
// anything but "" or "0", or debugTraceSetEnabled), else dropped.
// printf-style; one line, the newline is added.
void serialTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
