#include "platform/threads.h"

#include <windows.h>

#include <memory>

namespace {

struct ThreadStart {
  void (*entry)(int32_t);
  int32_t argument;
};

DWORD WINAPI RunThread(LPVOID parameter) {
  const std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(parameter));
  start->entry(start->argument);
  return 0;
}

}  // namespace

bool StartDetachedThread(void (*entry)(int32_t argument), int32_t argument) {
  auto start = std::make_unique<ThreadStart>(ThreadStart{entry, argument});
  const HANDLE thread = CreateThread(nullptr, 0, RunThread, start.get(), 0, nullptr);
  if (thread == nullptr) return false;
  start.release();  // the thread owns it now
  SetThreadPriority(thread, THREAD_PRIORITY_ABOVE_NORMAL);
  // Nobody waits on the thread, so no handle is kept for it.
  CloseHandle(thread);
  return true;
}

// Windows gives a new thread normal priority whatever its starter's, so workers are still raised
// one by one.
WorkerPriorityScope::WorkerPriorityScope() {
  const HANDLE self = GetCurrentThread();
  previous_ = GetThreadPriority(self);
  raised_ = previous_ != THREAD_PRIORITY_ERROR_RETURN && previous_ < THREAD_PRIORITY_ABOVE_NORMAL &&
            SetThreadPriority(self, THREAD_PRIORITY_ABOVE_NORMAL);
}

WorkerPriorityScope::~WorkerPriorityScope() {
  if (raised_) SetThreadPriority(GetCurrentThread(), previous_);
}
