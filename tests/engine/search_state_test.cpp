#include <gtest/gtest.h>

#include <algorithm>

#include "engine/search_state.h"
#include "tests/engine/search_fixture.h"

namespace {

using PrepareSearchTest = SearchFixture;

TEST_F(PrepareSearchTest, TakesBlockSizeFromEveryChoice) {
  const int32_t expected[] = {262144, 524288, 1048576, 2097152, 10485760, 1024};
  for (int32_t index = 0; index < 6; ++index) {
    Prepare("x", 0, index);
    EXPECT_EQ(searchState.blockSize, expected[index]) << "choice " << index;
  }
}

TEST_F(PrepareSearchTest, TakesThreadCountFromEveryChoiceAndSizesZeroedSlots) {
  const int32_t expected[] = {1, 2, 5, 10, 20};
  for (int32_t index = 0; index < 5; ++index) {
    searchState.slotPaths.assign(7, "left over");
    Prepare("x", index, 5);
    EXPECT_EQ(searchState.maxThreads, expected[index]);
    ASSERT_EQ(searchState.slotPaths.size(), static_cast<size_t>(expected[index]));
    ASSERT_EQ(searchState.slotBuffers.size(), static_cast<size_t>(expected[index]));
    for (const std::string& path : searchState.slotPaths) EXPECT_EQ(path, "");
    for (const std::shared_ptr<ByteBuffer>& buffer : searchState.slotBuffers) {
      ASSERT_EQ(buffer->size(), 1024u);
      EXPECT_TRUE(std::all_of(buffer->begin(), buffer->end(), [](char c) { return c == 0; }));
    }
  }
}

TEST_F(PrepareSearchTest, InitialSelectionsReadQuarterMegabyteBlocksWithTwentyWorkers) {
  Prepare("x");
  EXPECT_EQ(searchState.blockSize, 262144);
  EXPECT_EQ(searchState.maxThreads, 20);
}

TEST_F(PrepareSearchTest, EnablesStopThenDisablesStartAndClearsRowsAndUnsearchedNotice) {
  AppendResult("row of an earlier search");
  fakeWindow.unsearchedCount = 2;
  searchState.unsearched.Add("a.txt", UnsearchedReason::Denied, false);
  searchState.finishedCount = 3;
  searchState.noMoreFiles = 1;
  Prepare("needle");

  const std::vector<std::string> expectedCalls = {"SetEnabled 图形按钮停止 1",
                                                  "SetEnabled 图形按钮开始 0",
                                                  "ShowUnsearchedNotice 0", "ClearResults"};
  EXPECT_EQ(fakeWindow.calls, expectedCalls);
  EXPECT_EQ(CountResults(), 0);
  EXPECT_EQ(searchState.unsearched.Count(), 0);
  EXPECT_EQ(searchState.finishedCount, 0);
  EXPECT_EQ(searchState.noMoreFiles, 0);
}

TEST_F(PrepareSearchTest, LeavesStopRequestAndStatusBarAlone) {
  searchState.stopRequested = 1;
  fakeWindow.statusText[0] = "hint";
  Prepare("x");
  EXPECT_EQ(searchState.stopRequested, 1);
  EXPECT_EQ(fakeWindow.statusText[0], "hint");
}

TEST(PrepareSearchDeathTest, ChoiceOutsideItsTableIsFatalWithMessage) {
  struct Case {
    int32_t blockSizeIndex;
    int32_t threadCountIndex;
    const char* message;
  };
  const Case cases[] = {
      {-1, 0, "Choice -1 of 组合框_单线内存 is outside its table"},
      {6, 0, "Choice 6 of 组合框_单线内存 is outside its table"},
      {0, -1, "Choice -1 of 组合框_最大线程组 is outside its table"},
      {0, 5, "Choice 5 of 组合框_最大线程组 is outside its table"},
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Case& c : cases) {
    ResetFakeWindow();
    fakeWindow.blockSizeIndex = c.blockSizeIndex;
    fakeWindow.threadCountIndex = c.threadCountIndex;
    EXPECT_EXIT(PrepareSearch(), ::testing::ExitedWithCode(EXIT_FAILURE), c.message);
  }
}

TEST_F(PrepareSearchTest, FreeSearchStateReleasesEverythingOnceNoWorkerRuns) {
  Prepare("needle");
  searchState.searchFolder = "/some/folder/";

  searchState.runningWorkers = 1;
  FreeSearchState();
  EXPECT_NE(searchState.searchLock, nullptr) << "a running worker still uses the lock";
  EXPECT_EQ(searchState.slotBuffers.size(), 20u);
  EXPECT_EQ(searchState.patternBytes, "needle");

  searchState.runningWorkers = 0;
  FreeSearchState();
  EXPECT_EQ(searchState.searchLock, nullptr);
  EXPECT_EQ(searchState.searchFolder, "");
  EXPECT_EQ(searchState.patternBytes, "");
  EXPECT_TRUE(searchState.slotBuffers.empty());
  EXPECT_TRUE(searchState.slotPaths.empty());
}

}  // namespace
