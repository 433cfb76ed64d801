// lptool's box commands: ports, info (without a file), status, knit-status.
// Each runs the same procedure as the program's dialogs and prints the
// collection items that procedure filled, as text or (--json) as one JSON
// object. The box is the one on --port, else the Port setting, else the
// built-in simulated box "sim".
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "LpUtil/box/port_hints.h"
#include "LpUtil/box/status.h"
#include "LpUtil/items.h"
#include "LpUtil/link/box_messages.h"
#include "LpUtil/link/protocol_thread.h"
#include "platform/coll.h"
#include "platform/ports.h"
#include "tools/box_cli.h"
#include "tools/lptool.h"

namespace {

struct BoxArgs {
  std::string port;
  bool json = false;
  bool portGiven = false;
};

// --port P and --json; anything else is refused. The default port is the
// Port setting, else "sim".
bool parseBoxArgs(const char* command, int argc, char** argv, BoxArgs& out) {
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--json") == 0) {
      out.json = true;
    } else if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
      out.port = argv[++i];
      out.portGiven = true;
    } else {
      std::fprintf(stderr, "lptool %s: unexpected argument '%s' (see lptool %s --help)\n", command, argv[i], command);
      return false;
    }
  }
  if (!out.portGiven) out.port = lptoolBoxPort(nullptr);
  return true;
}

void printHelp(const char* command, const char* what) {
  std::printf("usage: lptool %s [--port P] [--json]\n%s\n"
              "The box is the one on port P (a device path, a name under /dev, or 'sim'),\n"
              "by default the Port setting, else the built-in simulated box 'sim'.\n",
              command, what);
}

std::string jsonText(const char* s) {
  std::string out = "\"";
  for (const char* p = s; *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", c);
      out += esc;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// Prints the items `names` of `coll` that are present.
void printItems(Coll* coll, const std::vector<const char*>& names, bool json) {
  bool first = true;
  if (json) std::printf("{");
  for (const char* name : names) {
    const int type = collGetType(coll, name);
    if (type == 0) continue;
    char text[256] = "";
    (void)collGetString(coll, name, text, sizeof text);
    if (json) {
      std::printf("%s%s: %s", first ? "" : ", ", jsonText(name).c_str(),
                  type == kCollTypeNumeric ? text : jsonText(text).c_str());
    } else {
      std::printf("%-13s %s\n", name, text);
    }
    first = false;
  }
  if (json) std::printf("}\n");
}

int runStatus(const char* command, int argc, char** argv, uint8_t request, const std::vector<const char*>& items,
              const char* what) {
  if (lptoolWantsHelp(argc, argv)) {
    printHelp(command, what);
    return kExitOk;
  }
  BoxArgs args;
  if (!parseBoxArgs(command, argc, argv, args)) return kExitUsage;
  Coll* coll = lptoolBoxOpen(args.port);
  const int rc = statusRequest(coll, request, true);
  if (rc == 0) printItems(coll, items, args.json);
  char stored[16] = "";
  if (rc == 0 && request == RQ_PATTERN_STATUS) {
    (void)collGetString(coll, kItemStored, stored, sizeof stored);
    if (std::strcmp(stored, "incomplete") == 0)
      std::fprintf(stderr, "lptool status: the stored pattern is incomplete: its send did not finish, so the box "
                           "never confirmed it; send it again before knitting\n");
  }
  else if (rc == kProtoReplyDamaged) std::fprintf(stderr, "lptool %s: the box's answers arrived damaged\n", command);
  lptoolBoxClose(coll);
  return rc == 0 ? kExitOk : kExitFailure;
}

}  // namespace

int cmdPorts(int argc, char** argv) {
  if (lptoolWantsHelp(argc, argv)) {
    std::printf("usage: lptool ports [--json]\nLists the serial ports that open, with the product string of\n"
                "FTDI adapters, and 'sim', the built-in simulated box. When the box's port cannot\n"
                "show (no rights to the ports, an FTDI adapter without a port), a hint on standard\n"
                "error says how to mend it.\n");
    return kExitOk;
  }
  bool json = false;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--json") != 0) {
      std::fprintf(stderr, "lptool ports: unexpected argument '%s'\n", argv[i]);
      return kExitUsage;
    }
    json = true;
  }
  PortsProblems problems;
  const std::vector<PortInfo> ports = portsList(&problems);
  if (json) std::printf("[");
  for (size_t i = 0; i < ports.size(); ++i) {
    if (json) {
      std::printf("%s{\"port\": %s, \"description\": %s}", i == 0 ? "" : ", ", jsonText(ports[i].name.c_str()).c_str(),
                  jsonText(ports[i].description.c_str()).c_str());
    } else {
      std::printf("%-12s %s\n", ports[i].name.c_str(), ports[i].description.c_str());
    }
  }
  if (json) std::printf("]\n");
  // On standard error, so that the table stays what scripts read.
  for (const std::string& hint : boxPortHints(problems)) std::fprintf(stderr, "lptool ports: %s\n", hint.c_str());
  return kExitOk;
}

int cmdBoxInfo(int argc, char** argv) {
  return runStatus("info", argc, argv, RQ_INFO,
                   {kItemStatusCode, kItemMajorVersion, kItemMinorVersion, kItemInterface, kItemMemoryType, kItemChips, kItemYear,
                    kItemMonth, kItemSerial, kItemResetCause, kItemInfoBits, kItemCounter},
                   "Shows the box's identity: firmware version, interface, memory, date of\n"
                   "manufacture, serial number, reset cause and the row counter.\n"
                   "With a FILE instead (lptool info FILE), describes a pattern file.");
}

int cmdStatus(int argc, char** argv) {
  return runStatus("status", argc, argv, RQ_PATTERN_STATUS,
                   {kItemStatusCode, kItemName, kItemNRows, kItemNStitches, kItemDir, kItemChecksum, kItemStored},
                   "Shows the pattern the box holds: name, rows, stitches, carriage side and\n"
                   "checksum, and when it was sent from here whether the box confirmed the send\n"
                   "(Stored complete) or the send never finished (Stored incomplete).");
}

int cmdKnitStatus(int argc, char** argv) {
  return runStatus("knit-status", argc, argv, RQ_KNIT_STATUS,
                   {kItemStatusCode, kItemPosition, kItemIRow, kItemTemperature, kItemChecksum},
                   "Shows the knitting state: carriage position, current row, temperature and\nchecksum.");
}

// "info" serves both: a file argument describes a pattern file, none asks
// the box.
int cmdInfoDispatch(int argc, char** argv) {
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--port") == 0) {
      ++i;
      continue;
    }
    if (argv[i][0] != '-') return cmdInfo(argc, argv);
  }
  if (lptoolWantsHelp(argc, argv)) {
    (void)cmdBoxInfo(argc, argv);
    std::printf("\n");
    return cmdInfo(argc, argv);
  }
  return cmdBoxInfo(argc, argv);
}
