// The result list's menu "操作" and its current row: what exactly is handed to the shell,
// recorded, never launched.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "tests/support/temp_tree.h"
#include "tests/ui/win32/window_test_fixture.h"
#include "ui/window_ops.h"

namespace {

ShellLaunch Launch(const std::string& verb, const std::string& target) { return {verb, {target}}; }

struct MenuCase {
  const char* name;
  ControlId item;
  std::string caption;
  ShellLaunch expected;
};

std::ostream& operator<<(std::ostream& out, const MenuCase& menuCase) {
  return out << menuCase.name;
}

class MenuItemTest : public testing::TestWithParam<MenuCase> {};

TEST_P(MenuItemTest, RightPressAndChoiceHandTheRowToTheShell) {
  const MenuCase& menuCase = GetParam();
  OpenWindow window;
  ShellLog log;
  SearchIn("C:\\data files");
  AppendResult("other.txt");
  AppendResult(menuCase.caption);
  ASSERT_TRUE(WaitForFrame());

  RightPressOnRow(1, menuCase.item);

  EXPECT_EQ(GetCurrentResultIndex(), 1);
  ASSERT_EQ(log.Launches().size(), 1u);
  EXPECT_EQ(log.Launches()[0], menuCase.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    EveryItem, MenuItemTest,
    testing::Values(
        MenuCase{"OpenFlatRow", ControlId::默认方式打开, "a.txt", Launch("", "C:\\data files\\a.txt")},
        MenuCase{"OpenNestedRow", ControlId::默认方式打开, "sub\\deep\\b 100%.txt", Launch("", "C:\\data files\\sub\\deep\\b 100%.txt")},
        MenuCase{"EditRow", ControlId::默认编辑器打开, "sub\\b.txt", Launch("edit", "C:\\data files\\sub\\b.txt")},
        MenuCase{"ExploreFlatRow", ControlId::浏览所在文件夹, "a.txt", Launch("explore", "C:\\data files\\")},
        MenuCase{"ExploreNestedRow", ControlId::浏览所在文件夹, "sub\\deep\\b.txt", Launch("explore", "C:\\data files\\sub\\deep\\")},
        MenuCase{"OpenCjkNames", ControlId::默认方式打开, "目录\\文件.txt", Launch("", "C:\\data files\\目录\\文件.txt")}),
    [](const testing::TestParamInfo<MenuCase>& info) { return info.param.name; });
// clang-format on

TEST(ResultMenu, RightPressMakesThePointedRowCurrentAndShowsIt) {
  OpenWindow window;
  ShellLog log;
  for (const char* caption : {"a.txt", "b.txt", "sub\\c.txt"}) AppendResult(caption);
  ASSERT_TRUE(WaitForFrame());
  EXPECT_EQ(GetCurrentResultIndex(), -1);

  // The menu is dismissed: nothing is handed over, but the row stays current.
  RightPressOnRow(2, std::nullopt);
  EXPECT_EQ(GetCurrentResultIndex(), 2);
  EXPECT_EQ(mainWindow->status.Text(0), "sub\\c.txt");
  EXPECT_TRUE(log.Launches().empty());

  // A press below the rows keeps the current row for the menu.
  RightPressOnRow(-1, ControlId::默认编辑器打开);
  EXPECT_EQ(GetCurrentResultIndex(), 2);
  ASSERT_EQ(log.Launches().size(), 1u);
  EXPECT_EQ(log.Launches()[0], Launch("edit", "sub\\c.txt"));
}

TEST(ResultMenu, WithoutCurrentRowItemsDoNothing) {
  OpenWindow window;
  ShellLog log;
  SearchIn("C:\\data");
  AppendResult("a.txt");
  ASSERT_TRUE(WaitForFrame());
  for (ControlId item :
       {ControlId::默认方式打开, ControlId::默认编辑器打开, ControlId::浏览所在文件夹})
    RightPressOnRow(-1, item);
  EXPECT_EQ(GetCurrentResultIndex(), -1);
  EXPECT_TRUE(log.Launches().empty());
}

// A folder chosen after the search holds a program of the same name: the row still runs the one
// that was searched.
TEST(ResultMenu, RowsKeepTheFolderOfTheSearchThatListedThem) {
  TempTree searched;
  TempTree chosenLater;
  for (TempTree* tree : {&searched, &chosenLater}) tree->AddFile("setup.exe", "needle");
  OpenWindow window;
  ShellLog log;
  ChooseFolder(searched.Folder());
  SearchFromControls("needle", false);
  ASSERT_EQ(CountResults(), 1);
  ASSERT_TRUE(WaitForFrame());
  ChooseFolder(chosenLater.Folder());
  RightPressOnRow(0, ControlId::默认方式打开);
  ASSERT_EQ(log.Launches().size(), 1u);
  EXPECT_EQ(log.Launches()[0], Launch("", searched.Folder() + "setup.exe"));
}

TEST(ResultMenu, ArrowKeysMoveTheCurrentRowAndItsCaptionShows) {
  OpenWindow window;
  AppendResult("a.txt");
  AppendResult("sub\\b.txt");
  ASSERT_TRUE(WaitForFrame());
  const HWND list = Control(ControlId::超级列表框_结果列表);
  SetFocus(list);
  for (const auto& [row, caption] : {std::pair{0, "a.txt"}, std::pair{1, "sub\\b.txt"}}) {
    MSG down{list, WM_KEYDOWN, VK_DOWN, 0x01500001, 0, {}};
    HandleMessage(down);
    EXPECT_EQ(GetCurrentResultIndex(), row);
    EXPECT_EQ(mainWindow->status.Text(0), caption);
  }
}

}  // namespace
