#include "engine/batch_wait.h"

#include <cstdint>
#include <memory>

#include "engine/flat_scan.h"
#include "engine/left_behind.h"
#include "engine/search_state.h"
#include "engine/slot_worker.h"
#include "engine/window_ops.h"
#include "platform/timing.h"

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

}  // namespace

bool StopGraceIsOver() {
  return searchState.stopClicked && ElapsedMs(searchState.stopTick, TickMs()) >= kStopGraceMs;
}

bool WaitForBatch(int32_t startedCount) {
  // Published before the count is tested: a worker that finishes after the test sees it.
  searchState.awaitedCount = startedCount;
  // Also before the loop: a batch of small files may end before its wait ever pumps.
  ReinterruptLeftBehind();
  while (searchState.finishedCount < startedCount) {
    if (StopGraceIsOver()) {
      searchState.awaitedCount = INT32_MAX;
      LeaveBatchBehind();
      return false;
    }
    // Ends early when the last worker reports, so a batch of small files costs no fixed 10 ms.
    WaitForWorkerReport(10);
    PumpMessages();
    ReinterruptLeftBehind();
  }
  searchState.awaitedCount = INT32_MAX;
  return true;
}

void LeaveBatchBehind() {
  searchState.searchLock->Enter();
  ++searchState.currentBatch;
  searchState.searchLock->Leave();
  for (const std::shared_ptr<SlotWorker>& worker : searchState.slotWorkers) {
    if (worker != nullptr) LeaveThreadBehind([worker] { return InterruptUnlessReported(*worker); });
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
  const int32_t finished = counts ? searchState.finishedCount.fetch_add(1) + 1 : 0;
  searchState.searchLock->Leave();
  if (counts && finished >= searchState.awaitedCount) WakeWorkerWait();
}
