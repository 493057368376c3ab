#include "engine/batch_wait.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/search_state.h"
#include "engine/slot_worker.h"
#include "engine/stop_request.h"
#include "platform/timing.h"
#include "tests/engine/search_fixture.h"
#include "tests/support/fake_window.h"

namespace {

using BatchWaitTest = SearchFixture;

// Workers of the current batch, as StartSlotWorker would make them, without threads.
std::vector<SlotWorker> BatchOf(int32_t count) {
  std::vector<SlotWorker> workers(static_cast<size_t>(count));
  for (SlotWorker& worker : workers) worker.batch = searchState.currentBatch;
  return workers;
}

TEST_F(BatchWaitTest, OnlyTheLastReportOfABatchWakesTheWait) {
  constexpr int32_t kBatch = 20;
  std::vector<SlotWorker> workers = BatchOf(kBatch);
  searchState.awaitedCount = kBatch;
  for (int32_t report = 0; report < kBatch - 1; ++report)
    ReportWorkerFinished(workers[report], false);
  EXPECT_EQ(WakeCount(), 0);
  ReportWorkerFinished(workers.back(), false);
  EXPECT_EQ(WakeCount(), 1);

  // Every worker has reported, so the wait returns at once and is waiting for nobody after.
  EXPECT_TRUE(WaitForBatch(kBatch));
  EXPECT_EQ(searchState.finishedCount, kBatch);
  EXPECT_EQ(searchState.awaitedCount, INT32_MAX);
}

TEST_F(BatchWaitTest, ReportsBeforeTheWaitBeginsWakeNothingAndDoNotHoldItUp) {
  std::vector<SlotWorker> workers = BatchOf(2);
  ReportWorkerFinished(workers[0], false);
  ReportWorkerFinished(workers[1], false);
  EXPECT_EQ(WakeCount(), 0);
  EXPECT_TRUE(WaitForBatch(2));
  EXPECT_EQ(fakeWindow.pumpCount, 0);
}

TEST_F(BatchWaitTest, AWorkerOfABatchLeftBehindNeitherCountsNorAddsARow) {
  Prepare("x", 2);
  std::vector<SlotWorker> leftBehind = BatchOf(2);
  ASSERT_TRUE(BeginAppend(leftBehind[0]));
  // Its row is on its way when the batch is given up: the row is taken first, as the window's
  // thread takes it while pumping.
  fakeWindow.onPump = [&] { ReportWorkerFinished(leftBehind[0], true); };
  LeaveBatchBehind();
  EXPECT_EQ(searchState.appendingCount, 0);
  EXPECT_EQ(searchState.finishedCount, 0);

  // The other one comes back from its read only during the next batch.
  std::vector<SlotWorker> next = BatchOf(1);
  EXPECT_FALSE(BeginAppend(leftBehind[1]));
  ReportWorkerFinished(leftBehind[1], false);
  EXPECT_EQ(searchState.finishedCount, 0);
  ReportWorkerFinished(next[0], false);
  EXPECT_EQ(searchState.finishedCount, 1);
}

TEST_F(BatchWaitTest, GivesUpOnlyOnceStopsGraceIsOver) {
  Prepare("x");
  std::vector<SlotWorker> workers = BatchOf(1);
  searchState.stopClicked = true;
  searchState.stopTick = TickMs();
  int32_t pumpsWhileGraceRuns = 0;
  fakeWindow.onPump = [&] { pumpsWhileGraceRuns += StopGraceIsOver() ? 0 : 1; };
  EXPECT_FALSE(WaitForBatch(1));
  EXPECT_GE(ElapsedMs(searchState.stopTick, TickMs()), kStopGraceMs);
  EXPECT_GT(pumpsWhileGraceRuns, 0);
  EXPECT_FALSE(BeginAppend(workers[0])) << "the batch was left behind";
}

}  // namespace
