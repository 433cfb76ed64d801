// The dialog engine: runs the program's dialogs, binds their controls by
// name to collection items, and calls the program's procedures and
// callbacks by name.
//
// A dialog is a Qt Designer form (".ui") loaded at run time. Its name is
// either "Package|Form" — a form of a resource package, where dia.ini's
// [Package Maps] section maps the package name to a loaded package (for
// "LpRes|Configuration": LpRes=LpUtilEn gives the form Configuration.ui of
// the package LpUtilEn) — or a bare "Form", a form compiled into the program.
//
// A control takes part through dynamic properties set in Designer:
//   data      the collection item it shows and edits. Line edits and labels
//             show its text; check boxes store "values" (default "1 0");
//             combo boxes, list and table widgets show a collection table
//             and its selection; progress bars show a number.
//   callback  a registered callback's name, and words after it that the
//             callback reads as its class text ("BitmapFld question.bmp").
//   action    what a button or menu action does, steps separated by ";":
//             "Return n" ends the dialog with n, "Stay", "Call X" runs the
//             procedure X (words after X are its arguments), "Stack D"
//             runs the dialog D over this one, "Message? text" shows text.
//   check     a condition over item names that the value must meet before
//             the dialog ends with 1 ("IsEmpty || (Width <= Needles)"; see
//             dia_check.h).
//   checkmessage  what the user is told when the check fails.
//   message   the text of a "Message?" step without a text of its own.
//   needs     item names (blank-separated) that must not be empty for the
//             control to be available.
//   tooltext  the control's tool text; "(x)" in front is a tag the tip
//             does not show.
//   column    for a table control: the table fields shown, blank-separated
//             (default: all). copy: the fields whose text a selected row
//             copies into items of the same names. index: an item that
//             takes the selected row's number. activate: a button that a
//             double click (or Enter) on a row presses.
//   textId    a label's text is numbered string textId of the package.
//
// Callbacks are called with the control (a DiaItem), the event and two
// values; what they do not handle they pass to diaCtlDefProc, which does
// the engine's standard work. Events:
//   CB_CREATE 1      the control exists (before it shows anything)
//   CB_DESTROY 2     the dialog ends
//   CB_INITIALISE 3  show the item's value (default: asks CB_SETTEXT)
//   5, 6             redraw requests (shown, re-activated)
//   CB_EVALUATE 20   the user entered a value (default: checks and stores it)
//   CB_UPDATE 21     the item changed in the collection (default: CB_SETTEXT)
//   CB_SETTEXT 22    show the text value2 of length value1
//   CB_GETTEXT 23    put the control's text into buffer value2 of size value1;
//                    answer the length
//   CB_QUERYSTATE 30 available? answer kDiaNotAvailable (21) to disable
//   CB_ACTIVATE 31   pressed: answer n > 0 to end the dialog with n, 0 to
//                    stay, kDiaRefuse (-2) to refuse; the default runs the
//                    action and answers its "Return" number
// Collection changes made on any thread reach the dialog as CB_UPDATE on
// the GUI thread; repeats of one item are merged.
//
// Thread safety: everything here runs on the GUI thread, except the
// message functions (diaDoMessage*) and diaPostToGui, which may be called
// from any thread: from another thread a message box is queued to the GUI
// thread and answered at once with its default button.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

struct Coll;
struct DiaItem;  // a control of a running dialog, or the dialog itself

// ---- events and answers ------------------------------------------------------

inline constexpr int CB_CREATE = 1;
inline constexpr int CB_DESTROY = 2;
inline constexpr int CB_INITIALISE = 3;
inline constexpr int CB_REDRAW = 5;
inline constexpr int CB_REDRAW_ACTIVE = 6;
inline constexpr int CB_EVALUATE = 20;
inline constexpr int CB_UPDATE = 21;
inline constexpr int CB_SETTEXT = 22;
inline constexpr int CB_GETTEXT = 23;
inline constexpr int CB_QUERYSTATE = 30;
inline constexpr int CB_ACTIVATE = 31;

inline constexpr int kDiaRefuse = -2;        // CB_ACTIVATE, CB_EVALUATE: refused
inline constexpr int kDiaNotAvailable = 21;  // CB_QUERYSTATE: disable the control

// Dialog results.
inline constexpr int kDiaOk = 1;
inline constexpr int kDiaCancel = 2;
inline constexpr int kDiaFailed = -1;  // the dialog could not be loaded

// Script events (diaSetScriptProc).
inline constexpr int kDiaScriptItemsExist = 1;
inline constexpr int kDiaScriptEnded = 7;

// ---- procedures and callbacks by name ----------------------------------------

// A procedure: (window, word count, words, presentation collection,
// collection) -> int. words[0] is the procedure's own name.
using DiaProcedure = int (*)(void* window, int wordCount, const char* const* words, Coll* pres, Coll* coll);
// A control's callback.
using DiaCallback = int (*)(DiaItem* item, int event, intptr_t value1, intptr_t value2);
// A script procedure (diaSetScriptProc): the dialog, a reserved value, the
// script event, a reserved value.
using DiaScriptProc = int (*)(DiaItem* dialog, intptr_t reserved1, int event, intptr_t reserved2);

struct DiaProcedureEntry {
  const char* name;
  DiaProcedure proc;
};
struct DiaCallbackEntry {
  const char* name;
  DiaCallback callback;
};
struct DiaScriptEntry {
  const char* name;
  DiaScriptProc proc;
};

// Registers a table of names (the tables must outlive the engine: they are
// the program's constant tables). Names are compared without regard to case;
// a later registration of a name replaces the earlier one.
void diaRegisterProcedures(const DiaProcedureEntry* entries, size_t count);
void diaRegisterCallbacks(const DiaCallbackEntry* entries, size_t count);
void diaRegisterScripts(const DiaScriptEntry* entries, size_t count);
DiaProcedure diaFindProcedure(const char* name);
DiaCallback diaFindCallback(const char* name);

// ---- dialogs and procedures ----------------------------------------------------

// Runs dialog `name` modally over `window` (null: no parent) with the two
// collections (pres may be null: no remembered position). Returns the number
// the dialog ended with (1 OK, 2 Cancel or Close, a menu command), or
// kDiaFailed when the form cannot be found or loaded (a message says why).
int diaDoDialog(void* window, const char* name, Coll* pres, Coll* coll);

// Runs the procedure named by the first word of `text` with the words of
// `text` (split at blanks; double quotes group words). Returns its result,
// or kDiaFailed when no such procedure is registered.
int diaDoProcedure(void* window, const char* text, Coll* pres, Coll* coll);

// Ends the dialog that holds `item` with `result` (after the current event).
void diaEndDialog(DiaItem* item, int result);

// ---- the calling control and its dialog ----------------------------------------

// Index of the calling item itself in the functions below.
inline constexpr int kDiaSelf = -1;

// diaGetInfo: 1 the dialog's collection (Coll*), 2 the presentation
// collection, 3 the dialog's window (QWidget*), 4 the number of items,
// 5 the calling item's index.
inline constexpr int kDiaInfoCollection = 1;
inline constexpr int kDiaInfoPresentation = 2;
inline constexpr int kDiaInfoWindow = 3;
inline constexpr int kDiaInfoItemCount = 4;
inline constexpr int kDiaInfoIndex = 5;
intptr_t diaGetInfo(DiaItem* item, int what);

// diaGetItemInfo: 1 the kind (below), 2 the control id, 3 the widget
// (QWidget*, null for a menu action), 4 the menu action (QAction*, null for
// a widget).
inline constexpr int kDiaItemKind = 1;
inline constexpr int kDiaItemControlId = 2;
inline constexpr int kDiaItemWidget = 3;
inline constexpr int kDiaItemAction = 4;
inline constexpr int kDiaKindButton = 1;
inline constexpr int kDiaKindField = 2;
inline constexpr int kDiaKindList = 3;
inline constexpr int kDiaKindCheckBox = 4;
inline constexpr int kDiaKindLabel = 5;
inline constexpr int kDiaKindAction = 6;
inline constexpr int kDiaKindOther = 7;
intptr_t diaGetItemInfo(DiaItem* item, int index, int what);

// diaGetProperty: copies a property's text into buffer (terminated, cut to
// size - 1) and returns its full length, -1 when there is no such item.
// 1 the data name, 2 the callback's words after its name (class text),
// 3 the action, 4 the check, 5 the object name, 16 the tool text.
inline constexpr int kDiaPropData = 1;
inline constexpr int kDiaPropClassText = 2;
inline constexpr int kDiaPropAction = 3;
inline constexpr int kDiaPropCheck = 4;
inline constexpr int kDiaPropName = 5;
inline constexpr int kDiaPropToolText = 16;
int32_t diaGetProperty(DiaItem* item, int index, int property, char* buffer, int32_t size);

// Index lookups; -1 when none. Tags are data names (case ignored).
int diaGetIndexFromTag(DiaItem* item, const char* tag);
int diaGetIndexFromHandle(DiaItem* item, const void* widget);
int diaGetIndexFromId(DiaItem* item, int controlId);
int diaGetIndexFromName(DiaItem* item, const char* objectName);
// The item at `index` of the calling item's dialog (kDiaSelf: itself), or
// null. Lets a callback send events to another control.
DiaItem* diaItemAt(DiaItem* item, int index);

// Sets the text of item `index`: stores it in the item's collection value
// (when it has a data name) and delivers CB_SETTEXT. `length` < 0: up to
// the terminator.
int diaSetItem(DiaItem* item, int index, const char* text, int32_t length);
// Shows item `index` again from the collection (CB_UPDATE).
int diaTellItem(DiaItem* item, int index);
// Access flags of item `index`: visible, enabled, editable, focusable.
inline constexpr int kDiaAccessVisible = 1;
inline constexpr int kDiaAccessEnabled = 2;
inline constexpr int kDiaAccessEditable = 4;
inline constexpr int kDiaAccessFocus = 8;
inline constexpr int kDiaAccessAll = 15;
int diaSetAccess(DiaItem* item, int index, int flags);

// Per-item memory: allocated zero-filled on first request, freed when the
// dialog ends. diaCtlMemRetrieve gives null before any allocation.
void* diaCtlMemAlloc(DiaItem* item, size_t size);
void* diaCtlMemRetrieve(DiaItem* item);

// Makes the callback "=Name" the dialog's own callback: it gets CB_INITIALISE
// when the dialog is shown, CB_REDRAW when it was resized and CB_DESTROY when
// it ends, with the dialog as the item. Null or "" removes it.
int diaCtlSetParentProc(DiaItem* item, const char* callbackName, int reserved);

// The engine's standard processing of an event (see the list above).
int diaCtlDefProc(DiaItem* item, int event, intptr_t value1, intptr_t value2);

// Table controls: the selection (-1 none), row and column counts, a field
// (terminated, cut; returns its full length, -1 when out of range).
int diaTableGetSelection(DiaItem* item, int index);
int diaTableRowCount(DiaItem* item, int index);
int diaTableColCount(DiaItem* item, int index);
int32_t diaTableGetField(DiaItem* item, int index, int row, int column, char* buffer, int32_t size);

// ---- messages --------------------------------------------------------------------

// Message-box styles and answers, as the classic message-box numbers.
inline constexpr unsigned kDiaMbOk = 0x00;
inline constexpr unsigned kDiaMbOkCancel = 0x01;
inline constexpr unsigned kDiaMbYesNoCancel = 0x03;
inline constexpr unsigned kDiaMbYesNo = 0x04;
inline constexpr unsigned kDiaMbRetryCancel = 0x05;
inline constexpr unsigned kDiaMbIconError = 0x10;
inline constexpr unsigned kDiaMbIconQuestion = 0x20;
inline constexpr unsigned kDiaMbIconWarning = 0x30;
inline constexpr unsigned kDiaMbIconInformation = 0x40;
inline constexpr int kDiaIdOk = 1;
inline constexpr int kDiaIdCancel = 2;
inline constexpr int kDiaIdRetry = 4;
inline constexpr int kDiaIdYes = 6;
inline constexpr int kDiaIdNo = 7;

// Shows a message box over `window` and returns the answer. From a thread
// other than the GUI thread the box is queued to the GUI thread and the
// default answer (kDiaIdOk; kDiaIdNo for Yes/No boxes) is returned at once.
int diaDoMessage(void* window, unsigned style, const char* title, const char* text);
int diaDoMessageFmt(void* window, unsigned style, const char* title, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int diaDoMessageVFmt(void* window, unsigned style, const char* title, const char* format, va_list args);
// The desktop's alert sound (the bell where there is none).
void diaBeep();

// Every message box that is shown also goes to this hook first (tests and
// the screenshot tour record them). A hook answer >= 0 is taken instead of
// showing the box; -1 shows it.
using DiaMessageHook = int (*)(void* context, unsigned style, const char* title, const char* text);
void diaSetMessageHook(DiaMessageHook hook, void* context);

// Runs `fn(context)` on the GUI thread later (from any thread).
void diaPostToGui(void (*fn)(void* context), void* context);

// ---- the frame -----------------------------------------------------------------

// The base window: a hidden top-level widget that owns nothing but gives
// dialogs without a parent a common application identity. Null on failure.
void* diaCreateBaseWnd(int reserved1, int reserved2, Coll* pres);
void diaDestroyBaseWnd(void* window);
// The application's display name (shown in title bars and task switchers).
void diaSetBaseWndText(void* window, const char* text);
// The application's icon: a compiled-in icon resource by name ("IDI_LP").
void diaSetIcon(void* window, int reserved, const char* iconName);

// The script procedure run for every dialog: "=Name" (a registered script),
// or null/"" for none. Event 1 when a dialog's items exist, 7 when it ends.
int diaSetScriptProc(const char* name);

// Re-reads dia.ini ([Package Maps]).
void diaIniChanged();

// Dialog positions: read from / saved to dia.ini [Dialog Positions] through
// the presentation collection (item "Pos:<dialog>"). A procedure may place
// the next dialog by setting "_X0" and "_Y0" in the presentation collection;
// they are used once and take precedence.
void diaLoadPositions(Coll* pres);
void diaSavePositions(Coll* pres);

// Called on the GUI thread when a dialog has been shown (its name and its
// QWidget*), and when it ends. For tests, the screenshot tour and the
// start-up benchmark.
using DiaShowHook = void (*)(void* context, const char* name, void* dialog, bool shown);
void diaSetShowHook(DiaShowHook hook, void* context);
