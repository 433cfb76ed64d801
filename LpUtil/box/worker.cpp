// Worker threads: a detached pthread and a state record shared between it
// and the caller's handle, freed by whichever of the two lets go last.
#include "LpUtil/box/worker.h"

#include <pthread.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/thread_stack.h"

namespace {

constexpr size_t kStack = kThreadStackSize;

struct State {
  std::mutex mu;
  std::condition_variable cv;
  bool done = false;
  int result = 0;
};

struct Start {
  std::shared_ptr<State> state;
  LpWorkerBody body;
  void* arg;
};

void* entry(void* p) {
  std::unique_ptr<Start> s(static_cast<Start*>(p));
  const int result = s->body(s->arg);
  {
    std::lock_guard<std::mutex> lock(s->state->mu);
    s->state->result = result;
    s->state->done = true;
    // Notified under the lock: the caller may let go of its handle as soon
    // as it sees `done`, and this thread's reference keeps the record alive.
    s->state->cv.notify_all();
  }
  return nullptr;
}

}  // namespace

struct LpWorker {
  std::shared_ptr<State> state;
};

LpWorker* lpWorkerStart(LpWorkerBody body, void* arg, int* sysError) {
  if (sysError != nullptr) *sysError = 0;
  if (body == nullptr) {
    if (sysError != nullptr) *sysError = EINVAL;
    return nullptr;
  }
  auto worker = std::make_unique<LpWorker>();
  worker->state = std::make_shared<State>();
  auto start = std::make_unique<Start>(Start{worker->state, body, arg});
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kStack);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  const int rc = pthread_create(&thread, &attr, entry, start.get());
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    if (sysError != nullptr) *sysError = rc;
    return nullptr;
  }
  (void)start.release();  // the thread owns it now
  return worker.release();
}

bool lpWorkerWait(LpWorker* worker, uint32_t ms, int* result) {
  if (worker == nullptr) return false;
  State& s = *worker->state;
  std::unique_lock<std::mutex> lock(s.mu);
  if (!s.cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return s.done; })) return false;
  if (result != nullptr) *result = s.result;
  return true;
}

void lpWorkerRelease(LpWorker* worker) { delete worker; }
