// Drives modal dialogs in tests: each time a dialog shows, the next step
// queued for its name runs on the GUI thread, with the dialog's widget.
// A watchdog ends every dialog still open after a time-out, so that a
// missing step fails the test instead of hanging it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/dia/dia.h"

class DialogDriver {
 public:
  using Step = std::function<void(QDialog*)>;

  DialogDriver() { diaSetShowHook(onShow, this); }
  ~DialogDriver() {
    diaSetShowHook(nullptr, nullptr);
    timer_.stop();
  }

  // Queues `step` for the next showing of dialog `name`.
  void on(const std::string& name, Step step) { steps_[name].push_back(std::move(step)); }

  // The dialogs shown so far, in order.
  const std::vector<std::string>& shown() const { return shown_; }
  bool allStepsRan() const {
    for (const auto& [name, q] : steps_) {
      if (!q.empty()) return false;
    }
    return true;
  }

  // Ends every open dialog after `ms` (and records that it had to).
  void watchdog(int ms = 15000) {
    timer_.setSingleShot(true);
    timer_.setInterval(ms);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      timedOut_ = true;
      while (QWidget* w = QApplication::activeModalWidget()) {
        if (auto* d = qobject_cast<QDialog*>(w)) d->done(-99);
        else break;
      }
    });
    timer_.start();
  }
  bool timedOut() const { return timedOut_; }

 private:
  static void onShow(void* context, const char* name, void* dialog, bool shown) {
    auto* self = static_cast<DialogDriver*>(context);
    if (!shown) return;
    self->shown_.push_back(name);
    auto it = self->steps_.find(name);
    if (it == self->steps_.end() || it->second.empty()) return;
    Step step = std::move(it->second.front());
    it->second.pop_front();
    step(static_cast<QDialog*>(dialog));
  }
  std::map<std::string, std::deque<Step>> steps_;
  std::vector<std::string> shown_;
  bool timedOut_ = false;
  QTimer timer_;
};

// Finds a child widget by object name, failing the test when it is missing.
template <typename W>
W* child(QWidget* parent, const char* name) {
  W* w = parent->findChild<W*>(QString::fromUtf8(name));
  EXPECT_NE(w, nullptr) << "no widget " << name;
  return w;
}
