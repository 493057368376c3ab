// Searches of a file system whose reads and listings hang or crawl, as on a network share whose
// server went away or a slow disk: Stop gives the window back within a second, the window is
// served all along, and whatever is left behind never touches the next search.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/commands.h"
#include "engine/search_state.h"
#include "tests/engine/search_fixture.h"
#include "tests/support/fake_window.h"
#include "tests/support/stall_cases.h"
#include "tests/support/stall_fs_mount.h"
#include "tests/support/temp_tree.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using ::testing::UnorderedElementsAre;

constexpr char kNeedle[] = "needle";

bool StallInEffect(const StallCounters& counters) {
  return counters.blocked > 0 || counters.crawling > 0;
}

class StalledSearchTest : public SearchFixture, public ::testing::WithParamInterface<StallRun> {
 protected:
  void SetUp() override {
    if (const std::string why = StallFsMount::WhyUnavailable(); !why.empty()) GTEST_SKIP() << why;
    SearchFixture::SetUp();
    mount = std::make_unique<StallFsMount>(StallCaseEntries());
  }

  // Every stalled call is let go before the fixture waits for the threads to return.
  void TearDown() override {
    if (mount != nullptr) mount->ReleaseAll();
    SearchFixture::TearDown();
    mount.reset();
  }

  std::unique_ptr<StallFsMount> mount;
};

TEST_P(StalledSearchTest, StopGivesTheWindowBackAndTheNextSearchListsOnlyItsOwnFiles) {
  const StallCase& stall = GetParam().stall;
  searchState.searchFolder = mount->PathOf(stall.folder) + "/";
  fakeWindow.searchText = kNeedle;
  fakeWindow.threadCountIndex = GetParam().threadCountIndex;
  fakeWindow.includeSubfolders = stall.includeSubfolders;

  // The window is served all along: no gap between two pumps is long. Stop is clicked once the
  // file system holds a call, as a user would after a while.
  Clock::time_point lastPump = Clock::now();
  milliseconds longestGap(0);
  Clock::time_point stoppedAt;
  fakeWindow.onPump = [&] {
    const Clock::time_point now = Clock::now();
    longestGap = std::max(longestGap, std::chrono::duration_cast<milliseconds>(now - lastPump));
    lastPump = now;
    if (stoppedAt == Clock::time_point() && StallInEffect(mount->Counters())) {
      stoppedAt = now;
      OnStopClick();
    }
  };
  lastPump = Clock::now();
  OnStartClick();
  const Clock::time_point idleAt = Clock::now();

  ASSERT_NE(stoppedAt, Clock::time_point()) << "the file system never held a call";
  EXPECT_LT(idleAt - stoppedAt, milliseconds(1000));
  EXPECT_LT(longestGap, milliseconds(250));
  EXPECT_THAT(fakeWindow.statusText[0], ::testing::StartsWith("  搜索完毕，总耗时"));
  EXPECT_TRUE(fakeWindow.enabled[WindowControl::图形按钮开始]);
  EXPECT_FALSE(fakeWindow.enabled[WindowControl::图形按钮停止]);
  EXPECT_THAT(ResultCaptions(), ::testing::IsSubsetOf(stall.findable));
  // What Stop left unsearched is not a file that could not be searched.
  EXPECT_EQ(fakeWindow.unsearchedCount, 0) << fakeWindow.unsearchedTip;

  // An interrupted call gives up at once; one that ignores interrupts stays until released.
  const bool stuck = stall.leavesACallBehind && !stall.interruptible;
  if (!stuck) {
    const Clock::time_point deadline = Clock::now() + milliseconds(2000);
    while (searchState.runningWorkers > 0 && Clock::now() < deadline)
      std::this_thread::sleep_for(milliseconds(5));
    EXPECT_EQ(searchState.runningWorkers, 0) << "a thread is still held by the file system";
  } else {
    EXPECT_GT(searchState.runningWorkers, 0);
  }

  // The next search, elsewhere, while anything left behind may still be held.
  fakeWindow.onPump = nullptr;
  TempTree elsewhere;
  elsewhere.AddFiles({{"one.txt", kNeedle}, {"two.txt", "hay"}, {"sub/three.txt", kNeedle}});
  searchState.searchFolder = elsewhere.Folder();
  fakeWindow.includeSubfolders = true;
  OnStartClick();
  EXPECT_THAT(ResultCaptions(), UnorderedElementsAre("one.txt", "sub/three.txt"));

  // What was left behind, once let go, adds nothing to it.
  mount->ReleaseAll();
  AwaitReturningWorkers();
  EXPECT_THAT(ResultCaptions(), UnorderedElementsAre("one.txt", "sub/three.txt"));
  EXPECT_THAT(fakeWindow.statusText[0], ::testing::EndsWith("找到文件总数2"));
}

INSTANTIATE_TEST_SUITE_P(FileSystems, StalledSearchTest, ::testing::ValuesIn(StallRuns()),
                         [](const auto& info) { return StallRunName(info.param); });

}  // namespace
