#pragma once

#include <cstdint>

// Keeps the window responsive until `startedCount` workers of the batch have finished: test the
// count, wait at most 10 ms, pump messages, repeat.
void WaitForBatch(int32_t startedCount);
