#include "platform/threads.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>

namespace {

// Workers keep their data on the heap; a small stack roughly halves what a thread costs to make.
constexpr size_t kStackSize = 256 * 1024;

struct ThreadStart {
  void (*entry)(int32_t);
  int32_t argument;
};

// Cleared once the system refused: later threads then skip the calls that would fail again.
std::atomic<bool> mayRaisePriority = true;

// Linux keeps a nice value per thread, and process id 0 names the calling thread, so this raises
// only the new thread. An ordinary user may not lower the nice value; the thread then runs at
// normal priority.
void RaiseOwnPriority() {
  if (!mayRaisePriority.load(std::memory_order_relaxed)) return;
  errno = 0;
  const int current = getpriority(PRIO_PROCESS, 0);
  if (errno != 0) return;
  if (setpriority(PRIO_PROCESS, 0, current - 1) != 0 && (errno == EACCES || errno == EPERM))
    mayRaisePriority.store(false, std::memory_order_relaxed);
}

void* RunThread(void* parameter) {
  const std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(parameter));
  RaiseOwnPriority();
  start->entry(start->argument);
  return nullptr;
}

}  // namespace

bool StartDetachedThread(void (*entry)(int32_t argument), int32_t argument) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_attr_setstacksize(&attributes, kStackSize);
  auto start = std::make_unique<ThreadStart>(ThreadStart{entry, argument});
  pthread_t thread;
  const bool started = pthread_create(&thread, &attributes, RunThread, start.get()) == 0;
  pthread_attr_destroy(&attributes);
  if (started) start.release();  // the thread owns it now
  return started;
}
