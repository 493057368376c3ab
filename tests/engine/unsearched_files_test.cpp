// What the window tells of the files and folders a search could not search.
#include "engine/unsearched_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/commands.h"
#include "engine/search_state.h"
#include "tests/engine/search_fixture.h"
#include "tests/support/fake_window.h"

namespace {

using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

TEST(UnsearchedFilesTest, NothingToTellWhenEverythingWasSearched) {
  UnsearchedFiles unsearched;
  EXPECT_EQ(unsearched.Count(), 0);
  EXPECT_EQ(unsearched.TipText(), "");
}

TEST(UnsearchedFilesTest, TipCountsEachReasonAndNamesFilesAndFoldersInOrder) {
  UnsearchedFiles unsearched;
  unsearched.Add("a.txt", UnsearchedReason::Denied, false);
  unsearched.Add("locked/", UnsearchedReason::Denied, true);
  unsearched.Add("book.xlsx", UnsearchedReason::HeldByAnotherProgram, false);
  unsearched.Add("bad.bin", UnsearchedReason::ReadFailed, false);
  unsearched.Add("cloud.docx", UnsearchedReason::CloudOnly, false);
  unsearched.Add("huge.iso", UnsearchedReason::NoMemory, false);
  unsearched.Add("old.log", UnsearchedReason::Gone, false);
  unsearched.Add("odd.dat", UnsearchedReason::OpenFailed, false);
  unsearched.Add("Z:\\data\\", UnsearchedReason::DriveHiddenByElevation, true);

  EXPECT_EQ(unsearched.Count(), 9);
  EXPECT_EQ(unsearched.TipText(),
            "有 9 个文件或文件夹未能搜索：拒绝访问 2 个，被其他程序占用 1 个，已不存在 1 个，"
            "无法打开 1 个，读取失败 1 个，仅在云端，未下载 1 个，内存不足 1 个，"
            "以管理员身份运行时看不到映射的驱动器 1 个\n"
            "a.txt（拒绝访问）\n"
            "locked/（文件夹，拒绝访问）\n"
            "book.xlsx（被其他程序占用）\n"
            "bad.bin（读取失败）\n"
            "cloud.docx（仅在云端，未下载）\n"
            "huge.iso（内存不足）\n"
            "old.log（已不存在）\n"
            "odd.dat（无法打开）\n"
            "Z:\\data\\（文件夹，以管理员身份运行时看不到映射的驱动器）");
}

TEST(UnsearchedFilesTest, NamesTheFirstTenThenAnEllipsisAndCountsThemAll) {
  UnsearchedFiles unsearched;
  for (int i = 0; i < 25; ++i)
    unsearched.Add("f" + std::to_string(i) + ".txt", UnsearchedReason::Denied, false);
  const std::string tip = unsearched.TipText();
  EXPECT_THAT(tip, ::testing::StartsWith("有 25 个文件或文件夹未能搜索：拒绝访问 25 个\n"));
  EXPECT_THAT(tip, HasSubstr("\nf9.txt（拒绝访问）\n…"));
  EXPECT_THAT(tip, ::testing::EndsWith("\n…"));
  EXPECT_THAT(tip, ::testing::Not(HasSubstr("f10.txt")));

  unsearched.Clear();
  EXPECT_EQ(unsearched.Count(), 0);
  EXPECT_EQ(unsearched.TipText(), "");
}

TEST(UnsearchedFilesTest, ReasonsOfOpenOutcomesLeaveOutWhatIsSkippedOnPurpose) {
  EXPECT_EQ(ReasonOfOpenOutcome(OpenOutcome::Opened), std::nullopt);
  EXPECT_EQ(ReasonOfOpenOutcome(OpenOutcome::Skipped), std::nullopt);
  EXPECT_EQ(ReasonOfOpenOutcome(OpenOutcome::Denied), UnsearchedReason::Denied);
  EXPECT_EQ(ReasonOfOpenOutcome(OpenOutcome::HeldByAnotherProgram),
            UnsearchedReason::HeldByAnotherProgram);
  EXPECT_EQ(ReasonOfOpenOutcome(OpenOutcome::Gone), UnsearchedReason::Gone);
  EXPECT_EQ(ReasonOfOpenOutcome(OpenOutcome::Failed), UnsearchedReason::OpenFailed);
}

class UnsearchedSearchTest : public SearchFixture {
 protected:
  void TearDown() override {
    LimitBlockMemoryForTests(SIZE_MAX);
    SearchFixture::TearDown();
  }

  void Search(int32_t threadCountIndex = 4, int32_t blockSizeIndex = 0) {
    fakeWindow.searchText = "needle";
    fakeWindow.threadCountIndex = threadCountIndex;
    fakeWindow.blockSizeIndex = blockSizeIndex;
    OnStartClick();
  }
};

// A file removed between the listing and its turn in a batch: the flat scan searches the first
// file alone, then the rest; "c.txt" goes while "b.txt" already has its worker.
TEST_F(UnsearchedSearchTest, AFileGoneBeforeItsTurnIsNamedAndTheNextStartClearsTheNotice) {
  tree.AddFiles({{"a.txt", "needle"}, {"b.txt", "needle"}, {"c.txt", "needle"}});
  const std::string gone = tree.PathOf("c.txt").string();
  fakeWindow.onPump = [&] {
    if (!searchState.slotPaths.empty() && searchState.slotPaths[0] == "b.txt")
      std::remove(gone.c_str());
  };
  Search();

  EXPECT_THAT(ResultCaptions(), UnorderedElementsAre("a.txt", "b.txt"));
  EXPECT_EQ(fakeWindow.unsearchedCount, 1);
  EXPECT_EQ(fakeWindow.unsearchedTip,
            "有 1 个文件或文件夹未能搜索：已不存在 1 个\nc.txt（已不存在）");
  // The summary's text is what it always was.
  EXPECT_THAT(fakeWindow.statusText[0], ::testing::StartsWith("  搜索完毕，总耗时"));
  EXPECT_THAT(fakeWindow.statusText[0], ::testing::EndsWith("毫秒。找到文件总数2"));

  fakeWindow.onPump = nullptr;
  Search();
  EXPECT_EQ(fakeWindow.unsearchedCount, 0);
  EXPECT_EQ(fakeWindow.unsearchedTip, "");
}

// Smaller blocks find the same files: the pattern straddles what would be a block boundary.
TEST_F(UnsearchedSearchTest, BlocksThatCannotBeHadAreMadeSmallerAndFindTheSameFiles) {
  std::string straddling(3 << 20, '.');
  straddling.replace((1 << 20) - 3, 6, "needle");
  std::string late(3 << 20, '.');
  late.replace(late.size() - 6, 6, "needle");
  tree.AddFiles({{"early.txt", "needle"},
                 {"straddling.txt", straddling},
                 {"late.txt", late},
                 {"none.txt", std::string(3 << 20, '.')}});
  constexpr int32_t kTenMegabytes = 4;

  LimitBlockMemoryForTests(1 << 20);
  Search(4, kTenMegabytes);

  EXPECT_LE(searchState.blockSize, 1 << 20);
  EXPECT_GE(static_cast<size_t>(searchState.blockSize), kSmallestFallbackBlockSize);
  EXPECT_THAT(ResultCaptions(), UnorderedElementsAre("early.txt", "straddling.txt", "late.txt"));
  EXPECT_EQ(fakeWindow.unsearchedCount, 0);
}

TEST_F(UnsearchedSearchTest, AFileThatCannotGetTheSmallestBlockIsNamedAsNoMemory) {
  tree.AddFiles({{"a.txt", "needle"}, {"b.txt", "needle"}});
  LimitBlockMemoryForTests(kSmallestFallbackBlockSize / 2);
  Search();

  EXPECT_THAT(ResultCaptions(), ::testing::IsEmpty());
  EXPECT_EQ(fakeWindow.unsearchedCount, 2);
  EXPECT_EQ(fakeWindow.unsearchedTip,
            "有 2 个文件或文件夹未能搜索：内存不足 2 个\na.txt（内存不足）\nb.txt（内存不足）");
  EXPECT_TRUE(fakeWindow.enabled[WindowControl::图形按钮开始]);

  // Memory to be had again: the next search finds them.
  LimitBlockMemoryForTests(SIZE_MAX);
  Search();
  EXPECT_THAT(ResultCaptions(), UnorderedElementsAre("a.txt", "b.txt"));
  EXPECT_EQ(fakeWindow.unsearchedCount, 0);
}

}  // namespace
