#pragma once

#include <cstdint>

struct SlotWorker;

// Keeps the window responsive until `startedCount` workers of the batch have finished: test the
// count, wait at most 10 ms, pump messages, repeat. Gives up once Stop's grace is over: the
// workers still running are then left behind (LeaveBatchBehind) and the result is false.
bool WaitForBatch(int32_t startedCount);

// Gives up the current batch: its workers that have not reported are asked to give up their
// reads and can no longer count for a batch or add a row; rows already on their way are taken
// first. The next batch counts from 0.
void LeaveBatchBehind();

// A worker that found its file's pattern asks here whether its batch still takes the row; true
// means it must hand the row over and then report with `appended` set.
bool BeginAppend(SlotWorker& worker);

// Counts a worker's report for its batch and wakes the batch wait when it was the last one the
// wait needs: waking it for every report would cost a switch of threads per file for nothing.
// A worker whose batch was left behind counts for nothing.
void ReportWorkerFinished(SlotWorker& worker, bool appended);
