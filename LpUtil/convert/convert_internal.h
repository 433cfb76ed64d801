// Working state shared by the conversion's files (not part of the API).
#pragma once

#include <cstdint>
#include <vector>

#include "Common/sti.h"
#include "LpUtil/convert/convert.h"

using Bytes = std::vector<uint8_t>;

// The conversion's working copy of a pattern. Buffers hold exactly
// height x width bytes plus one spare byte (kept zero) so that the stitches
// can be read as a terminated string, as the image itself allows.
struct ConvWork {
  Bytes px;
  uint16_t h = 0;
  uint16_t w = 0;
  bool hasRowColors = false;
  Bytes rowColors;  // h bytes when present
  bool hasFeeders = false;
  Bytes feeders;  // 6 x h bytes when present
  bool colour = true;     // kind bit 0x80 clear
  bool secondSet = false; // kind bit 0x20
  bool changed = false;
  StiColor palette[kStiPaletteEntries];
  uint16_t mainColor = 255;
  uint8_t colorCount = 0;
  uint8_t* row(unsigned y) { return px.data() + static_cast<size_t>(y) * w; }
  const uint8_t* row(unsigned y) const { return px.data() + static_cast<size_t>(y) * w; }
};

// Largest working buffer a step may build (far above what the box can take;
// it only keeps a pathological option mix from exhausting memory before the
// final size check refuses it).
inline constexpr size_t kConvMaxPixels = size_t{1} << 26;

// Adds a message to the report.
void convSay(ConvReport& r, int id, ConvNext next, std::vector<std::string> values = {}, bool owner = true);

// True when a buffer of h x w fits the 16-bit sizes and the working limit;
// otherwise reports kMsgTooLarge naming `what` and returns false.
bool convFits(size_t h, size_t w, const char* what, ConvReport& r);

// The transforms, the technique expansions, the needle check and the lace
// step, in their fixed order, on `k`. False when the conversion stopped
// (the report's last message says why).
bool convApplyTransforms(ConvWork& k, const KnitOptions& opts, ConvMode mode, ConvReport& report);
