// A collection, a simulated box on a fresh pseudo-terminal and a record of
// the numbered messages shown: what the box command tests start from.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LpUtil/items.h"
#include "LpUtil/link/lp_message.h"
#include "LpUtil/link/protocol_thread.h"
#include "platform/coll.h"
#include "platform/msgbox.h"
#include "sim/sim.h"

class BoxFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    lpSetMessageHook(recordMessage, this);
    msgBoxSetHook(recordBox, this);
    coll = collOpen("box-test");
    opt = SimOptions{};
    opt.keepState = false;
    opt.carriageMs = 40;
  }
  void TearDown() override {
    ProtocolThreadShutdown(coll);
    collClose(coll);
    coll = nullptr;
    simStop(h);
    h = nullptr;
    lpSetMessageHook(nullptr, nullptr);
    msgBoxSetHook(nullptr, nullptr);
    std::lock_guard<std::mutex> lock(mu);
    ids.clear();
    boxes.clear();
  }
  // Starts the box with `opt` and names its line in "Port1".
  void startSim() {
    ASSERT_EQ(simStart(opt, &h, slave), SimResult::Ok);
    collSetString(coll, kItemPort1, slave.c_str());
  }
  std::vector<int> shownIds() {
    std::lock_guard<std::mutex> lock(mu);
    return ids;
  }
  std::vector<std::string> shownBoxes() {
    std::lock_guard<std::mutex> lock(mu);
    return boxes;
  }

  Coll* coll = nullptr;
  SimOptions opt;
  SimHandle* h = nullptr;
  std::string slave;

 private:
  static void recordMessage(void* self, int id, const char*, const char*, unsigned) {
    auto* f = static_cast<BoxFixture*>(self);
    std::lock_guard<std::mutex> lock(f->mu);
    f->ids.push_back(id);
  }
  static int recordBox(void* self, const char* text, const char*, unsigned) {
    auto* f = static_cast<BoxFixture*>(self);
    std::lock_guard<std::mutex> lock(f->mu);
    f->boxes.push_back(text);
    return kIdOk;
  }
  std::mutex mu;
  std::vector<int> ids;
  std::vector<std::string> boxes;
};
