// The dialog engine on small test forms: events and their order, bindings
// both ways, actions, checks, refusals, and advice from other threads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/coll.h"
#include "platform/dia/dia.h"
#include "platform/dia/dia_package.h"
#include "tests/platform/dia/dia_driver.h"

namespace {

struct Recorded {
  std::string item;
  int event;
};

// The callbacks are plain functions with no context of their own, so they leave what they saw in
// these globals. SetUp empties them before each test.
std::vector<Recorded> gEvents;
std::vector<std::string> gProcWords;
std::atomic<int> gUpdates{0};
std::vector<std::string> gBoxes;
std::vector<int> gScriptEvents;

// Notes the item's name and the event, then hands over to the default procedure. That last call
// matters: the default handling is what shows a field's text, so a recorder that merely returned
// would change the behaviour under test.
int Rec(DiaItem* item, int event, intptr_t v1, intptr_t v2) {
  char name[64];
  diaGetProperty(item, kDiaSelf, kDiaPropName, name, sizeof name);
  gEvents.push_back({name, event});
  if (event == CB_UPDATE) ++gUpdates;
  return diaCtlDefProc(item, event, v1, v2);
}

// Refuses in two ways. While Blocked is not 0 it answers the state query with kDiaNotAvailable,
// which disables the control; on activation it answers kDiaRefuse, which keeps the dialog open.
int Refuse(DiaItem* item, int event, intptr_t v1, intptr_t v2) {
  Coll* coll = reinterpret_cast<Coll*>(diaGetInfo(item, kDiaInfoCollection));
  if (event == CB_QUERYSTATE && collGetNumeric(coll, "Blocked") != 0) return kDiaNotAvailable;
  // The default action still runs, but its result is dropped in favour of the refusal.
  if (event == CB_ACTIVATE) {
    (void)diaCtlDefProc(item, event, v1, v2);
    return kDiaRefuse;
  }
  return diaCtlDefProc(item, event, v1, v2);
}

// Copies the words into strings, so the test can compare them after the call has ended. The first
// word is the procedure's own name, and the 42 comes back through diaDoProcedure.
int TestProc(void*, int count, const char* const* words, Coll*, Coll*) {
  gProcWords.assign(words, words + count);
  return 42;
}

int Script(DiaItem*, intptr_t, int event, intptr_t) {
  gScriptEvents.push_back(event);
  return 0;
}

// Takes the place of the real message box: it stores "title: text" and answers OK at once, so a
// message does not stop a test to wait for a user.
int recordBox(void*, unsigned, const char* title, const char* text) {
  gBoxes.push_back(std::string(title) + ": " + text);
  return kDiaIdOk;
}

const DiaCallbackEntry kCallbacks[] = {{"Rec", Rec}, {"Refuse", Refuse}};
const DiaProcedureEntry kProcedures[] = {{"TestProc", TestProc}};
const DiaScriptEntry kScripts[] = {{"Script", Script}};

// Gives each test a fresh collection, empty records and a running watchdog. A test queues its
// steps on driver first and then calls run, because run returns only once the dialog has ended.
// TearDown fails the test if the watchdog had to act or a queued step never ran.
class DiaEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    diaRegisterCallbacks(kCallbacks, std::size(kCallbacks));
    diaRegisterProcedures(kProcedures, std::size(kProcedures));
    diaRegisterScripts(kScripts, std::size(kScripts));
    diaSetOwnResourceRoot(":/test");
    diaSetMessageHook(recordBox, nullptr);
    coll = collOpen("dia-test");
    gEvents.clear();
    gProcWords.clear();
    gBoxes.clear();
    gScriptEvents.clear();
    gUpdates = 0;
    driver.watchdog();
  }
  void TearDown() override {
    EXPECT_FALSE(driver.timedOut()) << "a dialog was left open";
    EXPECT_TRUE(driver.allStepsRan());
    // The hook and the script procedure outlive the fixture object, so they are taken back here
    // and do not carry over into the next test.
    diaSetMessageHook(nullptr, nullptr);
    diaSetScriptProc(nullptr);
    collClose(coll);
  }
  int run(const char* name = "Probe") { return diaDoDialog(nullptr, name, nullptr, coll); }

  Coll* coll = nullptr;
  DialogDriver driver;
};

// Gives the position of the first matching event, or -1 when there is none. Since -1 is smaller
// than any position, a missing event could pass an "earlier than" check, so callers have to rule
// it out first.
int indexOfEvent(const std::string& item, int event) {
  for (size_t i = 0; i < gEvents.size(); ++i) {
    if (gEvents[i].item == item && gEvents[i].event == event) return static_cast<int>(i);
  }
  return -1;
}

TEST_F(DiaEngine, EventsComeInTheirOrder) {
  ASSERT_EQ(diaSetScriptProc("=Script"), 1);
  collSetString(coll, "Name", "Ada");
  driver.on("Probe", [](QDialog* d) {
    // By the time the dialog shows, the field shows its item.
    EXPECT_EQ(child<QLineEdit>(d, "name")->text(), "Ada");
    QTest::mouseClick(child<QPushButton>(d, "close"), Qt::LeftButton);
  });
  EXPECT_EQ(run(), kDiaCancel);
  const int create = indexOfEvent("name", CB_CREATE);
  const int init = indexOfEvent("name", CB_INITIALISE);
  const int settext = indexOfEvent("name", CB_SETTEXT);
  const int query = indexOfEvent("name", CB_QUERYSTATE);
  const int redraw = indexOfEvent("name", CB_REDRAW);
  const int destroy = indexOfEvent("name", CB_DESTROY);
  // With create known to be 0 or more, the chain of comparisons below also proves that each later
  // event was found.
  ASSERT_GE(create, 0);
  EXPECT_LT(create, init);
  EXPECT_LT(init, settext) << "the default initialisation shows the text through CB_SETTEXT";
  EXPECT_LT(settext, query);
  EXPECT_LT(query, redraw);
  EXPECT_LT(redraw, destroy);
  // Exactly one event may follow: with 20 events recorded, the field's CB_DESTROY has to be at
  // position 18.
  EXPECT_EQ(destroy, static_cast<int>(gEvents.size()) - 2) << "name, then the seven button, are destroyed last";
  EXPECT_EQ(gScriptEvents, (std::vector<int>{kDiaScriptItemsExist, kDiaScriptEnded}));
}

TEST_F(DiaEngine, FieldsShowAndStoreTheirItems) {
  collSetString(coll, "Name", "Ada");
  collSetNumeric(coll, "Wrap", 1);
  collSetNumeric(coll, "StartPos", 2);
  collSetString(coll, "_Status", "ready");
  driver.on("Probe", [](QDialog* d) {
    EXPECT_TRUE(child<QCheckBox>(d, "wrap")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(d, "left")->isChecked()) << "StartPos 2 is the unticked value";
    EXPECT_EQ(child<QLabel>(d, "status")->text(), "ready");
    QLineEdit* name = child<QLineEdit>(d, "name");
    name->setFocus();
    // With the old text selected, typing replaces "Ada" instead of adding to it.
    name->selectAll();
    QTest::keyClicks(name, "Grace");
    // Space toggles a tick box: Wrap goes from 1 to 0, and StartPos from its unticked value 2 to
    // its ticked value 1.
    QTest::keyClick(child<QCheckBox>(d, "wrap"), Qt::Key_Space);
    QTest::keyClick(child<QCheckBox>(d, "left"), Qt::Key_Space);
    QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
  });
  EXPECT_EQ(run(), kDiaOk);
  char buf[64];
  collGetString(coll, "Name", buf, sizeof buf);
  EXPECT_STREQ(buf, "Grace") << "an edited field commits before the button acts";
  EXPECT_EQ(collGetNumeric(coll, "Wrap"), 0);
  EXPECT_EQ(collGetNumeric(coll, "StartPos"), 1);
  // The class text is what follows the callback's name.
}

TEST_F(DiaEngine, TablesShowRowsAndCopyTheChosenRow) {
  CollTable* t = tableCreate(2, 0);
  // A row is handed over as its cells one after another, each ended by a NUL. sizeof also counts
  // the NUL that ends the literal itself.
  const char names[] = "Port1\0Description\0";
  tableSetRow(t, kTableRowNames, names, sizeof names);
  // The second cell is empty, so this row has a port but no description.
  const char a[] = "ttyS0\0\0";
  const char b[] = "ttyUSB0\0USB serial adapter\0";
  tableSetRow(t, kTableRowAppend, a, sizeof a);
  tableSetRow(t, kTableRowAppend, b, sizeof b);
  collSetTable(coll, "Ports", t);
  // The table is destroyed before the dialog opens, so the rows it shows have to come from what
  // the collection holds.
  tableDestroy(t);
  driver.on("Probe", [](QDialog* d) {
    QTableWidget* ports = child<QTableWidget>(d, "ports");
    // A failed ASSERT leaves just this step, not the test; the dialog would then stay open until
    // the watchdog ends it.
    ASSERT_EQ(ports->rowCount(), 2);
    EXPECT_EQ(ports->item(1, 1)->text(), "USB serial adapter");
    EXPECT_EQ(ports->horizontalHeaderItem(0)->text(), "Port") << "the form's own headers stay";
    ports->setFocus();
    // Rows count from 0, so this picks ttyUSB0. The choice comes back in three ways: the cell
    // under the item named like its column, Port1, the table's selection, and PortIndex.
    ports->setCurrentCell(1, 0);
    QTest::mouseClick(child<QPushButton>(d, "close"), Qt::LeftButton);
  });
  EXPECT_EQ(run(), kDiaCancel);
  char buf[64];
  collGetString(coll, "Port1", buf, sizeof buf);
  EXPECT_STREQ(buf, "ttyUSB0");
  EXPECT_EQ(collTableGetSelection(coll, "Ports"), 1);
  EXPECT_EQ(collGetNumeric(coll, "PortIndex"), 1);
}

TEST_F(DiaEngine, ActionsReturnCallStackAndShowMessages) {
  driver.on("Probe", [](QDialog* d) {
    QTest::mouseClick(child<QPushButton>(d, "call"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(d, "msg"), Qt::LeftButton);
    // Opens Inner on top of Probe. Its own queued step closes it with Escape, and the click on
    // "seven" can then follow.
    QTest::mouseClick(child<QPushButton>(d, "stack"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(d, "seven"), Qt::LeftButton);
  });
  driver.on("Inner", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
  EXPECT_EQ(run(), 7);
  // The procedure's name comes first, and "two words" arrives as a single word.
  EXPECT_EQ(gProcWords, (std::vector<std::string>{"TestProc", "one", "two words"}));
  ASSERT_EQ(gBoxes.size(), 1u);
  EXPECT_EQ(gBoxes[0], "Probe: Hello there");
  EXPECT_EQ(driver.shown(), (std::vector<std::string>{"Probe", "Inner"}));
  EXPECT_GE(indexOfEvent("seven", CB_ACTIVATE), 0);
}

TEST_F(DiaEngine, EscapeActsAsTheCloseButtonAndMenusReturnTheirCommand) {
  driver.on("Probe", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
  EXPECT_EQ(run(), kDiaCancel);
  // The first step was used up by the first run, so this one serves the second showing of the same
  // form.
  driver.on("Probe", [](QDialog* d) {
    QMenuBar* bar = d->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    d->findChild<QAction*>("actionQuit")->trigger();
  });
  EXPECT_EQ(run(), 40199);
  // A procedure can also be run with no dialog open, and its return value is passed on.
  EXPECT_EQ(diaDoProcedure(nullptr, "TestProc a", nullptr, coll), 42);
}

TEST_F(DiaEngine, ChecksRefuseOkUntilTheValueFits) {
  collSetNumeric(coll, "Needles", 250);
  driver.on("Probe", [this](QDialog* d) {
    QLineEdit* width = child<QLineEdit>(d, "width");
    width->setFocus();
    QTest::keyClicks(width, "260");
    QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
    // Refused: the dialog stays, the value is not stored, the user is told.
    EXPECT_TRUE(d->isVisible());
    // A type of 0 here means that the collection has no Width item yet.
    EXPECT_EQ(collGetType(coll, "Width"), 0);
    ASSERT_EQ(gBoxes.size(), 1u);
    EXPECT_EQ(gBoxes[0], "Probe: The width is larger than the machine.");
    EXPECT_EQ(d->focusWidget(), width) << "the field that failed takes the focus";
    width->clear();
    QTest::keyClicks(width, "250");
    QTest::keyClick(width, Qt::Key_Return);  // Enter presses the default button
  });
  EXPECT_EQ(run(), kDiaOk);
  EXPECT_EQ(collGetNumeric(coll, "Width"), 250);
  // Width is still 250 from the run before, so the field has to be cleared to reach the empty
  // case.
  driver.on("Probe", [](QDialog* d) {
    child<QLineEdit>(d, "width")->clear();
    QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton);
  });
  EXPECT_EQ(run(), kDiaOk) << "an empty width meets the check";
}

TEST_F(DiaEngine, UnavailableAndRefusedControls) {
  // Set before the dialog opens, so that the first state query already finds the control blocked.
  collSetNumeric(coll, "Blocked", 1);
  driver.on("Probe", [this](QDialog* d) {
    QPushButton* gated = child<QPushButton>(d, "gated");
    QPushButton* refuse = child<QPushButton>(d, "refuse");
    EXPECT_FALSE(gated->isEnabled()) << "needs Name, which is empty";
    EXPECT_FALSE(refuse->isEnabled()) << "its callback answers 21";
    // Both items change while the dialog is open. The controls are not enabled by the time these
    // calls return, so the test has to let events run before it looks.
    collSetNumeric(coll, "Blocked", 0);
    collSetString(coll, "Name", "x");
    // Changes reach the dialog through the event loop.
    QTRY_VERIFY(gated->isEnabled() && refuse->isEnabled());
    QTest::mouseClick(refuse, Qt::LeftButton);
    EXPECT_TRUE(d->isVisible()) << "-2 keeps the dialog open";
    QTest::mouseClick(gated, Qt::LeftButton);
  });
  EXPECT_EQ(run(), 9);
}

TEST_F(DiaEngine, ChangesFromOtherThreadsArriveMergedOnTheGuiThread) {
  driver.on("Probe", [this](QDialog* d) {
    // Opening the dialog may already have counted updates, so only the difference from here on is
    // judged.
    const int before = gUpdates;
    std::thread writer([this] {
      for (int i = 1; i <= 200; ++i) collSetString(coll, "Name", ("v" + std::to_string(i)).c_str());
    });
    // This step runs on the GUI thread, which handles no events while it waits here. All 200
    // changes are therefore made before the first can be delivered, which is what makes the
    // merging visible.
    writer.join();
    QLineEdit* name = child<QLineEdit>(d, "name");
    QTRY_COMPARE(name->text(), QString("v200"));
    const int updates = gUpdates - before;
    EXPECT_GE(updates, 1);
    EXPECT_LT(updates, 20) << "repeats of one item are merged";
    QTest::mouseClick(child<QPushButton>(d, "close"), Qt::LeftButton);
  });
  EXPECT_EQ(run(), kDiaCancel);
}

TEST_F(DiaEngine, MessagesFromOtherThreadsDoNotWait) {
  int answer = 0;
  std::thread worker([&answer] { answer = diaDoMessage(nullptr, kDiaMbYesNo, "Worker", "Go on?"); });
  // The join blocks the GUI thread, so a message call that waited for that thread would hang here.
  // The worker gets No at once, not the OK that recordBox returns later.
  worker.join();  // returns without anyone answering
  EXPECT_EQ(answer, kDiaIdNo);
  // The box reaches the hook only when the event loop runs, which this macro sees to while it
  // waits.
  QTRY_COMPARE(gBoxes.size(), size_t{1});
  EXPECT_EQ(gBoxes[0], "Worker: Go on?");
}

TEST_F(DiaEngine, ItemAccessForCallbacks) {
  driver.on("Probe", [](QDialog* d) {
    // Reach the engine's items the way a callback does, from a control.
    (void)d;
    QTest::mouseClick(child<QPushButton>(d, "seven"), Qt::LeftButton);
  });
  // These are static because a lambda may use static locals without capturing them, and only a
  // lambda without captures converts to the plain function pointer of the table.
  static DiaItem* seen = nullptr;
  static std::string classText, data, tool;
  static int count = 0, nameIndex = -1, kind = 0;
  static const DiaCallbackEntry probe[] = {{"Rec", [](DiaItem* item, int event, intptr_t v1, intptr_t v2) {
                                              // Activation comes from the click on "seven", when
                                              // the other items exist as well. The callback can
                                              // thus look up "name" by its tag and read or set it
                                              // from a different item.
                                              if (event == CB_ACTIVATE) {
                                                seen = item;
                                                count = static_cast<int>(diaGetInfo(item, kDiaInfoItemCount));
                                                nameIndex = diaGetIndexFromTag(item, "name");
                                                char buf[64];
                                                diaGetProperty(item, nameIndex, kDiaPropClassText, buf, sizeof buf);
                                                classText = buf;
                                                diaGetProperty(item, nameIndex, kDiaPropData, buf, sizeof buf);
                                                data = buf;
                                                diaGetProperty(item, nameIndex, kDiaPropToolText, buf, sizeof buf);
                                                tool = buf;
                                                kind = static_cast<int>(diaGetItemInfo(item, nameIndex, kDiaItemKind));
                                                diaSetItem(item, nameIndex, "set by callback", -1);
                                              }
                                              return diaCtlDefProc(item, event, v1, v2);
                                            }}};
  // Registering under the name "Rec" again puts this callback in place of the recorder for the
  // coming run; the usual table is registered again afterwards.
  diaRegisterCallbacks(probe, 1);
  EXPECT_EQ(run(), 7);
  diaRegisterCallbacks(kCallbacks, std::size(kCallbacks));
  // The dialog is over by now, so the pointer is compared with null and not used to reach the
  // item.
  EXPECT_NE(seen, nullptr);
  EXPECT_GE(count, 14);
  EXPECT_GE(nameIndex, 0);
  EXPECT_EQ(classText, "extra words");
  EXPECT_EQ(data, "Name");
  EXPECT_EQ(tool, "(n)Your name");
  EXPECT_EQ(kind, kDiaKindField);
  char buf[64];
  collGetString(coll, "Name", buf, sizeof buf);
  EXPECT_STREQ(buf, "set by callback");
}

TEST_F(DiaEngine, AMissingFormSaysSo) {
  EXPECT_EQ(run("NoSuchForm"), kDiaFailed);
  ASSERT_EQ(gBoxes.size(), 1u);
  EXPECT_NE(gBoxes[0].find("NoSuchForm"), std::string::npos);
  gBoxes.clear();
  // The part before the bar names a package. None is known as Nopkg, so the message differs from
  // the one for a missing form.
  EXPECT_EQ(run("Nopkg|Form"), kDiaFailed);
  ASSERT_EQ(gBoxes.size(), 1u);
  EXPECT_NE(gBoxes[0].find("maps no resource package"), std::string::npos);
  gBoxes.clear();
  EXPECT_EQ(run("../Probe"), kDiaFailed) << "names are not paths";
}

}  // namespace
