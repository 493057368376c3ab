#pragma once

#include <cstdint>

// What the starter of a thread keeps of it: enough to ask it to give up a call that blocks. Its
// owner must know that the thread has not yet ended whenever it interrupts it.
class RunningThread {
 public:
  RunningThread() = default;
  ~RunningThread();
  RunningThread(RunningThread&& other) noexcept;
  RunningThread& operator=(RunningThread&& other) noexcept;
  RunningThread(const RunningThread&) = delete;
  RunningThread& operator=(const RunningThread&) = delete;

  // Asks the thread to give up the open, read or listing it is blocked in (a dead network share):
  // where the file system lets the call be interrupted, it returns as failed; otherwise the thread
  // goes on waiting.
  void InterruptBlockingCall() const;

 private:
  friend bool StartDetachedThread(void (*)(intptr_t), intptr_t, RunningThread*);
  uintptr_t id_ = 0;
  bool known_ = false;
};

// Runs entry(argument) on a new detached thread, one step above normal priority where the system
// allows it (best effort). Nobody joins the thread; it ends when entry returns. With `started`,
// the thread is kept there for InterruptBlockingCall (on Windows its handle stays open until
// `started` is destroyed). Returns false when no thread could be made; entry has then not run.
bool StartDetachedThread(void (*entry)(intptr_t argument), intptr_t argument,
                         RunningThread* started = nullptr);

// Runs the calling thread at the workers' priority, one step above normal where the system allows
// it, until the scope ends. The thread that starts the workers would otherwise lose its core to
// each worker it has just started, and start the rest of a batch late.
class WorkerPriorityScope {
 public:
  WorkerPriorityScope();
  ~WorkerPriorityScope();
  WorkerPriorityScope(const WorkerPriorityScope&) = delete;
  WorkerPriorityScope& operator=(const WorkerPriorityScope&) = delete;

 private:
  int previous_ = 0;
  bool raised_ = false;
};
