#include "engine/flat_scan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <thread>

#include "engine/search_state.h"
#include "engine/slot_worker.h"
#include "engine/status_texts.h"
#include "platform/timing.h"
#include "tests/engine/search_fixture.h"

namespace {

constexpr int32_t kFiveThreads = 2;

class FlatScanTest : public SearchFixture {
 protected:
  // Adds files "01" .. "NN", each holding the pattern.
  void AddNumberedFiles(int count) {
    for (int i = 1; i <= count; ++i) tree.AddFile(Numbered(i), "has needle");
  }
  static std::string Numbered(int i) {
    char name[8];
    std::snprintf(name, sizeof name, "%02d", i);
    return name;
  }

  // Records the slot texts each time a message pump shows them changed.
  void RecordSlotsAtPumps() {
    fakeWindow.onPump = [this] {
      if (slotHistory.empty() || slotHistory.back() != searchState.slotPaths)
        slotHistory.push_back(searchState.slotPaths);
    };
  }

  std::vector<std::vector<std::string>> slotHistory;
};

MATCHER(IsSummaryWithNoRows, "") {
  return std::regex_match(arg, std::regex("  搜索完毕，总耗时[0-9]+毫秒。找到文件总数0"));
}

TEST_F(FlatScanTest, SearchesFirstEntryAloneAndTheRestInBatchesOfMaxThreads) {
  AddNumberedFiles(12);
  Prepare("needle", kFiveThreads);
  RecordSlotsAtPumps();
  RunFlatScan();

  using Slots = std::vector<std::string>;
  const std::vector<Slots> expected = {
      {"02", "", "", "", ""},         {"02", "03", "", "", ""},
      {"02", "03", "04", "", ""},     {"02", "03", "04", "05", ""},
      {"02", "03", "04", "05", "06"}, {"07", "03", "04", "05", "06"},
      {"07", "08", "04", "05", "06"}, {"07", "08", "09", "05", "06"},
      {"07", "08", "09", "10", "06"}, {"07", "08", "09", "10", "11"},
      {"12", "08", "09", "10", "11"},
  };
  const Slots afterLastBatch = {"12", "", "", "", ""};
  EXPECT_EQ(searchState.slotPaths, afterLastBatch);
  // Pumps while the listing or the first file is awaited show those alone.
  const auto firstBatch = std::find(slotHistory.begin(), slotHistory.end(), expected[0]);
  for (auto before = slotHistory.begin(); before != firstBatch; ++before)
    EXPECT_TRUE(*before == Slots(5, "") || *before == Slots({"01", "", "", "", ""}));
  slotHistory.erase(slotHistory.begin(), firstBatch);
  // Pumps while the last batch is awaited may already show its emptied slots.
  if (slotHistory.back() == afterLastBatch) slotHistory.pop_back();
  EXPECT_EQ(slotHistory, expected);
  EXPECT_EQ(searchState.noMoreFiles, 1);
  EXPECT_EQ(searchState.finishedCount, 0);

  // The first file's row comes before any batch starts, and no row from the window's thread,
  // which never reads a file itself.
  const std::vector<ResultRow> rows = ResultRows();
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0].caption, "01");
  for (const ResultRow& row : rows) EXPECT_NE(row.appendedBy, std::this_thread::get_id());
}

TEST_F(FlatScanTest, BatchThatFindsListingExhaustedStartsNothing) {
  AddNumberedFiles(6);
  Prepare("needle", kFiveThreads);
  RecordSlotsAtPumps();
  RunFlatScan();

  EXPECT_EQ(slotHistory.back(), (std::vector<std::string>{"02", "03", "04", "05", "06"}));
  EXPECT_EQ(searchState.slotPaths, std::vector<std::string>(5, ""));
  EXPECT_EQ(CountResults(), 6);
}

TEST_F(FlatScanTest, SingleEntryIsSearchedByOneWorkerAndNoBatchStarts) {
  tree.AddFile("only.txt", "needle");
  Prepare("needle");
  RunFlatScan();

  const std::vector<ResultRow> rows = ResultRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].appendedBy, std::this_thread::get_id());
  EXPECT_EQ(searchState.slotWorkers[0]->slotText, "only.txt");
  EXPECT_EQ(searchState.slotWorkers[1], nullptr);
}

TEST_F(FlatScanTest, FolderWithoutFilesShowsSummaryWithNoRows) {
  tree.AddFolder("subfolder-only");
  const std::string folders[] = {tree.Folder(), tree.Folder() + "missing/"};
  for (const std::string& folder : folders) {
    ResetFakeWindow();
    searchState.searchFolder = folder;
    Prepare("needle");
    RunFlatScan();
    EXPECT_THAT(fakeWindow.statusText[0], IsSummaryWithNoRows()) << folder;
    EXPECT_EQ(searchState.slotWorkers[0], nullptr) << folder;
  }
}

TEST_F(FlatScanTest, ListsMatchingFilesOnlyAndNeverItsSubfolders) {
  tree.AddFiles({{"a.txt", "needle"}, {"b.txt", "nothing"}, {"sub/c.txt", "needle"}});
  Prepare("needle");
  RunFlatScan();
  EXPECT_EQ(ResultCaptions(), std::vector<std::string>{"a.txt"});
}

TEST_F(FlatScanTest, StopDuringBatchCompletesItAndSearchesNothingLater) {
  AddNumberedFiles(20);
  Prepare("needle", kFiveThreads);
  fakeWindow.onPump = [] { searchState.stopRequested = 1; };
  RunFlatScan();

  std::vector<std::string> captions = ResultCaptions();
  std::sort(captions.begin(), captions.end());
  EXPECT_EQ(captions, (std::vector<std::string>{"01", "02", "03", "04", "05", "06"}));
  EXPECT_EQ(searchState.stopRequested, 0);
  EXPECT_EQ(CallsStartingWith("SetStatusText 0").size(), 1u);
}

TEST_F(FlatScanTest, EndsWithBeepThenSummaryAndLeavesPartOneAlone) {
  tree.AddFiles({{"a.txt", "needle"}, {"b.txt", "needle"}, {"c.txt", "hay"}});
  fakeWindow.statusText[1] = "7";
  Prepare("needle");
  RunFlatScan();

  const std::vector<std::string> tail(fakeWindow.calls.end() - 2, fakeWindow.calls.end());
  ASSERT_EQ(tail[0], "SoundBeep");
  EXPECT_TRUE(std::regex_match(
      tail[1], std::regex("SetStatusText 0   搜索完毕，总耗时[0-9]+毫秒。找到文件总数2")));
  EXPECT_TRUE(CallsStartingWith("SetStatusText 1").empty());
  EXPECT_EQ(fakeWindow.statusText[1], "7");
}

TEST(SearchSummaryTest, ReadsElapsedTimeAcrossTickWrapAndJoinsTheLine) {
  EXPECT_EQ(ElapsedMs(100, 350), 250);
  EXPECT_EQ(ElapsedMs(0xFFFFFFF0u, 0x10u), 32);
  EXPECT_EQ(ElapsedMs(0x7FFFFFFFu, 0x80000004u), 5);
  EXPECT_EQ(SearchSummaryText(1234, 56), "  搜索完毕，总耗时1234毫秒。找到文件总数56");
}

}  // namespace
