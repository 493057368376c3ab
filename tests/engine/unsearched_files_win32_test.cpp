// What a Windows search leaves unopened and how it accounts for it: cloud placeholders, which
// opening would download, are named and never opened; folder links are skipped silently while cloud
// and projected folders are walked; a file another program holds is named until it is let go.
// Wine's file system holds no such attributes or reparse tags: the listing seam lists them.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/flat_scan.h"
#include "engine/search_state.h"
#include "engine/subfolder_scan.h"
#include "platform/win32/listing_seam.h"
#include "platform/win32/token_elevation.h"
#include "platform/win32/utf16.h"
#include "tests/engine/search_fixture.h"
#include "tests/engine/subfolder_scan_fixture.h"
#include "tests/support/fake_window.h"
#include "tests/support/win32_files.h"

namespace {

using ::testing::UnorderedElementsAreArray;

// Not in MinGW's headers.
constexpr DWORD kRecallOnOpen = 0x00040000;
constexpr DWORD kPinned = 0x00080000;
constexpr DWORD kRecallOnDataAccess = 0x00400000;

constexpr char kCloudOnly[] = "仅在云端，未下载";
constexpr char kHeld[] = "被其他程序占用";

// The tip of a search that could not search one file, for `reason`.
std::string TipOfOne(const std::string& displayedPath, const std::string& reason) {
  return "有 1 个文件或文件夹未能搜索：" + reason + " 1 个\n" + displayedPath + "（" + reason +
         "）";
}

// What the listing seam gives the entry of one name, as a file system that holds them lists it.
struct ListedAs {
  std::wstring name;
  DWORD attributes = 0;
  DWORD reparseTag = 0;
};
ListedAs listedAs;

void AdjustListedEntry(WIN32_FIND_DATAW& entry) {
  if (listedAs.name != entry.cFileName) return;
  entry.dwFileAttributes |= listedAs.attributes;
  // A listing gives an entry's reparse tag in dwReserved0.
  entry.dwReserved0 = listedAs.reparseTag;
}

class UnsearchedTest : public SearchFixture {
 protected:
  void TearDown() override {
    // The listing thread reads the seam until it has returned.
    SearchFixture::TearDown();
    InstallListedEntryAdjuster(nullptr);
  }

  // Lists every entry named `name` with these attributes and this reparse tag, too.
  void ListEntryAs(const std::string& name, DWORD attributes, DWORD reparseTag) {
    listedAs = {ToUtf16(name), attributes, reparseTag};
    InstallListedEntryAdjuster(AdjustListedEntry);
  }

  void Scan(bool includeSubfolders) {
    Prepare(kNeedle, kFiveSlots);
    includeSubfolders ? RunSubfolderScan() : RunFlatScan();
  }
};

// Attributes a file is listed with, and why it is not searched then.
struct CloudCase {
  const char* name;
  DWORD attributes;
  DWORD reparseTag;
  // A placeholder is named as cloud-only; a file that is on this computer is opened, and so found
  // held by the test.
  const char* reason;
};

void PrintTo(const CloudCase& c, std::ostream* out) { *out << c.name; }

const CloudCase kCloudCases[] = {
    {"RecallOnDataAccess", kRecallOnDataAccess, IO_REPARSE_TAG_CLOUD_6, kCloudOnly},
    {"RecallOnOpen", kRecallOnOpen, IO_REPARSE_TAG_CLOUD_6, kCloudOnly},
    {"Offline", FILE_ATTRIBUTE_OFFLINE, 0, kCloudOnly},
    {"DownloadedAndPinned", FILE_ATTRIBUTE_REPARSE_POINT | kPinned, IO_REPARSE_TAG_CLOUD_6, kHeld},
};

class Win32CloudFileTest : public UnsearchedTest,
                           public testing::WithParamInterface<std::tuple<CloudCase, bool>> {};

TEST_P(Win32CloudFileTest, PlaceholderIsNamedAsCloudOnlyWithoutBeingOpened) {
  const auto& [cloud, includeSubfolders] = GetParam();
  const std::string relativePath = includeSubfolders ? "sub/cloud.txt" : "cloud.txt";
  tree.AddFiles({{"local.txt", "a needle"}, {relativePath, "a needle"}});
  const std::string placeholder = Native(relativePath);
  ListEntryAs("cloud.txt", cloud.attributes, cloud.reparseTag);
  // Held, the file cannot be opened: a search that tried would name it as held.
  const Handle holder = HoldWithoutSharing(tree.Folder() + placeholder);
  ASSERT_NE(holder.get(), INVALID_HANDLE_VALUE);

  Scan(includeSubfolders);

  EXPECT_EQ(ResultCaptions(), std::vector<std::string>{"local.txt"});
  EXPECT_THAT(fakeWindow.statusText[0], testing::EndsWith("找到文件总数1"));
  EXPECT_EQ(fakeWindow.unsearchedCount, 1);
  EXPECT_EQ(fakeWindow.unsearchedTip, TipOfOne(placeholder, cloud.reason));
}

INSTANTIATE_TEST_SUITE_P(Attributes, Win32CloudFileTest,
                         testing::Combine(testing::ValuesIn(kCloudCases), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<CloudCase, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "InASubfolder" : "Flat");
                         });

// A folder that is a reparse point of this tag, and whether the walk goes into it.
struct FolderTagCase {
  const char* name;
  DWORD reparseTag;
  bool walked;
};

void PrintTo(const FolderTagCase& c, std::ostream* out) { *out << c.name; }

class Win32ReparseFolderTest : public UnsearchedTest,
                               public testing::WithParamInterface<FolderTagCase> {};

// A link to another place could make the walk endless and is left out without a word; a cloud or
// virtualised folder holds the user's own files.
TEST_P(Win32ReparseFolderTest, OnlyFoldersThatNameAnotherPlaceAreLeftOut) {
  const FolderTagCase& folder = GetParam();
  tree.AddFiles(
      {{"top.txt", kNeedle}, {"tagged/inside.txt", kNeedle}, {"tagged/a/deeper.txt", kNeedle}});
  ListEntryAs("tagged", FILE_ATTRIBUTE_REPARSE_POINT, folder.reparseTag);

  Scan(true);

  std::vector<std::string> expected = {"top.txt"};
  if (folder.walked) {
    expected.push_back(Native("tagged/inside.txt"));
    expected.push_back(Native("tagged/a/deeper.txt"));
  }
  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(expected));
  EXPECT_EQ(fakeWindow.unsearchedCount, 0);
  EXPECT_EQ(fakeWindow.unsearchedTip, "");
}

INSTANTIATE_TEST_SUITE_P(
    Tags, Win32ReparseFolderTest,
    testing::Values(FolderTagCase{"MountPoint", IO_REPARSE_TAG_MOUNT_POINT, false},
                    FolderTagCase{"SymbolicLink", IO_REPARSE_TAG_SYMLINK, false},
                    // As Wine lists a Linux symbolic link to a folder.
                    FolderTagCase{"NoTagGiven", 0, false},
                    FolderTagCase{"CloudFolder", IO_REPARSE_TAG_CLOUD_6, true},
                    FolderTagCase{"ProjectedFolder", IO_REPARSE_TAG_PROJFS, true}),
    [](const testing::TestParamInfo<FolderTagCase>& info) { return info.param.name; });

// Where the held file lies: the flat scan's first file, one of a later batch, or in a subfolder.
struct HeldCase {
  const char* name;
  const char* heldPath;
  bool includeSubfolders;
};

void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }

class Win32HeldFileNoticeTest : public UnsearchedTest,
                                public testing::WithParamInterface<HeldCase> {};

TEST_P(Win32HeldFileNoticeTest, HeldFileIsNamedUntilItIsLetGo) {
  const HeldCase& held = GetParam();
  const std::vector<std::string> root = {"01.txt", "02.txt", "03.txt", "04.txt",
                                         "05.txt", "06.txt", "07.txt"};
  for (const std::string& name : root) tree.AddFile(name, "a needle");
  tree.AddFile("sub/03.txt", "a needle");
  std::vector<std::string> all = root;
  if (held.includeSubfolders) all.push_back(Native("sub/03.txt"));
  const std::string heldPath = Native(held.heldPath);
  std::vector<std::string> others = all;
  std::erase(others, heldPath);
  Handle holder = HoldWithoutSharing(tree.Folder() + heldPath);
  ASSERT_NE(holder.get(), INVALID_HANDLE_VALUE);

  Scan(held.includeSubfolders);

  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(others));
  EXPECT_THAT(fakeWindow.statusText[0],
              testing::EndsWith("找到文件总数" + std::to_string(others.size())));
  EXPECT_EQ(fakeWindow.unsearchedCount, 1);
  EXPECT_EQ(fakeWindow.unsearchedTip, TipOfOne(heldPath, kHeld));

  // Let go, the next search lists it and takes the notice away.
  holder.reset();
  ResetFakeWindow();
  Scan(held.includeSubfolders);

  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(all));
  EXPECT_EQ(CallsStartingWith("ShowUnsearchedNotice"),
            std::vector<std::string>{"ShowUnsearchedNotice 0"});
  EXPECT_EQ(fakeWindow.unsearchedTip, "");
}

INSTANTIATE_TEST_SUITE_P(Places, Win32HeldFileNoticeTest,
                         testing::Values(HeldCase{"FirstFile", "01.txt", false},
                                         HeldCase{"InALaterBatch", "06.txt", false},
                                         HeldCase{"InASubfolder", "sub/03.txt", true}),
                         [](const testing::TestParamInfo<HeldCase>& info) {
                           return info.param.name;
                         });

// A free drive letter, as a drive the user mapped looks to a program run as administrator.
std::string UnusedDriveFolder() {
  const DWORD used = GetLogicalDrives();
  for (char letter = 'Z'; letter >= 'D'; --letter) {
    if ((used & (1u << (letter - 'A'))) == 0) return std::string(1, letter) + ":\\data\\";
  }
  return std::string();
}

class Win32HiddenDriveTest : public UnsearchedTest, public testing::WithParamInterface<bool> {
 protected:
  void TearDown() override {
    ReplaceElevationTypeRead(nullptr);
    UnsearchedTest::TearDown();
  }
};

// Run as administrator, the letters the user mapped are not there: the tip says why rather than
// that the folder was removed.
TEST_P(Win32HiddenDriveTest, AChosenFolderOnAnAbsentDriveSaysWhyWhenElevated) {
  const bool elevated = GetParam();
  const std::string folder = UnusedDriveFolder();
  if (folder.empty()) GTEST_SKIP() << "every drive letter is in use";
  ReplaceElevationTypeRead(
      [elevated] { return elevated ? TokenElevationTypeFull : TokenElevationTypeDefault; });

  searchState.searchFolder = folder;
  for (const bool includeSubfolders : {false, true}) {
    ResetFakeWindow();
    Prepare(kNeedle, kFiveSlots);
    includeSubfolders ? RunSubfolderScan() : RunFlatScan();

    const std::string reason = elevated ? "以管理员身份运行时看不到映射的驱动器" : "已不存在";
    EXPECT_EQ(fakeWindow.unsearchedTip, "有 1 个文件或文件夹未能搜索：" + reason + " 1 个\n" +
                                            folder + "（文件夹，" + reason + "）")
        << (includeSubfolders ? "with subfolders" : "flat");
  }
}

INSTANTIATE_TEST_SUITE_P(Elevation, Win32HiddenDriveTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Elevated" : "AsTheUser";
                         });

}  // namespace
