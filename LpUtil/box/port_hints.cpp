// Hints for a port table that lacks the box's port (see port_hints.h).
#include "LpUtil/box/port_hints.h"

#include "LpUtil/strings.h"

std::vector<std::string> boxPortHints(const PortsProblems& problems) {
  std::vector<std::string> hints;
  auto add = [&hints](int id) {
    const char* text = stringText(id);
    hints.emplace_back(text != nullptr ? text : stringFormat(id, {}));
  };
  if (problems.noRights) add(kMsgHintDialout);
  if (problems.adapterWithoutTty) add(kMsgHintBrltty);
  return hints;
}
