// Running a dialog: loading its form, making an item of every control that
// takes part, delivering the events in their order, the default processing,
// and collection advice brought onto the GUI thread.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QThread>
#include <QTimer>
#include <QUiLoader>
#include <QWidget>

#include <cstring>

#include "platform/coll.h"
#include "platform/dia/dia.h"
#include "platform/dia/dia_internal.h"
#include "platform/dia/dia_package.h"
#include "platform/log.h"

namespace {

// Folds only ASCII letters, by adding 32 ('A' is 65, 'a' is 97); other bytes must match exactly.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

// Splits at blanks and tabs. A word that begins with a quote runs to the next quote, or to the end
// when none follows, and may hold blanks or be empty. A quote inside a word is an ordinary
// character: a"b c gives a"b and c.
std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size()) break;
    std::string w;
    if (text[i] == '"') {
      ++i;
      while (i < text.size() && text[i] != '"') w += text[i++];
      if (i < text.size()) ++i;
    } else {
      while (i < text.size() && text[i] != ' ' && text[i] != '\t') w += text[i++];
    }
    out.push_back(std::move(w));
  }
  return out;
}

// A property that is not set and one that is empty both come back as an empty string.
std::string prop(QObject* o, const char* name) {
  const QVariant v = o->property(name);
  return v.isValid() ? diaUtf8(v.toString()) : std::string();
}

// The dialog widget: ends through the engine when the user presses Esc or
// closes the window, so that the Close button's callback and action run.
class DiaDialogWidget : public QDialog {
 public:
  explicit DiaDialogWidget(QWidget* parent) : QDialog(parent) {}
  // Not owned: it points to the DiaDialog on the stack of diaDoDialog. It is null while the form
  // loads and again just before the widget is deleted, so every handler tests it first.
  DiaDialog* engine = nullptr;

  void reject() override;

 protected:
  void closeEvent(QCloseEvent* e) override {
    if (engine == nullptr || engine->ended) {
      QDialog::closeEvent(e);
      return;
    }
    // The window stays open for now; it closes only if the path through reject() reaches
    // diaEndDialog. A failed action or a disabled button can thus keep it on the screen.
    e->ignore();
    reject();
  }
  void resizeEvent(QResizeEvent* e) override {
    QDialog::resizeEvent(e);
    if (engine != nullptr && engine->parentProc != nullptr && !engine->ended)
      engine->parentProc(&engine->self, CB_REDRAW, 0, 0);
  }
};

// Creates our dialog widget for the form's top-level QDialog.
class DiaLoader : public QUiLoader {
 public:
  QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
    // Only the first QDialog becomes ours; diaDoDialog relies on this when it casts the loaded
    // form to DiaDialogWidget.
    if (className == QLatin1String("QDialog") && !madeTop) {
      madeTop = true;
      auto* w = new DiaDialogWidget(parent);
      w->setObjectName(name);
      return w;
    }
    return QUiLoader::createWidget(className, parent, name);
  }
  bool madeTop = false;
};

// The control that cancels: the first whose action returns 2.
DiaItem* cancelItem(DiaDialog* d) {
  for (auto& it : d->items) {
    // A menu action that returns the same value does not count, since Esc is to act as a button.
    if (diaActionReturn(it->steps) == kDiaCancel && it->kind == kDiaKindButton) return it.get();
  }
  return nullptr;
}

void activate(DiaItem* item);

void DiaDialogWidget::reject() {
  if (engine == nullptr || engine->ended) {
    QDialog::reject();
    return;
  }
  // Esc and the window's close box act as the Cancel or Close button.
  DiaItem* cancel = cancelItem(engine);
  // A Cancel button that exists but is disabled makes Esc and the close box do nothing: neither
  // this branch nor the next one runs.
  if (cancel != nullptr && cancel->widget != nullptr && cancel->widget->isEnabled()) {
    activate(cancel);
    return;
  }
  // Without such a button there is no action to run, so the dialog ends directly, with no checks.
  if (cancel == nullptr) diaEndDialog(&engine->self, kDiaCancel);
}

// ---- advice ---------------------------------------------------------------------

void flushAdvice(const std::shared_ptr<DiaAdviceQueue>& q);

void onAdvice(void* context, Coll*, const char* item) {
  // Any thread, under the collection's lock: only note the name.
  auto* q = static_cast<std::shared_ptr<DiaAdviceQueue>*>(context);
  // This copy, and the one the lambda takes, keep the queue alive even when the dialog has
  // returned and deleted the context before the posted call runs.
  std::shared_ptr<DiaAdviceQueue> queue = *q;
  bool schedule = false;
  {
    std::lock_guard<std::mutex> lock(queue->mu);
    // Lower case merges different spellings of one item, so each is delivered once per flush.
    queue->names.insert(lower(item != nullptr ? item : ""));
    // One posted call serves all changes until it runs: three changes in a row add up to three
    // names but post a single flush.
    if (!queue->scheduled) {
      queue->scheduled = true;
      schedule = true;
    }
  }
  if (schedule) {
    QMetaObject::invokeMethod(
        qApp, [queue] { flushAdvice(queue); }, Qt::QueuedConnection);
  }
}

// Asks each item except labels whether it may be used. Only kDiaNotAvailable disables it; any
// other answer, including 0, enables it again.
void queryStates(DiaDialog* d) {
  for (auto& it : d->items) {
    if (it->kind == kDiaKindLabel) continue;
    const int r = diaDeliver(it.get(), CB_QUERYSTATE);
    const bool available = r != kDiaNotAvailable;
    if (it->widget != nullptr) {
      if (it->widget->isEnabled() != available) it->widget->setEnabled(available);
    } else if (it->action != nullptr) {
      it->action->setEnabled(available);
    }
  }
}

void flushAdvice(const std::shared_ptr<DiaAdviceQueue>& q) {
  std::set<std::string> names;
  DiaDialog* d = nullptr;
  {
    std::lock_guard<std::mutex> lock(q->mu);
    // The names are taken out and the flag cleared under one lock. A change that arrives during
    // the deliveries below therefore posts a new flush instead of being lost, and callbacks run
    // with the lock free.
    names.swap(q->names);
    q->scheduled = false;
    d = q->dialog;
  }
  // A flush may still be waiting in the event loop after its dialog has gone; diaDoDialog has then
  // set the pointer to null.
  if (d == nullptr || d->ended) return;
  for (const std::string& name : names) {
    // Index loop: a callback may not add items, but it may end the dialog.
    for (size_t i = 0; i < d->items.size() && !d->ended; ++i) {
      DiaItem* it = d->items[i].get();
      // Queued names are in lower case while `data` keeps the form's spelling. Several items may
      // show the same data, and each of them is updated.
      if (!it->data.empty() && sameName(it->data, name)) diaDeliver(it, CB_UPDATE);
    }
    if (d->parentProc != nullptr && !d->ended) {
      // The dialog's own callback hears of every change (the item name in value2).
      d->parentProc(&d->self, CB_UPDATE, 0, reinterpret_cast<intptr_t>(name.c_str()));
    }
  }
  // Done once after all names, since any change may affect what an item needs.
  if (!d->ended) queryStates(d);
}

// ---- building the items -----------------------------------------------------------

bool takesPart(QObject* o) {
  // One of these properties is enough, even with an empty value. Buttons, fields, lists and check
  // boxes take part without any; a label needs one of them.
  static const char* const kProps[] = {"data", "callback", "action", "check", "needs", "tooltext", "textId"};
  for (const char* p : kProps) {
    if (o->property(p).isValid()) return true;
  }
  if (auto* w = qobject_cast<QWidget*>(o)) {
    const int kind = diaKindOf(w);
    return kind == kDiaKindButton || kind == kDiaKindField || kind == kDiaKindList || kind == kDiaKindCheckBox;
  }
  return false;
}

std::vector<std::string> splitNames(const std::string& text) { return words(text); }

void readProperties(DiaItem* it, QObject* o) {
  it->objectName = diaUtf8(o->objectName());
  it->data = prop(o, "data");
  const std::vector<std::string> cb = words(prop(o, "callback"));
  if (!cb.empty()) {
    it->callbackName = cb[0];
    const std::string full = prop(o, "callback");
    const size_t at = full.find(cb[0]) + cb[0].size();
    // The rest of the text is kept as written, with its inner spacing: "Proc  a  b" has `at` = 4
    // and `start` = 6, so classText is "a  b". Joining the split words would lose that.
    size_t start = at;
    while (start < full.size() && (full[start] == ' ' || full[start] == '\t')) ++start;
    it->classText = full.substr(start);
    it->callback = diaFindCallback(it->callbackName.c_str());
    // Not fatal: with a null callback the item gets the default processing from diaDeliver.
    if (it->callback == nullptr) DebugTrace("dia: no callback named %s\n", it->callbackName.c_str());
  }
  it->actionText = prop(o, "action");
  std::string why;
  if (diaParseAction(it->actionText, it->steps, &why) != DiaActionResult::Ok)
    DebugTrace("dia: %s: %s\n", it->objectName.c_str(), why.c_str());
  it->check = prop(o, "check");
  it->checkMessage = prop(o, "checkmessage");
  it->toolText = prop(o, "tooltext");
  it->message = prop(o, "message");
  it->needs = splitNames(prop(o, "needs"));
  it->columns = splitNames(prop(o, "column"));
  it->copies = splitNames(prop(o, "copy"));
  it->indexItem = prop(o, "index");
  const std::vector<std::string> values = words(prop(o, "values"));
  // Both values are taken or neither. A value with a blank in it needs quotes, or it counts as two
  // words.
  if (values.size() == 2) {
    it->onValue = values[0];
    it->offValue = values[1];
  }
  const QVariant textId = o->property("textId");
  if (textId.isValid()) it->textId = textId.toInt();
}

void buildItems(DiaDialog* d) {
  QDialog* root = d->window;
  int next = 0;
  // Widgets in the order of the form, then the menu actions.
  const QList<QWidget*> widgets = root->findChildren<QWidget*>();
  for (QWidget* w : widgets) {
    // Menus are no items themselves; their entries are picked up as actions in the second loop.
    if (qobject_cast<QMenu*>(w) != nullptr || qobject_cast<QMenuBar*>(w) != nullptr) continue;
    if (w->objectName().startsWith(QLatin1String("qt_"))) continue;  // Qt's own inner widgets
    if (!takesPart(w)) continue;
    auto it = std::make_unique<DiaItem>();
    it->dialog = d;
    // The index equals the item's place in d->items, and numbering runs on into the actions: with
    // five widgets, the first action has index 5 and controlId 1005.
    it->index = next++;
    it->controlId = 1000 + it->index;
    it->widget = w;
    it->kind = diaKindOf(w);
    readProperties(it.get(), w);
    d->items.push_back(std::move(it));
  }
  const QList<QAction*> actions = root->findChildren<QAction*>();
  for (QAction* a : actions) {
    // An action that only opens a submenu has nothing of its own to run.
    if (a->isSeparator() || a->menu() != nullptr || !takesPart(a)) continue;
    auto it = std::make_unique<DiaItem>();
    it->dialog = d;
    it->index = next++;
    it->controlId = 1000 + it->index;
    it->action = a;
    it->kind = kDiaKindAction;
    readProperties(it.get(), a);
    d->items.push_back(std::move(it));
  }
}

// Results of procedures, nested dialogs and messages are dropped here: they do not decide how this
// dialog ends. That comes from diaActionReturn, once the steps have run.
void runStep(DiaItem* item, const DiaStep& step) {
  DiaDialog* d = item->dialog;
  switch (step.kind) {
    case DiaStepKind::Call:
      (void)diaDoProcedure(d->window.data(), step.text.c_str(), d->pres, d->coll);
      break;
    // Runs the nested dialog to its end before the next step starts.
    case DiaStepKind::Stack:
      (void)diaDoDialog(d->window.data(), step.text.c_str(), d->pres, d->coll);
      break;
    // A step without its own text shows the control's "message" property.
    case DiaStepKind::Message: {
      const std::string& text = step.text.empty() ? item->message : step.text;
      (void)diaDoMessage(d->window.data(), kDiaMbOk | kDiaMbIconInformation,
                         diaUtf8(d->window->windowTitle()).c_str(), text.c_str());
      break;
    }
    // Nothing to run: these steps matter only to the return value of the action.
    case DiaStepKind::Return:
    case DiaStepKind::Stay:
      break;
  }
}

// Before the dialog ends with OK every check must hold: the first field
// that fails takes the focus and says why.
bool checksHold(DiaDialog* d) {
  // Stops at the first failure, so fields after it are not tested and keep the mark they had.
  for (auto& it : d->items) {
    if (it->check.empty() || it->widget == nullptr) continue;
    // Tests the text shown in the control, not the value in the collection.
    const std::string text = diaBindGetText(it.get());
    if (diaBindCheckPasses(it.get(), text)) {
      diaBindMarkInvalid(it.get(), false);
      continue;
    }
    diaBindMarkInvalid(it.get(), true);
    it->widget->setFocus(Qt::OtherFocusReason);
    if (!it->checkMessage.empty()) {
      (void)diaDoMessage(d->window.data(), kDiaMbOk | kDiaMbIconWarning, diaUtf8(d->window->windowTitle()).c_str(),
                         it->checkMessage.c_str());
    } else {
      diaBeep();
    }
    return false;
  }
  return true;
}

// The path of every press, from a widget, a menu or Esc: commit pending edits, deliver
// CB_ACTIVATE, test the checks for OK, then end. Callbacks may end the dialog at any stage, hence
// the repeated tests of `ended`.
void activate(DiaItem* item) {
  DiaDialog* d = item->dialog;
  if (d->ended) return;
  // A field that was edited but not left yet commits first.
  for (auto& it : d->items) {
    if (it->widget != nullptr && it->widget->property("diaEdited").toBool()) {
      // Cleared before the delivery, so that a callback which activates another item does not
      // commit this field a second time.
      it->widget->setProperty("diaEdited", false);
      diaDeliver(it.get(), CB_EVALUATE);
    }
  }
  if (d->ended) return;
  const int r = diaDeliver(item, CB_ACTIVATE);
  // Zero or a negative result leaves the dialog open; a positive one becomes its result.
  if (d->ended || r <= 0) return;
  // Only OK is held back by failing fields, so Cancel works with a half-filled form.
  if (r == kDiaOk && !checksHold(d)) return;
  diaEndDialog(item, r);
}

}  // namespace

// ---- shared helpers -------------------------------------------------------------------

std::string diaUtf8(const QString& s) { return s.toUtf8().toStdString(); }

// Also false before the application object exists.
bool diaOnGuiThread() { return qApp != nullptr && QThread::currentThread() == qApp->thread(); }

int diaDeliver(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  if (item == nullptr) return 0;
  // An item's own callback replaces the default processing entirely; for events it does not handle
  // it must call diaCtlDefProc itself.
  if (item->callback != nullptr) return item->callback(item, event, value1, value2);
  return diaCtlDefProc(item, event, value1, value2);
}

void diaActivateItem(DiaItem* item) { activate(item); }

// ---- the default processing -----------------------------------------------------------

int diaCtlDefProc(DiaItem* item, int event, intptr_t value1, intptr_t value2) {
  if (item == nullptr) return 0;
  DiaDialog* d = item->dialog;
  if (item->index < 0) return 0;  // the dialog itself has no standard work
  switch (event) {
    case CB_INITIALISE:
    case CB_UPDATE: {
      if (item->textId != 0 && item->widget != nullptr) {
        const char* text = diaString(item->textId);
        if (text != nullptr && *text != '\0') {
          diaBindShowText(item, text, -1);
          // The field the label names is called by it for a screen reader.
          auto* label = qobject_cast<QLabel*>(item->widget.data());
          if (label != nullptr && label->buddy() != nullptr) label->buddy()->setAccessibleName(QString::fromUtf8(text));
        }
      }
      if (item->data.empty()) return 0;
      // A table fills itself from the collection, so no single text is fetched for it.
      if (item->widget != nullptr && diaIsTableWidget(item->widget)) {
        diaBindShowTable(item);
        return 0;
      }
      std::vector<char> buf(4096);
      int32_t n = collGetString(d->coll, item->data.c_str(), buf.data(), static_cast<int32_t>(buf.size()));
      if (n > static_cast<int32_t>(buf.size())) n = static_cast<int32_t>(buf.size());
      const std::string text = n > 0 ? std::string(buf.data()) : std::string();
      // Goes through diaDeliver instead of showing the text directly, so that the item's callback
      // can still change it on CB_SETTEXT. The pointer is valid only during this call.
      return diaDeliver(item, CB_SETTEXT, static_cast<intptr_t>(text.size()), reinterpret_cast<intptr_t>(text.c_str()));
    }
    case CB_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(value2);
      diaBindShowText(item, text != nullptr ? text : "", static_cast<int32_t>(value1));
      return 0;
    }
    case CB_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(value2);
      const int32_t size = static_cast<int32_t>(value1);
      const std::string text = diaBindGetText(item);
      if (buffer != nullptr && size > 0) {
        // Leaves room for the closing zero. The return value is still the full length: "abcdef"
        // with size 4 copies "abc" and returns 6, so a caller can tell that text was cut.
        const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
      }
      return static_cast<int>(text.size());
    }
    case CB_EVALUATE:
      return diaBindCommit(item);
    case CB_QUERYSTATE:
      for (const std::string& need : item->needs) {
        char buf[2];
        // Only the returned count matters, so a tiny buffer will do. One needed item without a
        // value is enough to make the control unavailable; an empty list leaves it available.
        if (collGetString(d->coll, need.c_str(), buf, sizeof buf) <= 1) return kDiaNotAvailable;
      }
      return 0;
    case CB_ACTIVATE:
      for (const DiaStep& step : item->steps) {
        // A procedure or nested dialog run by an earlier step may have ended this dialog.
        if (d->ended) break;
        runStep(item, step);
      }
      // Only reports the value. Ending is left to activate(), which must test the checks first.
      return diaActionReturn(item->steps);
    default:
      return 0;
  }
}

// ---- running a dialog -------------------------------------------------------------------

int diaDoDialog(void* window, const char* name, Coll* pres, Coll* coll) {
  if (name == nullptr || *name == '\0') return kDiaFailed;
  std::string why;
  const QString path = diaFormPath(name, &why);
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    // Covers the case where a path was found but the file cannot be opened.
    if (why.empty()) why = "its form is missing";
    (void)diaDoMessageFmt(window, kDiaMbOk | kDiaMbIconError, "Dialog", "The dialog %s cannot be shown: %s.", name,
                          why.c_str());
    return kDiaFailed;
  }
  // A dialog over a hidden window (the base window) stands on its own: it
  // gets its own entry in the task bar and the buttons of a main window.
  QWidget* parent = static_cast<QWidget*>(window);
  if (parent != nullptr && !parent->isVisible()) parent = nullptr;
  DiaLoader loader;
  QWidget* loaded = loader.load(&file, parent);
  // Null when loading failed and also when the form's top widget is not a QDialog; deleting a null
  // `loaded` is harmless.
  auto* dialog = dynamic_cast<DiaDialogWidget*>(loaded);
  if (dialog == nullptr) {
    delete loaded;
    (void)diaDoMessageFmt(window, kDiaMbOk | kDiaMbIconError, "Dialog", "The dialog %s cannot be shown: %s.", name,
                          diaUtf8(loader.errorString()).c_str());
    return kDiaFailed;
  }

  if (parent == nullptr) {
    dialog->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowCloseButtonHint);
  }

  // Lives on this stack frame while exec() blocks. The widget, the queue and the items all point
  // to it, so those links must be cut or gone before the function returns.
  DiaDialog d;
  d.name = name;
  d.window = dialog;
  d.coll = coll;
  d.pres = pres;
  d.self.dialog = &d;
  // Marks the item that stands for the dialog itself; diaCtlDefProc does nothing for a negative
  // index.
  d.self.index = -1;
  d.self.widget = dialog;
  // Set only after loading; until then, close and resize events get plain QDialog behaviour.
  dialog->engine = &d;
  // A menu bar in the form belongs on top of the dialog's layout.
  if (auto* bar = dialog->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly); bar != nullptr) {
    if (dialog->layout() != nullptr) dialog->layout()->setMenuBar(bar);
  }
  buildItems(&d);

  // All items exist before the first CB_CREATE, so a callback may look at the others. Connecting
  // waits until every item has had that event.
  for (auto& it : d.items) diaDeliver(it.get(), CB_CREATE);
  for (auto& it : d.items) diaBindConnect(it.get());

  d.queue = std::make_shared<DiaAdviceQueue>();
  d.queue->dialog = &d;
  auto* adviceContext = new std::shared_ptr<DiaAdviceQueue>(d.queue);
  // Requested before CB_INITIALISE, so that changes made while the items fill themselves are noted
  // too. They are delivered later, from the event loop.
  if (coll != nullptr) d.adviceId = collRequestAdvice(coll, onAdvice, adviceContext);

  for (auto& it : d.items) {
    if (d.ended) break;
    diaDeliver(it.get(), CB_INITIALISE);
  }
  queryStates(&d);
  if (d.parentProc != nullptr) d.parentProc(&d.self, CB_INITIALISE, 0, 0);
  if (DiaScriptProc script = diaCurrentScript(); script != nullptr) script(&d.self, 0, kDiaScriptItemsExist, 0);
  diaRestorePosition(&d);

  // A callback may have ended the dialog during initialisation; exec() is then skipped and this is
  // the result.
  int result = d.result;
  if (!d.ended) {
    // Runs once exec() has started its event loop, so CB_REDRAW reaches widgets that are on the
    // screen. With `dialog` as context, the call is dropped if the widget is deleted first, which
    // keeps the reference to `d` valid.
    QTimer::singleShot(0, dialog, [&d] {
      for (auto& it : d.items) {
        if (d.ended) break;
        diaDeliver(it.get(), CB_REDRAW);
      }
      diaCallShowHook(d.name.c_str(), d.window.data(), true);
    });
    result = dialog->exec();
    // The value given to diaEndDialog takes precedence over what exec() returned.
    if (d.ended) result = d.result;
  }

  if (DiaScriptProc script = diaCurrentScript(); script != nullptr) script(&d.self, 0, kDiaScriptEnded, 0);
  // From here on a callback that calls diaEndDialog or activates an item during the clean-up has
  // no effect.
  d.ended = true;
  // Must come before the context is deleted below, since onAdvice reads it.
  if (coll != nullptr && d.adviceId != 0) collCancelAdvice(coll, d.adviceId);
  {
    std::lock_guard<std::mutex> lock(d.queue->mu);
    // Turns a flush that is already posted into a no-op; the queue itself lives on through the
    // lambda's copy.
    d.queue->dialog = nullptr;
  }
  delete adviceContext;
  // Delivered while the widgets still exist, so callbacks can read them a last time.
  for (auto& it : d.items) diaDeliver(it.get(), CB_DESTROY);
  if (d.parentProc != nullptr) d.parentProc(&d.self, CB_DESTROY, 0, 0);
  diaRememberPosition(&d);
  diaCallShowHook(d.name.c_str(), dialog, false);
  // Events raised while the widget is being deleted must not reach the engine.
  dialog->engine = nullptr;
  delete dialog;
  return result;
}

void diaEndDialog(DiaItem* item, int result) {
  if (item == nullptr || item->dialog == nullptr) return;
  DiaDialog* d = item->dialog;
  // The first call wins; a second one cannot change the result.
  if (d->ended) return;
  // Set before done(), because closing can come back into closeEvent() or reject(), which would
  // otherwise start the cancel path again.
  d->ended = true;
  d->result = result;
  if (d->window != nullptr) d->window->done(result);
}

int diaDoProcedure(void* window, const char* text, Coll* pres, Coll* coll) {
  // Splits like a small command line: Proc "New York" 5 gives three words, the name first.
  const std::vector<std::string> w = words(text != nullptr ? text : "");
  if (w.empty()) return kDiaFailed;
  DiaProcedure proc = diaFindProcedure(w[0].c_str());
  if (proc == nullptr) {
    (void)diaDoMessageFmt(window, kDiaMbOk | kDiaMbIconError, "Procedure", "The procedure %s does not exist.",
                          w[0].c_str());
    return kDiaFailed;
  }
  std::vector<const char*> argv;
  argv.reserve(w.size() + 1);
  for (const std::string& s : w) argv.push_back(s.c_str());
  // Laid out as for main(): argv[0] is the procedure's name, and a null follows the last argument
  // without being counted. The pointers lead into `w` and are valid only until the procedure
  // returns.
  argv.push_back(nullptr);
  return proc(window, static_cast<int>(w.size()), argv.data(), pres, coll);
}
