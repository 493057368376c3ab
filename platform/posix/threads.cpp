#include "platform/threads.h"

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/posix/interrupted_calls.h"

namespace {

// Workers keep their data on the heap; a small stack roughly halves what a thread costs to make.
constexpr size_t kStackSize = 256 * 1024;

struct ThreadStart {
  void (*entry)(intptr_t);
  intptr_t argument;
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

// Set by the interrupting signal on the thread it reaches.
thread_local volatile sig_atomic_t callsInterrupted = 0;

void NoteInterruption(int) { callsInterrupted = 1; }

std::atomic<void (*)()> interruptCheckHook = nullptr;

// The signal's only job is to make a blocked system call return EINTR: installed without
// SA_RESTART, so that the call is not silently started again.
int InterruptionSignal() {
  static const int signal = [] {
    const int chosen = SIGRTMIN + 3;
    struct sigaction action = {};
    action.sa_handler = NoteInterruption;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(chosen, &action, nullptr);
    return chosen;
  }();
  return signal;
}

void* RunThread(void* parameter) {
  const std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(parameter));
  if (!start->startedRaised) RaiseOwnPriority();
  start->entry(start->argument);
  return nullptr;
}

}  // namespace

bool BlockingCallsInterrupted() {
  if (callsInterrupted != 0) return true;
  if (void (*hook)() = interruptCheckHook.load(std::memory_order_relaxed)) hook();
  return false;
}

void SetInterruptCheckHook(void (*hook)()) { interruptCheckHook.store(hook); }

RunningThread::~RunningThread() = default;

RunningThread::RunningThread(RunningThread&& other) noexcept
    : id_(other.id_), known_(std::exchange(other.known_, false)) {}

RunningThread& RunningThread::operator=(RunningThread&& other) noexcept {
  id_ = other.id_;
  known_ = std::exchange(other.known_, false);
  return *this;
}

void RunningThread::InterruptBlockingCall() const {
  if (known_) pthread_kill(static_cast<pthread_t>(id_), InterruptionSignal());
}

bool StartDetachedThread(void (*entry)(intptr_t argument), intptr_t argument,
                         RunningThread* started) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_attr_setstacksize(&attributes, kStackSize);
  auto start = std::make_unique<ThreadStart>(ThreadStart{entry, argument, runsRaised});
  pthread_t thread;
  const bool made = pthread_create(&thread, &attributes, RunThread, start.get()) == 0;
  pthread_attr_destroy(&attributes);
  if (!made) return false;
  start.release();  // the thread owns it now
  if (started != nullptr) {
    started->id_ = static_cast<uintptr_t>(thread);
    started->known_ = true;
  }
  return true;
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
