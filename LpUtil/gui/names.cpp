// The name table of the windowed program.
#include "LpUtil/gui/names.h"

#include <iterator>

#include "Common/fields/picture_field.h"
#include "LpUtil/box/status.h"
#include "LpUtil/gui/box_connection.h"
#include "LpUtil/gui/box_dialogs.h"
#include "LpUtil/gui/help_about.h"
#include "LpUtil/gui/knit_dialog.h"
#include "LpUtil/gui/knit_table_view.h"
#include "LpUtil/gui/library_picker.h"
#include "LpUtil/gui/live_preview.h"
#include "LpUtil/gui/main_procedure.h"
#include "LpUtil/gui/pattern_field.h"
#include "LpUtil/gui/pattern_to_box.h"
#include "LpUtil/gui/print_colors.h"
#include "LpUtil/items.h"
#include "LpUtil/link/protocol_thread.h"
#include "platform/coll.h"
#include "platform/dia/dia.h"
#include "platform/settings.h"

namespace {

// Procedures that can be started by name, all with the signature of MainProcedure: window, word
// count, words and two collections. The text is what a caller looks up, so renaming a function
// must leave its text as it is, or the name no longer leads anywhere.
const DiaProcedureEntry kProcedures[] = {
    {"MainProcedure", MainProcedure},
    {"StopProtocolThread", StopProtocolThread},
    {"Info", Info},
    {"DP_UpdateFirmware", DP_UpdateFirmware},
    {"DP_ShowPrintDialog", DP_ShowPrintDialog},
    {"Pattern2Vt4", Pattern2Vt4},
    {"DP_ShowFull", DP_ShowFull},
    {"DP_DefColors", DP_DefColors},
    {"PatternStatus", PatternStatus},
    {"KnitStatus", KnitStatus},
    {"GeneralInfo", GeneralInfo},
    {"PatternFromVt4", PatternFromVt4},
    {"Calibrate", Calibrate},
    {"Knit", Knit},
};

// Item callbacks, all taking the item, the event and two values. A new callback needs its line
// here before a form can reach it by name; the function alone is not enough. PictureFld and
// BitmapFld belong here too, though they lack the usual prefix.
const DiaCallbackEntry kCallbacks[] = {
    {"CB_HelpEn", CB_HelpEn},
    {"CB_HelpNl", CB_HelpNl},
    {"CB_HelpFr", CB_HelpFr},
    {"CB_HelpGe", CB_HelpGe},
    {"CB_HelpFi", CB_HelpFi},
    {"CB_Language", CB_Language},
    {"CB_TarravelleVersion", CB_TarravelleVersion},
    {"PictureFld", PictureFld},
    {"BitmapFld", BitmapFld},
    {"CB_CurrentPattern", CB_CurrentPattern},
    {"CB_Browse", CB_Browse},
    {"CB_Config_OK", CB_Config_OK},
    {"CB_Download", CB_Download},
    {"CB_Width", CB_Width},
    {"CB_Progress", CB_Progress},
    {"CB_Progress_OK", CB_Progress_OK},
    {"CB_Cancel", CB_Cancel},
    {"CB_Print", CB_Print},
    {"CB_RightAlign", CB_RightAlign},
    {"CB_KslTable", CB_KslTable},
    {"CB_LivePreview", CB_LivePreview},
    {"CB_Direction", CB_Direction},
    {"CB_CloseCalibrate", CB_CloseCalibrate},
    {"CB_FirmwareProgress", CB_FirmwareProgress},
    {"CB_FirmwareClose", CB_FirmwareClose},
    {"CB_PortsHint", CB_PortsHint},
    {"CB_KnitTable", CB_KnitTable},
    {"CB_Knit", CB_Knit},
    {"CB_CloseKnit", CB_CloseKnit},
    {"CB_Reconnect", CB_Reconnect},
    {"CB_KnitOptions", CB_KnitOptions},
    {"CB_CarriagePosition", CB_CarriagePosition},
    {"CB_RowCounter", CB_RowCounter},
    {"CB_Color", CB_Color},
    {"CB_Carriage", CB_Carriage},
    {"CB_KnitDialog", CB_KnitDialog},
};

// MainProcedure asks for this entry as "=ToolScript" when tool tips are switched on, so the text
// here and the one there must stay the same.
const DiaScriptEntry kScripts[] = {
    {"ToolScript", ToolScript},
};

}  // namespace

// Has to run before anything is started or looked up by name. The tables are constants that last
// as long as the program, and their lengths come from the arrays themselves, so an added line
// needs no count changed.
void guiRegisterNames() {
  diaRegisterProcedures(kProcedures, std::size(kProcedures));
  diaRegisterCallbacks(kCallbacks, std::size(kCallbacks));
  diaRegisterScripts(kScripts, std::size(kScripts));
}

// Passes the collection's choice on to the settings, any value but 0 counting as yes. Window,
// words and the first collection are not used, and the result is 1 even when storing fails.
int DP_ShowPrintDialog(void*, int, const char* const*, Coll*, Coll* coll) {
  (void)settingsSetShowPrintDialog(collGetNumeric(coll, kItemShowPrintDialog) != 0);
  return 1;
}
