#include "engine/batch_wait.h"

#include <cstdint>

#include "engine/search_state.h"
#include "engine/window_ops.h"

void WaitForBatch(int32_t startedCount) {
  // Published before the count is tested: a worker that finishes after the test sees it.
  searchState.awaitedCount = startedCount;
  while (searchState.finishedCount < startedCount) {
    // Ends early when the last worker reports, so a batch of small files costs no fixed 10 ms.
    WaitForWorkerReport(10);
    PumpMessages();
  }
  searchState.awaitedCount = INT32_MAX;
}

void ReportWorkerFinished() {
  searchState.searchLock->Enter();
  const int32_t finished = searchState.finishedCount.fetch_add(1) + 1;
  searchState.searchLock->Leave();
  if (finished >= searchState.awaitedCount) WakeWorkerWait();
}
