// Flat scans as Windows users run them: files other programs hold and every file attribute.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/flat_scan.h"
#include "engine/search_state.h"
#include "tests/engine/search_fixture.h"
#include "tests/support/fake_window.h"
#include "tests/support/win32_files.h"

namespace {

using ::testing::UnorderedElementsAreArray;

constexpr int32_t kTwoThreads = 1;

class Win32FlatScanTest : public SearchFixture {};

// The first file is searched on the window's thread, the third by a worker of the first batch.
class Win32HeldFileTest : public Win32FlatScanTest,
                          public testing::WithParamInterface<const char*> {};

TEST_P(Win32HeldFileTest, BatchCompletesWithoutTheHeldFile) {
  const std::vector<std::string> names = {"01.txt", "02.txt", "03.txt", "04.txt", "05.txt"};
  for (const std::string& name : names) tree.AddFile(name, "needle");
  const Handle holder = HoldWithoutSharing(tree.Folder() + GetParam());
  ASSERT_NE(holder.get(), INVALID_HANDLE_VALUE);

  Prepare("needle", kTwoThreads);
  RunFlatScan();

  std::vector<std::string> expected = names;
  expected.erase(std::find(expected.begin(), expected.end(), GetParam()));
  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(expected));
  EXPECT_THAT(fakeWindow.statusText[0], testing::EndsWith("找到文件总数4"));
  EXPECT_EQ(searchState.finishedCount, 0);
}

INSTANTIATE_TEST_SUITE_P(HeldFiles, Win32HeldFileTest, testing::Values("01.txt", "03.txt"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(0, 2);
                         });

TEST_F(Win32FlatScanTest, SearchesEveryFileWhateverItsAttributes) {
  const std::vector<std::pair<std::string, DWORD>> files = {
      {"archive.txt", FILE_ATTRIBUTE_ARCHIVE},   {"no-archive.txt", FILE_ATTRIBUTE_NORMAL},
      {"hidden.txt", FILE_ATTRIBUTE_HIDDEN},     {"system.txt", FILE_ATTRIBUTE_SYSTEM},
      {"readonly.txt", FILE_ATTRIBUTE_READONLY},
  };
  std::vector<std::string> names;
  for (const auto& [name, attributes] : files) {
    tree.AddFile(name, "a needle");
    ASSERT_TRUE(SetAttributes(tree.Folder() + name, attributes)) << name;
    names.push_back(name);
  }
  NoteWhenArchiveAttributeStays(tree.Folder() + "no-archive.txt");

  Prepare("needle");
  RunFlatScan();

  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(names));
  // A read-only file would outlive the folder's removal.
  SetAttributes(tree.Folder() + "readonly.txt", FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
