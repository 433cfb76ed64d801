// lptool's box commands: port choice, collection and message printing.
#include "tools/box_cli.h"

#include <cstdio>

#include "LpUtil/items.h"
#include "LpUtil/link/lp_message.h"
#include "LpUtil/link/msg.h"
#include "LpUtil/link/protocol_thread.h"
#include "platform/clock.h"
#include "platform/coll.h"
#include "platform/port_lock.h"
#include "platform/serial.h"
#include "platform/settings.h"
#include "sim/sim.h"

namespace {

// The most the link is given to hear the box before the command goes on:
// the ensure-running procedure's settle wait.
constexpr unsigned kSettleMs = 500;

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

bool lptoolBoxStartLink(Coll* coll, const char* command) {
  if (coll == nullptr) return false;
  char port[81] = "";
  (void)collGetString(coll, kItemPort1, port, sizeof port);
  // Asked before the link starts, so that the refusal comes at once: the
  // link's own refusal (its open fails) would come only after the pause
  // with which a link that cannot open its port ends.
  std::string holder;
  if (serialIsSimName(port)) {
    holder = simStateHolder("");
  } else {
    PortHolder h;
    if (portLockFindHolder(serialDevicePath(port), h)) holder = portHolderText(h);
  }
  if (!holder.empty()) {
    std::fprintf(stderr, "lptool %s: %s\n", command, portInUseText(port, holder).c_str());
    return false;
  }
  int err = 0;
  const int32_t handle = ProtocolThreadCreate(port, &err);
  collSetNumeric(coll, kItemProtocolThread, handle);
  // Not the fixed settle wait, but until the link has heard the box idle
  // (a millisecond or two): a frame the box still held from before (a row
  // report that never left it when the line went) arrives before that, and
  // the command's flush then takes it instead of its request's reply.
  const Deadline end = deadlineIn(kSettleMs);
  while (handle != 0 && !ProtocolThreadLinkIdle(handle) && !ProtocolThreadWait(handle, 0) && !deadlineExpired(end))
    clockSleepMs(1);
  // The flush, without its 10 ms pause: whatever the box held has arrived.
  Msg* m = nullptr;
  while (mymsgReceive(kVtKnitMailbox, 0, 1, &m) != kMsgNoMessage) {
    msgFree(m);
    m = nullptr;
  }
  return true;
}

void lptoolBoxClose(Coll* coll) {
  if (coll == nullptr) return;
  ProtocolThreadShutdown(coll);
  collClose(coll);
}
