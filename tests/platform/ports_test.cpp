// Port discovery against a fake device folder and a fake sysfs tree in a
// temporary folder. The fake /dev entries that must open as terminals are
// links to real pseudo-terminals; the sysfs tree copies the layout of a real
// FT232R on a USB hub (class/tty/<tty>/device -> the usb-serial port, two
// levels below the USB device that holds idVendor and product).
#include "platform/ports.h"

#include "platform/coll.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
}

void mkdirs(const std::string& path) {
  std::string sofar;
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      sofar = path.substr(0, i);
      mkdir(sofar.c_str(), 0755);
    }
  }
}

class PortsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/lp_ports_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    root_ = dir;
    chmod(dir, 0755);  // the unprivileged child below must get through
    dev_ = root_ + "/dev";
    sys_ = root_ + "/sys";
    mkdirs(dev_);
    const std::string usb = sys_ + "/devices/pci0000:00/0000:00:14.0/usb1";
    addUsbSerial(usb + "/1-1", "0403", "FT232R USB UART\n", "ttyUSB0");
    addUsbSerial(usb + "/1-2", "067b", "USB-Serial Controller\n", "ttyUSB1");
    addUsbSerial(usb + "/1-3", "0403", "", "ttyUSB2");  // no product string
    mkdirs(sys_ + "/devices/platform/serial8250/tty/ttyS0");
    mkdirs(sys_ + "/class/tty/ttyS0");
    symlink((sys_ + "/devices/platform/serial8250/tty/ttyS0").c_str(),
            (sys_ + "/class/tty/ttyS0/device").c_str());
    writeFile(latency("ttyUSB0"), "16\n");
    writeFile(latency("ttyUSB1"), "1\n");
    portsSetRoots(dev_, sys_);
  }
  void TearDown() override {
    portsSetRoots("", "");
    for (int fd : ptys_) close(fd);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
    EXPECT_FALSE(ec) << ec.message();
  }

  void addUsbSerial(const std::string& device, const char* vendor, const char* product,
                    const char* tty) {
    const std::string port = device + "/" + device.substr(device.rfind('/') + 1) + ":1.0/" + tty;
    mkdirs(port);
    writeFile(device + "/idVendor", std::string(vendor) + "\n");
    if (product[0] != '\0') writeFile(device + "/product", product);
    mkdirs(sys_ + "/class/tty/" + tty);
    symlink(port.c_str(), (sys_ + "/class/tty/" + tty + "/device").c_str());
    mkdirs(sys_ + "/bus/usb-serial/devices/" + tty);
  }

  std::string latency(const char* tty) const {
    return sys_ + "/bus/usb-serial/devices/" + tty + "/latency_timer";
  }

  // A device entry that opens as a terminal: a link to a fresh pty slave.
  void addTerminal(const char* name) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    ptys_.push_back(master);
    ASSERT_EQ(symlink(ptsname(master), (dev_ + "/" + name).c_str()), 0);
  }

  std::string readBack(const char* tty) const {
    std::ifstream in(latency(tty));
    std::string s;
    std::getline(in, s);
    return s;
  }

  std::string root_, dev_, sys_;
  std::vector<int> ptys_;
};

TEST_F(PortsTest, TableListsOpenableSerialPortsInNaturalOrderThenSim) {
  for (const char* name : {"ttyS10", "ttyUSB1", "ttyS0", "ttyACM0", "ttyS2", "ttyUSB0", "ttyUSB2"}) {
    addTerminal(name);
  }
  writeFile(dev_ + "/ttyS3", "");                               // not a terminal
  symlink("/nonexistent/tty", (dev_ + "/ttyS4").c_str());        // does not open
  addTerminal("ttyUSBx");                                       // not a port name
  addTerminal("tty0");                                          // not a serial family
  addTerminal("console");

  const std::vector<PortInfo> table = portsList();
  std::vector<std::string> names;
  for (const PortInfo& p : table) names.push_back(p.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ttyUSB0", "ttyUSB1", "ttyUSB2", "ttyACM0", "ttyS0",
                                             "ttyS2", "ttyS10", "sim"}));
  ASSERT_EQ(table.size(), 8u);
  EXPECT_EQ(table[0].description, "FT232R USB UART");  // FTDI
  EXPECT_EQ(table[1].description, "");                 // another vendor
  EXPECT_EQ(table[2].description, "FTDI adapter");     // FTDI without a product string
  EXPECT_EQ(table[4].description, "");                 // on-board port
}

TEST_F(PortsTest, AdaptersCarryTheirStableByIdName) {
  addTerminal("ttyUSB0");
  addTerminal("ttyUSB1");
  addTerminal("ttyS0");
  mkdirs(dev_ + "/serial/by-id");
  // As udev makes them: relative links two folders up.
  const std::string ftdi = dev_ + "/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K5XYZ-if00-port0";
  ASSERT_EQ(symlink("../../ttyUSB0", ftdi.c_str()), 0);
  ASSERT_EQ(symlink("../../ttyUSB9", (dev_ + "/serial/by-id/usb-gone-port0").c_str()), 0);  // a stale link
  const std::vector<PortInfo> table = portsList();
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[0].name, "ttyUSB0");
  EXPECT_EQ(table[0].stable, ftdi);
  EXPECT_EQ(table[1].stable, "") << "no link leads to ttyUSB1";
  EXPECT_EQ(table[2].stable, "");
  EXPECT_EQ(portsTtyName(table[0].stable), "ttyUSB0") << "the stable name works as a port name";
}

TEST_F(PortsTest, PortTableRowsAndAdapterDescriptions) {
  addTerminal("ttyS0");
  addTerminal("ttyUSB0");
  CollTable* table = tableCreate(2, 0);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(portsFillTable(table), 3);
  char field[64];
  const char* const want[][2] = {{"ttyUSB0", "FT232R USB UART"}, {"ttyS0", ""}, {"sim", "Simulated box"}};
  for (int row = 0; row < 3; ++row) {
    for (int f = 0; f < 2; ++f) {
      ASSERT_GT(tableGetField(table, row, f, field, sizeof field), 0);
      EXPECT_STREQ(field, want[row][f]) << row << "," << f;
    }
  }
  tableDestroy(table);

  // Rows made by the caller: only FTDI adapters get a description.
  table = tableCreate(2, 0);
  for (const char* name : {"ttyS0", "ttyUSB1", "ttyUSB0", "sim"}) {
    const std::string row = std::string(name) + std::string("\0keep\0\0", 7);
    tableSetRow(table, kTableRowAppend, row.data(), static_cast<int32_t>(row.size()));
  }
  EXPECT_EQ(portsDescribeAdapters(table), 0);
  const char* const described[] = {"keep", "keep", "FT232R USB UART", "keep"};
  for (int row = 0; row < 4; ++row) {
    tableGetField(table, row, 1, field, sizeof field);
    EXPECT_STREQ(field, described[row]) << row;
  }
  tableDestroy(table);
  CollTable* narrow = tableCreate(1, 0);
  EXPECT_EQ(portsDescribeAdapters(narrow), -1);
  EXPECT_EQ(portsFillTable(nullptr), -1);
  tableDestroy(narrow);
}

TEST_F(PortsTest, PortNamesLeadToTheirTty) {
  mkdirs(dev_ + "/serial/by-id");
  symlink("../../ttyUSB0", (dev_ + "/serial/by-id/usb-FTDI_FT232R_A1-if00-port0").c_str());
  struct Case {
    std::string name, tty;
  } const cases[] = {
      {"ttyUSB0", "ttyUSB0"},
      {"", "ttyS0"},
      {dev_ + "/ttyUSB3", "ttyUSB3"},
      {dev_ + "/serial/by-id/usb-FTDI_FT232R_A1-if00-port0", "ttyUSB0"},
      {"sim", ""},
      {"..", ""},
      {"tty USB0", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(portsTtyName(c.name), c.tty) << c.name;

  std::string description;
  EXPECT_TRUE(portsAdapterDescription(dev_ + "/serial/by-id/usb-FTDI_FT232R_A1-if00-port0", description));
  EXPECT_EQ(description, "FT232R USB UART");
  EXPECT_FALSE(portsAdapterDescription("ttyS0", description));
  EXPECT_EQ(description, "");
}

TEST_F(PortsTest, LatencyTimerResults) {
  unsigned value = 0;
  EXPECT_EQ(portsGetLatencyTimer("ttyUSB0", &value), 1);
  EXPECT_EQ(value, 16u);

  EXPECT_EQ(portsSetLatencyTimer("ttyUSB0", 1), kPortsWritten);
  EXPECT_EQ(readBack("ttyUSB0"), "1");
  EXPECT_EQ(portsSetLatencyTimer("ttyUSB0", 1), kPortsNothing);  // already set: not written again
  EXPECT_EQ(portsSetLatencyTimer("ttyUSB1", 1), kPortsNothing);
  EXPECT_EQ(portsSetLatencyTimer("ttyS0", 1), kPortsNothing);    // no adapter there
  EXPECT_EQ(portsSetLatencyTimer("sim", 1), kPortsNothing);
  EXPECT_EQ(portsSetLatencyTimer("ttyUSB0", 300), kPortsWriteFailed);

  writeFile(latency("ttyUSB1"), "fast\n");
  EXPECT_EQ(portsSetLatencyTimer("ttyUSB1", 1), kPortsCannotRead);
  writeFile(latency("ttyUSB1"), "");
  EXPECT_EQ(portsSetLatencyTimer("ttyUSB1", 1), kPortsCannotRead);

  uint16_t old = 0x1234;
  EXPECT_EQ(portsConfigWord("ttyUSB0", 0x0020, &old), 0);
  EXPECT_EQ(old, 0x1234);

  portsSetRoots(dev_, root_ + "/nosys");
  EXPECT_EQ(portsSetLatencyTimer("ttyUSB0", 2), kPortsNoBus);
}

TEST_F(PortsTest, LatencyTimerWriteRefusedForLackOfRights) {
  writeFile(latency("ttyUSB0"), "16\n");
  chmod(latency("ttyUSB0").c_str(), 0644);
  int result = 0;
  if (geteuid() == 0) {
    // Root may write anything: run the attempt as an unprivileged user.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(99);
      _exit(portsSetLatencyTimer("ttyUSB0", 1) + 10);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 99);
    result = WEXITSTATUS(status) - 10;
  } else {
    chmod(latency("ttyUSB0").c_str(), 0444);
    result = portsSetLatencyTimer("ttyUSB0", 1);
  }
  EXPECT_EQ(result, kPortsNoRights);
  EXPECT_EQ(readBack("ttyUSB0"), "16");
}

// What keeps the box's port out of the table. Refusals for lack of rights
// need a user without rights: as root, the probe runs in a child as nobody
// (the refused entries are root's with mode 000); otherwise mode 000 refuses
// the test's own user. A port that opens for that user is a pseudo-terminal
// the probe itself opens, reached through a link the test laid out before.
TEST_F(PortsTest, NoRightsWhenPortsAreRefusedAndNoneOpensOrTheAdapterIsRefused) {
  struct Case {
    const char* name;
    std::vector<const char*> refused;  // entries of mode 000
    std::vector<const char*> opening;  // entries that open as terminals
    bool noRights;
  } const cases[] = {
      {"every port refused", {"ttyS0", "ttyUSB1"}, {}, true},
      {"another vendor's adapter refused, a port opens", {"ttyUSB1"}, {"ttyS1"}, false},
      {"the FTDI adapter refused, a port opens", {"ttyUSB0"}, {"ttyS1"}, true},
      {"nothing refused", {}, {"ttyS1"}, false},
      {"no ports at all", {}, {}, false},
  };
  const std::string pub = root_ + "/pub";  // where the probe links its terminals
  mkdirs(pub);
  chmod(pub.c_str(), 01777);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dev = root_ + "/dev" + std::to_string(n++);
    mkdirs(dev);
    for (const char* name : c.refused) {
      writeFile(dev + "/" + name, "");
      chmod((dev + "/" + name).c_str(), 0);
    }
    for (const char* name : c.opening) {
      ASSERT_EQ(symlink((pub + "/" + name).c_str(), (dev + "/" + name).c_str()), 0);
    }
    // Entries that fail for other reasons never count as refusals.
    symlink("/nonexistent/tty", (dev + "/ttyS7").c_str());
    writeFile(dev + "/ttyS8", "");  // opens, but is no terminal
    chmod((dev + "/ttyS8").c_str(), 0666);
    portsSetRoots(dev, sys_);
    auto probe = [&]() -> int {
      std::vector<int> masters;
      for (const char* name : c.opening) {
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return 99;
        masters.push_back(master);
        const std::string link = pub + "/" + name;
        unlink(link.c_str());
        if (symlink(ptsname(master), link.c_str()) != 0) return 99;
      }
      PortsProblems problems;
      problems.noRights = problems.adapterWithoutTty = true;  // portsList sets both
      const std::vector<PortInfo> table = portsList(&problems);
      for (int fd : masters) close(fd);
      if (table.size() != c.opening.size() + 1) return 98;
      return (problems.noRights ? 1 : 0) + (problems.adapterWithoutTty ? 2 : 0);
    };
    int result = 0;
    if (geteuid() == 0) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(99);
        _exit(probe());
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      result = WEXITSTATUS(status);
    } else {
      result = probe();
    }
    ASSERT_LT(result, 98) << (result == 98 ? "the table lacks a port that opens" : "the probe could not start");
    EXPECT_EQ((result & 1) != 0, c.noRights);
    EXPECT_EQ(result & 2, 0) << "no FTDI device without a tty here";
  }
}

TEST_F(PortsTest, AnFtdiDeviceWithoutATtyIsFound) {
  addTerminal("ttyUSB0");
  // As sysfs lists them: devices, their interfaces and the root hub, all
  // links into the device tree.
  const std::string usb = sys_ + "/devices/pci0000:00/0000:00:14.0/usb1";
  const std::string bus = sys_ + "/bus/usb/devices";
  mkdirs(bus);
  writeFile(usb + "/idVendor", "1d6b\n");
  for (const char* d : {"1-1", "1-2", "1-3", "1-1/1-1:1.0"}) {
    const std::string name = std::string(d).substr(std::string(d).rfind('/') + 1);
    ASSERT_EQ(symlink((usb + "/" + d).c_str(), (bus + "/" + name).c_str()), 0);
  }
  ASSERT_EQ(symlink(usb.c_str(), (bus + "/usb1").c_str()), 0);
  // An FTDI device outside the tree: a link that leaves it is not followed.
  const std::string outside = root_ + "/elsewhere/9-9";
  mkdirs(outside);
  writeFile(outside + "/idVendor", "0403\n");
  ASSERT_EQ(symlink(outside.c_str(), (bus + "/9-9").c_str()), 0);

  PortsProblems problems;
  problems.adapterWithoutTty = true;
  (void)portsList(&problems);
  EXPECT_FALSE(problems.adapterWithoutTty) << "every FTDI device has its tty";
  EXPECT_FALSE(problems.noRights);

  // An FT232R whose interface another driver holds (brltty): no tty below it.
  const std::string taken = usb + "/1-4";
  mkdirs(taken + "/1-4:1.0");
  writeFile(taken + "/idVendor", "0403\n");
  writeFile(taken + "/product", "FT232R USB UART\n");
  ASSERT_EQ(symlink(taken.c_str(), (bus + "/1-4").c_str()), 0);
  (void)portsList(&problems);
  EXPECT_TRUE(problems.adapterWithoutTty);
  // The ports still show.
  const std::vector<PortInfo> table = portsList(&problems);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].name, "ttyUSB0");

  // Without the bus folder nothing is known, and nothing is claimed.
  portsSetRoots(dev_, root_ + "/nosys");
  (void)portsList(&problems);
  EXPECT_FALSE(problems.adapterWithoutTty);
}

}  // namespace
