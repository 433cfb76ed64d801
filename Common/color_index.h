// Colour-to-palette-index assignment for true-colour pictures (24/32-bit
// BMP, 3-plane PCX, PPM): each distinct colour gets the next free index in
// the order first met. A small open-addressing table keeps the lookup O(1)
// per pixel, and a one-entry cache catches the long runs of one colour that
// knitting patterns are made of.
#pragma once

#include <cstddef>
#include <cstdint>

struct ColorIndexMap {
  static constexpr size_t kSlots = 1024;  // 4 x the most colours kept: short probes
  uint32_t keys[kSlots];
  int16_t values[kSlots];  // -1: empty slot
  unsigned count = 0;      // colours assigned so far
  uint32_t lastKey = 0;
  int lastValue = -1;

  ColorIndexMap() {
    for (auto& v : values) v = -1;
  }

  // The index of `key`, or -1 when it has none yet.
  int find(uint32_t key) {
    if (lastValue >= 0 && key == lastKey) return lastValue;
    size_t slot = hash(key);
    while (values[slot] >= 0) {
      if (keys[slot] == key) {
        lastKey = key;
        lastValue = values[slot];
        return lastValue;
      }
      slot = (slot + 1) & (kSlots - 1);
    }
    return -1;
  }

  // Gives `key` the next index (the caller checks `count` against its limit,
  // which must stay below kSlots / 2).
  int add(uint32_t key) {
    size_t slot = hash(key);
    while (values[slot] >= 0) slot = (slot + 1) & (kSlots - 1);
    keys[slot] = key;
    values[slot] = static_cast<int16_t>(count);
    lastKey = key;
    lastValue = static_cast<int>(count);
    return static_cast<int>(count++);
  }

 private:
  static size_t hash(uint32_t key) { return (key * 2654435761u) >> 22; }  // top 10 bits
};
