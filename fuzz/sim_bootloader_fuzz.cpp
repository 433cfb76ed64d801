// The simulated boot loader on arbitrary command bytes: every answer stays
// within the flash, the EEPROM and the page buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/sim_bootloader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 16384) return 0;
  SimFlash flash;
  simFlashErase(flash);
  SimBootOptions o;
  o.corruptWord = size > 0 ? data[0] : -1;
  SimBoot boot;
  simBootInit(boot, &flash, o);
  std::vector<uint8_t> out;
  for (size_t i = 0; i < size; ++i) {
    (void)simBootFeed(boot, data[i], out);
    if (out.size() > 65536) out.clear();
  }
  return 0;
}
