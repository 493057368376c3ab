// Folders as POSIX systems list them: with symbolic links, FIFOs and permission bits, sorted by
// the bytes of the names.
#include "platform/folder_listing.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/list_entries.h"
#include "tests/support/temp_tree.h"

namespace fs = std::filesystem;

namespace {

enum class EntryKind { File, Folder, Link, Fifo };

// One entry of a fixture: a file with bytes, a folder, a symbolic link to `target`, or a FIFO.
struct Entry {
  EntryKind kind;
  std::string name;
  // Read for links only; the other kinds leave it empty.
  std::string target = "";
};

void Make(TempTree& tree, const Entry& entry) {
  switch (entry.kind) {
    case EntryKind::File: tree.AddFile(entry.name, "bytes"); break;
    case EntryKind::Folder: tree.AddFolder(entry.name); break;
    // The target is stored as written and resolved from the link's own folder. It need not exist,
    // which is how "dangling" is made.
    case EntryKind::Link: fs::create_symlink(entry.target, tree.PathOf(entry.name)); break;
    case EntryKind::Fifo: ASSERT_EQ(mkfifo(tree.PathOf(entry.name).c_str(), 0600), 0); break;
  }
}

struct ListingCase {
  const char* name;
  std::vector<Entry> entries;
  EntryFilter filter;
  // Compared as a whole vector, so the order and any repeated name count, not just which names are
  // there.
  std::vector<std::string> expected;
};

void PrintTo(const ListingCase& listing, std::ostream* out) { *out << listing.name; }

class FolderListingTest : public testing::TestWithParam<ListingCase> {};

TEST_P(FolderListingTest, ListsWhatTheFilterSelectsInByteOrder) {
  const ListingCase& listing = GetParam();
  TempTree tree;
  for (const Entry& entry : listing.entries) Make(tree, entry);
  FindState state;
  // The pattern's "*.*" selects names without a dot as well: "link-to-file" and "sub" are expected
  // from it.
  EXPECT_EQ(ListAll(state, tree.Folder() + "*.*", listing.filter), listing.expected);
  CloseFindState(state);
}

// Made out of order, with names that differ only in case, so the fixture needs a file system that
// tells "a.txt" from "A.txt".
const std::vector<Entry> kMixedFolder = {
    {EntryKind::File, "b.txt"},
    {EntryKind::File, "A.txt"},
    {EntryKind::File, "a.txt"},
    {EntryKind::File, "\xE4\xB8\xAD\xE6\x96\x87.txt"},
    {EntryKind::File, ".hidden"},
    {EntryKind::Folder, "sub"},
    {EntryKind::Folder, "Sub2"},
    {EntryKind::Link, "link-to-file", "a.txt"},
    {EntryKind::Link, "link-to-link", "link-to-file"},
    {EntryKind::Link, "link-to-folder", "sub"},
    {EntryKind::Link, "dangling", "missing.txt"},
    {EntryKind::Fifo, "pipe"},
    {EntryKind::Link, "link-to-pipe", "pipe"},
};

// Sorted by unsigned bytes: '.' (0x2E), 'A' (0x41), 'a' (0x61), 'b', 'l', then 0xE4, which would
// come first if bytes were compared as signed. Links are followed to their end: "link-to-link"
// leads through "link-to-file" to "a.txt" and is in, while "dangling", "link-to-pipe" and
// "link-to-folder" are out.
const std::vector<std::string> kMixedFolderFiles = {".hidden",
                                                    "A.txt",
                                                    "a.txt",
                                                    "b.txt",
                                                    "link-to-file",
                                                    "link-to-link",
                                                    "\xE4\xB8\xAD\xE6\x96\x87.txt"};

// The folder filter leaves out "link-to-folder", so a walk over its results does not follow
// symbolic links. "Sub2" precedes "sub" because 'S' (0x53) is below 's' (0x73). In the last case
// "10" comes before "9", as bytes and not numbers are compared, and "1" before "10", as a prefix
// sorts first.
INSTANTIATE_TEST_SUITE_P(
    Filters, FolderListingTest,
    testing::Values(ListingCase{"FoldersGivesRealSubfoldersWithDots",
                                kMixedFolder,
                                EntryFilter::Folders,
                                {".", "..", "Sub2", "sub"}},
                    ListingCase{"AllFilesGivesRegularFilesAndLinksToThem", kMixedFolder,
                                EntryFilter::AllFiles, kMixedFolderFiles},
                    ListingCase{"ArchiveFilesGivesTheSameFiles", kMixedFolder,
                                EntryFilter::ArchiveFiles, kMixedFolderFiles},
                    ListingCase{"EmptyFolderHasOnlyDots", {}, EntryFilter::Folders, {".", ".."}},
                    ListingCase{"EmptyFolderHasNoFiles", {}, EntryFilter::AllFiles, {}},
                    ListingCase{"FolderOfFoldersHasNoFiles",
                                {{EntryKind::Folder, "x"}, {EntryKind::Folder, "y"}},
                                EntryFilter::ArchiveFiles,
                                {}},
                    ListingCase{"OrderIgnoresCreationOrder",
                                {{EntryKind::File, "10"},
                                 {EntryKind::File, "9"},
                                 {EntryKind::File, "1"},
                                 {EntryKind::File, "_"},
                                 {EntryKind::File, "Z"}},
                                EntryFilter::AllFiles,
                                {"1", "10", "9", "Z", "_"}}),
    [](const testing::TestParamInfo<ListingCase>& info) { return info.param.name; });

TEST(FolderListing, UnreadableFolderGivesEmptyText) {
  TempTree tree;
  // With a file inside, a listing that did get in would give "inside.txt", not the empty text
  // expected below.
  tree.AddFile("locked/inside.txt", "bytes");
  fs::permissions(tree.PathOf("locked"), fs::perms::none);
  // Root passes permission checks, so the folder would still be readable and the case could not be
  // set up.
  if (access(tree.PathOf("locked").c_str(), R_OK) == 0)
    GTEST_SKIP() << "this user reads folders without read permission";
  FindState state;
  EXPECT_EQ(FindFirstEntry(state, tree.Folder() + "locked/*.*", EntryFilter::AllFiles), "");
  // Empty text alone looks the same as a folder without files; the outcome tells the two apart.
  EXPECT_EQ(ListingOutcome(state), OpenOutcome::Denied);
  CloseFindState(state);
}

}  // namespace
