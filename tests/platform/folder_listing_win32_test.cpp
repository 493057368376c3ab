// Folders as Windows lists them: file attributes, names Windows would take for devices, "." and
// "..".
#include "platform/folder_listing.h"

#include <windows.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/file_reader.h"
#include "tests/support/list_entries.h"
#include "tests/support/temp_tree.h"
#include "tests/support/win32_files.h"

namespace {

using ::testing::UnorderedElementsAreArray;

// Each listing gets a FindState of its own, so a search left in one state cannot run on into the
// next pattern.
std::vector<std::string> ListAll(const std::string& pattern, EntryFilter filter) {
  FindState state;
  return ListAll(state, pattern, filter);
}

// Listed and opened by the exact names that Windows would take for devices or trim.
TEST(Win32ExactNames, AreListedAndOpenedAsTheyAre) {
  TempTree tree;
  // Declared after the tree and so destroyed before it, while the tree's folder still stands.
  ExactlyNamedEntries entries(tree.Folder());
  // The files below go into "folder.", so it has to exist first. Ordinary Win32 path handling
  // trims a closing dot or blank, which would make "folder." and "folder " one and the same
  // folder.
  ASSERT_TRUE(entries.AddFolder("folder."));
  ASSERT_TRUE(entries.AddFolder("folder "));
  for (const std::string& name : kNamesOnlyTheLongFormKeeps)
    ASSERT_TRUE(entries.AddFile("folder.\\" + name, name)) << name;

  // Both names have to come back untrimmed and as two entries.
  EXPECT_THAT(ListAll(tree.Folder() + "*.*", EntryFilter::Folders),
              UnorderedElementsAreArray({".", "..", "folder.", "folder "}));
  EXPECT_THAT(ListAll(tree.Folder() + "folder.\\*.*", EntryFilter::AllFiles),
              UnorderedElementsAreArray(kNamesOnlyTheLongFormKeeps));
  for (const std::string& name : kNamesOnlyTheLongFormKeeps) {
    // The listed name is joined to the folder as it is, so a name the listing gives can be opened
    // without any change.
    ReadOnlyFile file(tree.Folder() + "folder.\\" + name);
    ASSERT_TRUE(file.IsOpen()) << name;
    // Each file holds its own name as its contents, which shows that the right file was opened.
    // There is a single Read, so a name has to fit into the 64 bytes; the block is then cut to the
    // count that was read.
    std::string block(64, '\0');
    block.resize(static_cast<size_t>(file.Read(block.data(), static_cast<int64_t>(block.size()))));
    EXPECT_EQ(block, name);
  }
}

// The name becomes the end of the test's name, so it has to be unique and made of letters, digits
// or underscores. The order of the expected names does not matter.
struct AttributeListingCase {
  const char* name;
  EntryFilter filter;
  std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure.
void PrintTo(const AttributeListingCase& listing, std::ostream* out) { *out << listing.name; }

class Win32FolderListingTest : public testing::TestWithParam<AttributeListingCase> {};

// File names and the attributes the test gives them.
const std::vector<std::pair<std::string, DWORD>> kAttributedFiles = {
    {"archive.txt", FILE_ATTRIBUTE_ARCHIVE},   {"no-archive.txt", FILE_ATTRIBUTE_NORMAL},
    {"hidden.txt", FILE_ATTRIBUTE_HIDDEN},     {"system.txt", FILE_ATTRIBUTE_SYSTEM},
    {"readonly.txt", FILE_ATTRIBUTE_READONLY}, {kKoreanName, FILE_ATTRIBUTE_ARCHIVE},
};
// Has to name the same files as kAttributedFiles, since both file filters are expected to give
// this whole list.
const std::vector<std::string> kAttributedFileNames = {
    "archive.txt", "no-archive.txt", "hidden.txt", "system.txt", "readonly.txt", kKoreanName};

TEST_P(Win32FolderListingTest, ListsWhatTheFilterSelectsWhateverTheAttributes) {
  TempTree tree;
  tree.AddFolder("sub");
  tree.AddFolder("Sub2");
  for (const auto& [name, attributes] : kAttributedFiles) {
    tree.AddFile(name, "bytes");
    // Attributes come after the contents, because a file that is already read-only could not be
    // opened for writing.
    ASSERT_TRUE(SetAttributes(tree.Folder() + name, attributes)) << name;
  }
  NoteWhenArchiveAttributeStays(tree.Folder() + "no-archive.txt");

  // Windows matches "*.*" with names that have no dot too, so "sub" counts. ArchiveFiles expects
  // the same six names as AllFiles: the lack of the archive attribute must not hide a file.
  EXPECT_THAT(ListAll(tree.Folder() + "*.*", GetParam().filter),
              UnorderedElementsAreArray(GetParam().expected));

  // A read-only file would outlive the folder's removal.
  SetAttributes(tree.Folder() + "readonly.txt", FILE_ATTRIBUTE_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, Win32FolderListingTest,
    testing::Values(
        AttributeListingCase{
            "FoldersGivesSubfoldersWithDots", EntryFilter::Folders, {".", "..", "sub", "Sub2"}},
        AttributeListingCase{"AllFilesGivesEveryFile", EntryFilter::AllFiles, kAttributedFileNames},
        AttributeListingCase{"ArchiveFilesGivesEveryFileToo", EntryFilter::ArchiveFiles,
                             kAttributedFileNames}),
    [](const testing::TestParamInfo<AttributeListingCase>& info) { return info.param.name; });

TEST(Win32FolderListing, EmptyFolderGivesOnlyTheDotsAndNoFiles) {
  TempTree tree;
  tree.AddFolder("empty");
  const std::string pattern = tree.Folder() + "empty\\*.*";
  EXPECT_THAT(ListAll(pattern, EntryFilter::Folders), UnorderedElementsAreArray({".", ".."}));
  EXPECT_THAT(ListAll(pattern, EntryFilter::AllFiles), testing::IsEmpty());
  EXPECT_THAT(ListAll(pattern, EntryFilter::ArchiveFiles), testing::IsEmpty());
}

}  // namespace
