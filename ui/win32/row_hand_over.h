#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/win32/result_list.h"

// Rows that workers hand to the window's thread. A worker waits until the window's thread has
// taken its row, so the row is in the list when the worker's AppendResult returns. Cheaper than a
// SendMessage per row: a worker never touches the window system, which would make each one-file
// thread a GUI thread. A slim lock and condition variable, which wait without a call into the
// system while the other side is quick.
class RowHandOver {
 public:
  // Worker's side: queues `row` and returns once the window's thread has taken it.
  // `wake` tells the window's thread that a row is waiting.
  template <class Wake>
  void Give(const ListedRow& row, Wake wake) {
    AcquireSRWLockExclusive(&lock_);
    waiting_.push_back(&row);
    const uint64_t ticket = given_++;
    wake();
    while (takenCount_ <= ticket) SleepConditionVariableSRW(&taken_, &lock_, INFINITE, 0);
    ReleaseSRWLockExclusive(&lock_);
  }

  // Window's thread: passes every waiting row to `take`, in the order they were given, then lets
  // their workers go on. Returns whether there was any.
  template <class Take>
  bool TakeAll(Take take) {
    AcquireSRWLockExclusive(&lock_);
    const bool any = !waiting_.empty();
    for (const ListedRow* row : waiting_) take(*row);
    takenCount_ += waiting_.size();
    waiting_.clear();
    ReleaseSRWLockExclusive(&lock_);
    if (any) WakeAllConditionVariable(&taken_);
    return any;
  }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
  CONDITION_VARIABLE taken_ = CONDITION_VARIABLE_INIT;
  std::vector<const ListedRow*> waiting_;
  uint64_t given_ = 0;
  uint64_t takenCount_ = 0;
};
