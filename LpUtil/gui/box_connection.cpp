// Finding the box and the main dialog flow.
#include "LpUtil/gui/box_connection.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstring>
#include <string>

#include "LpUtil/box/connect.h"
#include "LpUtil/box/firmware_update.h"
#include "LpUtil/box/port_hints.h"
#include "LpUtil/gui/help_about.h"
#include "LpUtil/gui/knit_dialog.h"
#include "LpUtil/gui/resource_package.h"
#include "LpUtil/items.h"
#include "LpUtil/link/protocol_thread.h"
#include "platform/coll.h"
#include "platform/dia/dia.h"
#include "platform/log.h"
#include "platform/ports.h"
#include "platform/settings.h"

namespace {

std::string itemText(Coll* coll, const char* name) {
  char buf[1024];
  return collGetString(coll, name, buf, sizeof buf) > 1 ? std::string(buf) : std::string();
}

// The firmware update's texts come in the language of the package in use.
std::string utf8(const QString& text) { return text.toStdString(); }

void applyToolTips(Coll* coll) {
  (void)diaSetScriptProc(collGetNumeric(coll, kItemToolTips) != 0 ? "=ToolScript" : nullptr);
}

// The firmware offer after the identity: ask, run the update, tell how it
// went. True when an update ran (the caller probes the port again).
bool offerFirmware(void* window, Coll* pres, Coll* coll, const ConnectReport& report) {
  if (report.offer == nullptr) return false;
  const std::string offerTitle = utf8(QCoreApplication::translate("Firmware", "New firmware available"));
  const std::string question = utf8(QCoreApplication::translate("Firmware", "Do you want to install the firmware update?"));
  if (diaDoMessage(window, kDiaMbYesNo | kDiaMbIconQuestion, offerTitle.c_str(), question.c_str()) != kDiaIdYes) {
    // Kept as the identity showed it.
    (void)settingsWriteFirmware(report.major, report.minor);
    (void)settingsWriteSerial(static_cast<int32_t>(report.serial));
    return false;
  }
  const std::string procedure = std::string("DP_UpdateFirmware ") + report.offer;
  (void)diaDoProcedure(window, procedure.c_str(), pres, coll);
  char result[16] = "";
  (void)collGetString(coll, kItemFirmwareUpdateResult, result, sizeof result);
  const std::string title = utf8(QCoreApplication::translate("Firmware", "Update message"));
  if (result[0] == '0') {
    const std::string done =
        utf8(QCoreApplication::translate("Firmware", "Firmware updated successfully; press OK to continue"));
    (void)diaDoMessage(window, 0, title.c_str(), done.c_str());
  } else {
    // The reason is filled in by hand: a translated text never reaches a
    // formatting call.
    std::string text = utf8(QCoreApplication::translate("Firmware",
                                                        "Failed to update firmware; reasoncode = %s\n\nPlease turn off the "
                                                        "box, turn the box back on after a couple of seconds and press OK"));
    // The code, and what it means.
    const std::string reason = std::string(result) + " (" +
                               utf8(QCoreApplication::translate("Firmware", firmwareResultMeaning(result[0]))) + ")";
    const size_t field = text.find("%s");
    if (field != std::string::npos) text.replace(field, 2, reason);
    (void)diaDoMessage(window, 0, title.c_str(), text.c_str());
  }
  return true;
}

// The main pass once the protocol thread runs. Returns the pass's result.
int mainPass(void* window, Coll* pres, Coll* coll) {
  if (collGetNumeric(coll, kItemTarravelle) == 0) {
    (void)diaDoDialog(window, "TarravelleChoice", pres, coll);
    return kPassDone;
  }
  ConnectReport report;
  for (;;) {
    report = ConnectReport{};
    const ConnectResult r = BoxReadIdentity(coll, report);
    // The thread ended while a reply was awaited: the wait has said why.
    if (r == ConnectResult::ThreadEnded) return kPassDone;
    if (r != ConnectResult::Ok) {
      DebugTrace("main pass: no identity from the box: %s\n", connectResultName(r));
      return kPassDone;
    }
    if (!offerFirmware(window, pres, coll, report)) break;
    // After the update the box restarts on its new firmware: find it on the
    // same port again; when it does not answer, the next identity request
    // ends the pass.
    ConnectReport again;
    (void)BoxConnectPort(coll, false, again);
  }
  knitOfferAtStart(window, pres, coll, report.checksum, report.pattern, report.rows);
  const int r = diaDoDialog(window, "LpRes|Tarravelle", pres, coll);
  return r == kPassConfigure ? kPassConfigure : kPassDone;
}

}  // namespace

void boxFillPortsTable(Coll* coll) {
  CollTable* t = tableCreate(2, 0);
  const char names[] = "Port1\0Description\0";
  tableSetRow(t, kTableRowNames, names, sizeof names);
  PortsProblems problems;
  for (const PortInfo& p : portsList(&problems)) {
    // An adapter with a stable name is stored by it; its tty shows beside.
    const std::string port = p.stable.empty() ? p.name : p.stable;
    std::string description = p.description;
    if (!p.stable.empty()) description += (description.empty() ? "" : " ") + std::string("(") + p.name + ")";
    const std::string row = port + '\0' + description + '\0';
    tableSetRow(t, kTableRowAppend, row.c_str(), static_cast<int32_t>(row.size() + 1));
  }
  collSetTable(coll, kItemPorts, t);
  tableDestroy(t);
  // What keeps the box's port out of the table, one hint a line.
  std::string hint;
  for (const std::string& h : boxPortHints(problems)) hint += (hint.empty() ? "" : "\n") + h;
  collSetString(coll, kItemPortsHint, hint.c_str());
}

int CB_PortsHint(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  const int r = diaCtlDefProc(item, event, value1, value2);
  if (event == CB_INITIALISE || event == CB_UPDATE) {
    auto* coll = reinterpret_cast<Coll*>(diaGetInfo(item, kDiaInfoCollection));
    const bool shown = coll != nullptr && !itemText(coll, kItemPortsHint).empty();
    (void)diaSetAccess(item, kDiaSelf, shown ? kDiaAccessVisible | kDiaAccessEnabled : kDiaAccessEnabled);
  }
  return r;
}

int boxConnectionPass(void* window, Coll* pres, Coll* coll, bool configureFirst, DiaPackage*& package) {
  bool connected = false;
  if (!configureFirst) {
    ConnectReport report;
    connected = BoxConnectPort(coll, false, report) == ConnectResult::Ok;
  }
  while (!connected) {
    boxFillPortsTable(coll);
    const std::string remembered = itemText(coll, kItemLpRes);
    const int r = diaDoDialog(window, "LpRes|Configuration", pres, coll);
    if (r == kDiaCancel || r == kCmdQuit || r == kDiaFailed || r < 0) return kPassQuit;
    if (r == kConfigRefresh) continue;
    if (r == kCmdLanguage) {
      guiSwitchResourcePackage(coll, remembered, package);
      continue;
    }
    applyToolTips(coll);
    ConnectReport report;
    connected = BoxConnectPort(coll, true, report) == ConnectResult::Ok;
  }
  settingsLoadCurrentPattern(coll);

  const int result = mainPass(window, pres, coll);

  const std::string port = itemText(coll, kItemPort1);
  if (!port.empty()) (void)settingsWritePort(port.c_str());
  ProtocolThreadShutdown(coll);
  return result;
}
