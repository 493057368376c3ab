// Searches as Windows users run them: files other programs hold, file attributes, names outside
// the ANSI code page, names Windows would take for devices, "\" in every path, and search texts
// turned into ANSI code page bytes.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/flat_scan.h"
#include "engine/search_state.h"
#include "engine/subfolder_scan.h"
#include "tests/engine/file_matcher_fixture.h"
#include "tests/engine/search_fixture.h"
#include "tests/engine/subfolder_scan_fixture.h"
#include "tests/support/fake_window.h"
#include "tests/support/win32_files.h"

namespace {

using ::testing::UnorderedElementsAreArray;

TEST_F(FileMatcherTest, FileHeldWithoutReadSharingAddsNoRowAndIsCountedOnce) {
  tree.AddFile("held.txt", "needle");
  Handle holder = HoldWithoutSharing(tree.Folder() + "held.txt");
  ASSERT_NE(holder.get(), INVALID_HANDLE_VALUE);
  EXPECT_TRUE(SearchOne("held.txt", "needle", kBlock256K).empty());

  // Released, the same file is found: the holder was why it was not.
  holder.reset();
  ResetFakeWindow();
  EXPECT_EQ(SearchOne("held.txt", "needle", kBlock256K), std::vector<std::string>{"held.txt"});
}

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

// A search text, the bytes the ANSI code page `codePage` gives it, and the same text in UTF-8.
struct AnsiSearchCase {
  UINT codePage;
  std::string searchText;
  std::string ansiBytes;
};

void PrintTo(const AnsiSearchCase& c, std::ostream* out) { *out << "code page " << c.codePage; }

class Win32AnsiSearchTest : public SearchFixture,
                            public testing::WithParamInterface<AnsiSearchCase> {};

TEST_P(Win32AnsiSearchTest, FindsTheTextInTheAnsiCodePageOnly) {
  const AnsiSearchCase& c = GetParam();
  if (c.codePage != GetACP()) GTEST_SKIP() << "the ANSI code page is " << GetACP();
  tree.AddFiles({{"ansi.txt", "before " + c.ansiBytes + " after"},
                 {"utf8.txt", "before " + c.searchText + " after"}});

  Prepare(c.searchText);
  EXPECT_EQ(searchState.patternBytes, c.ansiBytes);
  RunFlatScan();

  EXPECT_EQ(ResultCaptions(), std::vector<std::string>{"ansi.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, Win32AnsiSearchTest,
    testing::Values(AnsiSearchCase{936, "\xE4\xB8\xAD\xE6\x96\x87", "\xD6\xD0\xCE\xC4"},  // 中文
                    AnsiSearchCase{932, "\xE6\xA4\x9C\xE7\xB4\xA2", "\x8C\x9F\x8D\xF5"},  // 検索
                    AnsiSearchCase{1252, "caf\xC3\xA9", "caf\xE9"}),                      // café
    [](const testing::TestParamInfo<AnsiSearchCase>& info) {
      return "CodePage" + std::to_string(info.param.codePage);
    });

}  // namespace
