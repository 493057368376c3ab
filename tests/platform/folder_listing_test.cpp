/*
 * Steps a FindState through folders with FindFirstEntry and FindNextEntry, which give one name per
 * call. Empty text stands alike for the end of a listing, a folder that cannot be listed and a
 * state that has no listing; ListingOutcome tells a folder that was opened from one that is gone.
 * Each test closes its state with CloseFindState.
 */
#include "platform/folder_listing.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/list_entries.h"
#include "tests/support/temp_tree.h"

namespace fs = std::filesystem;

namespace {

TEST(FolderListing, MissingFolderGivesEmptyText) {
  TempTree tree;
  tree.AddFile("file.txt", "not a folder");
  FindState state;
  EXPECT_EQ(FindFirstEntry(state, tree.Folder() + "missing/*.*", EntryFilter::Folders), "");
  EXPECT_EQ(ListingOutcome(state), OpenOutcome::Gone);
  EXPECT_EQ(FindNextEntry(state, EntryFilter::Folders), "");
  EXPECT_EQ(FindFirstEntry(state, tree.Folder() + "missing/*.*", EntryFilter::AllFiles), "");
  // A file in the folder's place gives empty text just as a missing folder does.
  EXPECT_EQ(FindFirstEntry(state, tree.Folder() + "file.txt/*.*", EntryFilter::AllFiles), "");
  CloseFindState(state);
}

TEST(FolderListing, ExhaustedListingKeepsGivingEmptyText) {
  TempTree tree;
  tree.AddFile("only.txt", "bytes");
  FindState state;
  EXPECT_EQ(FindFirstEntry(state, tree.Folder() + "*.*", EntryFilter::AllFiles), "only.txt");
  for (int call = 0; call < 3; ++call) EXPECT_EQ(FindNextEntry(state, EntryFilter::AllFiles), "");
  // Reaching the end is no failure: the outcome still says that the folder was opened.
  EXPECT_EQ(ListingOutcome(state), OpenOutcome::Opened);
  CloseFindState(state);
}

TEST(FolderListing, StateWithoutListingGivesEmptyText) {
  TempTree tree;
  tree.AddFile("only.txt", "bytes");
  FindState state;
  EXPECT_EQ(FindNextEntry(state, EntryFilter::AllFiles), "");
  FindFirstEntry(state, tree.Folder() + "*.*", EntryFilter::AllFiles);
  CloseFindState(state);
  EXPECT_EQ(FindNextEntry(state, EntryFilter::AllFiles), "");
}

TEST(FolderListing, FirstEntryReplacesThePreviousListing) {
  TempTree tree;
  tree.AddFiles({{"one/a", ""}, {"one/b", ""}, {"one/c", ""}, {"two/x", ""}, {"two/y", ""}});
  FindState state;
  EXPECT_EQ(FindFirstEntry(state, tree.Folder() + "one/*.*", EntryFilter::AllFiles), "a");
  // "b" and "c" of the first folder are still unread here; the next call must give "y", not "b".
  EXPECT_EQ(FindFirstEntry(state, tree.Folder() + "two/*.*", EntryFilter::AllFiles), "x");
  EXPECT_EQ(FindNextEntry(state, EntryFilter::AllFiles), "y");
  EXPECT_EQ(FindNextEntry(state, EntryFilter::AllFiles), "");
  CloseFindState(state);
}

TEST(FolderListing, PatternWithoutFolderListsTheCurrentFolder) {
  TempTree tree;
  tree.AddFiles({{"here.txt", ""}, {"also.txt", ""}});
  const fs::path previous = fs::current_path();
  fs::current_path(tree.Root());
  FindState state;
  const std::vector<std::string> names = ListAll(state, "*.*", EntryFilter::AllFiles);
  CloseFindState(state);
  // The current folder belongs to the whole process, so it is put back before the check, and
  // before the tree that it lies in is destroyed.
  fs::current_path(previous);
  EXPECT_EQ(names, (std::vector<std::string>{"also.txt", "here.txt"}));
}

}  // namespace
