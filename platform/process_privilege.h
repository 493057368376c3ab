#pragma once

#include <cstdint>

// The priority class that SetProcessPriority uses when given 0 (Windows' real-time class).
inline constexpr int32_t kRealtimePriorityClass = 256;

// Enables the debug privilege in the process's own access token on the Windows NT family.
// Returns the adjustment's result (nonzero on success, which includes an account that does not
// hold the privilege), or 0 where there is no such privilege. Nothing depends on the outcome.
int32_t EnableDebugPrivilege();

// Sets the priority class of the process: `priorityClass`, or kRealtimePriorityClass when 0.
// Systems without priority classes keep the priority as it is.
void SetProcessPriority(int32_t priorityClass);
