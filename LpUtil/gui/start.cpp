// The start-up frame (see start.h).
#include "LpUtil/gui/start.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "LpUtil/gui/main_procedure.h"
#include "LpUtil/gui/messages.h"
#include "LpUtil/gui/names.h"
#include "LpUtil/gui/startup_args.h"
#include "platform/coll.h"
#include "platform/dia/dia.h"
#include "platform/settings.h"
#include "sim/sim.h"

namespace {

// Runs one whole session: arguments are parsed, the monitor numbers settled, the two collections
// and the base window opened, MainProcedure run, and everything closed in reverse. The values here
// outlive the session so that guiLastMainResult and appGethAppl can answer from outside it. A
// start that ends early leaves the main result at 0, since it is cleared on entry.
int gMainResult = 0;
uint32_t gMonitor = 0;
uint16_t gApplication = 0;

}  // namespace

int guiLastMainResult() { return gMainResult; }

void appGethAppl(unsigned char record[6]) {
  // The bytes are copied in the machine's own order: 0 to 3 hold the monitor, 4 and 5 the
  // application.
  std::memcpy(record, &gMonitor, 4);
  std::memcpy(record + 4, &gApplication, 2);
}

int guiStart(const std::vector<std::string>& args) {
  gMainResult = 0;
  StartupArgs start;
  std::string why;
  const StartupParse parsed = startupParseArgs(args, start, &why);
  if (parsed == StartupParse::Unknown) {
    std::fprintf(stderr, "LpUtil: unknown option '%s'\n%s", why.c_str(), startupUsage());
    return 2;
  }
  if (parsed == StartupParse::DebugNotAlone) {
    (void)diaDoMessage(nullptr, kDiaMbOk | kDiaMbIconError, "ERROR", "/d option must be used alone");
    return 0;
  }
  if (start.debug) {
    // The debug start takes its command line from win.ini.
    char line[kMonitorCmdLineSize] = "";
    (void)settingsGetMonitorCmdLine(line, sizeof line);
    const std::vector<std::string> words = startupSplitLine(line);
    StartupArgs fromIni;
    if (startupParseArgs(words, fromIni) == StartupParse::Ok) {
      // The parsed line replaces the whole of start, so the flag is set again; the question below
      // depends on it. If the line does not parse, start keeps its /d values.
      fromIni.debug = true;
      start = std::move(fromIni);
    }
  }
  // There is no monitor on this system: a start that names one runs
  // without it, and a debug start asks first.
  if (start.monitor == 0 || start.application == 0) {
    // One number without the other is useless, so "/m:5" alone ends as 0 and 0.
    start.monitor = 0;
    start.application = 0;
    if (start.debug &&
        diaDoMessage(nullptr, kDiaMbYesNo | kDiaMbIconQuestion, "WARNING",
                     "Debugging while Monitor is not running.  \nContinue?") != kDiaIdYes)
      return 0;
  }

  gMonitor = start.monitor;
  gApplication = start.application;
  simInstallSerialStarter();  // the port name "sim" is the built-in box
  guiRegisterNames();
  Coll* pres = collOpen("PresMain:Pres");
  diaLoadPositions(pres);
  void* base = diaCreateBaseWnd(0, 0, pres);
  Coll* coll = collOpen("appmain:Perm");
  if (coll == nullptr) {
    (void)diaDoMessage(base, kDiaMbIconError, "Startup", "Application failure");
  } else {
    guiInstallHooks(pres, coll);
    mainSetCommandLinePattern(start.patternPath);
    // The pointers lead into start.words, which must stay unchanged until MainProcedure returns.
    // The count leaves out the closing null: with "Maintenance" the array has three entries and
    // the count is 2.
    std::vector<const char*> words{"=MainProcedure"};
    for (const std::string& w : start.words) words.push_back(w.c_str());
    words.push_back(nullptr);
    gMainResult = MainProcedure(base, static_cast<int>(words.size() - 1), words.data(), pres, coll);
    guiRemoveHooks();
    collClose(coll);
  }
  diaDestroyBaseWnd(base);
  // Needs pres still open, hence before its close.
  diaSavePositions(pres);
  collClose(pres);
  return 0;
}
