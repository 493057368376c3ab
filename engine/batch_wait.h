#pragma once

#include <cstdint>

// Keeps the window responsive until `startedCount` workers of the batch have finished: test the
// count, wait at most 10 ms, pump messages, repeat.
void WaitForBatch(int32_t startedCount);

// Counts a worker's report and wakes the batch wait when it was the last one the wait needs:
// waking it for every report would cost a switch of threads per file for nothing.
void ReportWorkerFinished();
