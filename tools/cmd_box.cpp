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

// `port` starts as the word typed and ends as the name to open, because parseBoxArgs replaces it.
// `portGiven` keeps what that replacement loses: whether --port was typed at all.
struct BoxArgs {
  std::string port;
  bool json = false;
  bool portGiven = false;
};

// --port P and --json; anything else is refused. The default port is the
// Port setting, else "sim".
int parseBoxArgs(CliCommand& cli, int argc, char** argv, BoxArgs& out) {
  cliText(cli, "--port", out.port, "a port name", &out.portGiven);
  cliFlag(cli, "--json", out.json);
  const int rc = cliParse(cli, argc, argv);
  // Done after cliParse so that an empty word (--port "") falls back to the Port setting just as a
  // missing --port does.
  out.port = lptoolBoxPort(out.port.c_str());
  return rc;
}

// `what` comes without a final newline of its own, since the text joined after it begins with one.
std::string boxHelp(const char* command, const char* what) {
  return std::string("usage: lptool ") + command + " [--port P] [--json]\n" + what +
         "\nThe box is the one on port P (a device path, a name under /dev, or 'sim'),\n"
         "by default the Port setting, else the built-in simulated box 'sim'. The text\n"
         "names the fields in words; --json keeps the box's item names.\n";
}

std::string jsonText(const char* s) {
  std::string out = "\"";
  for (const char* p = s; *p != '\0'; ++p) {
    // Unsigned, because where char is signed a byte such as 0xC3 would be negative, pass the test
    // for c < 0x20 and be escaped as a control character.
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

// A field of the box's replies as the text shows it: in words, the side
// as "left" or "right". --json keeps the item names and values.
struct BoxField {
  const char* item;
  const char* label;
  bool side;  // a carriage side: 1 or "Left" is left
};

// An item without a row here still prints, under its own name. kItemDir and kItemPosition share a
// label, which stays clear because no command lists both.
constexpr BoxField kFields[] = {
    {kItemStatusCode, "status code", false},  {kItemName, "name", false},
    {kItemNRows, "rows", false},              {kItemNStitches, "stitches", false},
    {kItemDir, "carriage side", true},        {kItemChecksum, "checksum", false},
    {kItemPosition, "carriage side", true},   {kItemIRow, "row", false},
    {kItemTemperature, "temperature", false}, {kItemMajorVersion, "major version", false},
    {kItemMinorVersion, "minor version", false}, {kItemInterface, "interface", false},
    {kItemMemoryType, "memory type", false},  {kItemChips, "memory chips", false},
    {kItemYear, "year made", false},          {kItemMonth, "month made", false},
    {kItemSerial, "serial number", false},    {kItemResetCause, "reset cause", false},
    {kItemInfoBits, "info bits", false},      {kItemCounter, "row counter", false},
    {kItemStored, "stored", false},
};

// The comparison minds upper and lower case. Null means the item has no row in kFields, and
// printItems then uses the item's name as the label.
const BoxField* fieldOf(const char* item) {
  for (const BoxField& f : kFields)
    if (std::strcmp(f.item, item) == 0) return &f;
  return nullptr;
}

// Prints the items `names` of `coll` that are present.
void printItems(Coll* coll, const std::vector<const char*>& names, bool json) {
  // Stays true until an item is really printed, so absent items at the front of the list leave no
  // stray comma in the JSON.
  bool first = true;
  if (json) std::printf("{");
  for (const char* name : names) {
    // Type 0 stands for an absent item, which is left out rather than shown empty. The type also
    // decides below whether JSON quotes the value: numbers go out bare.
    const int type = collGetType(coll, name);
    if (type == 0) continue;
    char text[256] = "";
    (void)collGetString(coll, name, text, sizeof text);
    if (json) {
      std::printf("%s%s: %s", first ? "" : ", ", jsonText(name).c_str(),
                  type == kCollTypeNumeric ? text : jsonText(text).c_str());
    } else {
      const BoxField* f = fieldOf(name);
      const std::string label = std::string(f != nullptr ? f->label : name) + ":";
      const char* value = text;
      // Whatever is neither "1" nor "Left" reads as right, an empty value included.
      if (f != nullptr && f->side) value = std::strcmp(text, "1") == 0 || std::strcmp(text, "Left") == 0 ? "left" : "right";
      // Fourteen columns hold the longest labels of kFields with their colon, such as "carriage
      // side:", so the values line up.
      std::printf("%-14s %s\n", label.c_str(), value);
    }
    first = false;
  }
  if (json) std::printf("}\n");
}

// Opens the collection, starts the link, makes one request and prints the items it left in the
// collection. Both returns close `coll` first, which is what stops the protocol thread.
int runStatusOn(const char* command, const BoxArgs& args, uint8_t request, const std::vector<const char*>& items) {
  Coll* coll = lptoolBoxOpen(args.port);
  // This covers a null `coll` too, for which lptoolBoxStartLink gives false, so the result of
  // lptoolBoxOpen needs no test of its own.
  if (!lptoolBoxStartLink(coll, command)) {
    lptoolBoxClose(coll);
    return kExitFailure;
  }
  const int rc = statusRequest(coll, request, false);  // lptoolBoxStartLink flushed
  if (rc == 0) printItems(coll, items, args.json);
  char stored[16] = "";
  // An incomplete pattern is only a warning: it goes to standard error, so JSON on standard output
  // stays whole, and the exit code is still kExitOk because the request itself worked.
  if (rc == 0 && request == RQ_PATTERN_STATUS) {
    (void)collGetString(coll, kItemStored, stored, sizeof stored);
    if (std::strcmp(stored, "incomplete") == 0)
      std::fprintf(stderr, "lptool status: the stored pattern is incomplete: its send did not finish, so the box "
                           "never confirmed it; send it again before knitting\n");
  } else if (rc == kProtoReplyDamaged) { std::fprintf(stderr, "lptool %s: the box's answers arrived damaged\n", command);
  }
  lptoolBoxClose(coll);
  return rc == 0 ? kExitOk : kExitFailure;
}

// The whole of a command that takes just --port and --json. The info command parses for itself
// because of its FILE, and joins at runStatusOn.
int runStatus(const char* command, int argc, char** argv, uint8_t request, const std::vector<const char*>& items,
              const char* what) {
  CliCommand cli(std::string("lptool ") + command, boxHelp(command, what));
  BoxArgs args;
  if (const int rc = parseBoxArgs(cli, argc, argv, args); rc != kCliGoOn) return rc;
  return runStatusOn(command, args, request, items);
}

// The order here is the order of printing, as printItems walks the list from front to back.
const std::vector<const char*> kInfoItems = {kItemStatusCode, kItemMajorVersion, kItemMinorVersion, kItemInterface,
                                             kItemMemoryType, kItemChips,        kItemYear,         kItemMonth,
                                             kItemSerial,     kItemResetCause,   kItemInfoBits,     kItemCounter};

}  // namespace

// Works without a collection or a link. An empty list is not a failure: --json then prints [], and
// the exit code is kExitOk with or without hints.
int cmdPorts(int argc, char** argv) {
  CliCommand cli("lptool ports",
                 "usage: lptool ports [--json]\nLists the serial ports that open, with the product string of\n"
                 "FTDI adapters, and 'sim', the built-in simulated box. When the box's port cannot\n"
                 "show (no rights to the ports, an FTDI adapter without a port), a hint on standard\n"
                 "error says how to mend it.\n");
  bool json = false;
  cliFlag(cli, "--json", json);
  if (const int rc = cliParse(cli, argc, argv); rc != kCliGoOn) return rc;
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

int cmdStatus(int argc, char** argv) {
  // RQ_PATTERN_STATUS also turns on the check of kItemStored in runStatusOn.
  return runStatus("status", argc, argv, RQ_PATTERN_STATUS,
                   {kItemStatusCode, kItemName, kItemNRows, kItemNStitches, kItemDir, kItemChecksum, kItemStored},
                   "Shows the pattern the box holds: name, rows, stitches, carriage side and\n"
                   "checksum, and when it was sent from here whether the box confirmed the send\n"
                   "(stored: complete) or the send never finished (stored: incomplete).");
}

int cmdKnitStatus(int argc, char** argv) {
  return runStatus("knit-status", argc, argv, RQ_KNIT_STATUS,
                   {kItemStatusCode, kItemPosition, kItemIRow, kItemTemperature, kItemChecksum},
                   "Shows the knitting state: carriage position, current row, temperature and\nchecksum.");
}

// "info" serves both: a file argument describes a pattern file, none asks
// the box.
int cmdInfoDispatch(int argc, char** argv) {
  const std::string help =
      boxHelp("info",
              "Shows the box's identity: firmware version, interface, memory, date of\n"
              "manufacture, serial number, reset cause and the row counter.\n"
              "With a FILE instead (lptool info FILE), describes a pattern file.") +
      "\n" + lptoolPatternInfoHelp();
  CliCommand cli("lptool info", help);
  std::string file;
  // Declared without a refusal text, so a missing FILE is accepted and means the box.
  cliPositional(cli, "file", file);
  BoxArgs args;
  if (const int rc = parseBoxArgs(cli, argc, argv, args); rc != kCliGoOn) return rc;
  // An empty word (lptool info "") counts as no file and asks the box as well.
  if (file.empty()) return runStatusOn("info", args, RQ_INFO, kInfoItems);
  // Tests portGiven and not args.port, which parseBoxArgs has filled with the default even when
  // --port was not typed.
  if (args.portGiven) return cliRefuse(cli, "--port names the box, and a FILE is described without it");
  return lptoolPatternInfo(file, args.json);
}
