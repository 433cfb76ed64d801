// Port discovery: the serial ports of this machine, which of them are FTDI
// USB adapters (the box's adapter is one), and the adapter's latency timer.
//
// Everything is read from the device folder (/dev) and from sysfs (/sys):
//   /sys/class/tty/<tty>/device               the tty's device; the USB
//                                             device above it has idVendor,
//                                             idProduct and product
//   /sys/bus/usb/devices/<device>             every USB device (idVendor)
//   /sys/bus/usb-serial/devices/<tty>/latency_timer
//                                             the adapter's latency timer
//                                             in ms (FTDI adapters)
// Both roots can be moved (portsSetRoots) so that tests run against a fake
// tree. Writing the latency timer needs the rights that the shipped udev
// rule (packaging/udev/60-tn7usb.rules) gives; there is no self-elevation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The USB vendor of the box's adapters.
inline constexpr uint16_t kFtdiVendorId = 0x0403;

// Moves the roots: `devRoot` replaces "/dev", `sysRoot` replaces "/sys".
// An empty view restores the default. For tests; call before other threads
// use this module.
void portsSetRoots(std::string_view devRoot, std::string_view sysRoot);

// One row of the port table: the port name as the settings keep it (a bare
// name such as "ttyUSB0", or "sim"), a description (the product string of
// an FTDI adapter, "" otherwise) and, for a USB adapter, the name that stays
// the same when it is plugged into another socket or after other adapters
// (the link in /dev/serial/by-id that leads to it; "" when there is none).
struct PortInfo {
  std::string name;
  std::string description;
  std::string stable;
};

// What keeps the box's port out of the port table when the user can mend
// it, found while the table is made (each is one hint for the user):
struct PortsProblems {
  // Ports were refused for lack of rights (EACCES, EPERM), and either no
  // port opened at all or a refused one is an FTDI adapter: the user is not
  // in the group that owns the serial ports (dialout).
  bool noRights = false;
  // A USB device of vendor 0x0403 is present but no tty belongs to it: as a
  // rule the braille display service brltty has claimed the adapter (it
  // takes FTDI ids that some braille displays use), so the serial driver
  // let it go.
  bool adapterWithoutTty = false;
};

// The port table: every ttyS*, ttyUSB* and ttyACM* in the device folder
// that opens as a terminal (ports that do not exist, are held by another
// program or refuse us are left out), in natural order (ttyS2 before
// ttyS10), followed by "sim", the built-in simulated box. FTDI adapters
// carry their product string. With `problems`, also tells what may keep the
// box's port out of it (the USB devices are read from
// /sys/bus/usb/devices).
std::vector<PortInfo> portsList(PortsProblems* problems = nullptr);

// The port table as the collection table "Ports" keeps it (2 fields: port
// name, description). portsFillTable appends one row per entry of
// portsList() and returns the number of rows added; portsDescribeAdapters
// sets field 1 of every existing row whose port is an FTDI adapter to its
// product string, leaving other rows alone, and returns 0. Both return -1
// for a null table or one with fewer than 2 fields.
struct CollTable;
int portsFillTable(CollTable* table);
int portsDescribeAdapters(CollTable* table);

// The tty name (for example "ttyUSB0") that a port name stands for: a bare
// name is taken as it is ("" means ttyS0); a path is followed through
// symbolic links (/dev/serial/by-id/... -> ../../ttyUSB0) until a serial
// port's name shows. "" for "sim" or a name that cannot be a tty.
std::string portsTtyName(std::string_view portName);

// The description of the adapter behind port `portName`: its product
// string when it is a USB device of vendor 0x0403 (or "FTDI adapter" when it
// has none). True for an FTDI adapter; false (and "") otherwise.
bool portsAdapterDescription(std::string_view portName, std::string& description);

// Results of portsSetLatencyTimer (the numbers are fixed).
inline constexpr int kPortsWritten = 1;      // the value was written
inline constexpr int kPortsNothing = 0;      // no adapter on that port, or the value is already set
inline constexpr int kPortsNoBus = -1;       // the usb-serial folder of sysfs cannot be read
inline constexpr int kPortsCannotRead = -2;  // the adapter's value cannot be read
inline constexpr int kPortsWriteFailed = -3; // writing the value failed (or it is not 0..255)
inline constexpr int kPortsNoRights = -5;    // writing was refused for lack of rights

// A hint for the user after kPortsNoRights.
inline constexpr const char* kPortsUdevHint =
    "The adapter's latency timer cannot be set without the rights that the udev rule "
    "60-tn7usb.rules gives. Install the tn7link package, which brings it, or install it once as "
    "root: copy packaging/udev/60-tn7usb.rules to /etc/udev/rules.d/ and run \"udevadm control "
    "--reload-rules && udevadm trigger\"; and join the group dialout.";

// Reads the latency timer of the adapter on `portName` into `*value`.
// 1 when read, 0 when no adapter, -1 or -2 as above.
int portsGetLatencyTimer(std::string_view portName, unsigned* value);

// Sets the latency timer of the adapter on `portName` to `value` ms; a
// value already set is not written again (so no rights are needed then).
int portsSetLatencyTimer(std::string_view portName, unsigned value);

// The adapter's configuration word: Linux keeps no such value, so this
// returns 0 and does nothing (`*oldValue` is left unchanged). A `newValue` of
// 0xFFFF would only read.
int portsConfigWord(std::string_view portName, uint16_t newValue, uint16_t* oldValue);
