// The tip of a result row in the Win32 window: on hover, by keyboard, to screen readers through
// MSAA, and never at the cost of the window's own work.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/utf16.h"
#include "tests/support/sparse_file.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/win32/accessible_description.h"
#include "tests/ui/win32/window_test_fixture.h"
#include "ui/window_ops.h"

namespace {

HWND ResultList() { return Control(ControlId::超级列表框_结果列表); }
HWND TipWindow() { return mainWindow->resultTips.TipWindow(); }
bool TipShown() { return IsWindowVisible(TipWindow()) != FALSE; }

std::string TipText() {
  wchar_t text[1024] = {};
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = MainWindowHandle();
  tool.uId = reinterpret_cast<UINT_PTR>(ResultList());
  tool.lpszText = text;
  SendMessageW(TipWindow(), TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
  return FromUtf16(text);
}

RECT ScreenRect(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return rect;
}

// Three matching files, searched for "needle"; `b.txt` has its match on its third line.
class ListedFiles {
 public:
  ListedFiles() {
    tree_.AddFiles({{"a.txt", "one needle\n"},
                    {"b.txt", "x\r\ny\r\nthe\tneedle <b>here</b>\r\n"},
                    {"c.txt", "needle"}});
    ChooseFolder(WithoutSeparator(tree_));
    SearchFromControls("needle", false);
    WaitForFrame();
  }
  int RowOf(const std::string& caption) const {
    const std::vector<std::string> captions = ListedCaptions();
    return static_cast<int>(std::find(captions.begin(), captions.end(), caption) -
                            captions.begin());
  }
  const TempTree& Tree() const { return tree_; }

 private:
  TempTree tree_;
  OpenWindow window_;
};

const char kTipOfB[] = "第 3 行：the 【needle】 <b>here</b>";

// Makes `row` the list's current and only selected row, as a click would.
void MakeCurrent(int row) {
  LVITEMW state{};
  state.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
  state.state = LVIS_FOCUSED | LVIS_SELECTED;
  SendMessageW(ResultList(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
}

// Puts the pointer on `row` and tells the list with `message`: WM_MOUSEMOVE as the mouse does,
// after which the system reports the rest; WM_MOUSEHOVER as the system reports it.
std::unique_ptr<PointerAt> PointerOnRow(int row, UINT message) {
  const POINT point = RowPoint(row);
  POINT onScreen = point;
  ClientToScreen(ResultList(), &onScreen);
  auto pointer = std::make_unique<PointerAt>(onScreen);
  SendMessageW(ResultList(), message, 0, MAKELPARAM(point.x, point.y));
  return pointer;
}

TEST(RowTip, HoveringARowShowsItsPathAndBelowItsTip) {
  const ListedFiles files;
  const int row = files.RowOf("b.txt");
  ASSERT_LT(row, 3);
  const auto pointer = PointerOnRow(row, WM_MOUSEMOVE);
  ASSERT_TRUE(PumpUntil(TipShown));
  EXPECT_EQ(TipText(), std::string("b.txt\n") + kTipOfB);
  // Below the row.
  RECT rowRect{};
  rowRect.left = LVIR_BOUNDS;
  SendMessageW(ResultList(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rowRect));
  MapWindowPoints(ResultList(), nullptr, reinterpret_cast<POINT*>(&rowRect), 2);
  EXPECT_GE(ScreenRect(TipWindow()).top, rowRect.bottom - 2);

  // Another row: the tip goes, and the other row's comes.
  const int other = files.RowOf("a.txt");
  const auto moved = PointerOnRow(other, WM_MOUSEMOVE);
  EXPECT_FALSE(TipShown());
  ASSERT_TRUE(PumpUntil(TipShown));
  EXPECT_EQ(TipText(), "a.txt\n第 1 行：one 【needle】");
}

TEST(RowTip, ArrowKeysShowTheTipBesideTheRowAfterTheTipDelay) {
  const ListedFiles files;
  const int row = files.RowOf("b.txt");
  const HWND list = ResultList();
  SetFocus(list);
  // The row next to b.txt is current, so that an arrow key reaches it.
  MakeCurrent(row == 0 ? 1 : row - 1);
  const UINT key = row == 0 ? VK_UP : VK_DOWN;

  const auto start = std::chrono::steady_clock::now();
  PressKey(list, key);
  ASSERT_EQ(GetCurrentResultIndex(), row);
  EXPECT_FALSE(TipShown());
  ASSERT_TRUE(PumpUntil(TipShown));
  const auto delay =
      std::chrono::milliseconds(SendMessageW(TipWindow(), TTM_GETDELAYTIME, TTDT_INITIAL, 0));
  EXPECT_GE(std::chrono::steady_clock::now() - start, delay);
  EXPECT_EQ(TipText(), std::string("b.txt\n") + kTipOfB);
  // Beside the row: below its left end.
  RECT rowRect{};
  rowRect.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rowRect));
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rowRect), 2);
  const RECT tip = ScreenRect(TipWindow());
  EXPECT_LE(std::abs(tip.left - rowRect.left), 40);
  EXPECT_LE(std::abs(tip.top - rowRect.bottom), 40);
}

RECT RowOnScreen(int row) {
  RECT rect{};
  rect.left = LVIR_BOUNDS;
  SendMessageW(ResultList(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
  MapWindowPoints(ResultList(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The tip is placed by the program (TTF_ABSOLUTE): nothing else keeps it on the screen.
TEST(RowTip, ARowAtTheScreensBottomRightKeepsItsTipInsideTheWorkArea) {
  const ListedFiles files;
  const int row = files.RowOf("b.txt");
  const HWND list = ResultList();
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(list, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT work = monitor.rcWork;
  // The row's left end 60 pixels from the right edge, its bottom 4 pixels above the bottom.
  const RECT before = RowOnScreen(row);
  const RECT window = ScreenRect(MainWindowHandle());
  SetWindowPos(MainWindowHandle(), nullptr, window.left + work.right - 60 - before.left,
               window.top + work.bottom - 4 - before.bottom, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const RECT rowRect = RowOnScreen(row);
  ASSERT_EQ(rowRect.left, work.right - 60);
  ASSERT_EQ(rowRect.bottom, work.bottom - 4);
  SetFocus(list);
  MakeCurrent(row == 0 ? 1 : row - 1);
  PressKey(list, row == 0 ? VK_UP : VK_DOWN);
  ASSERT_TRUE(PumpUntil(TipShown));

  const RECT tip = ScreenRect(TipWindow());
  EXPECT_GE(tip.left, work.left);
  EXPECT_LE(tip.right, work.right);
  EXPECT_GE(tip.top, work.top);
  EXPECT_LE(tip.bottom, work.bottom);
  // Above the row, which it would otherwise cover.
  EXPECT_LE(tip.bottom, rowRect.top + 2);
  EXPECT_GT(tip.right - tip.left, 60) << "a tip this narrow would fit without moving";
}

// A screen reader's view: a row's description.
std::string DescriptionOfRow(int row) { return AccessibleDescription(ResultList(), row + 1); }

TEST(RowTip, AccessibleDescriptionOfTheRowCarriesTheTip) {
  const ClientApartment apartment;
  const ListedFiles files;
  const int row = files.RowOf("b.txt");
  SetFocus(ResultList());
  MakeCurrent(row);
  ASSERT_TRUE(PumpUntil([row] { return DescriptionOfRow(row) == kTipOfB; }))
      << DescriptionOfRow(row);

  // A file removed since the search says so.
  const int removed = files.RowOf("c.txt");
  DeleteFileW(files.Tree().PathOf("c.txt").c_str());
  MakeCurrent(removed);
  ASSERT_TRUE(PumpUntil([removed] {
    return DescriptionOfRow(removed) == "文件已更改，请重新搜索";
  })) << DescriptionOfRow(removed);
}

// What the probe timer does when it fires; a timer procedure is a plain WINAPI function.
std::function<void()> onProbe;
void CALLBACK FireProbe(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (onProbe) onProbe();
}

TEST(RowTip, TipOfAFourGibibyteFileNeverBlocksTheWindow) {
  constexpr uint64_t kGiB = uint64_t{1} << 30;
  // Its line number is counted over 64 MiB of text: the longest read a tip makes.
  const std::string text = std::string((64 << 20) - 100, 'x') + "\nthe needle";
  TempTree tree;
  WriteSparseFile(tree.PathOf("huge.bin"), 4 * kGiB, 0, text);
  const OpenWindow window;
  ChooseFolder(WithoutSeparator(tree));
  SearchFromControls("needle", false);
  WaitForFrame();
  ASSERT_EQ(ListedCaptions(), std::vector<std::string>{"huge.bin"});

  constexpr UINT_PTR kProbe = 77;
  const auto start = std::chrono::steady_clock::now();
  auto firedAfter = std::chrono::steady_clock::duration::max();
  bool tipShownWhenFired = true;
  onProbe = [&] {
    firedAfter = std::chrono::steady_clock::now() - start;
    tipShownWhenFired = TipShown();
  };
  SetTimer(nullptr, kProbe, 1, FireProbe);
  // The rest reported at once: the read starts now, and the timer is due while it runs.
  const auto pointer = PointerOnRow(0, WM_MOUSEHOVER);
  EXPECT_TRUE(PumpUntil(TipShown));
  onProbe = nullptr;
  // The sparse zeros after the match are the rest of its line.
  std::string zeros;
  for (int i = 0; i < 110; ++i) zeros += "·";
  EXPECT_EQ(TipText(), "huge.bin\n第 2 行：the 【needle】" + zeros + "…");
  EXPECT_FALSE(tipShownWhenFired) << "the timer waited for the file";
  EXPECT_LT(firedAfter, std::chrono::milliseconds(500));
}

}  // namespace
