// The dialog engine's records, shared by its files. Qt lives here and in the
// engine's .cpp files only; dia.h stays free of it.
#pragma once

#include <QPointer>
#include <QString>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/dia/dia.h"
#include "platform/dia/dia_action.h"

class QAction;
class QDialog;
class QWidget;
struct DiaDialog;

// Names of items changed in the collection, waiting for the GUI thread. The
// advice procedure fills it on the setting thread; the dialog empties it.
// Shared between the two, so that a flush queued just before the dialog
// ended finds `dialog` null and does nothing.
struct DiaAdviceQueue {
  std::mutex mu;
  std::set<std::string> names;  // lower-case
  bool scheduled = false;
  DiaDialog* dialog = nullptr;  // cleared when the dialog ends
};

struct DiaItem {
  DiaDialog* dialog = nullptr;
  int index = -1;  // -1: the dialog itself
  QPointer<QWidget> widget;
  QPointer<QAction> action;
  int kind = kDiaKindOther;
  int controlId = 0;

  std::string objectName;
  std::string data;          // collection item
  std::string callbackName;  // registered name
  std::string classText;     // words after the callback's name
  std::string actionText;
  std::string check;
  std::string toolText;
  std::string message;  // shown by "Message?" without text
  std::string checkMessage;
  std::vector<std::string> needs;
  std::vector<std::string> columns;  // table fields shown
  std::vector<std::string> copies;   // table fields copied to items on selection
  std::string indexItem;             // item that takes the selected row
  std::string onValue = "1", offValue = "0";
  int textId = 0;

  DiaCallback callback = nullptr;
  std::vector<DiaStep> steps;

  std::unique_ptr<unsigned char[]> memory;
  size_t memorySize = 0;

  bool invalid = false;  // the last entered value failed its check
  bool showing = false;  // set while the engine writes into the widget
};

struct DiaDialog {
  std::string name;
  QPointer<QDialog> window;
  Coll* coll = nullptr;
  Coll* pres = nullptr;
  std::vector<std::unique_ptr<DiaItem>> items;
  DiaItem self;  // the dialog as an item (index -1)
  DiaCallback parentProc = nullptr;
  int adviceId = 0;
  std::shared_ptr<DiaAdviceQueue> queue;
  bool ended = false;
  int result = 0;
};

// ---- shared between the engine's files ----------------------------------------

// Calls the item's callback, or the default processing when it has none.
int diaDeliver(DiaItem* item, int event, intptr_t value1 = 0, intptr_t value2 = 0);
// A button or menu action was pressed: CB_ACTIVATE and its outcome.
void diaActivateItem(DiaItem* item);

// Binders (dia_binders.cpp): the kind of a widget, showing a text, reading
// the text, showing a table item, committing the user's value.
int diaKindOf(QWidget* widget);
void diaBindShowText(DiaItem* item, const char* text, int32_t length);
std::string diaBindGetText(DiaItem* item);
void diaBindShowTable(DiaItem* item);
int diaBindCommit(DiaItem* item);  // CB_EVALUATE default
void diaBindConnect(DiaItem* item);
// Evaluates the item's check against `text`; true when there is none.
bool diaBindCheckPasses(DiaItem* item, const std::string& text);
void diaBindMarkInvalid(DiaItem* item, bool invalid);

// Whether the item takes part in a table (combo, list, table widget).
bool diaIsTableWidget(QWidget* widget);

// The form of dialog `name` as a resource path (dia_package.cpp); "" when
// its package is not loaded.
QString diaFormPath(const char* name, std::string* why);

// A registered script procedure (dia_registry.cpp), or null.
DiaScriptProc diaFindScript(const char* name);

// The script procedure in force (dia_frame.cpp), or null.
DiaScriptProc diaCurrentScript();

// Positions (dia_frame.cpp).
void diaRestorePosition(DiaDialog* d);
void diaRememberPosition(DiaDialog* d);

// The show hook (dia_frame.cpp).
void diaCallShowHook(const char* name, QWidget* dialog, bool shown);

// The text of a Qt string as UTF-8.
std::string diaUtf8(const QString& s);

// True on the GUI thread.
bool diaOnGuiThread();
