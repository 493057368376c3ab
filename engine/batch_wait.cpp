#include "engine/batch_wait.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/displayed_path.h"
#include "engine/left_behind.h"
#include "engine/search_state.h"
#include "engine/slot_worker.h"
#include "engine/stop_request.h"
#include "engine/window_ops.h"

namespace {

bool InterruptUnlessReported(SlotWorker& worker) {
  searchState.searchLock->Enter();
  // Under the lock a worker that has not reported is still running, so its thread still exists.
  // One handing its row over waits for the window's thread, not for a file.
  if (!worker.reported && !worker.appending) worker.thread.InterruptBlockingCall();
  const bool running = !worker.reported;
  searchState.searchLock->Leave();
  return running;
}

// Notes the files of the batch's slots that were not searched, in slot order, which is the order
// of the listing. Only reports that counted: a worker left behind was stopped, not refused.
void RecordUnsearchedSlots(int32_t startedCount) {
  searchState.searchLock->Enter();
  const size_t slotCount =
      std::min(static_cast<size_t>(startedCount), searchState.slotWorkers.size());
  for (size_t slot = 1; slot <= slotCount; ++slot) {
    const SlotWorker* worker = searchState.slotWorkers[slot - 1].get();
    if (worker == nullptr || !worker->counted || !worker->unsearched) continue;
    searchState.unsearched.Add(DisplayedPath(worker->slotText, worker->terms->folder),
                               *worker->unsearched, false);
  }
  searchState.searchLock->Leave();
}

}  // namespace

bool WaitForBatch(int32_t startedCount) {
  // Published before the count is tested: a worker that finishes after the test sees it.
  searchState.awaitedCount = startedCount;
  bool allReported = true;
  // Also before the loop: a batch of small files may end before its wait ever pumps.
  searchState.leftBehind.Reinterrupt();
  while (searchState.finishedCount < startedCount) {
    if (StopGraceIsOver()) {
      searchState.awaitedCount = INT32_MAX;
      LeaveBatchBehind();
      allReported = false;
      break;
    }
    // Returns as soon as the last worker reports, so a batch of small files costs no whole 10 ms.
    WaitForWorkerReport(10);
    PumpMessages();
    searchState.leftBehind.Reinterrupt();
  }
  searchState.awaitedCount = INT32_MAX;
  RecordUnsearchedSlots(startedCount);
  return allReported;
}

void LeaveBatchBehind() {
  searchState.searchLock->Enter();
  ++searchState.currentBatch;
  searchState.searchLock->Leave();
  for (const std::shared_ptr<SlotWorker>& worker : searchState.slotWorkers) {
    if (worker != nullptr)
      searchState.leftBehind.Leave([worker] { return InterruptUnlessReported(*worker); });
  }
  // A row handed over before the batch was given up belongs to this search; the window's thread
  // takes it while pumping.
  while (searchState.appendingCount > 0) {
    WaitForWorkerReport(10);
    PumpMessages();
  }
  searchState.finishedCount = 0;
}

bool BeginAppend(SlotWorker& worker) {
  searchState.searchLock->Enter();
  const bool taken = worker.batch == searchState.currentBatch;
  worker.appending = taken;
  if (taken) searchState.appendingCount.fetch_add(1);
  searchState.searchLock->Leave();
  return taken;
}

void ReportWorkerFinished(SlotWorker& worker, bool appended) {
  searchState.searchLock->Enter();
  if (appended) searchState.appendingCount.fetch_sub(1);
  worker.reported = true;
  const bool counts = worker.batch == searchState.currentBatch;
  worker.counted = counts;
  const int32_t finished = counts ? searchState.finishedCount.fetch_add(1) + 1 : 0;
  searchState.searchLock->Leave();
  if (counts && finished >= searchState.awaitedCount) WakeWorkerWait();
}
