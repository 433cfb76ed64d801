// Help pages, the language choice, the About box and tool tips: small
// callbacks every dialog may use.
//
//   CB_HelpEn, CB_HelpNl, CB_HelpFr, CB_HelpGe, CB_HelpFi
//       open VTKnit<Lang>.html from the help folder in the browser; a
//       missing page shows message 3011 with its path; the dialog stays.
//   CB_Language
//       runs "LpRes|LanguageSelect" over a table of the installed
//       languages; the choice goes to LpRes and Language (kept only when
//       the user confirms), then the control's action runs.
//   CB_TarravelleVersion
//       fills TarravelleVersion, TarravelleCopyright and WinVer.
//   ToolScript
//       the script run for every dialog while tool tips are on: a control
//       whose tool text is longer than one character gets it as its tip,
//       without a leading "(x)" tag.
#pragma once

#include <cstdint>
#include <string>

struct DiaItem;

int CB_HelpEn(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_HelpNl(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_HelpFr(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_HelpGe(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_HelpFi(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_Language(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int CB_TarravelleVersion(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int ToolScript(DiaItem* dialog, intptr_t reserved1, int event, intptr_t reserved2);

// The tip a tool text gives: without a leading "(...)" tag; "" for a text
// of one character or less, or one that is only a tag.
std::string toolTipFromText(const std::string& toolText);

// Opens a help page; the default hands it to the desktop's browser. Tests
// replace it. Returns true when the page was handed on.
using HelpOpener = bool (*)(const std::string& path);
void helpSetOpener(HelpOpener opener);

// The copyright line of the About box.
inline constexpr const char* kCopyrightText = "Copyright \xC2\xA9 2026 Veltrano";
