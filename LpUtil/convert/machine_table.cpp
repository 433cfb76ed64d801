// The knitting machines the box drives, with their needle counts. The
// conversion refuses (or asks about) patterns wider than the needle bed or
// narrower than the smallest width the machine's pattern reader handles.
#include <cctype>

#include "LpUtil/convert/knit_options.h"

namespace {

constexpr MachineRow kMachines[kMachineCount] = {
    {"SK830", 250, 10}, {"SK840", 200, 8}, {"SK860", 150, 6}, {"SA-3E", 128, 5},
    {"SK890", 110, 5},  {"SK550", 200, 8}, {"SK560", 200, 8}, {"SK580", 200, 8},
};

bool sameText(std::string_view a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return i == a.size() && b[i] == '\0';
}

}  // namespace

const MachineRow* machineByIndex(int index) {
  if (index < 0 || index >= kMachineCount) return nullptr;
  return &kMachines[index];
}

int machineFindByName(std::string_view name) {
  for (int i = 0; i < kMachineCount; ++i) {
    if (sameText(name, kMachines[i].Machine)) return i;
  }
  return -1;
}

bool knitOptionsSelectMachine(KnitOptions& opts, int index) {
  const MachineRow* row = machineByIndex(index);
  if (row == nullptr) return false;
  opts.Machine = index;
  opts.Needles = row->Needles;
  opts.MinNeedles = row->MinNeedles;
  return true;
}
