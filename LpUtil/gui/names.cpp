// The name table of the windowed program.
#include "LpUtil/gui/names.h"

#include <iterator>

#include "LpUtil/box/status.h"
#include "LpUtil/gui/box_connection.h"
#include "LpUtil/gui/help_about.h"
#include "LpUtil/gui/main_procedure.h"
#include "LpUtil/items.h"
#include "LpUtil/link/protocol_thread.h"
#include "platform/coll.h"
#include "platform/dia/dia.h"
#include "platform/settings.h"

namespace {

const DiaProcedureEntry kProcedures[] = {
    {"MainProcedure", MainProcedure},
    {"StopProtocolThread", StopProtocolThread},
    {"Info", Info},
    {"DP_UpdateFirmware", DP_UpdateFirmware},
    {"DP_ShowPrintDialog", DP_ShowPrintDialog},
};

const DiaCallbackEntry kCallbacks[] = {
    {"CB_HelpEn", CB_HelpEn},
    {"CB_HelpNl", CB_HelpNl},
    {"CB_HelpFr", CB_HelpFr},
    {"CB_HelpGe", CB_HelpGe},
    {"CB_HelpFi", CB_HelpFi},
    {"CB_Language", CB_Language},
    {"CB_TarravelleVersion", CB_TarravelleVersion},
    {"CB_NotYet", CB_NotYet},
    {"CB_PortsHint", CB_PortsHint},
};

const DiaScriptEntry kScripts[] = {
    {"ToolScript", ToolScript},
};

}  // namespace

void guiRegisterNames() {
  diaRegisterProcedures(kProcedures, std::size(kProcedures));
  diaRegisterCallbacks(kCallbacks, std::size(kCallbacks));
  diaRegisterScripts(kScripts, std::size(kScripts));
}

int CB_NotYet(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  if (event == CB_QUERYSTATE) return kDiaNotAvailable;
  if (event == CB_ACTIVATE) return 0;
  return diaCtlDefProc(item, event, value1, value2);
}

int DP_ShowPrintDialog(void*, int, const char* const*, Coll*, Coll* coll) {
  (void)settingsSetShowPrintDialog(collGetNumeric(coll, kItemShowPrintDialog) != 0);
  return 1;
}
