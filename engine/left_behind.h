#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Threads of a search that were given up while they may be blocked in a call (a dead network
// share). One interrupt is not enough: on POSIX a signal that lands between a thread's check of
// its flag and the start of its call is spent before the call begins, and Windows cancels only a
// call already in progress. So each one is interrupted again at later pumps until it has ended.
class LeftBehindThreads {
 public:
  // Keeps `interruptUnlessEnded`, which interrupts the thread unless it has reported and answers
  // whether it had not, and calls it now and at later pumps until it answers false.
  void Leave(std::function<bool()> interruptUnlessEnded);
  // Interrupts again every left-behind thread that has not ended, at most every kReinterruptMs:
  // cheap enough for every pump.
  void Reinterrupt();
  // Interrupts again at once every left-behind thread that has not ended, as at close.
  void InterruptNow();
  bool Empty() const { return threads_.empty(); }
  // Forgets them all and releases what they held.
  void Clear();

 private:
  std::vector<std::function<bool()>> threads_;
  // When they were last interrupted.
  uint32_t interruptTick_ = 0;
};

// A thread that has not reached its call yet is asked again this much later.
inline constexpr int32_t kReinterruptMs = 50;
