// LpUtil, the windowed utility for the TN7USB box.
//
// Layers, from the top: this frame and MainProcedure (gui/), the dialog
// engine (platform/dia) that runs the Designer forms of the resource
// packages, the box commands (box/) over the link (link/) and the pattern
// conversion (convert/), all sharing the application collection.
#include <QApplication>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "LpUtil/gui/start.h"
#include "LpUtil/gui/startup_args.h"
#include "version.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // --help, --version and a mistyped option answer without a display.
  StartupArgs start;
  std::string why;
  const StartupParse parsed = startupParseArgs(args, start, &why);
  if (parsed == StartupParse::Unknown) {
    std::fprintf(stderr, "LpUtil: unknown option '%s'\n%s", why.c_str(), startupUsage());
    return 2;
  }
  if (parsed == StartupParse::Ok) {
    if (start.help) {
      std::fputs(startupUsage(), stdout);
      return 0;
    }
    if (start.version) {
      std::printf("LpUtil %s\n", LP_VERSION_TEXT);
      return 0;
    }
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("LpUtil");
  QApplication::setApplicationVersion(LP_VERSION_TEXT);
  QApplication::setOrganizationName("Quenvale");
  // The desktop file that starts it: the window belongs to that menu entry.
  QGuiApplication::setDesktopFileName(LP_APP_ID);
  return guiStart(args);
}
