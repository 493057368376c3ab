#include "engine/subfolder_scan.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/commands.h"
#include "engine/search_state.h"
#include "engine/slot_worker.h"
#include "platform/path_separator.h"
#include "tests/engine/search_fixture.h"
#include "tests/engine/subfolder_scan_fixture.h"
#include "tests/support/deep_folder_chain.h"
#include "tests/support/fake_window.h"

namespace {

namespace fs = std::filesystem;
using ::testing::UnorderedElementsAreArray;

struct BatchCase {
  const char* name;
  int32_t fileCount;
  std::vector<std::string> folders;
  int32_t threadCountIndex;
  std::vector<int32_t> batchSizes;
};
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

class SubfolderScanBatchTest : public SubfolderScanTest,
                               public ::testing::WithParamInterface<BatchCase> {};

TEST_P(SubfolderScanBatchTest, RunsFullBatchesWhenAFurtherFileArrivesAndTheRestLast) {
  const BatchCase& c = GetParam();
  const std::vector<std::string> files = NumberedFiles(c.fileCount);
  for (const std::string& name : files) tree.AddFile(name, kNeedle);
  for (const std::string& folder : c.folders) tree.AddFolder(folder);
  const int32_t maxThreads = ThreadCountChoices[c.threadCountIndex].maxThreads;
  RecordSlotsAtPumps();

  Scan(c.threadCountIndex);

  std::vector<BatchSeen> expectedBatches;
  size_t next = 0;
  for (int32_t size : c.batchSizes) {
    BatchSeen batch{"", std::vector<std::string>(maxThreads)};
    for (int32_t slot = 0; slot < size; ++slot)
      batch.slotPaths[slot] = tree.Folder() + files[next++];
    batch.examinedText = std::to_string(next);
    expectedBatches.push_back(batch);
  }
  ASSERT_EQ(next, files.size()) << "the case's batches must cover its files";
  EXPECT_EQ(slotsSeen, expectedBatches);

  std::vector<std::string> expectedShown;
  for (int32_t i = 1; i <= c.fileCount; ++i) expectedShown.push_back(std::to_string(i));
  EXPECT_EQ(ExaminedCountsShown(), expectedShown);
  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(files));
  ExpectSummaryCounts(c.fileCount);
  EXPECT_EQ(searchState.finishedCount.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, SubfolderScanBatchTest,
    ::testing::Values(BatchCase{"TwelveFilesFiveSlots", 12, {}, kFiveSlots, {5, 5, 2}},
                      BatchCase{"ExactlyMaxThreadsFiles", 5, {}, kFiveSlots, {5}},
                      BatchCase{"OneSlot", 3, {}, kOneSlot, {1, 1, 1}},
                      BatchCase{"NoFilesOnlyFolders", 0, {"a/b", "c"}, kFiveSlots, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubfolderScanTest, WalksDepthFirstInPreOrderWithSiblingsReversed) {
  // The listing returns A before B, and A1 before A2.
  const std::vector<std::string> walkOrder = {"r.txt",   "B/b.txt",     "B/B1/b1.txt",
                                              "A/a.txt", "A/A2/a2.txt", "A/A1/a1.txt"};
  for (const std::string& path : walkOrder) tree.AddFile(path, kNeedle);
  std::vector<std::string> slotOneOrder;
  fakeWindow.onPump = [&] {
    const std::string& slotOne = searchState.slotPaths[0];
    if (!slotOne.empty() && (slotOneOrder.empty() || slotOneOrder.back() != slotOne))
      slotOneOrder.push_back(slotOne);
  };

  Scan(kOneSlot);  // one slot: every file is searched alone, in the order it was placed

  std::vector<std::string> expected;
  for (const std::string& path : walkOrder) expected.push_back(tree.Folder() + Native(path));
  EXPECT_EQ(slotOneOrder, expected);
  EXPECT_EQ(ResultCaptions(), Natives(walkOrder));
}

TEST_F(SubfolderScanTest, ListsResultsRelativeToTheSearchFolder) {
  tree.AddFile("top.txt", kNeedle);
  tree.AddFile("a/b/inner.txt", std::string("x") + kNeedle);
  tree.AddFile("a/b/other.txt", "no match here");

  Scan(kTwentySlots);

  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(Natives({"a/b/inner.txt", "top.txt"})));
  ExpectSummaryCounts(2);
}

// Past the system's path limit: 4,096 bytes on Linux, 260 characters on Windows (kept short of
// 4,096 there too, as Wine keeps its files in the host's file system).
#ifdef _WIN32
constexpr size_t kPathLimit = 260;
constexpr int kDeepLevels = 2;
#else
constexpr size_t kPathLimit = 4096;
constexpr int kDeepLevels = 20;
#endif
constexpr int kDeepNameLength = 250;

TEST_F(SubfolderScanTest, FindsAFileWhosePathPassesTheSystemLimit) {
  tree.AddFile("shallow.txt", kNeedle);
  const DeepFolderChain chain(tree.Folder(), kDeepLevels, kDeepNameLength, "deep.txt", kNeedle);
  ASSERT_GT(tree.Folder().size() + chain.FileRelativePath().size(), kPathLimit);

  Scan(kTwentySlots);

  EXPECT_THAT(ResultCaptions(),
              UnorderedElementsAreArray({chain.FileRelativePath(), Native("shallow.txt")}));
  ExpectSummaryCounts(2);
}

struct UnlistableCase {
  const char* name;
  // Makes `folder` unlistable for the scan; false when this system cannot.
  bool (*makeUnlistable)(const fs::path& folder);
  // The walk lists ahead of the scan, so a folder removed during the search may have been listed
  // already: its files are then counted as examined, though none can be opened, and are named as
  // gone. Removed before it was listed, it holds nothing to name.
  bool mayBeListedFirst;
};
void PrintTo(const UnlistableCase& c, std::ostream* os) { *os << c.name; }

bool TakeAllPermissions(const fs::path& folder) {
  fs::permissions(folder, fs::perms::none);
  std::error_code error;
  fs::directory_iterator listing(folder, error);
  return static_cast<bool>(error);
}

// The folder's file goes at the first pump. On Windows the folder itself cannot go while the
// listing thread has it open, so that part is tried again at later pumps.
bool RemoveAtFirstPump(const fs::path& folder) {
  fakeWindow.onPump = [folder] {
    std::error_code notYet;
    fs::remove_all(folder, notYet);
  };
  return true;
}

class SubfolderScanUnlistableTest : public SubfolderScanTest,
                                    public ::testing::WithParamInterface<UnlistableCase> {};

TEST_P(SubfolderScanUnlistableTest, SkipsAFolderThatCannotBeListed) {
  tree.AddFiles({{"a.txt", kNeedle}, {"blocked/b.txt", kNeedle}, {"open/c.txt", kNeedle}});
  if (!GetParam().makeUnlistable(tree.PathOf("blocked")))
    GTEST_SKIP() << "this user can list the folder anyway";

  Scan(kTwentySlots);

  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(Natives({"a.txt", "open/c.txt"})));
  if (GetParam().mayBeListedFirst)
    EXPECT_THAT(LastExaminedCountShown(), ::testing::AnyOf("2", "3"));
  else
    EXPECT_EQ(LastExaminedCountShown(), "2");
  ExpectSummaryCounts(2);
  // The folder, or its file once listed, is named as not searched.
  if (!GetParam().mayBeListedFirst) {
    EXPECT_EQ(fakeWindow.unsearchedCount, 1);
    EXPECT_THAT(fakeWindow.unsearchedTip,
                ::testing::HasSubstr(Native("\nblocked/（文件夹，拒绝访问）")));
  } else if (fakeWindow.unsearchedCount != 0) {
    EXPECT_EQ(fakeWindow.unsearchedCount, 1);
    EXPECT_THAT(fakeWindow.unsearchedTip, ::testing::HasSubstr("\nblocked"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SubfolderScanUnlistableTest,
    ::testing::Values(UnlistableCase{"WithoutPermissions", TakeAllPermissions, false},
                      UnlistableCase{"RemovedDuringTheSearch", RemoveAtFirstPump, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct StopCase {
  const char* name;
  // Stop is clicked in the first pump in which this holds; none: already requested when the scan
  // starts.
  bool (*stopsNow)();
  int32_t filesSearched;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class SubfolderScanStopTest : public SubfolderScanTest,
                              public ::testing::WithParamInterface<StopCase> {};

TEST_P(SubfolderScanStopTest, SearchesEveryPlacedFileAndNothingAfter) {
  const std::vector<std::string> files = NumberedFiles(12);
  for (const std::string& name : files) tree.AddFile(name, kNeedle);
  tree.AddFile("sub/s.txt", kNeedle);
  const auto stopsNow = GetParam().stopsNow;
  if (stopsNow == nullptr) OnStopClick();
  fakeWindow.onPump = [stopsNow, clicked = false]() mutable {
    if (stopsNow != nullptr && !clicked && stopsNow()) {
      clicked = true;
      OnStopClick();
    }
  };

  Scan(kFiveSlots);

  const std::vector<std::string> searched(files.begin(), files.begin() + GetParam().filesSearched);
  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(searched));
  EXPECT_EQ(LastExaminedCountShown(), std::to_string(GetParam().filesSearched));
  EXPECT_EQ(searchState.stopRequested, 0);
  ExpectSummaryCounts(GetParam().filesSearched);
}

// The first pump comes at the latest between the root's listing and its first file; a slot's first
// worker starts in the first batch of five, which file 6 set off.
INSTANTIATE_TEST_SUITE_P(
    Moments, SubfolderScanStopTest,
    ::testing::Values(StopCase{"AlreadyRequested", nullptr, 1},
                      StopCase{"BeforeTheRootsFirstFile", [] { return true; }, 1},
                      StopCase{"DuringABatch", [] { return searchState.slotWorkers[0] != nullptr; },
                               6}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
