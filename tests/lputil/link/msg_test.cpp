// The message layer: codes, capacities, ownership and wake order, with real
// threads (this program also runs under TSan). Each test uses mailboxes of
// its own, because the mailboxes live for the whole process.
#include "LpUtil/link/msg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"

namespace {

// A message without data has a null pointer, which is read as an empty text here. The length
// decides where the text ends, as the data has no terminating zero.
std::string text(const Msg* m) {
  return m == nullptr || m->data == nullptr ? std::string()
                                            : std::string(reinterpret_cast<const char*>(m->data),
                                                          static_cast<size_t>(m->length));
}

// Sends the characters without the terminating zero, so "abc" arrives with length 3.
int sendText(const char* to, const char* from, const std::string& s) {
  return msgSend(to, from, s.data(), static_cast<int32_t>(s.size()));
}

// Waits until `name` has `n` waiters (a thread has registered).
bool waitForWaiters(const char* name, unsigned n) {
  // The limit of five seconds turns a thread that never registers into a failed check instead of a
  // hanging test.
  const Deadline end = deadlineIn(5000);
  // Tests for the exact number, so a count that is already higher does not pass either.
  while (msgWaiters(name) != n) {
    if (deadlineExpired(end)) return false;
    clockSleepMs(2);
  }
  return true;
}

// Records what msgNotifyDialog posts.
struct Posted {
  // Posts can arrive on another thread than the test's, so the mutex guards the three vectors,
  // which grow together: equal indexes belong to one post.
  std::mutex mu;
  std::condition_variable cv;
  std::vector<uint32_t> messages;
  std::vector<uintptr_t> wParams;
  std::vector<intptr_t> lParams;
  bool waitFor(size_t n, unsigned ms) {
    std::unique_lock<std::mutex> lock(mu);
    // The count is checked before waiting, so posts that arrived earlier are not missed. `n` is
    // the total since the start, not the number of new posts.
    return cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return messages.size() >= n; });
  }
  size_t size() {
    std::lock_guard<std::mutex> lock(mu);
    return messages.size();
  }
};

// The callback given to msgNotifyDialog; `context` must point to a Posted that lives until no
// registration can post any more.
void recordPost(void* context, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  auto* p = static_cast<Posted*>(context);
  std::lock_guard<std::mutex> lock(p->mu);
  p->messages.push_back(message);
  p->wParams.push_back(wParam);
  p->lParams.push_back(lParam);
  p->cv.notify_all();
}

TEST(Msg, ResultCodesKeepTheirNumbersAndNames) {
  struct Case {
    int code, number;
  } const cases[] = {
      {kMsgOk, 0},           {kMsgNoMessage, 9000},     {kMsgFull, 9001},     {kMsgNoWaiterSlot, 9002},
      {kMsgAlreadyQueued, 9003}, {kMsgBadName, 9004},   {kMsgBadArgument, 9005}, {kMsgSlotGone, 9006},
      {kMsgNoTimer, 9007},   {kMsgNoCollections, 9008}, {kMsgNoAdvice, 9009}, {kMsgNoMemory, 9010},
  };
  std::vector<std::string> names;
  for (const Case& c : cases) {
    EXPECT_EQ(c.code, c.number);
    names.emplace_back(msgResultName(c.code));
    // "system error" is the text for numbers outside the message layer, such as ENOMEM; one of its
    // own codes that yields it has no name entry.
    EXPECT_NE(names.back(), "system error") << c.number;
  }
  std::sort(names.begin(), names.end());
  // Sorting puts equal names side by side, and std::unique then returns the end only if it found
  // no pair.
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
  EXPECT_STREQ(msgResultName(ENOMEM), "system error");
}

// The refusal is for the whole word "Thread" in any case: "Threa", "Thread1" and "MyThread" are
// ordinary names.
TEST(Msg, MailboxNamesThreadIsRefusedInAnyCase) {
  struct Case {
    const char* name;
    bool valid;
  } const cases[] = {
      {nullptr, false}, {"", false},        {"Thread", false}, {"THREAD", false},
      {"tHrEaD", false}, {"Thread1", true}, {"Threa", true},   {"MyThread", true},
  };
  Posted posted;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
    const int want = c.valid ? kMsgOk : kMsgBadName;
    // An empty event just cancels, so a valid name gives kMsgOk without leaving a waiter behind.
    // The null target in the next call does the same.
    EXPECT_EQ(msgNotifyEvent(c.name, LpEvent{}), want);
    EXPECT_EQ(msgNotifyDialog(c.name, nullptr, 0, 0, 0, 0), want);
    // A non-null pointer that is never followed. It shows that msgReceive clears the result on
    // failure too, for a bad name as well as for an empty mailbox.
    Msg* m = reinterpret_cast<Msg*>(&posted);  // must be cleared
    EXPECT_EQ(msgReceive(c.name, 0, 1, &m), c.valid ? kMsgNoMessage : kMsgBadName);
    EXPECT_EQ(m, nullptr);
    EXPECT_EQ(msgSend(c.name, "me", "x", 1), want);
    if (c.valid) {
      // Takes away the message just sent, so that the mailbox is left empty.
      EXPECT_EQ(msgReceive(c.name, 0, 1, nullptr), kMsgOk);
    }
  }
}

TEST(Msg, SendCopiesDataAndSenderAndChecksItsArguments) {
  char data[] = {'a', 'b', 'c'};
  ASSERT_EQ(msgSend("mbSend", "VTKnit", data, 3), kMsgOk);
  data[0] = 'z';  // the sender keeps its buffer
  // A null data pointer is allowed with length 0, and a null sender as well; the next call shows
  // that null with a length of 5 is refused.
  EXPECT_EQ(msgSend("mbSend", nullptr, nullptr, 0), kMsgOk);
  EXPECT_EQ(msgSend("mbSend", "x", nullptr, 5), kMsgBadArgument);
  EXPECT_EQ(msgSend("mbSend", "x", data, -1), kMsgBadArgument);
  // The two refused sends have queued nothing.
  EXPECT_EQ(msgQueued("mbSend"), 2u);
  EXPECT_EQ(msgQueued("MBSEND"), 2u);  // names meet in any case

  Msg* m = nullptr;
  ASSERT_EQ(msgReceive("mbSend", 0, 1, &m), kMsgOk);
  EXPECT_EQ(text(m), "abc");
  EXPECT_STREQ(m->from, "VTKnit");
  // A message that was taken belongs to the receiver, who has to release it with msgFree.
  EXPECT_EQ(m->owned, 1u);
  msgFree(m);
  // The mymsg functions work on the same mailboxes: this takes a message sent by msgSend, and
  // further down the roles are swapped.
  ASSERT_EQ(mymsgReceive("mbSend", 0, 1, &m), kMsgOk);
  EXPECT_EQ(m->length, 0);
  EXPECT_EQ(m->data, nullptr);
  EXPECT_EQ(m->from, nullptr);
  msgFree(m);
  EXPECT_EQ(mymsgReceive("mbSend", 0, 1, &m), kMsgNoMessage);
  EXPECT_EQ(mymsgSend("mbSend", "a", "1", 1), kMsgOk);
  EXPECT_EQ(msgReceive("mbSend", 0, 1, nullptr), kMsgOk);  // no place: freed at once
  EXPECT_EQ(msgQueued("mbSend"), 0u);
}

TEST(Msg, MailboxHolds128MessagesInOrderAndRefusesThe129th) {
  for (unsigned i = 0; i < kMsgCapacity; ++i) ASSERT_EQ(sendText("mbFull", "s", std::to_string(i)), kMsgOk);
  EXPECT_EQ(sendText("mbFull", "s", "overflow"), kMsgFull);
  // The refused message has neither been added nor pushed out an older one.
  EXPECT_EQ(msgQueued("mbFull"), kMsgCapacity);
  // Around the ring more than once, in order.
  for (unsigned round = 0; round < 3; ++round) {
    // Taking one message before sending one keeps the queue at 127 or 128, so the resend always
    // finds room. Two rounds put 256 more messages through 128 places, which makes the positions
    // wrap; the third round empties the mailbox.
    for (unsigned i = 0; i < kMsgCapacity; ++i) {
      Msg* m = nullptr;
      ASSERT_EQ(msgReceive("mbFull", 0, 1, &m), kMsgOk);
      EXPECT_EQ(text(m), std::to_string(i));
      msgFree(m);
      if (round < 2) {
        ASSERT_EQ(sendText("mbFull", "s", std::to_string(i)), kMsgOk);
      }
    }
  }
  EXPECT_EQ(msgReceive("mbFull", 0, 1, nullptr), kMsgNoMessage);
}

TEST(Msg, PeekLeavesTheMessageQueuedAndUnowned) {
  ASSERT_EQ(sendText("mbPeek", "s", "one"), kMsgOk);
  Msg* peeked = nullptr;
  ASSERT_EQ(msgReceive("mbPeek", 0, 0, &peeked), kMsgOk);
  EXPECT_EQ(peeked->owned, 0u);
  // msgFree goes by `owned`, which is 0 after a peek. Freeing here would leave the queue with a
  // dead entry.
  msgFree(peeked);  // does nothing: still queued
  EXPECT_EQ(msgQueued("mbPeek"), 1u);
  Msg* taken = nullptr;
  ASSERT_EQ(msgReceive("mbPeek", 0, 1, &taken), kMsgOk);
  // A peek hands out the queued message itself, not a copy, so `peeked` is no longer valid once
  // `taken` is freed.
  EXPECT_EQ(taken, peeked);
  EXPECT_EQ(taken->owned, 1u);
  EXPECT_EQ(text(taken), "one");
  msgFree(taken);
  msgFree(nullptr);
}

TEST(Msg, ReceiveWaitsForTheNextArrivalOrTimesOut) {
  uint64_t start = clockNowMs();
  EXPECT_EQ(msgReceive("mbWait", 0, 1, nullptr), kMsgNoMessage);
  EXPECT_LT(clockNowMs() - start, 100u);
  start = clockNowMs();
  EXPECT_EQ(msgReceive("mbWait", 150, 1, nullptr), kMsgNoMessage);
  // The bound is 10 ms below the requested 150 to allow for the clock's granularity.
  EXPECT_GE(clockNowMs() - start, 140u);
  EXPECT_EQ(msgWaiters("mbWait"), 0u);  // the slot is freed after the wait

  std::thread sender([] {
    // The send waits until the receiver has registered; otherwise the message might already be
    // queued and the waiting path would not be tested.
    EXPECT_TRUE(waitForWaiters("mbWait", 1));
    EXPECT_EQ(sendText("mbWait", "VT", "reply"), kMsgOk);
  });
  Msg* m = nullptr;
  start = clockNowMs();
  ASSERT_EQ(msgReceive("mbWait", kMsgInfinite, 1, &m), kMsgOk);
  EXPECT_LT(clockNowMs() - start, 4000u);
  sender.join();
  EXPECT_EQ(text(m), "reply");
  EXPECT_EQ(m->owned, 1u);
  EXPECT_EQ(msgQueued("mbWait"), 0u);
  msgFree(m);

  // A waiting peek gets the message, which stays queued.
  std::thread sender2([] {
    EXPECT_TRUE(waitForWaiters("mbWait", 1));
    EXPECT_EQ(sendText("mbWait", "VT", "again"), kMsgOk);
  });
  ASSERT_EQ(msgReceive("mbWait", 5000, 0, &m), kMsgOk);
  sender2.join();
  EXPECT_EQ(m->owned, 0u);
  EXPECT_EQ(msgQueued("mbWait"), 1u);
  // Takes the message the peek left behind; with no place for the result it is freed at once, so
  // `m` must not be used after this.
  EXPECT_EQ(msgReceive("mbWait", 0, 1, nullptr), kMsgOk);
}

TEST(Msg, OneArrivalWakesOnlyTheFirstWaiterInRingOrder) {
  // -1 is no result code and means that the thread has not returned. The codes are atomic because
  // one is read while its thread still runs; the strings are read after the join.
  std::atomic<int> firstCode{-1}, secondCode{-1};
  std::string firstGot, secondGot;
  std::thread first([&] {
    Msg* m = nullptr;
    firstCode = msgReceive("mbOrder", 5000, 1, &m);
    firstGot = text(m);
    msgFree(m);
  });
  // The second thread starts only after the first has registered, which fixes the order in which
  // they are to be woken.
  ASSERT_TRUE(waitForWaiters("mbOrder", 1));
  std::thread second([&] {
    Msg* m = nullptr;
    secondCode = msgReceive("mbOrder", 5000, 1, &m);
    secondGot = text(m);
    msgFree(m);
  });
  ASSERT_TRUE(waitForWaiters("mbOrder", 2));

  ASSERT_EQ(sendText("mbOrder", "s", "A"), kMsgOk);
  first.join();
  EXPECT_EQ(firstCode.load(), kMsgOk);
  EXPECT_EQ(firstGot, "A");
  // Gives a wrongly woken second thread time to return before its code is checked.
  clockSleepMs(50);
  EXPECT_EQ(secondCode.load(), -1);  // still waiting
  EXPECT_EQ(msgWaiters("mbOrder"), 1u);
  ASSERT_EQ(sendText("mbOrder", "s", "B"), kMsgOk);
  second.join();
  EXPECT_EQ(secondCode.load(), kMsgOk);
  EXPECT_EQ(secondGot, "B");
}

TEST(Msg, NotifyEventFiresOnceAndAReceiveCancelsIt) {
  LpEvent e = eventCreate();
  ASSERT_TRUE(e);
  ASSERT_EQ(sendText("mbNotify", "s", "x"), kMsgOk);
  // With a message already queued there is no registration: the event would stay silent, so the
  // caller has to receive first.
  EXPECT_EQ(msgNotifyEvent("mbNotify", e), kMsgAlreadyQueued);
  EXPECT_EQ(msgWaiters("mbNotify"), 0u);
  ASSERT_EQ(msgReceive("mbNotify", 0, 1, nullptr), kMsgOk);

  EXPECT_EQ(msgNotifyEvent("mbNotify", e), kMsgOk);
  EXPECT_EQ(msgWaiters("mbNotify"), 1u);
  ASSERT_EQ(sendText("mbNotify", "s", "y"), kMsgOk);
  EXPECT_TRUE(eventWait(e, 3000));
  EXPECT_EQ(msgWaiters("mbNotify"), 0u);  // once only
  // The next part has to start with the event unset, as it checks that a cancelled registration
  // does not signal.
  eventReset(e);
  ASSERT_EQ(msgReceive("mbNotify", 0, 1, nullptr), kMsgOk);

  // Arm, then look: the look cancels the arming.
  EXPECT_EQ(msgNotifyEvent("mbNotify", e), kMsgOk);
  // Even a peek that finds nothing and does not wait drops the calling thread's registration. Code
  // that arms an event must therefore arm it again after looking.
  EXPECT_EQ(msgReceive("mbNotify", 0, 0, nullptr), kMsgNoMessage);
  EXPECT_EQ(msgWaiters("mbNotify"), 0u);
  ASSERT_EQ(sendText("mbNotify", "s", "z"), kMsgOk);
  EXPECT_FALSE(eventWait(e, 150));

  // An empty event only cancels.
  ASSERT_EQ(msgReceive("mbNotify", 0, 1, nullptr), kMsgOk);
  EXPECT_EQ(msgNotifyEvent("mbNotify", e), kMsgOk);
  EXPECT_EQ(msgNotifyEvent("mbNotify", LpEvent{}), kMsgOk);
  EXPECT_EQ(msgWaiters("mbNotify"), 0u);
  eventClose(e);
}

TEST(Msg, SixteenWaiterSlotsAndEachArrivalWakesTheNextInOrder) {
  constexpr unsigned kThreads = kMsgWaiterSlots;
  // One event more than there are slots, for the attempt that has to be refused.
  std::vector<LpEvent> events(kThreads + 1);
  for (auto& e : events) e = eventCreate();
  std::mutex mu;
  std::condition_variable cv;
  bool release = false;
  unsigned registered = 0;
  std::vector<std::thread> threads;
  // Each slot is held by a live thread (a thread holds one slot per mailbox).
  for (unsigned i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      std::unique_lock<std::mutex> lock(mu);
      // Registered under the mutex and counted straight afterwards, so the main thread sees the
      // count go up when the slot is already taken.
      EXPECT_EQ(msgNotifyEvent("mbSlots", events[i]), kMsgOk);
      ++registered;
      cv.notify_all();
      cv.wait(lock, [&] { return release; });
    });
    std::unique_lock<std::mutex> lock(mu);
    cv.wait(lock, [&] { return registered == i + 1; });  // registered in this order
  }
  EXPECT_EQ(msgWaiters("mbSlots"), kThreads);
  EXPECT_EQ(msgNotifyEvent("mbSlots", events[kThreads]), kMsgNoWaiterSlot);
  // A receive that waits needs a slot too. It reports the missing slot and not kMsgNoMessage, so
  // callers can tell this from a time-out.
  EXPECT_EQ(msgReceive("mbSlots", 100, 1, nullptr), kMsgNoWaiterSlot);

  for (unsigned i = 0; i < kThreads; ++i) {
    ASSERT_EQ(sendText("mbSlots", "s", "m"), kMsgOk);
    EXPECT_TRUE(eventWait(events[i], 3000)) << i;
    // Slots that come later in the ring must still be unset; the earlier events have already been
    // signalled and are not looked at.
    for (unsigned j = i + 1; j < kThreads; ++j) EXPECT_FALSE(eventIsSet(events[j])) << i << " woke " << j;
    // Empties the mailbox for the next round. A receive without waiting needs no slot and leaves
    // the other threads' registrations in place.
    ASSERT_EQ(msgReceive("mbSlots", 0, 1, nullptr), kMsgOk);
  }
  {
    std::lock_guard<std::mutex> lock(mu);
    release = true;
  }
  cv.notify_all();
  for (auto& t : threads) t.join();
  for (auto& e : events) eventClose(e);
  EXPECT_EQ(msgWaiters("mbSlots"), 0u);
}

TEST(Msg, DialogNotificationPostsOnArrivalOrTimeOut) {
  Posted posted;
  const MsgPostTarget target{recordPost, &posted};
  // With a target, message number 0 is refused, and so is a time-out of 0 in the next call.
  EXPECT_EQ(msgNotifyDialog("mbDlg", &target, 0, 1, 2, 100), kMsgBadArgument);
  EXPECT_EQ(msgNotifyDialog("mbDlg", &target, 0x8001, 1, 2, 0), kMsgBadArgument);

  // The time-out comes first: posted all the same; receiving tells 9000.
  uint64_t start = clockNowMs();
  ASSERT_EQ(msgNotifyDialog("mbDlg", &target, 0x8001, 11, -12, 100), kMsgOk);
  ASSERT_TRUE(posted.waitFor(1, 3000));
  EXPECT_GE(clockNowMs() - start, 90u);
  EXPECT_EQ(posted.messages[0], 0x8001u);
  EXPECT_EQ(posted.wParams[0], 11u);
  EXPECT_EQ(posted.lParams[0], -12);
  // The post is the same for an arrival and a time-out, so the dialog learns which it was from the
  // result of this receive.
  EXPECT_EQ(msgReceive("mbDlg", 0, 1, nullptr), kMsgNoMessage);
  EXPECT_EQ(msgWaiters("mbDlg"), 0u);

  // An arrival: posted at once, and the timer no longer fires.
  ASSERT_EQ(msgNotifyDialog("mbDlg", &target, 0x8002, 0, 0, 300), kMsgOk);
  ASSERT_EQ(sendText("mbDlg", "VT", "x"), kMsgOk);
  ASSERT_TRUE(posted.waitFor(2, 3000));
  EXPECT_EQ(posted.messages[1], 0x8002u);
  // Sleeps past the 300 ms of the registration, so a timer that was still running would have added
  // a third post.
  clockSleepMs(400);
  EXPECT_EQ(posted.size(), 2u);
  // The message "x" has not been received yet, so a new registration is refused as with an event.
  EXPECT_EQ(msgNotifyDialog("mbDlg", &target, 0x8003, 0, 0, kMsgInfinite), kMsgAlreadyQueued);
  EXPECT_EQ(msgReceive("mbDlg", 0, 1, nullptr), kMsgOk);

  // Cancelled: nothing is posted.
  ASSERT_EQ(msgNotifyDialog("mbDlg", &target, 0x8004, 0, 0, 100), kMsgOk);
  EXPECT_EQ(msgNotifyDialog("mbDlg", nullptr, 0, 0, 0, 0), kMsgOk);
  // Longer than the cancelled time-out of 100 ms, so a post that still came would be counted
  // below.
  clockSleepMs(250);
  EXPECT_EQ(posted.size(), 2u);

  // One thread's registrations on two mailboxes keep their own time-outs.
  start = clockNowMs();
  ASSERT_EQ(msgNotifyDialog("mbDlgA", &target, 0x8005, 0, 0, 100), kMsgOk);
  // The second registration must neither replace the first nor move its time-out: the posts arrive
  // after about 100 and 250 ms, in that order.
  ASSERT_EQ(msgNotifyDialog("mbDlgB", &target, 0x8006, 0, 0, 250), kMsgOk);
  ASSERT_TRUE(posted.waitFor(4, 3000));
  EXPECT_EQ(posted.messages[2], 0x8005u);
  EXPECT_EQ(posted.messages[3], 0x8006u);
  EXPECT_GE(clockNowMs() - start, 240u);
}

// The 1200 messages are far more than one mailbox holds, so senders can meet kMsgFull; they sleep
// for a millisecond and try the same value again.
TEST(Msg, ManySendersOneReceiverNothingLostNothingTwice) {
  constexpr int kSenders = 4;
  constexpr int kEach = 300;
  std::vector<std::thread> senders;
  for (int s = 0; s < kSenders; ++s) {
    senders.emplace_back([s] {
      for (int i = 0; i < kEach; ++i) {
        const int32_t value[2] = {s, i};
        int code;
        while ((code = msgSend("mbMany", "s", value, sizeof value)) == kMsgFull) clockSleepMs(1);
        ASSERT_EQ(code, kMsgOk);
      }
    });
  }
  // The number expected next from each sender. A lost, repeated or overtaken message makes the
  // comparison fail, since the number received must equal this count exactly.
  std::vector<int> next(kSenders, 0);
  int received = 0;
  while (received < kSenders * kEach) {
    Msg* m = nullptr;
    const int code = msgReceive("mbMany", 5000, 1, &m);
    ASSERT_EQ(code, kMsgOk) << msgResultName(code);
    ASSERT_EQ(m->length, 8);
    int32_t value[2];
    // Copied out before the message is freed, and with memcpy so that nothing depends on the
    // alignment of the data.
    std::memcpy(value, m->data, sizeof value);
    msgFree(m);
    // The sender number is used as an index into `next`, so its range is checked first.
    ASSERT_GE(value[0], 0);
    ASSERT_LT(value[0], kSenders);
    EXPECT_EQ(value[1], next[value[0]]++);  // each sender's order is kept
    ++received;
  }
  for (auto& t : senders) t.join();
  // All 1200 have been counted and the senders have finished, so anything still queued would be a
  // duplicate.
  EXPECT_EQ(msgReceive("mbMany", 0, 1, nullptr), kMsgNoMessage);
}

}  // namespace
