// Searches from the window's controls of a file system whose reads and listings hang or crawl,
// reached under Wine as a Z: path (tests/support/with-stall-fs mounts it and names it in
// VELQUIST_STALL_FS): the window answers all along, Stop gives it back within a second, and the
// next search lists exactly its own files. Wine cancels no blocked read, so what is held is left
// behind, and let go only after the next search.

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/search_state.h"
#include "platform/win32/utf16.h"
#include "tests/support/stall_cases.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/win32/window_test_fixture.h"
#include "ui/window_ops.h"

namespace {

bool AllThreadsReturned(DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (searchState.runningWorkers > 0 && GetTickCount64() < deadline) Sleep(5);
  return searchState.runningWorkers == 0;
}

// Releases the held calls until every thread has returned: under Wine one read of a file reaches
// the file system as more than one request, each held anew. Whether they all returned within a
// few seconds.
bool LetGoOfHeldCalls(const std::string& root) {
  for (int round = 0; round < 50; ++round) {
    ReleaseHeldCalls(root);
    if (AllThreadsReturned(100)) return true;
  }
  return false;
}

// Timer ticks of the window's thread: the longest time between two.
ULONGLONG lastTick = 0;
ULONGLONG longestTickGap = 0;
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  const ULONGLONG now = GetTickCount64();
  longestTickGap = std::max(longestTickGap, now - lastTick);
  lastTick = now;
}

// Clicks Stop once, from the search's own message processing, as a user's click would arrive.
ULONGLONG stoppedAt = 0;
void CALLBACK ClickStop(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  stoppedAt = GetTickCount64();
  Click(ControlId::图形按钮停止);
}

class Win32StalledSearch : public testing::TestWithParam<StallRun> {};

TEST_P(Win32StalledSearch, StopGivesTheWindowBackAndTheNextSearchListsOnlyItsOwnFiles) {
  const std::string root = StallFolderUnderWine();
  if (root.empty())
    GTEST_SKIP() << "no stalling file system is mounted (tests/support/with-stall-fs)";
  const StallCase& stall = GetParam().stall;
  std::string folder = root + stall.folder;
  OpenWindow window;
  ChooseFolder(folder);

  // Another program's message is answered within a second all along; so is the window's timer.
  std::atomic<bool> searching = true;
  std::atomic<bool> otherProgramDone = false;
  std::atomic<DWORD> slowestAnswerMs = 0;
  std::thread otherProgram([&, handle = window.Handle()] {
    while (searching) {
      const ULONGLONG sent = GetTickCount64();
      DWORD_PTR answer = 0;
      const bool answered = SendMessageTimeoutW(handle, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer);
      const DWORD took = answered ? static_cast<DWORD>(GetTickCount64() - sent) : 5000;
      if (took > slowestAnswerMs) slowestAnswerMs = took;
      Sleep(20);
    }
    otherProgramDone = true;
  });
  lastTick = GetTickCount64();
  longestTickGap = 0;
  const UINT_PTR ticker = SetTimer(nullptr, 0, 20, Tick);
  // Stop is clicked 1.5 s after Start, as a user would after a while.
  stoppedAt = 0;
  SetTimer(nullptr, 0, 1500, ClickStop);
  SearchFromControls("needle", stall.includeSubfolders, GetParam().threadCountIndex);
  const ULONGLONG idleAt = GetTickCount64();
  KillTimer(nullptr, ticker);
  // Its last message is answered here.
  searching = false;
  PumpUntil([&] { return otherProgramDone.load(); });
  otherProgram.join();

  ASSERT_NE(stoppedAt, 0u) << "the search ended before Stop";
  EXPECT_LT(idleAt - stoppedAt, 1000u);
  EXPECT_LT(longestTickGap, 250u);
  EXPECT_LT(slowestAnswerMs.load(), 1000u);
  EXPECT_GE(SummaryCount(mainWindow->status.Text(0)), 0);
  EXPECT_TRUE(Enabled(ControlId::图形按钮开始));
  EXPECT_FALSE(Enabled(ControlId::图形按钮停止));
  std::vector<std::string> findable;
  for (std::string path : stall.findable) {
    std::replace(path.begin(), path.end(), '/', '\\');
    findable.push_back(path);
  }
  EXPECT_THAT(ListedCaptions(), testing::IsSubsetOf(findable));
  if (stall.leavesACallBehind) {
    EXPECT_GT(searchState.runningWorkers, 0) << "Wine cancels no read, so one is left behind";
  } else {
    EXPECT_TRUE(AllThreadsReturned(2000)) << "a crawling read did not give up after its block";
  }

  // Wine lists folders under one lock per process, so a listing it holds would hold every later
  // one: it is let go before the next search there. Windows itself has no such lock.
  if (stall.listingHangs) {
    EXPECT_TRUE(LetGoOfHeldCalls(root));
  }

  // The next search, elsewhere, while a read left behind is still held.
  TempTree elsewhere;
  elsewhere.AddFiles({{"one.txt", "needle"}, {"two.txt", "hay"}, {"sub/three.txt", "needle"}});
  ChooseFolder(WithoutSeparator(elsewhere));
  SearchFromControls("needle", true, GetParam().threadCountIndex);
  ASSERT_TRUE(WaitForFrame());
  EXPECT_THAT(ListedCaptions(), testing::UnorderedElementsAre("one.txt", "sub\\three.txt"));

  // What was left behind, once let go, adds nothing.
  EXPECT_TRUE(LetGoOfHeldCalls(root));
  HandleQueuedMessages();
  EXPECT_EQ(CountResults(), 2);
  EXPECT_EQ(SummaryCount(mainWindow->status.Text(0)), 2);
}

INSTANTIATE_TEST_SUITE_P(FileSystems, Win32StalledSearch, testing::ValuesIn(StallRuns()),
                         [](const testing::TestParamInfo<StallRun>& info) {
                           return StallRunName(info.param);
                         });

}  // namespace
