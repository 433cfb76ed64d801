// The message layer: mailboxes as records of a shared collection, and the
// message thread that wakes waiting receivers.
//
// Every call reads the mailbox record under the shared collection's lock,
// works on the copy and writes it back before unlocking; the long wait of a
// receiver happens outside the lock. The message thread ("msgThread") is
// the only one that hands new messages to waiters: collection advice on the
// advice numbers queues the mailbox name for it, and it also keeps the
// time-out timers of dialog notifications (standing in for window timers).
//
// A dialog notification's timer belongs to the pair (thread, mailbox) and
// carries its own id in the waiter slot, so that a thread's registrations
// on two mailboxes keep their own time-outs, and a timer that fires late
// can never act on a newer registration.
#include "LpUtil/link/msg.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/coll.h"
#include "platform/log.h"

namespace {

constexpr const char* kSharedCollName = "DsbMsgSharedColl";
constexpr const char* kAdviceCollName = "DsbMsgAdviceColl";

// One waiter slot; all zero when free.
struct WaiterSlot {
  uint32_t thread;     // non-zero marks the slot as used
  uint32_t delivered;  // 1 once a message was handed to this waiter
  int wakeFd;          // a waiting msgReceive's event (-1 none); 0 in a free slot
  Msg** place;         // where the message thread puts the handed-over message
  uint32_t remove;     // the waiting msgReceive takes the message out
  int notifyFd;        // a msgNotifyEvent registration's event
  const MsgPostTarget* window;  // a msgNotifyDialog registration's target
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
  uint32_t timerId;    // the dialog registration's timer, 0 when none
  uint32_t process;
};

struct Mailbox {
  uint32_t count;
  uint32_t waiters;
  uint32_t tail;
  uint32_t head;
  uint32_t waiterTail;
  uint32_t waiterHead;
  Msg* messages[kMsgCapacity];
  WaiterSlot slots[kMsgWaiterSlots];
};

// ---- the message thread's state ------------------------------------------------

struct Timer {
  uint32_t id;
  uint32_t thread;
  std::string mailbox;
  uint64_t dueMs;
};

struct Layer {
  std::mutex startMu;
  std::condition_variable startCv;
  bool starting = false;
  bool started = false;
  int startResult = 0;
  Coll* shared = nullptr;
  Coll* advice = nullptr;

  std::mutex queueMu;  // taken inside the collection locks, never around them
  std::condition_variable queueCv;
  std::deque<std::string> arrivals;
  std::vector<Timer> timers;
  uint32_t nextTimerId = 0;
};

// Lives for the whole process (the message thread runs until the end), so
// it is never destroyed under that thread.
Layer& layer() {
  static Layer* l = new Layer;
  return *l;
}

uint32_t currentThread() { return static_cast<uint32_t>(syscall(SYS_gettid)); }
uint32_t currentProcess() { return static_cast<uint32_t>(getpid()); }

void msgTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void msgTrace(const char* format, ...) {
  va_list args;
  va_start(args, format);
  DebugTraceLineV("msg", format, args);
  va_end(args);
}

bool validName(const char* name) {
  if (name == nullptr || name[0] == '\0') return false;
  // "Thread" is refused: the original kept its timer records under
  // "Thread<id>" in the same collection.
  static constexpr char kThread[] = "thread";
  for (size_t i = 0;; ++i) {
    char c = name[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kThread[i]) return true;
    if (c == '\0') return false;
  }
}

// ---- timers (queueMu) --------------------------------------------------------------

uint32_t addTimer(uint32_t thread, const char* mailbox, uint32_t ms) {
  Layer& l = layer();
  std::lock_guard<std::mutex> lock(l.queueMu);
  uint32_t id = ++l.nextTimerId;
  if (id == 0) id = ++l.nextTimerId;
  try {
    l.timers.push_back(Timer{id, thread, mailbox, clockNowMs() + ms});
  } catch (const std::bad_alloc&) {
    return 0;  // no memory for the timer: 9007
  }
  l.queueCv.notify_all();
  return id;
}

void killTimer(uint32_t id) {
  if (id == 0) return;
  Layer& l = layer();
  std::lock_guard<std::mutex> lock(l.queueMu);
  for (size_t i = 0; i < l.timers.size(); ++i) {
    if (l.timers[i].id == id) {
      l.timers.erase(l.timers.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

// ---- records (under the shared collection's lock) ---------------------------------

void readBox(const char* name, Mailbox& box) {
  std::memset(&box, 0, sizeof box);
  const int32_t n = collGetItem(layer().shared, name, &box, static_cast<int32_t>(sizeof box));
  if (n != static_cast<int32_t>(sizeof box)) std::memset(&box, 0, sizeof box);
}

void writeBox(const char* name, const Mailbox& box) {
  collSetItem(layer().shared, name, &box, static_cast<int32_t>(sizeof box));
}

void freeSlot(Mailbox& box, uint32_t index) {
  WaiterSlot& s = box.slots[index];
  if (s.thread == 0) return;
  if (s.window != nullptr) killTimer(s.timerId);
  std::memset(&s, 0, sizeof s);
  --box.waiters;
  if (box.waiters == 0) {
    box.waiterHead = box.waiterTail;
  } else if (index == box.waiterHead) {
    for (unsigned i = 0; i < kMsgWaiterSlots && box.slots[box.waiterHead].thread == 0; ++i) {
      box.waiterHead = (box.waiterHead + 1) % kMsgWaiterSlots;
    }
  }
}

void freeOwnSlot(Mailbox& box, uint32_t thread, uint32_t process) {
  for (uint32_t i = 0; i < kMsgWaiterSlots; ++i) {
    if (box.slots[i].thread == thread && box.slots[i].process == process) freeSlot(box, i);
  }
}

// The slot for a new waiter: the one at the waiter tail, or the next free
// one after it when a long-lived waiter still holds the tail's slot (the
// ring can have holes, because waiters leave in any order). -1 when full.
int takeSlot(Mailbox& box) {
  if (box.waiters >= kMsgWaiterSlots) return -1;
  for (uint32_t i = 0; i < kMsgWaiterSlots; ++i) {
    const uint32_t index = (box.waiterTail + i) % kMsgWaiterSlots;
    if (box.slots[index].thread == 0) {
      box.waiterTail = (index + 1) % kMsgWaiterSlots;
      ++box.waiters;
      if (box.waiters == 1) box.waiterHead = index;
      return static_cast<int>(index);
    }
  }
  return -1;
}

// Takes the oldest message out of the ring; it now belongs to the receiver.
Msg* takeOldest(Mailbox& box) {
  Msg* m = box.messages[box.head];
  box.messages[box.head] = nullptr;
  box.head = (box.head + 1) % kMsgCapacity;
  --box.count;
  m->owned = 1;
  return m;
}

// The thread and process a registration belongs to.
struct Caller {
  uint32_t thread;
  uint32_t process;
};

// Claims a waiter slot for `me` with no wake event and no notify event yet;
// the caller fills in how it wants to be told. -1 when every slot is taken.
int claimSlot(Mailbox& box, const Caller& me) {
  const int index = takeSlot(box);
  if (index < 0) return -1;
  WaiterSlot& s = box.slots[index];
  s.thread = me.thread;
  s.process = me.process;
  s.wakeFd = -1;
  s.notifyFd = -1;
  return index;
}

// ---- the message thread -------------------------------------------------------------

struct Post {
  const MsgPostTarget* window = nullptr;
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
  void send() const {
    if (window != nullptr && window->post != nullptr) window->post(window->context, message, wParam, lParam);
  }
};

// A message arrived in `name`: hand it to the first waiter in ring order.
void wake(const std::string& name) {
  Layer& l = layer();
  Post post;
  collLock(l.shared);
  Mailbox box;
  readBox(name.c_str(), box);
  if (box.count > 0) {
    const uint32_t process = currentProcess();
    for (uint32_t i = 0; i < kMsgWaiterSlots; ++i) {
      const uint32_t index = (box.waiterHead + i) % kMsgWaiterSlots;
      WaiterSlot& s = box.slots[index];
      if (s.thread == 0 || s.process != process || s.delivered != 0) continue;
      s.delivered = 1;
      if (s.wakeFd >= 0 && s.place != nullptr) {
        Msg* m = s.remove != 0 ? takeOldest(box) : box.messages[box.head];
        *s.place = m;
        eventSet(LpEvent{s.wakeFd});
      } else if (s.notifyFd >= 0 && s.window == nullptr) {
        eventSet(LpEvent{s.notifyFd});
        freeSlot(box, index);
      } else {
        post = Post{s.window, s.message, s.wParam, s.lParam};
        freeSlot(box, index);
      }
      break;
    }
    writeBox(name.c_str(), box);
  }
  collUnlock(l.shared);
  post.send();
}

// A dialog notification's time-out ran out: tell the dialog as if a
// message had come.
void expire(const Timer& t) {
  Layer& l = layer();
  Post post;
  collLock(l.shared);
  Mailbox box;
  readBox(t.mailbox.c_str(), box);
  for (uint32_t i = 0; i < kMsgWaiterSlots; ++i) {
    WaiterSlot& s = box.slots[i];
    if (s.thread == t.thread && s.timerId == t.id && s.window != nullptr) {
      post = Post{s.window, s.message, s.wParam, s.lParam};
      s.timerId = 0;
      freeSlot(box, i);
      writeBox(t.mailbox.c_str(), box);
      break;
    }
  }
  collUnlock(l.shared);
  post.send();
}

void onAdvice(void* context, Coll*, const char* item) {
  auto* l = static_cast<Layer*>(context);
  std::lock_guard<std::mutex> lock(l->queueMu);
  try {
    l->arrivals.emplace_back(item);
  } catch (const std::bad_alloc&) {
    return;  // out of memory: this arrival wakes nobody; the next one will
  }
  l->queueCv.notify_all();
}

void publish(int result) {
  Layer& l = layer();
  std::lock_guard<std::mutex> lock(l.startMu);
  l.startResult = result;
  l.started = true;
  l.starting = false;
  l.startCv.notify_all();
}

void* msgThread(void*) {
  pthread_setname_np(pthread_self(), "msgThread");
  Layer& l = layer();
  l.shared = collOpenShared(kSharedCollName);
  l.advice = collOpenShared(kAdviceCollName);
  if (l.shared == nullptr || l.advice == nullptr) {
    collClose(l.shared);
    collClose(l.advice);
    l.shared = l.advice = nullptr;
    publish(kMsgNoCollections);
    return nullptr;
  }
  if (collRequestAdvice(l.advice, onAdvice, &l) == 0) {
    collClose(l.shared);
    collClose(l.advice);
    l.shared = l.advice = nullptr;
    publish(kMsgNoAdvice);
    return nullptr;
  }
  publish(kMsgOk);

  std::unique_lock<std::mutex> lock(l.queueMu);
  for (;;) {
    if (!l.arrivals.empty()) {
      const std::string name = std::move(l.arrivals.front());
      l.arrivals.pop_front();
      lock.unlock();
      wake(name);
      lock.lock();
      continue;
    }
    size_t due = l.timers.size();
    for (size_t i = 0; i < l.timers.size(); ++i) {
      if (due == l.timers.size() || l.timers[i].dueMs < l.timers[due].dueMs) due = i;
    }
    if (due == l.timers.size()) {
      l.queueCv.wait(lock);
      continue;
    }
    const uint64_t now = clockNowMs();
    if (l.timers[due].dueMs > now) {
      l.queueCv.wait_for(lock, std::chrono::milliseconds(l.timers[due].dueMs - now));
      continue;
    }
    const Timer t = std::move(l.timers[due]);
    l.timers.erase(l.timers.begin() + static_cast<std::ptrdiff_t>(due));
    lock.unlock();
    expire(t);
    lock.lock();
  }
}

// A start failure that tests make every call see (msgFailStartForTest).
std::atomic<int> gFailStart{0};

// Starts the message thread once; every call returns its start result.
int ensureThread() {
  if (const int injected = gFailStart.load(); injected != 0) return injected;
  Layer& l = layer();
  std::unique_lock<std::mutex> lock(l.startMu);
  if (l.started) return l.startResult;
  if (!l.starting) {
    l.starting = true;
    pthread_t thread;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    const int rc = pthread_create(&thread, &attr, msgThread, nullptr);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
      l.startResult = rc;
      l.started = true;
      l.starting = false;
      l.startCv.notify_all();
      return rc;
    }
  }
  l.startCv.wait(lock, [&] { return l.started; });
  return l.startResult;
}

// The start every receive and notify call shares: the message thread
// running, the name checked, the shared collection locked and mailbox
// `name` read, and the caller's earlier registration on it dropped (each
// thread waits on a mailbox in one way at a time; a new call replaces the
// old one). On kMsgOk the lock is held until closeBox.
int openOwnBox(const char* name, Mailbox& box, Caller& me) {
  const int started = ensureThread();
  if (started != kMsgOk) return started;
  if (!validName(name)) return kMsgBadName;
  me.thread = currentThread();
  me.process = currentProcess();
  collLock(layer().shared);
  readBox(name, box);
  freeOwnSlot(box, me.thread, me.process);
  return kMsgOk;
}

// Writes the mailbox back and releases the lock openOwnBox took.
void closeBox(const char* name, const Mailbox& box) {
  writeBox(name, box);
  collUnlock(layer().shared);
}

// A copy of mailbox `name` taken under the lock, for the counters. False
// when the layer cannot run or the name is not a mailbox name.
bool peekBox(const char* name, Mailbox& box) {
  if (ensureThread() != kMsgOk || !validName(name)) return false;
  collLock(layer().shared);
  readBox(name, box);
  collUnlock(layer().shared);
  return true;
}

// The registration both notify calls make. With the mailbox open (the
// caller's earlier registration dropped), `fill(box, me)` registers the new
// one, unless a message is queued already: then kMsgAlreadyQueued tells the
// caller to take it with msgReceive instead of waiting to be told.
template <typename Fill>
int registerWaiter(const char* name, Fill&& fill) {
  Mailbox box;
  Caller me;
  const int opened = openOwnBox(name, box, me);
  if (opened != kMsgOk) return opened;
  const int code = box.count > 0 ? kMsgAlreadyQueued : fill(box, me);
  closeBox(name, box);
  return code;
}

}  // namespace

const char* msgResultName(int code) {
  switch (code) {
    case kMsgOk: return "done";
    case kMsgNoMessage: return "no message";
    case kMsgFull: return "mailbox full";
    case kMsgNoWaiterSlot: return "no waiter slot";
    case kMsgAlreadyQueued: return "messages already queued";
    case kMsgBadName: return "invalid mailbox name";
    case kMsgBadArgument: return "invalid argument";
    case kMsgSlotGone: return "waiter slot gone";
    case kMsgNoTimer: return "timer not set";
    case kMsgNoCollections: return "shared collections not opened";
    case kMsgNoAdvice: return "collection advice not requested";
    case kMsgNoMemory: return "no memory";
    default: return "system error";
  }
}

int msgSend(const char* to, const char* from, const void* data, int32_t length) {
  const int started = ensureThread();
  if (started != kMsgOk) return started;
  if (!validName(to)) return kMsgBadName;
  if (length < 0 || (data == nullptr && length != 0)) return kMsgBadArgument;
  const size_t fromSize = from != nullptr ? std::strlen(from) + 1 : 0;
  const size_t total = sizeof(Msg) + static_cast<size_t>(length) + fromSize;
  auto* m = static_cast<Msg*>(collAlloc(total));
  if (m == nullptr) return kMsgNoMemory;
  auto* bytes = reinterpret_cast<uint8_t*>(m + 1);
  m->length = length;
  m->owned = 0;
  m->data = length > 0 ? bytes : nullptr;
  if (length > 0) std::memcpy(bytes, data, static_cast<size_t>(length));
  if (from != nullptr) {
    char* name = reinterpret_cast<char*>(bytes + length);
    std::memcpy(name, from, fromSize);
    m->from = name;
  } else {
    m->from = nullptr;
  }

  Layer& l = layer();
  collLock(l.shared);
  Mailbox box;
  readBox(to, box);
  if (box.count >= kMsgCapacity) {
    collUnlock(l.shared);
    collFree(m);
    return kMsgFull;
  }
  box.messages[box.tail] = m;
  box.tail = (box.tail + 1) % kMsgCapacity;
  ++box.count;
  writeBox(to, box);
  // The advice on this number queues the mailbox for the message thread.
  const uint32_t advised = static_cast<uint32_t>(collGetNumeric(l.advice, to)) + 1u;
  collSetNumeric(l.advice, to, static_cast<int32_t>(advised));
  collUnlock(l.shared);
  return kMsgOk;
}

int msgReceive(const char* name, uint32_t timeoutMs, int remove, Msg** place) {
  if (place != nullptr) *place = nullptr;
  Mailbox box;
  Caller me;
  const int opened = openOwnBox(name, box, me);
  if (opened != kMsgOk) return opened;
  if (box.count > 0) {
    Msg* m = remove != 0 ? takeOldest(box) : box.messages[box.head];
    closeBox(name, box);
    if (place != nullptr) *place = m;
    else if (remove != 0) msgFree(m);
    return kMsgOk;
  }
  if (timeoutMs == 0) {
    closeBox(name, box);
    return kMsgNoMessage;
  }
  const int index = claimSlot(box, me);
  if (index < 0) {
    closeBox(name, box);
    return kMsgNoWaiterSlot;
  }
  LpEvent wakeEvent = eventCreate();
  if (!wakeEvent) {
    const int err = errno != 0 ? errno : ENOMEM;
    freeSlot(box, static_cast<uint32_t>(index));
    closeBox(name, box);
    return err;
  }
  Msg* got = nullptr;
  WaiterSlot& s = box.slots[index];
  s.wakeFd = wakeEvent.fd;
  s.place = &got;
  s.remove = remove != 0 ? 1u : 0u;
  closeBox(name, box);

  eventWait(wakeEvent, timeoutMs == kMsgInfinite ? -1 : static_cast<int>(std::min<uint32_t>(timeoutMs, 0x7FFFFFFF)));

  Layer& l = layer();
  collLock(l.shared);
  readBox(name, box);
  int found = -1;
  for (uint32_t i = 0; i < kMsgWaiterSlots; ++i) {
    if (box.slots[i].thread == me.thread && box.slots[i].process == me.process &&
        box.slots[i].wakeFd == wakeEvent.fd) {
      found = static_cast<int>(i);
      break;
    }
  }
  int code = kMsgSlotGone;
  if (found >= 0) {
    code = box.slots[found].delivered != 0 ? kMsgOk : kMsgNoMessage;
    freeSlot(box, static_cast<uint32_t>(found));
    writeBox(name, box);
  }
  collUnlock(l.shared);
  eventClose(wakeEvent);
  if (code == kMsgOk) {
    if (place != nullptr) *place = got;
    else msgFree(got);  // frees only a message taken out for us
  }
  return code;
}

int msgNotifyEvent(const char* name, LpEvent event) {
  return registerWaiter(name, [event](Mailbox& box, const Caller& me) {
    if (!event) return kMsgOk;  // only drops an earlier registration
    const int index = claimSlot(box, me);
    if (index < 0) return kMsgNoWaiterSlot;
    box.slots[index].notifyFd = event.fd;
    return kMsgOk;
  });
}

int msgNotifyDialog(const char* name, const MsgPostTarget* window, uint32_t message,
                    uintptr_t wParam, intptr_t lParam, uint32_t timeoutMs) {
  return registerWaiter(name, [&](Mailbox& box, const Caller& me) {
    if (window == nullptr) return kMsgOk;  // only drops an earlier registration
    if (message == 0 || timeoutMs == 0 || window->post == nullptr) return kMsgBadArgument;
    const int index = claimSlot(box, me);
    if (index < 0) return kMsgNoWaiterSlot;
    WaiterSlot& s = box.slots[index];
    s.window = window;
    s.message = message;
    s.wParam = wParam;
    s.lParam = lParam;
    if (timeoutMs != kMsgInfinite) {
      s.timerId = addTimer(me.thread, name, timeoutMs);
      if (s.timerId == 0) {
        s.window = nullptr;
        freeSlot(box, static_cast<uint32_t>(index));
        return kMsgNoTimer;
      }
    }
    return kMsgOk;
  });
}

void msgFree(Msg* msg) {
  if (msg == nullptr || msg->owned != 1) return;
  collFree(msg);
}

int mymsgSend(const char* to, const char* from, const void* data, int32_t length) {
  const int code = msgSend(to, from, data, length);
  msgTrace("send %s -> %s, %d bytes: %d (%s)", from != nullptr ? from : "-", to != nullptr ? to : "(null)",
           length, code, msgResultName(code));
  return code;
}

int mymsgReceive(const char* name, uint32_t timeoutMs, int remove, Msg** place) {
  const int code = msgReceive(name, timeoutMs, remove, place);
  if (code != kMsgNoMessage) {
    msgTrace("receive %s (wait %u, remove %d): %d (%s)", name != nullptr ? name : "(null)", timeoutMs,
             remove, code, msgResultName(code));
  }
  return code;
}

unsigned msgQueued(const char* name) {
  Mailbox box;
  return peekBox(name, box) ? box.count : 0;
}

unsigned msgWaiters(const char* name) {
  Mailbox box;
  return peekBox(name, box) ? box.waiters : 0;
}

void msgFailStartForTest(int code) { gFailStart.store(code); }
