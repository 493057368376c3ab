#include "engine/batch_wait.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "engine/search_state.h"
#include "tests/engine/search_fixture.h"
#include "tests/support/fake_window.h"

namespace {

using BatchWaitTest = SearchFixture;

TEST_F(BatchWaitTest, OnlyTheLastReportOfABatchWakesTheWait) {
  constexpr int32_t kBatch = 20;
  searchState.awaitedCount = kBatch;
  for (int32_t report = 1; report < kBatch; ++report) ReportWorkerFinished();
  EXPECT_EQ(WakeCount(), 0);
  ReportWorkerFinished();
  EXPECT_EQ(WakeCount(), 1);

  // Every worker has reported, so the wait returns at once and is waiting for nobody after.
  WaitForBatch(kBatch);
  EXPECT_EQ(searchState.finishedCount, kBatch);
  EXPECT_EQ(searchState.awaitedCount, INT32_MAX);
}

TEST_F(BatchWaitTest, ReportsBeforeTheWaitBeginsWakeNothingAndDoNotHoldItUp) {
  searchState.finishedCount = 0;
  ReportWorkerFinished();
  ReportWorkerFinished();
  EXPECT_EQ(WakeCount(), 0);
  WaitForBatch(2);
  EXPECT_EQ(fakeWindow.pumpCount, 0);
}

}  // namespace
