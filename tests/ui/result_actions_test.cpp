// The result list's menu actions: which path reaches the shell, recorded, never started.

#include "ui/result_actions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/commands.h"
#include "platform/path_separator.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/routine_fixture.h"
#include "ui/folder_chooser.h"

namespace {

// What the shell receives for an action on `target`. POSIX: xdg-open with a file URL (no text
// editor is configured in the test's desktop); Windows: the verb and the path.
ShellLaunch ExpectedLaunch(const char* verb, const std::string& target) {
#ifdef _WIN32
  return ShellLaunch{verb, {target}};
#else
  (void)verb;
  return ShellLaunch{"xdg-open", {FileUrlOf(target)}};
#endif
}

class ResultActionsTest : public RoutineFixture {
 protected:
  void SetUp() override {
    RoutineFixture::SetUp();
#ifndef _WIN32
    // A desktop of the test's own, so the machine's text editor never matters.
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
      setenv(name, desktop_.Folder().c_str(), 1);
#endif
  }

  void Choose(const std::string& folder) {
    dialogAnswer = folder;
    OnSelectFolderClick();
  }

  // Chooses `folder` and searches it for nothing: rows appended next stand for rows it listed.
  void SearchIn(const std::string& folder) {
    Choose(folder);
    OnStartClick();
  }

  TempTree desktop_;
};

struct ActionCase {
  const char* name;
  void (*routine)();
  const char* verb;
  std::string caption;
  std::string expectedTail;
  friend void PrintTo(const ActionCase& row, std::ostream* out) { *out << row.name; }
};

class ResultActionTargetTest : public ResultActionsTest,
                               public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ResultActionTargetTest, HandsTheCurrentRowsPathToTheShell) {
  const std::string folder = Native("/srv/data files/");
  SearchIn(folder);
  AppendResult("other.txt");
  AppendResult(GetParam().caption);
  fakeWindow.currentRow = 1;

  GetParam().routine();

  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0], ExpectedLaunch(GetParam().verb, folder + GetParam().expectedTail));
  EXPECT_NE(fakeWindow.statusText[0], kShellRefusedHint);
}

TEST_P(ResultActionTargetTest, WhatTheShellRefusesIsSaidInPart0) {
  SearchIn(Native("/srv/data files/"));
  AppendResult(GetParam().caption);
  fakeWindow.currentRow = 0;
  shellTakes = false;

  GetParam().routine();

  EXPECT_EQ(launches.size(), 1u);
  EXPECT_EQ(fakeWindow.statusText[0], kShellRefusedHint);
}

INSTANTIATE_TEST_SUITE_P(
    MenuItems, ResultActionTargetTest,
    ::testing::Values(ActionCase{"OpenFlatRow", OnOpenDefault, "", "a.txt", "a.txt"},
                      ActionCase{"OpenNestedRow", OnOpenDefault, "", Native("sub/deep/b 100%.txt"),
                                 Native("sub/deep/b 100%.txt")},
                      ActionCase{"EditNestedRow", OnOpenEditor, "edit", Native("sub/b.txt"),
                                 Native("sub/b.txt")},
                      ActionCase{"EditCjkName", OnOpenEditor, "edit", Native("目录/文件.txt"),
                                 Native("目录/文件.txt")},
                      // A flat row's folder is the search folder itself.
                      ActionCase{"ExploreFlatRow", OnExploreFolder, "explore", "a.txt", ""},
                      // Everything up to and including the last separator.
                      ActionCase{"ExploreNestedRow", OnExploreFolder, "explore",
                                 Native("sub/deep/b.txt"), Native("sub/deep/")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultActionsTest, WithoutCurrentRowMenuItemsDoNothing) {
  SearchIn(Native("/srv/data"));
  AppendResult("a.txt");
  fakeWindow.currentRow = -1;
  for (void (*item)() : {OnOpenDefault, OnOpenEditor, OnExploreFolder}) item();
  EXPECT_TRUE(launches.empty());
}

// Another folder with files of the same names is chosen after the search: every action still
// names the file that was searched, never its namesake (a program of the same name, say).
TEST_F(ResultActionsTest, RowsKeepTheFolderOfTheSearchThatListedThem) {
  TempTree searched;
  TempTree chosenLater;
  for (TempTree* tree : {&searched, &chosenLater})
    tree->AddFiles({{"setup.exe", "needle"}, {"sub/b.txt", "needle"}});
  Choose(searched.Folder());
  fakeWindow.searchText = "needle";
  fakeWindow.includeSubfolders = true;
  OnStartClick();
  const std::vector<std::string> captions = ResultCaptions();
  ASSERT_EQ(captions.size(), 2u);
  const int32_t nestedRow = captions[0] == "setup.exe" ? 1 : 0;
  ASSERT_EQ(captions[nestedRow], Native("sub/b.txt"));

  Choose(chosenLater.Folder());
  fakeWindow.currentRow = 1 - nestedRow;
  OnOpenDefault();
  OnOpenEditor();
  fakeWindow.currentRow = nestedRow;
  OnExploreFolder();
  fakeWindow.selectedRows = {0, 1};
  OnCopyResultPaths();

  const std::string program = searched.Folder() + "setup.exe";
  const std::string nested = searched.Folder() + Native("sub/b.txt");
  ASSERT_EQ(launches.size(), 3u);
  EXPECT_EQ(launches[0], ExpectedLaunch("", program));
  EXPECT_EQ(launches[1], ExpectedLaunch("edit", program));
  EXPECT_EQ(launches[2], ExpectedLaunch("explore", searched.Folder() + Native("sub/")));
  EXPECT_EQ(fakeWindow.clipboardText,
            nestedRow == 0 ? nested + "\n" + program : program + "\n" + nested);
}

TEST_F(ResultActionsTest, RightPressPopsUpTheMenuEvenOnAnEmptyList) {
  Choose(Native("/srv/"));
  bool menuWasUp = false;
  fakeWindow.onMenu = [&] {
    menuWasUp = true;
    OnExploreFolder();
  };
  OnResultRightDown();
  EXPECT_TRUE(menuWasUp);
  // No row, so the chosen item did nothing.
  EXPECT_TRUE(launches.empty());
}

TEST_F(ResultActionsTest, MenuKeyPopsUpTheMenuAtTheCurrentRowOnly) {
  const std::string folder = Native("/srv/");
  SearchIn(folder);
  for (const char* caption : {"a.txt", "b.txt", "c.txt"}) AppendResult(caption);
  fakeWindow.onMenu = [] { OnOpenDefault(); };

  fakeWindow.currentRow = -1;
  OnResultMenuKey();
  EXPECT_TRUE(CallsStartingWith("PopupResult").empty());
  EXPECT_TRUE(launches.empty());

  // Several rows may be selected; the menu stands at the current one and acts on it.
  fakeWindow.selectedRows = {0, 2};
  fakeWindow.currentRow = 2;
  OnResultMenuKey();
  EXPECT_EQ(CallsStartingWith("PopupResult"), std::vector<std::string>{"PopupResultMenuAtRow 2"});
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0], ExpectedLaunch("", folder + "c.txt"));
}

TEST_F(ResultActionsTest, CurrentRowsCaptionShowsInPart0AndNoRowEmptiesIt) {
  AppendResult("a.txt");
  AppendResult(Native("sub/b.txt"));
  for (const auto& [row, shown] :
       {std::pair{1, Native("sub/b.txt")}, std::pair{0, std::string("a.txt")},
        std::pair{-1, std::string()}}) {
    fakeWindow.currentRow = row;
    OnResultCurrentChanged();
    EXPECT_EQ(fakeWindow.statusText[0], shown) << "row " << row;
  }
}

TEST_F(ResultActionsTest, CopyPutsTheFullPathOfEachSelectedRowOnALine) {
  const std::string folder = Native("/srv/data files/");
  SearchIn(folder);
  for (const char* caption : {"a.txt", "sub/b.txt", "目录/文件.txt"}) AppendResult(Native(caption));
  // The current row is the menu's; copying takes the selection, whichever row is current.
  fakeWindow.currentRow = 1;
  const struct {
    std::vector<int32_t> selected;
    std::string copied;
  } cases[] = {
      {{1}, folder + Native("sub/b.txt")},
      {{0, 2}, folder + "a.txt\n" + folder + Native("目录/文件.txt")},
      {{0, 1, 2},
       folder + "a.txt\n" + folder + Native("sub/b.txt\n") + folder + Native("目录/文件.txt")},
  };
  for (const auto& [selected, copied] : cases) {
    fakeWindow.selectedRows = selected;
    OnCopyResultPaths();
    EXPECT_EQ(fakeWindow.clipboardText, copied);
  }
  EXPECT_TRUE(launches.empty());
}

// Every row is in the text; as files go only the rows that still name a file: not one deleted
// since the search, nor a folder.
TEST_F(ResultActionsTest, CopyHandsTheRowsThatStillNameAFileAsFiles) {
  TempTree tree;
  tree.AddFiles({{"a.txt", "x"}, {"gone.txt", "x"}, {"目录/文件.txt", "x"}});
  tree.AddFolder("sub");
  SearchIn(tree.Folder());
  for (const char* caption : {"a.txt", "gone.txt", "目录/文件.txt", "sub"})
    AppendResult(Native(caption));
  std::filesystem::remove(tree.PathOf("gone.txt"));
  const std::string folder = tree.Folder();
  fakeWindow.selectedRows = {0, 1, 2, 3};
  OnCopyResultPaths();
  EXPECT_EQ(fakeWindow.clipboardText, folder + "a.txt\n" + folder + "gone.txt\n" + folder +
                                          Native("目录/文件.txt\n") + folder + "sub");
  EXPECT_EQ(fakeWindow.clipboardFiles,
            (std::vector<std::string>{folder + "a.txt", folder + Native("目录/文件.txt")}));

  fakeWindow.selectedRows = {1, 3};
  OnCopyResultPaths();
  EXPECT_EQ(fakeWindow.clipboardText, folder + "gone.txt\n" + folder + "sub");
  EXPECT_TRUE(fakeWindow.clipboardFiles.empty());
}

TEST_F(ResultActionsTest, CopyWithoutSelectionLeavesTheClipboardAlone) {
  SearchIn(Native("/srv/"));
  AppendResult("a.txt");
  fakeWindow.currentRow = 0;
  fakeWindow.clipboardText = "earlier";
  OnCopyResultPaths();
  EXPECT_EQ(fakeWindow.clipboardText, "earlier");
}

}  // namespace
