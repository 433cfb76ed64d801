// Finding the box and the main dialog flow: the stored port's probe, the
// configuration dialog until a port answers, the box's identity with the
// firmware offer, the main dialog (or the maintenance menu), and the
// protocol thread's stop after each pass.
//
// GUI thread only.
#pragma once

#include <cstdint>

struct Coll;
struct DiaItem;
struct DiaPackage;

// How a pass ended.
inline constexpr int kPassDone = 1;        // the main dialog (or menu) ended
inline constexpr int kPassQuit = 2;        // the configuration dialog was closed or quit chosen
inline constexpr int kPassConfigure = 40201;  // the main dialog's configure command

// Menu commands of the configuration dialog.
inline constexpr int kCmdQuit = 40199;
inline constexpr int kCmdConfigure = 40201;
inline constexpr int kCmdLanguage = 40203;
inline constexpr int kConfigRefresh = 4;

// Runs one pass. `configureFirst` starts at the configuration dialog (after
// the configure command) instead of probing the stored port. `package` is
// the resource package in use; the language command may replace it.
int boxConnectionPass(void* window, Coll* pres, Coll* coll, bool configureFirst, DiaPackage*& package);

// Fills the collection table "Ports" with the serial ports of the machine
// (stable /dev/serial/by-id names where an adapter has one) and "sim", and
// "PortsHint" with what keeps the box's port out of it and how to mend that
// (one line a hint; "" when nothing does).
void boxFillPortsTable(Coll* coll);

// CB_PortsHint, the callback of the configuration dialog's line under the
// port list: shows "PortsHint" as the label does, and hides the line while
// there is nothing to mend, so that it takes no room.
int CB_PortsHint(DiaItem* item, int event, intptr_t value1, intptr_t value2);
