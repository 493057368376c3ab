#pragma once

#include <cstdint>

// Suspends the calling thread for `milliseconds`.
void SleepMs(int32_t milliseconds);

// Milliseconds since the system started, wrapping around at 2^32.
uint32_t TickMs();
