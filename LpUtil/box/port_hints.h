// One-line hints for a port table that lacks the box's port: what the user
// can mend (platform/ports.h, PortsProblems) and how, as the configuration
// dialog and 'lptool ports' show them.
#pragma once

#include <string>
#include <vector>

#include "platform/ports.h"

// Numbered strings of the hints.
inline constexpr int kMsgHintDialout = 5101;  // no port may be opened: join the group dialout
inline constexpr int kMsgHintBrltty = 5102;   // an FTDI adapter has no port: brltty took it

// The hints for `problems`, in the language in use, in the order above; one
// line each (no line break inside); empty when there is nothing to mend.
std::vector<std::string> boxPortHints(const PortsProblems& problems);
