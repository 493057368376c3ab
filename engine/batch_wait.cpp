#include "engine/batch_wait.h"

#include "engine/search_state.h"
#include "engine/window_ops.h"

void WaitForBatch(int32_t startedCount) {
  while (searchState.finishedCount < startedCount) {
    // Ends early when a worker reports, so a batch of small files costs no fixed 10 ms.
    WaitForWorkerReport(10);
    PumpMessages();
  }
}
