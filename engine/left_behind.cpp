#include "engine/left_behind.h"

#include <utility>

#include "platform/timing.h"

void LeftBehindThreads::Leave(std::function<bool()> interruptUnlessEnded) {
  if (!interruptUnlessEnded()) return;
  threads_.push_back(std::move(interruptUnlessEnded));
  interruptTick_ = TickMs();
}

void LeftBehindThreads::Reinterrupt() {
  if (threads_.empty() || ElapsedMs(interruptTick_, TickMs()) < kReinterruptMs) return;
  InterruptNow();
}

void LeftBehindThreads::InterruptNow() {
  std::erase_if(threads_, [](const std::function<bool()>& interruptUnlessEnded) {
    return !interruptUnlessEnded();
  });
  interruptTick_ = TickMs();
}

void LeftBehindThreads::Clear() { std::vector<std::function<bool()>>().swap(threads_); }
