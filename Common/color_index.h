// Colour-to-palette-index assignment for true-colour pictures (24/32-bit
// BMP, 3-plane PCX, PPM, and the pictures decoded through a library: PNG,
// JPEG, GIF): each distinct colour gets the next free index in the order
// first met. A small open-addressing table keeps the lookup O(1) per pixel.
// It is sparse (at most 256 of 2048 slots used), so nearly every lookup is
// one probe whose branches the processor predicts; a cache of the last
// colour was tried and costs more than it saves on pictures whose
// neighbouring pixels differ.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Common/sti.h"

struct ColorIndexMap {
  static constexpr size_t kSlots = 2048;  // 8 x the most colours kept: short probes
  uint32_t keys[kSlots];
  int16_t values[kSlots];  // -1: empty slot
  unsigned count = 0;      // colours assigned so far

  ColorIndexMap() {
    for (auto& v : values) v = -1;
  }

  // The index of `key`, or -1 when it has none yet.
  int find(uint32_t key) const {
    size_t slot = hash(key);
    for (;;) {
      const int value = values[slot];
      if (value < 0 || keys[slot] == key) return value;
      slot = (slot + 1) & (kSlots - 1);
    }
  }

  // Gives `key` the next index (the caller checks `count` against its limit,
  // which must stay below kSlots / 2).
  int add(uint32_t key) {
    size_t slot = hash(key);
    while (values[slot] >= 0) slot = (slot + 1) & (kSlots - 1);
    keys[slot] = key;
    values[slot] = static_cast<int16_t>(count);
    return static_cast<int>(count++);
  }

 private:
  static size_t hash(uint32_t key) { return (key * 2654435761u) >> 21; }  // top 11 bits
};

// The most colours the true-colour rule gives an index of their own.
inline constexpr unsigned kTrueColorLimit = 256;

// The true-colour rule of the picture readers (24 and 32-bit BMP, 3-plane
// PCX, PNG, JPEG, GIF): a colour met before keeps its index; a new colour
// gets the next free index, and that palette entry gets the colour with
// entry flags 0 (the statistics set them later); once kTrueColorLimit
// colours have indices, every further new colour shares index 0. `key`
// tells colours apart and may hold more than the red, green and blue (a
// 32-bit bitmap's fourth byte, a transparency mark).
inline uint8_t trueColorIndex(ColorIndexMap& map, Sti* s, uint32_t key, uint8_t red, uint8_t green, uint8_t blue) {
  int index = map.find(key);
  if (index >= 0) return static_cast<uint8_t>(index);
  if (map.count >= kTrueColorLimit) return 0;
  index = map.add(key);
  s->palette[index] = StiColor{blue, green, red, 0};
  return static_cast<uint8_t>(index);
}
