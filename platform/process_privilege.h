#pragma once

#include <cstdint>

// The priority class that SetProcessPriority uses when given 0 (Windows' real-time class).
inline constexpr int32_t kRealtimePriorityClass = 256;
inline constexpr int32_t kHighPriorityClass = 128;

// The class to ask of Windows for `priorityClass` (0: real time). Where real time would take
// effect, high instead: real-time workers can starve the threads that move the mouse and flush
// disk caches. Elsewhere Windows itself grants high for real time, so nothing changes there.
constexpr int32_t PriorityClassToAsk(int32_t priorityClass, bool realTimeTakesEffect) {
  const int32_t wanted = priorityClass != 0 ? priorityClass : kRealtimePriorityClass;
  return wanted == kRealtimePriorityClass && realTimeTakesEffect ? kHighPriorityClass : wanted;
}

// Enables the debug privilege in the process's own access token on the Windows NT family.
// Returns the adjustment's result (nonzero on success, which includes an account that does not
// hold the privilege), or 0 where there is no such privilege. Nothing depends on the outcome.
int32_t EnableDebugPrivilege();

// Sets the priority class of the process: `priorityClass`, or kRealtimePriorityClass when 0, as
// PriorityClassToAsk gives it. Systems without priority classes keep the priority as it is.
void SetProcessPriority(int32_t priorityClass);
