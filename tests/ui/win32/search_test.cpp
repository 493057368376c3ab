// Searches run from the window's own controls on fixture trees, what the window shows of them, and
// the hand-over of rows from the workers.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/search_state.h"
#include "platform/path_separator.h"
#include "platform/win32/utf16.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/win32/window_test_fixture.h"
#include "ui/window_ops.h"

namespace {

// A path below the fixture's root in the platform's spelling.
std::string Native(std::string relative) {
  std::replace(relative.begin(), relative.end(), '/', kPathSeparator);
  return relative;
}

std::set<std::string> AsSet(const std::vector<std::string>& captions) {
  return {captions.begin(), captions.end()};
}

std::vector<std::string> StoredCaptions() {
  std::vector<std::string> captions;
  for (int32_t row = 0; row < CountResults(); ++row) captions.push_back(GetResultCaption(row));
  return captions;
}

// Text the search box can carry into the ANSI code page, and its bytes there, as a file written in
// that code page holds them.
std::string AnsiWord() {
  switch (GetACP()) {
    case 936: return "搜索词";
    case 932: return "検索語";
    default: return "Café";
  }
}

std::string AnsiBytes(const std::string& utf8Text) {
  const std::wstring wide = ToUtf16(utf8Text);
  const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), size,
                      nullptr, nullptr);
  return bytes;
}

struct SearchCase {
  const char* name;
  bool ansiWord;
  bool includeSubfolders;
  std::vector<std::string> expected;
  std::string examined;
};

class SearchFromControlsTest : public testing::TestWithParam<SearchCase> {};

TEST_P(SearchFromControlsTest, ListsMatchingFilesAndSummary) {
  const SearchCase& search = GetParam();
  TempTree tree;
  tree.AddFiles({{"a.txt", "a needle here"},
                 {"b.txt", "nothing"},
                 {"c.bin", std::string("\0\1needle\2", 10)},
                 {"sub/d.txt", "needle"},
                 {"sub/g.txt", "needl"},
                 {"sub/deep/e.txt", "xx needle"},
                 {"sub/deep/f.txt", "xx " + AnsiBytes(AnsiWord()) + " yy"}});
  OpenWindow window;
  ChooseFolder(WithoutSeparator(tree));
  EXPECT_TRUE(Enabled(ControlId::图形按钮开始));
  EXPECT_TRUE(Enabled(ControlId::图形按钮停止));

  SearchFromControls(search.ansiWord ? AnsiWord() : "needle", search.includeSubfolders);

  std::set<std::string> wanted;
  for (const std::string& path : search.expected) wanted.insert(Native(path));
  EXPECT_EQ(AsSet(StoredCaptions()), wanted);
  EXPECT_EQ(SummaryCount(mainWindow->status.Text(0)), static_cast<int>(wanted.size()));
  EXPECT_EQ(mainWindow->status.Text(1), search.examined);
  EXPECT_TRUE(Enabled(ControlId::图形按钮开始));
  EXPECT_FALSE(Enabled(ControlId::图形按钮停止));
  // The list view and the status bar catch up with the next frame.
  ASSERT_TRUE(WaitForFrame());
  EXPECT_EQ(ListedCaptions(), StoredCaptions());
  EXPECT_EQ(SummaryCount(ShownStatusText(0)), static_cast<int>(wanted.size()));
  EXPECT_EQ(ShownStatusText(1), search.examined);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Searches, SearchFromControlsTest,
    testing::Values(
        SearchCase{"Flat", false, false, {"a.txt", "c.bin"}, ""},
        SearchCase{"Subfolders", false, true, {"a.txt", "c.bin", "sub/d.txt", "sub/deep/e.txt"}, "7"},
        SearchCase{"SubfoldersAnsiCodePageText", true, true, {"sub/deep/f.txt"}, "7"}),
    [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });
// clang-format on

TEST(SearchFromControls, StopClickedDuringSearchEndsItEarly) {
  constexpr int kFiles = 3000;
  TempTree tree;
  // Files in the root too, so that the root's own file pass has something to search.
  for (int i = 0; i < kFiles; ++i) {
    tree.AddFile(i % 31 == 0 ? std::to_string(i) + ".txt" : SpreadFilePath(i, 30), "needle");
  }
  OpenWindow window;
  ChooseFolder(WithoutSeparator(tree));
  bool stopWasEnabled = false;
  RunFromMessageLoop([&] {
    stopWasEnabled = Enabled(ControlId::图形按钮停止) && !Enabled(ControlId::图形按钮开始);
    Click(ControlId::图形按钮停止);
  });
  SearchFromControls("needle", true, 0);

  EXPECT_TRUE(stopWasEnabled);
  EXPECT_GT(CountResults(), 0);
  EXPECT_LT(CountResults(), kFiles);
  EXPECT_EQ(SummaryCount(mainWindow->status.Text(0)), CountResults());
  EXPECT_LT(std::stoi(mainWindow->status.Text(1)), kFiles);
  EXPECT_TRUE(Enabled(ControlId::图形按钮开始));
  EXPECT_FALSE(Enabled(ControlId::图形按钮停止));
  EXPECT_EQ(searchState.stopRequested, 0);
}

TEST(SearchFromControls, InputsStayUsableDuringSearch) {
  constexpr int kFiles = 300;
  TempTree tree;
  for (int i = 0; i < kFiles; ++i) tree.AddFile(SpreadFilePath(i, 3), "needle");
  TempTree other;
  OpenWindow window;
  ChooseFolder(WithoutSeparator(tree));
  bool searching = false;
  bool chooserEnabled = false;
  std::string hint;
  RunFromMessageLoop([&] {
    searching = !Enabled(ControlId::图形按钮开始);
    Click(ControlId::选择框_含子目录);
    hint = mainWindow->status.Text(0);
    chooserEnabled = Enabled(ControlId::图形按钮选择);
    ChooseFolder(other.Folder());
  });
  SearchFromControls("needle", true);

  EXPECT_TRUE(searching);
  EXPECT_TRUE(chooserEnabled);
  EXPECT_EQ(hint, "  请尽量减少搜索范围。文件多的情况下非常慢！");
  EXPECT_EQ(searchState.searchFolder, other.Folder());
  EXPECT_EQ(WindowTextOf(Control(ControlId::编辑框_目录路径)), other.Folder());
  // The running search kept its subfolder mode and listed every file it had placed.
  EXPECT_EQ(SendMessageW(Control(ControlId::选择框_含子目录), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(CountResults(), kFiles);
  EXPECT_EQ(SummaryCount(mainWindow->status.Text(0)), kFiles);
}

TEST(SearchSetup, ChosenFolderBecomesTheSearchFolderAndCancelKeepsIt) {
  TempTree tree;
  OpenWindow window;
  EXPECT_EQ(ChooseFolder(WithoutSeparator(tree)), "Please choose a catalogue");
  EXPECT_EQ(searchState.searchFolder, tree.Folder());
  EXPECT_EQ(WindowTextOf(Control(ControlId::编辑框_目录路径)), WithoutSeparator(tree));
  EXPECT_EQ(mainWindow->status.Text(0), tree.Folder());

  ChooseFolder("");
  EXPECT_EQ(searchState.searchFolder, tree.Folder());
  EXPECT_EQ(WindowTextOf(Control(ControlId::编辑框_目录路径)), WithoutSeparator(tree));
  EXPECT_EQ(mainWindow->status.Text(0), tree.Folder());
}

TEST(SearchSetup, ClicksOnTheBoxesShowTheirHints) {
  OpenWindow window;
  LeftPress(ControlId::文本查找框);
  EXPECT_EQ(mainWindow->status.Text(0), "  在此输入你要查找的内容，比如 Oxandre");
  Click(ControlId::选择框_含子目录);
  EXPECT_EQ(mainWindow->status.Text(0), "  请尽量减少搜索范围。文件多的情况下非常慢！");
  EXPECT_EQ(SendMessageW(Control(ControlId::选择框_含子目录), BM_GETCHECK, 0, 0), BST_CHECKED);
  ASSERT_TRUE(WaitForFrame());
  EXPECT_EQ(ShownStatusText(0), "  请尽量减少搜索范围。文件多的情况下非常慢！");
}

TEST(SearchSetup, ControlsReadBackAsTheEngineSeesThem) {
  OpenWindow window;
  SetEditText(ControlId::文本查找框, "中文 needle é");
  EXPECT_EQ(GetSearchText(), "中文 needle é");
  SelectChoice(ControlId::组合框_最大线程组, 1);
  SelectChoice(ControlId::组合框_单线内存, 5);
  EXPECT_EQ(GetChoiceIndex(WindowControl::组合框_最大线程组), 1);
  EXPECT_EQ(GetChoiceIndex(WindowControl::组合框_单线内存), 5);
  EXPECT_FALSE(IsChecked(WindowControl::选择框_含子目录));
  Click(ControlId::选择框_含子目录);
  EXPECT_TRUE(IsChecked(WindowControl::选择框_含子目录));
  SetEnabled(WindowControl::图形按钮开始, false);
  EXPECT_FALSE(Enabled(ControlId::图形按钮开始));
  SetEnabled(WindowControl::图形按钮开始, true);
  EXPECT_TRUE(Enabled(ControlId::图形按钮开始));
}

TEST(RowHandOver, RowsFromWorkersAreCountedWhenAppendResultReturns) {
  constexpr int kWorkers = 4;
  constexpr int kRowsEach = 1000;
  OpenWindow window;
  std::atomic<int> returned = 0;
  bool countedBehind = false;
  std::vector<std::thread> workers;
  for (int worker = 0; worker < kWorkers; ++worker) {
    workers.emplace_back([worker, &returned] {
      for (int row = 0; row < kRowsEach; ++row) {
        AppendResult(SpreadFilePath(row * kWorkers + worker, kWorkers));
        ++returned;
      }
    });
  }
  // Every row whose AppendResult returned must be in the store already.
  const bool allArrived = PumpUntil([&] {
    const int handedOver = returned;
    countedBehind = countedBehind || CountResults() < handedOver;
    return handedOver == kWorkers * kRowsEach;
  });
  for (std::thread& worker : workers) worker.join();
  ASSERT_TRUE(allArrived);
  EXPECT_FALSE(countedBehind);
  EXPECT_EQ(CountResults(), kWorkers * kRowsEach);
  EXPECT_EQ(AsSet(StoredCaptions()).size(), size_t(kWorkers * kRowsEach));
}

TEST(RowHandOver, ListViewServesAHundredThousandRowsFromTheStore) {
  constexpr int kRows = 100000;
  OpenWindow window;
  for (int row = 0; row < kRows; ++row) AppendResult(SpreadFilePath(row, 100));
  EXPECT_EQ(CountResults(), kRows);
  ASSERT_TRUE(WaitForFrame());
  const HWND list = Control(ControlId::超级列表框_结果列表);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), kRows);
  for (int row : {0, 1, kRows / 2, kRows - 1})
    EXPECT_EQ(ListedCaption(row), SpreadFilePath(row, 100)) << "row " << row;

  ClearResults();
  EXPECT_EQ(CountResults(), 0);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

// Far beyond what a batch wait may take when a report ends it early; a full wait would show.
constexpr int32_t kLongWaitMs = 60000;

// Waits as a batch does, from a clean queue, until `arrived` holds after `report` ran on a worker;
// returns how long that took.
ULONGLONG BatchWaitFor(const std::function<void()>& report, const std::function<bool()>& arrived) {
  EXPECT_TRUE(WaitForFrame());
  // A report left over from an earlier search must not end the wait.
  WaitForWorkerReport(0);
  const ULONGLONG start = GetTickCount64();
  std::thread worker(report);
  while (!arrived()) {
    WaitForWorkerReport(kLongWaitMs);
    PumpMessages();
  }
  const ULONGLONG elapsed = GetTickCount64() - start;
  worker.join();
  return elapsed;
}

TEST(RowHandOver, WorkerReportsAndRowsEndTheBatchWait) {
  OpenWindow window;
  std::atomic<bool> woken = false;
  const auto wake = [&] {
    woken = true;
    WakeWorkerWait();
  };
  EXPECT_LT(BatchWaitFor(wake, [&] { return woken.load(); }), ULONGLONG{kLongWaitMs / 2});
  const auto handOver = [] { AppendResult("handed.txt"); };
  EXPECT_LT(BatchWaitFor(handOver, [] { return CountResults() == 1; }), ULONGLONG{kLongWaitMs / 2});
}

// Per ANSI code page: a text it cannot hold, which searched as '?' would list question.txt, and one
// it holds, with that text's bytes in it.
struct CodePageTextCase {
  UINT codePage;
  std::string lackingText;
  std::string heldText;
  std::string heldBytes;
};

TEST(SearchSetup, TextTheCodePageCannotHoldIsNotSearched) {
  const std::string emoji = "\xF0\x9F\x98\x80";
  const CodePageTextCase cases[] = {
      {1252, "中文", "café", "caf\xE9"},
      {936, emoji, "中文", "\xD6\xD0\xCE\xC4"},
      {932, emoji, "中文", "\x92\x86\x95\xB6"},
  };
  const auto found = std::find_if(std::begin(cases), std::end(cases),
                                  [](const CodePageTextCase& c) { return c.codePage == GetACP(); });
  if (found == std::end(cases)) GTEST_SKIP() << "no case for code page " << GetACP();
  TempTree tree;
  tree.AddFiles({{"held.txt", found->heldBytes}, {"question.txt", "what??"}});
  OpenWindow window;
  ChooseFolder(tree.Folder());
  SearchFromControls(found->heldText, false);
  ASSERT_EQ(StoredCaptions(), std::vector<std::string>{"held.txt"});

  SearchFromControls(found->lackingText, false);

  EXPECT_EQ(StoredCaptions(), std::vector<std::string>{"held.txt"});
  EXPECT_EQ(mainWindow->status.Text(0), kUnrepresentableTextHint);
  EXPECT_TRUE(Enabled(ControlId::图形按钮开始));
}

}  // namespace
