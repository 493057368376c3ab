#pragma once

#include <cstdint>

// Suspends the calling thread for `milliseconds`.
void SleepMs(int32_t milliseconds);

// Milliseconds since the system started, wrapping around at 2^32.
uint32_t TickMs();

// Milliseconds from `startTick` to `nowTick`, true across a wrap of the 32-bit tick.
inline int32_t ElapsedMs(uint32_t startTick, uint32_t nowTick) {
  return static_cast<int32_t>(nowTick - startTick);
}
