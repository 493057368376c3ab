#include "platform/threads.h"

#include <windows.h>

#include <memory>
#include <utility>

namespace {

struct ThreadStart {
  void (*entry)(intptr_t);
  intptr_t argument;
};

DWORD WINAPI RunThread(LPVOID parameter) {
  const std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(parameter));
  start->entry(start->argument);
  return 0;
}

}  // namespace

RunningThread::~RunningThread() {
  if (known_) CloseHandle(reinterpret_cast<HANDLE>(id_));
}

RunningThread::RunningThread(RunningThread&& other) noexcept
    : id_(other.id_), known_(std::exchange(other.known_, false)) {}

RunningThread& RunningThread::operator=(RunningThread&& other) noexcept {
  if (this != &other) {
    if (known_) CloseHandle(reinterpret_cast<HANDLE>(id_));
    id_ = other.id_;
    known_ = std::exchange(other.known_, false);
  }
  return *this;
}

// Fails with ERROR_NOT_FOUND where the read cannot be cancelled (Wine): the thread is then left to
// its read.
void RunningThread::InterruptBlockingCall() const {
  if (known_) CancelSynchronousIo(reinterpret_cast<HANDLE>(id_));
}

bool StartDetachedThread(void (*entry)(intptr_t argument), intptr_t argument,
                         RunningThread* started) {
  auto start = std::make_unique<ThreadStart>(ThreadStart{entry, argument});
  const HANDLE thread = CreateThread(nullptr, 0, RunThread, start.get(), 0, nullptr);
  if (thread == nullptr) return false;
  start.release();  // the thread owns it now
  SetThreadPriority(thread, THREAD_PRIORITY_ABOVE_NORMAL);
  if (started != nullptr) {
    started->id_ = reinterpret_cast<uintptr_t>(thread);
    started->known_ = true;
  } else {
    // Nobody waits on the thread, so no handle is kept for it.
    CloseHandle(thread);
  }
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
