// The protocol thread: a driver that carries out the link machine's actions
// on the real serial port and the mailboxes, plus the start, stop, flush and
// reply wait that every command shares.
#include "LpUtil/link/protocol_thread.h"

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "LpUtil/items.h"
#include "LpUtil/link/box_messages.h"
#include "LpUtil/link/link_protocol.h"
#include "LpUtil/link/lp_message.h"
#include "LpUtil/link/msg.h"
#include "platform/clock.h"
#include "platform/coll.h"
#include "platform/event.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "platform/serial.h"
#include "platform/thread_stack.h"

namespace {

constexpr uint32_t kStack = kThreadStackSize;

struct ThreadRec {
  std::string port;  // kept while the thread runs: a link reset reopens by it
  std::mutex mu;
  std::condition_variable cv;  // the thread ended, or it is asked to end
  bool ended = false;
  uint32_t code = 0;
  std::atomic<bool> terminate{false};
  // The box left the last POL unanswered and has not answered since (also
  // across a link reset). A request, RQ_STOP included, is only taken after
  // an answer, so while this holds nothing queued moves.
  std::atomic<bool> silent{false};
  std::atomic<bool> idleSeen{false};  // the box answered a poll with EOT
};

struct Registry {
  std::mutex mu;
  std::map<int32_t, std::shared_ptr<ThreadRec>> threads;
  int32_t next = 1;
  std::string replyTo = kVtKnitMailbox;  // survives thread restarts
  std::string port;                      // of the thread started last
};
Registry& registry() {
  static Registry r;
  return r;
}

std::shared_ptr<ThreadRec> findThread(int32_t handle) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mu);
  auto it = r.threads.find(handle);
  return it == r.threads.end() ? nullptr : it->second;
}

// ---- the driver ------------------------------------------------------------------

struct Driver {
  ThreadRec* rec = nullptr;
  LinkMachine m;
  Msg* peeked = nullptr;   // the request the machine looked at; stays queued
  uint32_t badSeen = 0;    // m.badFrames when the last frame was delivered
};

// Sleeps `ms`, but returns at once when the thread is asked to end, so that
// no pause of the link (the 1 s after an unanswered POL, the exit pauses)
// holds up the end of the program.
void threadSleep(ThreadRec* rec, uint32_t ms) {
  if (ms == 0) {
    clockSleepMs(0);
    return;
  }
  std::unique_lock<std::mutex> lock(rec->mu);
  rec->cv.wait_for(lock, std::chrono::milliseconds(ms), [rec] { return rec->terminate.load(); });
}

void trace(const LinkAction& a) {
  if (a.trace == LinkTrace::None) return;
  char text[128];
  DebugTrace("%s\n", linkTraceText(a, text));
}

// Answers every request waiting in "VT" with `bytes`, each to its own
// sender, and frees it. All of them are taken out before the first answer
// goes: a sender that asks again as soon as its request is given back (the
// knit thread does) queues a request for the reopened port, and answering
// that one too would give it back again and again until the sender ran out
// of attempts (a knitting run ended after one link reset).
void answerQueued(std::span<const uint8_t> bytes) {
  Msg* taken[kMsgCapacity];  // "VT" holds no more than this
  size_t n = 0;
  Msg* q = nullptr;
  while (n < kMsgCapacity && mymsgReceive(kVtMailbox, 0, 1, &q) == kMsgOk) {
    taken[n++] = q;
    q = nullptr;
  }
  for (size_t i = 0; i < n; ++i) {
    if (taken[i]->from != nullptr && taken[i]->from[0] != '\0')
      (void)mymsgSend(taken[i]->from, kVtMailbox, bytes.data(), static_cast<int32_t>(bytes.size()));
    msgFree(taken[i]);
  }
}

// Drops every request waiting in "VT".
void discardQueued() {
  Msg* q = nullptr;
  while (mymsgReceive(kVtMailbox, 0, 1, &q) == kMsgOk) {
    msgFree(q);
    q = nullptr;
  }
}

// Sleeps `ms`, but ends early when a request is queued for "VT": the idle
// pause is there to spare the line, and a waiting request is better
// selected at once than 50 ms later.
void idlePause(ThreadRec* rec, uint32_t ms) {
  LpEvent queued = serialQueuedEvent();
  if (!queued || msgNotifyEvent(kVtMailbox, queued) != kMsgOk) {
    if (!queued) threadSleep(rec, ms);
    return;  // 9003: something is queued already
  }
  (void)eventWait(queued, static_cast<int>(ms));
  eventReset(queued);
  (void)msgNotifyEvent(kVtMailbox, LpEvent{});  // cancel when it did not fire
}

// Carries out one action; returns the machine's input for it.
LinkInput perform(Driver& d, const LinkAction& a, bool* fatal, LinkAction* fatalAction) {
  trace(a);
  switch (a.op) {
    case LinkOp::Write: {
      if (a.yieldAround) clockSleepMs(0);
      const uint32_t rc = serialWrite(a.bytes);
      if (a.yieldAround) clockSleepMs(0);
      if (rc != 0) {
        const bool late = rc >= kLinkExitOverlapped;
        *fatalAction = linkFatal(d.m, late ? LinkFatal::OverlappedFailed : LinkFatal::WriteFailed,
                                 static_cast<int>(rc & 0xFFFFu));
        *fatal = true;
      }
      return linkDone();
    }
    case LinkOp::Read: {
      uint8_t b = 0;
      return serialRead(&b, a.ms) == 1 ? linkByte(b) : linkTimeout();
    }
    case LinkOp::Sleep:
      if (d.m.state == LinkState::Idle && a.ms == kLinkIdlePauseMs) {
        idlePause(d.rec, a.ms);
      } else {
        threadSleep(d.rec, a.ms);
      }
      return linkDone();
    case LinkOp::Peek: {
      d.rec->idleSeen.store(true);  // the machine looks at "VT" only after an idle answer
      d.peeked = nullptr;
      if (mymsgReceive(kVtMailbox, 0, 0, &d.peeked) != kMsgOk || d.peeked == nullptr) return linkNoRequest();
      const Msg* p = d.peeked;
      return linkRequest(std::span<const uint8_t>(p->data, static_cast<size_t>(p->length)),
                         p->from != nullptr ? p->from : "");
    }
    case LinkOp::Remove: {
      d.peeked = nullptr;
      Msg* q = nullptr;
      if (mymsgReceive(kVtMailbox, 0, 1, &q) == kMsgOk) msgFree(q);
      return linkDone();
    }
    case LinkOp::Reject: {
      d.peeked = nullptr;
      Msg* q = nullptr;
      if (mymsgReceive(kVtMailbox, 0, 1, &q) == kMsgOk) {
        if (q->from != nullptr && q->from[0] != '\0')
          (void)mymsgSend(q->from, kVtMailbox, a.bytes.data(), static_cast<int32_t>(a.bytes.size()));
        msgFree(q);
      }
      return linkDone();
    }
    case LinkOp::Deliver: {
      const bool good = d.m.badFrames == d.badSeen;
      d.badSeen = d.m.badFrames;
      const std::string to(linkReplyTo(d.m));
      (void)mymsgSend(to.c_str(), good ? kVtMailbox : kVtUntrusted, a.bytes.data(),
                      static_cast<int32_t>(a.bytes.size()));
      return linkDone();
    }
    case LinkOp::ResetQueued:
      eventReset(serialQueuedEvent());
      return linkDone();
    case LinkOp::ArmQueued:
      (void)msgNotifyEvent(kVtMailbox, serialQueuedEvent());
      return linkDone();
    case LinkOp::ClosePort: {
      DebugTrace("About to close handle = %08X\n", static_cast<unsigned>(serialHandle()));
      const int h = serialHandle();
      const int rc = serialClose();
      if (rc != 0 && rc != EBADF) DebugTrace("Close failed %d\n", rc);
      DebugTrace("Closed handle = %08X\n", static_cast<unsigned>(h));
      return linkDone();
    }
    case LinkOp::AnswerQueued:
      d.peeked = nullptr;
      answerQueued(a.bytes);
      return linkDone();
    case LinkOp::Reopen: {
      int err = 0;
      if (serialOpen(d.rec->port, &err) != SerialResult::Ok) return linkReopenFailed(err != 0 ? err : EIO);
      DebugTrace("Handle = %08X\n", static_cast<unsigned>(serialHandle()));
      return linkReopened();
    }
    case LinkOp::Exit:
    case LinkOp::BadInput:
      break;
  }
  return linkDone();
}

// Ends the thread's hold on the port and the events (every end goes here).
void releasePort(bool waitWatcher) {
  serialSetRunning(false);
  if (serialIsOpen()) {
    DebugTrace("CloseHandle = %08X\n", static_cast<unsigned>(serialHandle()));
    (void)serialClose();
  }
  if (waitWatcher && !serialStopWatcher(1000)) DebugTrace("watcher thread timed out, left to end by itself\n");
  serialCloseLinkEvents();
}

uint32_t runExit(ThreadRec* rec, const LinkAction& a) {
  if (a.closePort && serialIsOpen()) (void)serialClose();
  if (a.sleepBeforeMs != 0) threadSleep(rec, a.sleepBeforeMs);
  trace(a);
  if (a.sleepAfterMs != 0) threadSleep(rec, a.sleepAfterMs);
  if (a.boxText != nullptr) msgBoxShow(a.boxText, a.boxCaption != nullptr ? a.boxCaption : "", kMbOk | kMbIconError);
  return a.code;
}

uint32_t threadBody(ThreadRec* rec) {
  Driver d;
  d.rec = rec;
  std::string replyTo;
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mu);
    replyTo = r.replyTo;
  }
  linkInit(d.m, serialTurnaroundMs(), replyTo);

  serialSetRunning(true);
  int err = 0;
  if (serialCreateLinkEvents(&err) != SerialResult::Ok || serialOpen(rec->port, &err) != SerialResult::Ok) {
    const uint32_t code = runExit(rec, linkFatal(d.m, LinkFatal::OpenFailed, err != 0 ? err : EIO));
    releasePort(false);
    return code;
  }
  int werr = 0;
  if (serialStartWatcher(&werr) != SerialResult::Ok)
    DebugTrace("Failed to create watch thread, erc = %08X\n", static_cast<unsigned>(werr));
  DebugTrace("Handle = %08X\n", static_cast<unsigned>(serialHandle()));

  uint32_t code = 0;
  LinkAction a = linkStart(d.m);
  for (;;) {
    if (rec->terminate.load()) {
      code = kProtoExitTerminated;
      break;
    }
    if (a.op == LinkOp::Exit) {
      code = runExit(rec, a);
      break;
    }
    if (a.op == LinkOp::BadInput) {  // a driver bug; never seen, but never spin on it
      DebugTrace("protocol thread: link machine refused its input in state %s\n", linkStateName(d.m.state));
      code = kProtoExitTerminated;
      break;
    }
    bool fatal = false;
    LinkAction fatalAction;
    const LinkInput in = perform(d, a, &fatal, &fatalAction);
    if (fatal) {
      code = runExit(rec, fatalAction);
      break;
    }
    a = linkStep(d.m, in);
    // Whether the box answers, for the shutdown: an unanswered POL makes the
    // link silent, the box's next answer (EOT or a frame) ends it.
    switch (d.m.state) {
      case LinkState::Silent:
      case LinkState::Resetting: rec->silent.store(true); break;
      case LinkState::Idle:
      case LinkState::Receiving:
      case LinkState::Delivering: rec->silent.store(false); break;
      default: break;
    }
  }

  {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mu);
    r.replyTo = std::string(linkReplyTo(d.m));
  }
  releasePort(true);
  if (code == kLinkExitStopped) {
    // The answer to RQ_STOP goes to "VTKnit" whoever asked last.
    uint8_t stopped[kBoxStopReplySize] = {kBoxStopReply};
    (void)mymsgSend(kVtKnitMailbox, kVtMailbox, stopped, sizeof stopped);
  } else {
    // Requests still queued would reach the box through the next thread,
    // long after their senders saw this end and gave up. They are dropped,
    // not answered: an answer would reach a sender before its reply wait
    // noticed the end, and look like a reply of the box.
    discardQueued();
  }
  return code;
}

struct StartArg {
  std::shared_ptr<ThreadRec> rec;
};

void* threadEntry(void* p) {
  std::unique_ptr<StartArg> arg(static_cast<StartArg*>(p));
  SetThreadName("ProtocolThread");
  const uint32_t code = threadBody(arg->rec.get());
  ReleaseThreadName();
  {
    std::lock_guard<std::mutex> lock(arg->rec->mu);
    arg->rec->code = code;
    arg->rec->ended = true;
  }
  arg->rec->cv.notify_all();
  return nullptr;
}

int32_t threadHandleOf(Coll* coll) { return coll != nullptr ? collGetNumeric(coll, kItemProtocolThread) : 0; }

// The port layer's notices in the program's numbered texts: a port that
// cannot be opened (3014/3016, with the device path and the system error)
// and a port that went away (3069/3070).
void portNotice(void*, SerialNotice what, const char* path, int sysError) {
  if (what == SerialNotice::OpenFailed) {
    lpShowMessage(lpMessageFormat(kMsgThreadEndedTitle), kMsgPortOpenFailed, kMbOk | kMbIconError,
                  {path != nullptr ? path : "", std::to_string(sysError)});
  } else {
    lpShowMessage(lpMessageFormat(kMsgPortLostTitle), kMsgPortLost, kMbOk | kMbIconError);
  }
}



}  // namespace

uint32_t protoThreadStackSize() { return kStack; }

void protoUsePortNotices() {
  static std::once_flag once;
  std::call_once(once, [] { (void)serialSetNoticeHook(portNotice, nullptr); });
}

int32_t ProtocolThreadCreate(const char* port, int* sysError) {
  auto rec = std::make_shared<ThreadRec>();
  rec->port = port != nullptr ? port : "";
  Registry& r = registry();
  int32_t handle;
  {
    std::lock_guard<std::mutex> lock(r.mu);
    handle = r.next++;
    r.threads[handle] = rec;
    r.port = rec->port;
  }
  protoUsePortNotices();
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kStack);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  auto* arg = new StartArg{rec};
  const int rc = pthread_create(&thread, &attr, threadEntry, arg);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    delete arg;
    std::lock_guard<std::mutex> lock(r.mu);
    r.threads.erase(handle);
    if (sysError != nullptr) *sysError = rc;
    return 0;
  }
  return handle;
}

bool ProtocolThreadWait(int32_t handle, unsigned ms) {
  auto rec = findThread(handle);
  if (!rec) return true;
  std::unique_lock<std::mutex> lock(rec->mu);
  return rec->cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return rec->ended; });
}

bool ProtocolThreadExitCode(int32_t handle, uint32_t* code, int* sysError) {
  auto rec = findThread(handle);
  if (!rec) {
    if (sysError != nullptr) *sysError = ESRCH;
    return false;
  }
  std::lock_guard<std::mutex> lock(rec->mu);
  if (!rec->ended) {
    if (sysError != nullptr) *sysError = EBUSY;
    return false;
  }
  if (code != nullptr) *code = rec->code;
  return true;
}

bool ProtocolThreadLinkIdle(int32_t handle) {
  auto rec = findThread(handle);
  return rec && rec->idleSeen.load();
}

void ProtocolThreadTerminate(int32_t handle) {
  auto rec = findThread(handle);
  if (!rec) return;
  {
    std::lock_guard<std::mutex> lock(rec->mu);
    rec->terminate.store(true);
  }
  rec->cv.notify_all();           // end a pause
  eventSet(serialQueuedEvent());  // cut a waiting read short
}

bool ProtocolThreadSilent(int32_t handle) {
  auto rec = findThread(handle);
  return rec && rec->silent.load();
}

void protoReplyTo(char (&out)[32]) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mu);
  std::snprintf(out, sizeof out, "%s", r.replyTo.c_str());
}

std::string protoPortName() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mu);
  return r.port;
}

int EnsureProtocolThread(Coll* coll, const char* noticeTitle, const char* noticeText) {
  if (coll == nullptr) return 0;
  int32_t handle = threadHandleOf(coll);
  if (handle != 0 && ProtocolThreadWait(handle, 0)) {
    if (noticeTitle != nullptr && noticeText != nullptr) msgBoxShow(noticeText, noticeTitle, kMbOk | kMbIconWarning);
    handle = 0;
  }
  if (handle != 0) return 1;

  // Requests still waiting in "VT" were sent while no thread ran; their
  // senders have seen the end in their reply wait. The new thread must not
  // carry them to the box.
  discardQueued();

  char port[81] = "";
  (void)collGetString(coll, kItemPort1, port, sizeof port);
  int err = 0;
  handle = ProtocolThreadCreate(port, &err);
  collSetNumeric(coll, kItemProtocolThread, handle);
  if (handle == 0) {
    lpShowMessage(lpMessageFormat(kMsgThreadCreateTitle), kMsgThreadCreate, kMbOk | kMbIconError,
                  {port, std::to_string(err)});
    return 0;
  }
  clockSleepMs(500);
  return 1;
}

void protoFlush() {
  clockSleepMs(10);
  // Only taken messages count: any other result (the message layer could
  // not start, say) ends the flush, which would otherwise never see 9000.
  // The bound keeps a sender that never stops from holding it up.
  Msg* m = nullptr;
  for (unsigned i = 0; i < 2 * kMsgCapacity && mymsgReceive(kVtKnitMailbox, 0, 1, &m) == kMsgOk; ++i) {
    msgFree(m);
    m = nullptr;
  }
}

namespace {

int replyWait(Coll* coll, Msg** place, bool bounded, unsigned ms) {
  if (place != nullptr) *place = nullptr;
  const int32_t handle = threadHandleOf(coll);
  const Deadline end = deadlineIn(ms);
  for (;;) {
    int rc = mymsgReceive(kVtKnitMailbox, 0, 1, place);
    if (rc != kMsgNoMessage) return rc;
    if (ProtocolThreadWait(handle, 0)) {
      // A reply may have come just before the end (the 0xA6 of a stop).
      rc = mymsgReceive(kVtKnitMailbox, 0, 1, place);
      if (rc != kMsgNoMessage) return rc;
      uint32_t code = 0;
      int err = 0;
      if (!ProtocolThreadExitCode(handle, &code, &err)) code = kProtoExitNoCode + static_cast<uint32_t>(err);
      if (code != kLinkExitStopped)
      {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(code));
        lpShowMessage(lpMessageFormat(kMsgThreadEndedTitle), kMsgThreadEnded, kMbOk | kMbIconWarning, {hex});
      }
      return static_cast<int>(code);
    }
    // Wake as soon as the reply arrives, and look at the thread every 10 ms.
    unsigned step = 10;
    if (bounded) {
      if (deadlineExpired(end)) return kMsgNoMessage;
      const unsigned left = deadlineRemainingMs(end);
      if (left < step) step = left == 0 ? 1 : left;
    }
    rc = mymsgReceive(kVtKnitMailbox, step, 1, place);
    if (rc != kMsgNoMessage) return rc;
  }
}

}  // namespace

int ProtoReplyWait(Coll* coll, Msg** place) { return replyWait(coll, place, false, 0); }

int ProtoReplyWaitFor(Coll* coll, Msg** place, unsigned ms) { return replyWait(coll, place, true, ms); }

bool protoReplyTrusted(const Msg* reply) {
  return reply != nullptr && reply->from != nullptr && std::strcmp(reply->from, kVtMailbox) == 0;
}

int StopProtocolThread(void*, int wordCount, const char* const*, Coll*, Coll* coll) {
  const uint8_t stop[2] = {RQ_STOP, 0};
  (void)mymsgSend(wordCount < 2 ? kVtMailbox : kVtCtlMailbox, kVtKnitMailbox, stop, sizeof stop);
  Msg* reply = nullptr;
  if (ProtoReplyWait(coll, &reply) == kMsgOk) msgFree(reply);
  return 1;
}

namespace {

// StopProtocolThread for the shutdown: sends RQ_STOP and waits for its
// reply or the thread's end, but gives up as soon as the box is silent.
// RQ_STOP is only taken after the box answered a POL, so with a box that
// does not answer it would wait for the next link reset (eleven unanswered
// POLs, some 13 s) and the thread would still run after it. False when it
// gave up for that reason.
bool stopUnlessSilent(Coll* coll, int32_t handle) {
  if (ProtocolThreadSilent(handle)) return false;
  const uint8_t stop[2] = {RQ_STOP, 0};
  if (mymsgSend(kVtMailbox, kVtKnitMailbox, stop, sizeof stop) != kMsgOk) return true;
  for (;;) {
    if (ProtocolThreadWait(handle, 0)) return true;
    if (ProtocolThreadSilent(handle)) return false;
    Msg* reply = nullptr;
    const int rc = ProtoReplyWaitFor(coll, &reply, 20);
    if (rc == kMsgNoMessage) continue;
    const bool stopped = rc != kMsgOk || (reply->length >= 1 && reply->data[0] == kBoxStopReply);
    msgFree(reply);  // a late reply of an earlier request is dropped
    if (stopped) return true;
  }
}

}  // namespace

void ProtocolThreadShutdown(Coll* coll) {
  if (coll == nullptr) return;
  const int32_t handle = threadHandleOf(coll);
  if (handle != 0 && !ProtocolThreadWait(handle, 0)) {
    if (!stopUnlessSilent(coll, handle)) {
      // The box does not answer: nothing is lost by ending the link without
      // it, and the user has been told that the box is silent.
      DebugTrace("box silent: protocol thread ended without RQ_STOP\n");
      ProtocolThreadTerminate(handle);
      (void)ProtocolThreadWait(handle, 3000);
    } else if (!ProtocolThreadWait(handle, 2000)) {
      msgBoxShow("Failed to stop protocolthread", "post dialog", kMbOk | kMbIconError);
      ProtocolThreadTerminate(handle);
      (void)ProtocolThreadWait(handle, 3000);
    }
  }
  collSetItem(coll, kItemProtocolThread, nullptr, 0);
}

int ProtoRequest(Coll* coll, const uint8_t* request, int32_t length, Msg** place, int attempts) {
  if (place != nullptr) *place = nullptr;
  for (int i = 0; i < attempts; ++i) {
    const int sent = mymsgSend(kVtMailbox, kVtKnitMailbox, request, length);
    if (sent != kMsgOk) return sent;
    Msg* reply = nullptr;
    const int rc = ProtoReplyWait(coll, &reply);
    if (rc != kMsgOk) return rc;
    if (protoReplyTrusted(reply)) {
      if (place != nullptr) *place = reply;
      else msgFree(reply);
      return kMsgOk;
    }
    DebugTrace("reply to request %02X arrived damaged; asking again\n", length > 0 ? request[0] : 0);
    msgFree(reply);
  }
  return kProtoReplyDamaged;
}
