#include "platform/threads.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <optional>

namespace {

// Workers keep their data on the heap; a small stack roughly halves what a thread costs to make.
constexpr size_t kStackSize = 256 * 1024;

struct ThreadStart {
  void (*entry)(int32_t);
  int32_t argument;
  // A new thread inherits its starter's nice value: one started from a raised thread runs at the
  // workers' priority already.
  bool startedRaised;
};

// Whether this thread is inside a WorkerPriorityScope that raised it.
thread_local bool runsRaised = false;

// Cleared once the system refused: later threads then skip the calls that would fail again.
std::atomic<bool> mayRaisePriority = true;

// Linux keeps a nice value per thread, and process id 0 names the calling thread, so this raises
// only the calling thread. An ordinary user may not lower the nice value; the thread then runs at
// normal priority. Gives the nice value before, when it was lowered.
std::optional<int> RaiseOwnPriority() {
  if (!mayRaisePriority.load(std::memory_order_relaxed)) return std::nullopt;
  errno = 0;
  const int current = getpriority(PRIO_PROCESS, 0);
  if (errno != 0) return std::nullopt;
  if (setpriority(PRIO_PROCESS, 0, current - 1) == 0) return current;
  if (errno == EACCES || errno == EPERM) mayRaisePriority.store(false, std::memory_order_relaxed);
  return std::nullopt;
}

void* RunThread(void* parameter) {
  const std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(parameter));
  if (!start->startedRaised) RaiseOwnPriority();
  start->entry(start->argument);
  return nullptr;
}

}  // namespace

bool StartDetachedThread(void (*entry)(int32_t argument), int32_t argument) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_attr_setstacksize(&attributes, kStackSize);
  auto start = std::make_unique<ThreadStart>(ThreadStart{entry, argument, runsRaised});
  pthread_t thread;
  const bool started = pthread_create(&thread, &attributes, RunThread, start.get()) == 0;
  pthread_attr_destroy(&attributes);
  if (started) start.release();  // the thread owns it now
  return started;
}

WorkerPriorityScope::WorkerPriorityScope() {
  const std::optional<int> previous = RaiseOwnPriority();
  if (!previous) return;
  previous_ = *previous;
  raised_ = true;
  runsRaised = true;
}

WorkerPriorityScope::~WorkerPriorityScope() {
  if (!raised_) return;
  // Raising a nice value back is always allowed.
  setpriority(PRIO_PROCESS, 0, previous_);
  runsRaised = false;
}
