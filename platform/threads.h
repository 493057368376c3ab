#pragma once

#include <cstdint>

// Runs entry(argument) on a new detached thread, one step above normal priority where the system
// allows it (best effort). Nobody joins the thread; it ends when entry returns.
// Returns false when no thread could be made; entry has then not run.
bool StartDetachedThread(void (*entry)(int32_t argument), int32_t argument);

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
