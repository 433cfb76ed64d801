// The box connection: find the box on the stored port, prepare its USB
// adapter, start the protocol thread, read the box's identity with the
// firmware rules, and the name of the pattern the box holds.
//
// These are the steps of the connection at start-up without its dialogs:
// the caller (the GUI's main procedure, lptool) shows the configuration
// dialog, asks about a firmware update and runs the main dialog; everything
// here reaches the box only through the mailboxes and reports through
// collection items and the result.
//
// Collection items read: "Port1". Written: "ProtocolThread",
// "MajorVersion", "MinorVersion", "FirmwareOK" (set to 1, never cleared),
// "Pattern". Settings written: Port, Firmware, Serial.
#pragma once

#include <cstdint>

struct Coll;

// The latency timer the box's adapter is set to (ms).
inline constexpr unsigned kBoxLatencyTimerMs = 1;

// Message ids of the connection.
inline constexpr int kMsgNoBoxOnPort = 3003;  // title 3001; args: port name

enum class [[nodiscard]] ConnectResult {
  Ok = 0,
  NoBox,          // the probe found no box on the port (see ConnectReport::probe)
  ThreadFailed,   // the protocol thread cannot be created (message 3001/3002 shown)
  ThreadEnded,    // the protocol thread ended while a reply was awaited (code kept)
  BadReply,       // the box's reply is too short to read
};
const char* connectResultName(ConnectResult r);

// The firmware rule: recent enough when (major >= 2 and minor >= 2) or
// (major = 1 and minor >= 130).
bool boxFirmwareOk(int major, int minor);
// The firmware image a box of this version should be offered ("lp-1-131"
// for 1.130, "lp-23" for 2.2), or null when none. Only FirmwareOK boxes
// get an offer.
const char* boxFirmwareOffer(int major, int minor);

struct ConnectReport {
  int probe = 0;            // VTonPort's result
  int latency = 0;          // portsSetLatencyTimer's result (kPorts*)
  uint32_t waitCode = 0;    // the reply wait's code when it failed
  int major = -1, minor = -1;
  bool firmwareOk = false;
  const char* offer = nullptr;  // boxFirmwareOffer
  uint32_t serial = 0;          // bytes 9-12 of the identity reply, as the settings keep it
  char pattern[256] = "";       // name of the pattern in the box ("" when none)
  char checksum[17] = "";       // its checksum as "pChecksum" shows it ("" when none)
  uint16_t rows = 0;            // its rows
};

// Probes the port "Port1", prepares its adapter and starts the protocol
// thread (stored as "ProtocolThread"), then waits 500 ms. A refused latency
// timer (-5) shows the hint to install the udev rule (once per run) and carries on: the
// box works with the adapter's default, only slower. `showNoBox` makes a
// failed probe show message 3003 (after the user chose a port); the probe
// at start-up is silent.
ConnectResult BoxConnectPort(Coll* coll, bool showNoBox, ConnectReport& out);

// Reads the box's identity (RQ_INFO, skipping replies that are not 0xA1),
// applies the firmware rule, and unless an update is offered writes the
// settings Firmware and Serial; then reads the pattern status and stores
// the stored pattern's name as "Pattern" when the box holds one. The caller
// acts on out.offer (the firmware update) itself.
ConnectResult BoxReadIdentity(Coll* coll, ConnectReport& out);
