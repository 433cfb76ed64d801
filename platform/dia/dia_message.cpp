// Message boxes in the classic styles, from any thread, and the beep.
#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QString>

#include <cstdio>
#include <mutex>
#include <string>

#include "platform/dia/dia.h"
#include "platform/dia/dia_internal.h"
#include "platform/hook_slot.h"

namespace {

// Turns a style word into a Qt message box and the clicked button back into an answer code. On the
// GUI thread diaDoMessage asks the hook first, then builds a box with makeBox and waits in exec.
// From another thread it queues showQueued and returns the default answer at once, so that thread
// never blocks on the user. Without a QApplication the text goes to stderr. The formatted variants
// end in diaDoMessage, so the same rules hold for them.
HookSlot<DiaMessageHook>& messageHook() {
  static HookSlot<DiaMessageHook> h;
  return h;
}

struct Choice {
  QMessageBox::StandardButton button;
  int answer;
};

// The buttons of a style, in their order, with the answers they give.
std::vector<Choice> choicesOf(unsigned style) {
  // The low four bits choose the buttons; a value not listed gets a single OK.
  switch (style & 0x0Fu) {
    case kDiaMbOkCancel: return {{QMessageBox::Ok, kDiaIdOk}, {QMessageBox::Cancel, kDiaIdCancel}};
    case 2: return {{QMessageBox::Abort, 3}, {QMessageBox::Retry, kDiaIdRetry}, {QMessageBox::Ignore, 5}};
    case kDiaMbYesNoCancel:
      return {{QMessageBox::Yes, kDiaIdYes}, {QMessageBox::No, kDiaIdNo}, {QMessageBox::Cancel, kDiaIdCancel}};
    case kDiaMbYesNo: return {{QMessageBox::Yes, kDiaIdYes}, {QMessageBox::No, kDiaIdNo}};
    case kDiaMbRetryCancel: return {{QMessageBox::Retry, kDiaIdRetry}, {QMessageBox::Cancel, kDiaIdCancel}};
    default: return {{QMessageBox::Ok, kDiaIdOk}};
  }
}

QMessageBox::Icon iconOf(unsigned style) {
  switch (style & 0xF0u) {
    case kDiaMbIconError: return QMessageBox::Critical;
    case kDiaMbIconQuestion: return QMessageBox::Question;
    case kDiaMbIconWarning: return QMessageBox::Warning;
    case kDiaMbIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// The answer a box gives without being shown: its default button, except
// that a question is never answered Yes on the user's behalf.
int defaultAnswer(unsigned style) {
  switch (style & 0x0Fu) {
    case kDiaMbYesNo:
    case kDiaMbYesNoCancel: return kDiaIdNo;
    case kDiaMbRetryCancel: return kDiaIdCancel;
    default: return kDiaIdOk;
  }
}

QMessageBox* makeBox(QWidget* parent, unsigned style, const std::string& title, const std::string& text,
                     std::vector<Choice>& choices) {
  auto* box = new QMessageBox(parent);
  box->setIcon(iconOf(style));
  box->setWindowTitle(QString::fromStdString(title));
  // Texts may hold file names and box data: never read them as markup.
  box->setTextFormat(Qt::PlainText);
  box->setText(QString::fromStdString(text));
  choices = choicesOf(style);
  QMessageBox::StandardButtons buttons;
  for (const Choice& c : choices) buttons |= c.button;
  box->setStandardButtons(buttons);
  // Bit 0x200 picks the third button and is tested before 0x100, which picks the second. Yes/No
  // with 0x100 gives index 1, so No is the default. An index past the last button sets none and
  // leaves the choice to Qt.
  const size_t def = (style & 0x200u) != 0 ? 2 : (style & 0x100u) != 0 ? 1 : 0;
  if (def < choices.size()) box->setDefaultButton(choices[def].button);
  for (const Choice& c : choices) {
    // The last match wins: with Yes, No and Cancel, No is set first and Cancel then replaces it.
    if (c.answer == kDiaIdNo || c.answer == kDiaIdCancel) box->setEscapeButton(c.button);
  }
  return box;
}

int answerOf(const std::vector<Choice>& choices, int clicked, unsigned style) {
  for (const Choice& c : choices) {
    if (c.button == clicked) return c.answer;
  }
  // Reached when exec() returned something that is none of the buttons offered.
  return defaultAnswer(style);
}

QWidget* parentFor(void* window) {
  auto* w = static_cast<QWidget*>(window);
  // A hidden window is passed over for the active modal dialog, then the active window. The result
  // may be null, which gives a box without a parent.
  if (w != nullptr && w->isVisible()) return w;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

// A box asked for by another thread, shown when the GUI thread gets to it.
// It does not wait for the user: nobody is waiting for its answer.
void showQueued(unsigned style, const std::string& title, const std::string& text) {
  const auto [hook, context] = messageHook().get();
  // Any answer from 0 up means the hook has dealt with the message. The value itself is dropped,
  // since the asking thread has already gone on.
  if (hook != nullptr && hook(context, style, title.c_str(), text.c_str()) >= 0) return;
  std::vector<Choice> choices;
  QMessageBox* box = makeBox(parentFor(nullptr), style, title, text, choices);
  // open() returns at once, so the box has to delete itself when it closes.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::WindowModal);
  box->open();
}

}  // namespace

void diaSetMessageHook(DiaMessageHook hook, void* context) { messageHook().set(hook, context); }

int diaDoMessage(void* window, unsigned style, const char* title, const char* text) {
  const std::string t = title != nullptr ? title : "";
  const std::string x = text != nullptr ? text : "";
  if (qApp == nullptr) {
    std::fprintf(stderr, "%s: %s\n", t.c_str(), x.c_str());
    return defaultAnswer(style);
  }
  if (!diaOnGuiThread()) {
    // The lambda holds its own copies of the strings, because the caller's pointers may be gone by
    // the time it runs. The hook is called there too, on the GUI thread.
    QMetaObject::invokeMethod(
        qApp, [style, t, x] { showQueued(style, t, x); }, Qt::QueuedConnection);
    return defaultAnswer(style);
  }
  const auto [hook, context] = messageHook().get();
  if (hook != nullptr) {
    const int answer = hook(context, style, t.c_str(), x.c_str());
    // A negative answer means the hook declines, and the box is shown.
    if (answer >= 0) return answer;
  }
  std::vector<Choice> choices;
  QMessageBox* box = makeBox(parentFor(window), style, t, x, choices);
  const int clicked = box->exec();
  const int answer = answerOf(choices, clicked, style);
  delete box;
  return answer;
}

int diaDoMessageVFmt(void* window, unsigned style, const char* title, const char* format, va_list args) {
  char text[2048];
  // Longer texts are cut to 2047 bytes plus the terminator. The call uses up args, so the caller
  // may only end the list afterwards.
  std::vsnprintf(text, sizeof text, format != nullptr ? format : "", args);
  return diaDoMessage(window, style, title, text);
}

int diaDoMessageFmt(void* window, unsigned style, const char* title, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int r = diaDoMessageVFmt(window, style, title, format, args);
  va_end(args);
  return r;
}

void diaBeep() { QApplication::beep(); }

void diaPostToGui(void (*fn)(void* context), void* context) {
  // Without an application fn is dropped and never runs, so a context that fn should free stays
  // with the caller.
  if (fn == nullptr || qApp == nullptr) return;
  // Queued even when called on the GUI thread: fn runs after this function has returned, and
  // context must live until then.
  QMetaObject::invokeMethod(
      qApp, [fn, context] { fn(context); }, Qt::QueuedConnection);
}
