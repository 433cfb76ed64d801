// Every form the program ships: its bindings name real collection items,
// its callbacks, procedures and stacked dialogs exist, every control can
// be reached by keyboard and has a name a screen reader can say.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QUiLoader>
#include <QWidget>

#include <strings.h>

#include <set>
#include <string>
#include <vector>

#include "LpUtil/gui/names.h"
#include "LpUtil/gui/resource_package.h"
#include "LpUtil/items.h"
#include "platform/coll.h"
#include "platform/dia/dia.h"
#include "platform/dia/dia_action.h"
#include "platform/dia/dia_package.h"
#include "tests/platform/dia/dia_driver.h"

namespace {

// Forms are listed and parsed from the source tree at a path fixed at compile time, so the working
// directory does not matter. The keyboard test takes only its list of names from here and shows
// the dialogs from the package in the build tree.
const QString kSource = QStringLiteral(LP_SOURCE_DIR);

struct Form {
  QString path;
  // Forms under resources/forms carry the prefix "LpRes|", while those under
  // resources/program/forms go by the bare file name.
  std::string dialog;  // the name the program opens it by
};

// Reads the directories on each call, so a new .ui file is tested without being listed here. A
// file Settings.ui in the first directory gives "LpRes|Settings", in the second just "Settings". A
// missing directory adds nothing and raises no error.
std::vector<Form> allForms() {
  std::vector<Form> out;
  const QDir package(kSource + "/resources/forms");
  for (const QString& f : package.entryList({"*.ui"}, QDir::Files))
    out.push_back({package.filePath(f), "LpRes|" + QFileInfo(f).completeBaseName().toStdString()});
  const QDir own(kSource + "/resources/program/forms");
  for (const QString& f : own.entryList({"*.ui"}, QDir::Files))
    out.push_back({own.filePath(f), QFileInfo(f).completeBaseName().toStdString()});
  return out;
}

// Case does not matter, so a form may spell an item differently from kAllItems.
bool isItem(const std::string& name) {
  for (const char* item : kAllItems) {
    if (strcasecmp(item, name.c_str()) == 0) return true;
  }
  return false;
}

// An unset property arrives as an empty string and gives no words, so loops over the result simply
// do nothing.
std::vector<std::string> words(const QString& text) {
  std::vector<std::string> out;
  for (const QString& w : text.split(' ', Qt::SkipEmptyParts)) out.push_back(w.toStdString());
  return out;
}

// The caller owns the returned widget, which has no parent, and must check it for null, because
// the expectations here record a failure without stopping the test.
QWidget* load(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  QUiLoader loader;
  QWidget* w = loader.load(&f);
  EXPECT_NE(w, nullptr) << path.toStdString() << ": " << loader.errorString().toStdString();
  return w;
}

TEST(Forms, BindingsCallbacksAndActionsNameWhatExists) {
  guiRegisterNames();
  // The names are gathered before any form is checked because a form may stack one that comes
  // later in the list.
  std::set<std::string> dialogs;
  for (const Form& f : allForms()) dialogs.insert(f.dialog);
  const std::vector<Form> forms = allForms();
  // Guards against a wrong path: with an empty list the loop below would pass without checking
  // anything.
  ASSERT_GE(forms.size(), 7u);
  for (const Form& form : forms) {
    QWidget* root = load(form.path);
    if (root == nullptr) continue;
    std::vector<QObject*> objects;
    // Searching for QObject rather than QWidget also brings in children that are not widgets, such
    // as a QAction.
    for (QObject* o : root->findChildren<QObject*>()) objects.push_back(o);
    for (QObject* o : objects) {
      const std::string where = form.dialog + ": " + o->objectName().toStdString();
      for (const char* prop : {"data", "needs"}) {
        for (const std::string& name : words(o->property(prop).toString()))
          EXPECT_TRUE(isItem(name)) << where << ": " << prop << " " << name << " is not a known item";
      }
      for (const char* prop : {"copy", "index"}) {
        for (const std::string& name : words(o->property(prop).toString()))
          EXPECT_TRUE(isItem(name)) << where << ": " << prop << " " << name << " is not a known item";
      }
      const std::vector<std::string> cb = words(o->property("callback").toString());
      if (!cb.empty()) {
        EXPECT_NE(diaFindCallback(cb[0].c_str()), nullptr) << where << ": no callback " << cb[0];
      }
      std::vector<DiaStep> steps;
      // Objects without an action pass an empty string, which must parse as Ok too. A failed parse
      // ends the whole test, not just this form.
      ASSERT_EQ(diaParseAction(o->property("action").toString().toStdString(), steps), DiaActionResult::Ok) << where;
      for (const DiaStep& s : steps) {
        if (s.kind == DiaStepKind::Call) {
          EXPECT_NE(diaFindProcedure(words(QString::fromStdString(s.text))[0].c_str()), nullptr)
              << where << ": no procedure " << s.text;
        }
        // The match is exact, prefix and case included, unlike the item names above.
        if (s.kind == DiaStepKind::Stack) {
          EXPECT_TRUE(dialogs.count(s.text)) << where << ": no dialog " << s.text;
        }
        if (s.kind == DiaStepKind::Message && s.text.empty()) {
          EXPECT_FALSE(o->property("message").toString().isEmpty()) << where << ": Message? without a message";
        }
      }
    }
    delete root;
  }
}

// Runs each form through the engine and looks at it as shown: every
// control that takes the focus is reached by Tab and has an accessible
// name; a dialog that can end with OK has a default button for Enter.
TEST(Forms, EveryControlIsReachableByKeyboardAndNamed) {
  guiRegisterNames();
  Coll* coll = collOpen("forms-test");
  setenv("LP_RESOURCE_DIR", LP_BINARY_DIR "/share/tn7link", 1);
  DiaPackage* package = guiLoadResourcePackage(coll);
  ASSERT_NE(package, nullptr);
  DialogDriver driver;
  driver.watchdog(30000);
  for (const Form& form : allForms()) {
    // Capturing form by reference is sound because its dialog is shown by diaDoDialog later in the
    // same iteration.
    driver.on(form.dialog, [&form](QDialog* d) {
      bool canEndWithOk = false;
      for (QWidget* w : d->findChildren<QWidget*>()) {
        // Controls of the form (Qt's own inner parts, such as a table's
        // corner button, carry no name and are reached through their owner).
        if (!w->isVisibleTo(d) || w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
        const std::string where = form.dialog + ": " + w->objectName().toStdString();
        if (auto* b = qobject_cast<QPushButton*>(w)) {
          std::vector<DiaStep> steps;
          (void)diaParseAction(b->property("action").toString().toStdString(), steps);
          if (diaActionReturn(steps) == kDiaOk) canEndWithOk = true;
        }
        // inherits() accepts subclasses, so a QTableWidget counts as a QAbstractItemView; labels
        // and progress bars are passed over.
        const bool interactive = qobject_cast<QAbstractButton*>(w) != nullptr || w->inherits("QLineEdit") ||
                                 w->inherits("QAbstractItemView") || w->inherits("QComboBox");
        if (!interactive) continue;
        // A bit test: StrongFocus (11) contains TabFocus (1) and passes, ClickFocus (2) does not.
        EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus) << where << " cannot be reached with Tab";
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr) << where;
        EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << where << " has no accessible name";
      }
      if (canEndWithOk) {
        bool hasDefault = false;
        for (QPushButton* b : d->findChildren<QPushButton*>()) hasDefault = hasDefault || b->isDefault();
        EXPECT_TRUE(hasDefault) << form.dialog << ": Enter presses no button";
      }
      // Closes the dialog so that diaDoDialog returns and the loop reaches the next form.
      d->done(kDiaCancel);
    });
    (void)diaDoDialog(nullptr, form.dialog.c_str(), nullptr, coll);
  }
  // The result of diaDoDialog is discarded, so a form that never opened is noticed here, by its
  // handler not having run.
  EXPECT_TRUE(driver.allStepsRan()) << "every form could be shown";
  EXPECT_FALSE(driver.timedOut());
  diaPackageFree(package);
  collClose(coll);
}

}  // namespace
