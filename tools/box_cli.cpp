// lptool's box commands: port choice, collection and message printing.
#include "tools/box_cli.h"

#include <cstdio>

#include "LpUtil/items.h"
#include "LpUtil/link/lp_message.h"
#include "LpUtil/link/protocol_thread.h"
#include "platform/coll.h"
#include "platform/settings.h"
#include "sim/sim.h"

namespace {

void printMessageLine(const char* lead, int id, const char* text) {
  std::fprintf(stderr, "%serror %d: %s\n", lead, id, text != nullptr ? text : "");
}
void printMessage(void*, int id, const char*, const char* text, unsigned) { printMessageLine("", id, text); }
void printMessageAfterProgress(void*, int id, const char*, const char* text, unsigned) {
  printMessageLine("\n", id, text);
}

}  // namespace

std::string lptoolBoxPort(const char* given) {
  if (given != nullptr && given[0] != '\0') return given;
  char port[33] = "";
  settingsGetProfileString(kSettingsFile, kSettingsSection, "Port", "", port, sizeof port);
  return port[0] != '\0' ? port : "sim";
}

Coll* lptoolBoxOpen(const std::string& port, BoxMessages messages) {
  simInstallSerialStarter();
  lpSetMessageHook(messages == BoxMessages::AfterProgressLine ? printMessageAfterProgress : printMessage, nullptr);
  Coll* coll = collOpen("appmain:Perm");
  if (coll != nullptr) collSetString(coll, kItemPort1, port.c_str());
  return coll;
}

void lptoolBoxClose(Coll* coll) {
  if (coll == nullptr) return;
  ProtocolThreadShutdown(coll);
  collClose(coll);
}
