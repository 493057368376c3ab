// Trees as Windows users have them: names outside the ANSI code page, names Windows would take
// for devices, links made from Linux below Wine, and "\" in every path.
#include <windows.h>

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/flat_scan.h"
#include "engine/search_state.h"
#include "engine/subfolder_scan.h"
#include "tests/engine/subfolder_scan_fixture.h"
#include "tests/support/fake_window.h"
#include "tests/support/win32_files.h"

namespace {

using ::testing::UnorderedElementsAreArray;

class Win32NameOutsideCodePageTest : public SubfolderScanTest,
                                     public testing::WithParamInterface<bool> {};

TEST_P(Win32NameOutsideCodePageTest, IsOpenedAndListedByItsName) {
  ASSERT_FALSE(FitsAnsiCodePage(kKoreanName)) << "code page " << GetACP();
  const bool includeSubfolders = GetParam();
  tree.AddFile(kKoreanName, kNeedle);
  tree.AddFile("sub/" + kKoreanName, kNeedle);

  Prepare(kNeedle);
  includeSubfolders ? RunSubfolderScan() : RunFlatScan();

  std::vector<std::string> expected = {kKoreanName};
  if (includeSubfolders) expected.push_back("sub\\" + kKoreanName);
  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(Scans, Win32NameOutsideCodePageTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Subfolders" : "Flat";
                         });

class Win32ExactNameTest : public SubfolderScanTest, public testing::WithParamInterface<bool> {};

// Windows takes these names for devices or trims them unless a path comes in its \\?\ form;
// listed by their exact names, they must be opened by them too.
TEST_P(Win32ExactNameTest, FindsTheTextInFilesNamedLikeDevicesOrEndingInADotOrSpace) {
  const bool includeSubfolders = GetParam();
  ExactlyNamedEntries entries(tree.Folder());
  ASSERT_TRUE(entries.AddFolder("folder."));
  std::vector<std::string> expected;
  for (const std::string& name : kNamesOnlyTheLongFormKeeps) {
    ASSERT_TRUE(entries.AddFile(name, "a needle")) << name;
    ASSERT_TRUE(entries.AddFile("folder.\\" + name, "a needle")) << name;
    expected.push_back(name);
    if (includeSubfolders) expected.push_back("folder.\\" + name);
  }

  Prepare(kNeedle);
  includeSubfolders ? RunSubfolderScan() : RunFlatScan();

  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(Scans, Win32ExactNameTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Subfolders" : "Flat";
                         });

// A link to a folder, and one to the folder above it, each made as a Linux user would: the walk
// lists each file once and ends.
TEST_F(SubfolderScanTest, DoesNotFollowLinuxLinksToFolders) {
  tree.AddFiles({{"a.txt", kNeedle}, {"sub/b.txt", kNeedle}});
  const LinuxSymbolicLink alias(tree.Folder() + "alias", tree.Folder() + "sub");
  if (!alias.Made()) GTEST_SKIP() << "no Linux below this Windows to make a symbolic link in";
  const LinuxSymbolicLink up(tree.Folder() + "sub\\up", tree.Folder());
  ASSERT_TRUE(up.Made());

  Scan(kTwentySlots);

  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(Natives({"a.txt", "sub/b.txt"})));
}

TEST_F(SubfolderScanTest, EveryPathAndResultUsesBackslashes) {
  tree.AddFiles({{"top.txt", kNeedle}, {"a/b/deep.txt", kNeedle}, {"x/y.txt", kNeedle}});
  std::vector<std::string> slotTexts;
  fakeWindow.onPump = [&] {
    for (const std::string& path : searchState.slotPaths)
      if (!path.empty()) slotTexts.push_back(path);
  };

  Scan(kFiveSlots);

  EXPECT_THAT(ResultCaptions(),
              UnorderedElementsAreArray({"top.txt", "a\\b\\deep.txt", "x\\y.txt"}));
  ASSERT_FALSE(slotTexts.empty());
  for (const std::string& path : slotTexts) {
    EXPECT_EQ(path.find('/'), std::string::npos) << path;
    EXPECT_EQ(path.rfind(tree.Folder(), 0), 0u) << path;
  }
}

}  // namespace
