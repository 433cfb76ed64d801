// The simulated box on arbitrary input: the state file parser, then the
// same bytes as requests (length-prefixed) and as line bytes from the PC.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/sim_box.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;
  const std::vector<uint8_t> bytes(data, data + size);
  SimMemory mem;
  (void)simStateParse(bytes, mem);

  SimOptions o;
  o.memoryType = 2;  // the smallest memory keeps pattern buffers small
  SimBox box;
  simBoxInit(box, o);
  size_t at = 0;
  uint64_t now = 0;
  while (at < size) {
    const size_t n = data[at++];
    const size_t take = n < size - at ? n : size - at;
    const std::vector<uint8_t> req(data + at, data + at + take);
    simBoxRequest(box, req, now);
    at += take;
    now += 7;
  }
  std::vector<uint8_t> out;
  for (size_t i = 0; i < size; ++i) {
    simBoxFeed(box, data[i], now + i, out);
    simBoxTick(box, now + i + 5000, out);
    if (out.size() > 65536) out.clear();
  }
  return 0;
}
