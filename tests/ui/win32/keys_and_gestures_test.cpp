// The keys and gestures beyond the buttons and the menu: opening a row, Enter and Esc, dropped
// folders and files, copying rows, tooltips and moving through the controls by keyboard.

#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/search_state.h"
#include "platform/win32/utf16.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/win32/window_test_fixture.h"
#include "ui/window_ops.h"

namespace {

HWND ResultList() { return Control(ControlId::超级列表框_结果列表); }

// A left press and release on a row, with the keys (MK_CONTROL, MK_SHIFT) the mouse reports.
void LeftPressOnRow(int row, WPARAM keys = 0) {
  const POINT point = RowPoint(row);
  SendMessageW(ResultList(), WM_LBUTTONDOWN, keys | MK_LBUTTON, MAKELPARAM(point.x, point.y));
  SendMessageW(ResultList(), WM_LBUTTONUP, keys, MAKELPARAM(point.x, point.y));
}

void DoubleClickOnRow(int row) {
  const POINT point = RowPoint(row);
  const LPARAM at = MAKELPARAM(point.x, point.y);
  SendMessageW(ResultList(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(ResultList(), WM_LBUTTONUP, 0, at);
  SendMessageW(ResultList(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  SendMessageW(ResultList(), WM_LBUTTONUP, 0, at);
}

// The one launch the menu item "默认方式打开" makes for `row`.
std::optional<ShellLaunch> MenuOpenLaunch(int row) {
  ShellLog log;
  RightPressOnRow(row, ControlId::默认方式打开);
  if (log.Launches().size() != 1) return std::nullopt;
  return log.Launches()[0];
}

// Files spread over folders, every 31st in the root so that the root's own file pass has some.
void AddSpreadFiles(TempTree& tree, int files, int folders) {
  for (int i = 0; i < files; ++i)
    tree.AddFile(i % 31 == 0 ? std::to_string(i) + ".txt" : SpreadFilePath(i, folders), "needle");
}

// What the file manager hands over when files are dropped: a DROPFILES block with wide names.
// The window that receives it releases it.
HDROP MakeDrop(const std::vector<std::string>& paths) {
  std::wstring names;
  for (const std::string& path : paths) names.append(ToUtf16(path)).push_back(L'\0');
  names.push_back(L'\0');
  const size_t bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  const HGLOBAL memory = GlobalAlloc(GHND, bytes);
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->pt = {40, 200};
  header->fWide = TRUE;
  std::memcpy(header + 1, names.data(), names.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

void Drop(const std::vector<std::string>& paths) {
  PostMessageW(MainWindowHandle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
  HandleQueuedMessages();
}

std::optional<std::string> ClipboardText() {
  if (!OpenClipboard(MainWindowHandle())) return std::nullopt;
  std::optional<std::string> text;
  if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = FromUtf16(wide);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

std::string ToolTipOf(ControlId control) {
  wchar_t text[256] = {};
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = MainWindowHandle();
  tool.uId = reinterpret_cast<UINT_PTR>(Control(control));
  tool.lpszText = text;
  SendMessageW(mainWindow->toolTips, TTM_GETTEXTW, std::size(text),
               reinterpret_cast<LPARAM>(&tool));
  return FromUtf16(text);
}

struct OpenCase {
  const char* name;
  bool doubleClick;
};

class OpenRowTest : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenRowTest, OpensTheRowAsTheMenuItemWould) {
  OpenWindow window;
  SearchIn("C:\\data files");
  for (const char* caption : {"a.txt", "sub\\b 100%.txt", "目录\\文件.txt"}) AppendResult(caption);
  ASSERT_TRUE(WaitForFrame());
  const std::optional<ShellLaunch> menuLaunch = MenuOpenLaunch(1);
  ASSERT_TRUE(menuLaunch);
  EXPECT_EQ(menuLaunch->arguments, std::vector<std::string>{"C:\\data files\\sub\\b 100%.txt"});
  LeftPressOnRow(0);
  ASSERT_EQ(GetCurrentResultIndex(), 0);

  ShellLog log;
  if (GetParam().doubleClick) {
    DoubleClickOnRow(1);
  } else {
    LeftPressOnRow(1);
    PressKey(ResultList(), VK_RETURN);
  }

  EXPECT_EQ(GetCurrentResultIndex(), 1);
  ASSERT_EQ(log.Launches().size(), 1u);
  EXPECT_EQ(log.Launches()[0], *menuLaunch);
}

INSTANTIATE_TEST_SUITE_P(Gestures, OpenRowTest,
                         testing::Values(OpenCase{"DoubleClick", true}, OpenCase{"Enter", false}),
                         [](const testing::TestParamInfo<OpenCase>& info) {
                           return info.param.name;
                         });

TEST(OpenRow, DoubleClickBelowTheRowsOrEnterWithoutRowOpensNothing) {
  OpenWindow window;
  ShellLog log;
  SearchIn("C:\\data");
  AppendResult("a.txt");
  ASSERT_TRUE(WaitForFrame());
  SetFocus(ResultList());
  PressKey(ResultList(), VK_RETURN);
  DoubleClickOnRow(-1);
  EXPECT_EQ(GetCurrentResultIndex(), -1);
  EXPECT_TRUE(log.Launches().empty());
}

TEST(SearchKeys, EnterInTheSearchBoxStartsASearch) {
  TempTree tree;
  tree.AddFiles({{"a.txt", "a needle"}, {"b.txt", "nothing"}, {"sub/c.txt", "needle"}});
  OpenWindow window;
  ChooseFolder(WithoutSeparator(tree));
  SetEditText(ControlId::文本查找框, "needle");
  const HWND searchBox = Control(ControlId::文本查找框);
  SetFocus(searchBox);

  // Handled when the message loop takes the key; the search runs to its end inside.
  PressKey(searchBox, VK_RETURN);

  std::vector<std::string> captions;
  for (int32_t row = 0; row < CountResults(); ++row) captions.push_back(GetResultCaption(row));
  EXPECT_EQ(captions, std::vector<std::string>{"a.txt"});
  EXPECT_EQ(SummaryCount(mainWindow->status.Text(0)), 1);
  EXPECT_TRUE(Enabled(ControlId::图形按钮开始));
  EXPECT_FALSE(Enabled(ControlId::图形按钮停止));
  EXPECT_EQ(GetFocus(), searchBox);
}

// What may reach Start while its search runs: Enter in the search box; a click message another
// program sends, or a press a screen reader posted before Start was disabled.
struct StartDuringSearchCase {
  const char* name;
  void (*deliver)();
};

void PrintTo(const StartDuringSearchCase& delivery, std::ostream* out) { *out << delivery.name; }

class StartDuringSearchTest : public testing::TestWithParam<StartDuringSearchCase> {};

TEST_P(StartDuringSearchTest, StartsNoOtherSearch) {
  constexpr int kFiles = 300;
  TempTree tree;
  AddSpreadFiles(tree, kFiles, 3);
  OpenWindow window;
  ChooseFolder(WithoutSeparator(tree));
  bool searching = false;
  bool stillSearching = false;
  RunFromMessageLoop([&] {
    searching = !Enabled(ControlId::图形按钮开始);
    GetParam().deliver();
    // A search started inside would have run to its end, summary and enabled Start included.
    stillSearching =
        !Enabled(ControlId::图形按钮开始) && SummaryCount(mainWindow->status.Text(0)) == -1;
  });
  SearchFromControls("needle", true);

  EXPECT_TRUE(searching);
  EXPECT_TRUE(stillSearching);
  EXPECT_EQ(CountResults(), kFiles);
  EXPECT_EQ(SummaryCount(mainWindow->status.Text(0)), kFiles);
}

INSTANTIATE_TEST_SUITE_P(
    SearchKeys, StartDuringSearchTest,
    testing::Values(StartDuringSearchCase{"EnterInTheSearchBox",
                                          [] {
                                            const HWND searchBox = Control(ControlId::文本查找框);
                                            SetFocus(searchBox);
                                            PressKey(searchBox, VK_RETURN);
                                          }},
                    StartDuringSearchCase{"ClickMessageToTheWindow",
                                          [] {
                                            const HWND start = Control(ControlId::图形按钮开始);
                                            SendMessageW(
                                                MainWindowHandle(), WM_COMMAND,
                                                MAKEWPARAM(GetDlgCtrlID(start), BN_CLICKED),
                                                reinterpret_cast<LPARAM>(start));
                                          }},
                    StartDuringSearchCase{
                        "PressOfTheButton",
                        [] { SendMessageW(Control(ControlId::图形按钮开始), BM_CLICK, 0, 0); }}),
    [](const testing::TestParamInfo<StartDuringSearchCase>& info) { return info.param.name; });

TEST(SearchKeys, EscapeDuringASearchStopsIt) {
  constexpr int kFiles = 3000;
  TempTree tree;
  AddSpreadFiles(tree, kFiles, 30);
  OpenWindow window;
  ChooseFolder(WithoutSeparator(tree));
  Click(ControlId::选择框_含子目录);
  SelectChoice(ControlId::组合框_最大线程组, 0);
  SetEditText(ControlId::文本查找框, "needle");
  const HWND searchBox = Control(ControlId::文本查找框);
  SetFocus(searchBox);
  bool searching = false;
  // Enter first: the search it starts takes Esc from its own message handling.
  PostMessageW(searchBox, WM_KEYDOWN, VK_RETURN, 1);
  RunFromMessageLoop([&] {
    searching = !Enabled(ControlId::图形按钮开始);
    PressKey(GetFocus(), VK_ESCAPE);
  });
  HandleQueuedMessages();

  EXPECT_TRUE(searching);
  EXPECT_GT(CountResults(), 0);
  EXPECT_LT(CountResults(), kFiles);
  EXPECT_EQ(SummaryCount(mainWindow->status.Text(0)), CountResults());
  EXPECT_TRUE(Enabled(ControlId::图形按钮开始));
  EXPECT_EQ(searchState.stopRequested, 0);
}

TEST(SearchKeys, EscapeWhileIdleRequestsNoStop) {
  OpenWindow window;
  for (const ControlId focus : {ControlId::文本查找框, ControlId::超级列表框_结果列表}) {
    SetFocus(Control(focus));
    PressKey(Control(focus), VK_ESCAPE);
    EXPECT_EQ(searchState.stopRequested, 0);
  }
  EXPECT_TRUE(Enabled(ControlId::图形按钮停止));
}

// What a look at the open menu found, from inside the menu's own loop.
struct MenuSeen {
  bool open = false;
  RECT rect{};
  bool firstItemHighlighted = false;
};
MenuSeen menuSeen;
WPARAM menuClosingKey = VK_ESCAPE;

// How a menu key reaches the list: as the keyboard types it, or as the request the system makes
// of it (the point -1, -1).
enum class MenuKey { ShiftF10, MenuKey, Request };

void PrintTo(MenuKey key, std::ostream* out) {
  *out << (key == MenuKey::ShiftF10 ? "Shift+F10" : key == MenuKey::MenuKey ? "Menu" : "Request");
}

INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

// Types the key on the focused list, through the system's keyboard input, and handles what
// follows as the message loop does.
void PressMenuKey(MenuKey key) {
  if (key == MenuKey::Request) {
    SendMessageW(ResultList(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ResultList()), -1);
    return;
  }
  std::vector<INPUT> inputs;
  if (key == MenuKey::ShiftF10)
    inputs = {KeyInput(VK_SHIFT, false), KeyInput(VK_F10, false), KeyInput(VK_F10, true),
              KeyInput(VK_SHIFT, true)};
  else
    inputs = {KeyInput(VK_APPS, false), KeyInput(VK_APPS, true)};
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  // The keys come through the window system's input queue, behind posted messages: handled until
  // a menu was seen, or long enough to know that none opens, then the keys let go after it.
  const auto handleFor = [](DWORD milliseconds, bool untilMenuSeen) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (GetTickCount64() < end && !(untilMenuSeen && menuSeen.open)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      HandleQueuedMessages();
    }
  };
  handleFor(1000, true);
  handleFor(100, false);
}

// A timer fires only once the keys queued before it were handled: the menu then shows what the
// keys that opened it left.
void CALLBACK LookAtMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  const HWND menu = FindWindowW(L"#32768", nullptr);
  if (menu == nullptr || !IsWindowVisible(menu)) return;
  menuSeen.open = true;
  GetWindowRect(menu, &menuSeen.rect);
  constexpr UINT kGetMenuHandle = 0x01E1;  // MN_GETHMENU
  const auto items = reinterpret_cast<HMENU>(SendMessageW(menu, kGetMenuHandle, 0, 0));
  menuSeen.firstItemHighlighted = (GetMenuState(items, 0, MF_BYPOSITION) & MF_HILITE) != 0;
  PostMessageW(MainWindowHandle(), WM_KEYDOWN, menuClosingKey, 1);
}

// The row's rectangle on the screen.
RECT RowOnScreen(int row) {
  RECT rect{};
  rect.left = LVIR_BOUNDS;
  SendMessageW(ResultList(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&rect));
  MapWindowPoints(ResultList(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

struct MenuKeyCase {
  MenuKey key;
  // The key that closes the menu: Esc, or Enter on the item selected at the start.
  WPARAM closingKey;
};

void PrintTo(const MenuKeyCase& menuKey, std::ostream* out) {
  PrintTo(menuKey.key, out);
  *out << (menuKey.closingKey == VK_ESCAPE ? " then Esc" : " then Enter");
}

class MenuKeyTest : public testing::TestWithParam<MenuKeyCase> {};

TEST_P(MenuKeyTest, PopsUpTheMenuAtTheCurrentRowWithItsFirstItemSelected) {
  OpenWindow window;
  SearchIn("C:\\data");
  for (const char* caption : {"a.txt", "b.txt", "c.txt"}) AppendResult(caption);
  ASSERT_TRUE(WaitForFrame());
  const std::optional<ShellLaunch> menuLaunch = MenuOpenLaunch(1);
  ASSERT_TRUE(menuLaunch);
  SetForegroundWindow(MainWindowHandle());
  SetFocus(ResultList());
  LeftPressOnRow(1);
  const RECT row = RowOnScreen(1);
  menuSeen = {};
  menuClosingKey = GetParam().closingKey;
  SetTimer(nullptr, 0, 10, LookAtMenu);
  ShellLog log;

  PressMenuKey(GetParam().key);

  ASSERT_TRUE(menuSeen.open);
  EXPECT_EQ(menuSeen.rect.left, row.left);
  EXPECT_EQ(menuSeen.rect.top, row.bottom);
  EXPECT_TRUE(menuSeen.firstItemHighlighted);
  const HWND menu = FindWindowW(L"#32768", nullptr);
  EXPECT_TRUE(menu == nullptr || !IsWindowVisible(menu));
  EXPECT_EQ(GetFocus(), ResultList());
  EXPECT_EQ(GetCurrentResultIndex(), 1);
  if (GetParam().closingKey == VK_ESCAPE) {
    EXPECT_TRUE(log.Launches().empty());
  } else {
    ASSERT_EQ(log.Launches().size(), 1u);
    EXPECT_EQ(log.Launches()[0], *menuLaunch);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuKeyTest,
                         testing::Values(MenuKeyCase{MenuKey::ShiftF10, VK_ESCAPE},
                                         MenuKeyCase{MenuKey::MenuKey, VK_ESCAPE},
                                         MenuKeyCase{MenuKey::MenuKey, VK_RETURN},
                                         MenuKeyCase{MenuKey::Request, VK_RETURN}));

TEST(MenuKeys, WithoutCurrentRowPopUpNothing) {
  OpenWindow window;
  SearchIn("C:\\data");
  AppendResult("a.txt");
  ASSERT_TRUE(WaitForFrame());
  SetForegroundWindow(MainWindowHandle());
  SetFocus(ResultList());
  ASSERT_EQ(GetCurrentResultIndex(), -1);
  for (const MenuKey key : {MenuKey::ShiftF10, MenuKey::MenuKey, MenuKey::Request}) {
    menuSeen = {};
    menuClosingKey = VK_ESCAPE;
    // Fires inside a menu that opened, and closes it; does nothing otherwise.
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, LookAtMenu);
    PressMenuKey(key);
    KillTimer(nullptr, timer);
    EXPECT_FALSE(menuSeen.open) << testing::PrintToString(key);
  }
  EXPECT_EQ(GetFocus(), ResultList());
}

struct DropCase {
  const char* name;
  // Below the fixture's root ("" is the root); "text:" marks words that name nothing.
  std::vector<std::string> dropped;
  // The folder box's text below the root afterwards; none: nothing may change.
  std::optional<std::string> chosen;
};

class DropTest : public testing::TestWithParam<DropCase> {};

TEST_P(DropTest, DroppedFolderOrFileChoosesTheFolder) {
  TempTree tree;
  tree.AddFiles({{"a.txt", "x"}, {"sub/b.txt", "x"}, {"数据/文件.txt", "x"}});
  const std::string root = WithoutSeparator(tree);
  const auto below = [&](const std::string& relative) {
    return relative.empty() ? root : root + "\\" + relative;
  };
  OpenWindow window;
  const std::string boxBefore = WindowTextOf(Control(ControlId::编辑框_目录路径));
  const std::string part0Before = mainWindow->status.Text(0);
  std::vector<std::string> dropped;
  for (const std::string& path : GetParam().dropped)
    dropped.push_back(path.rfind("text:", 0) == 0 ? path.substr(5) : below(path));

  Drop(dropped);

  if (!GetParam().chosen) {
    EXPECT_EQ(searchState.searchFolder, "");
    EXPECT_EQ(WindowTextOf(Control(ControlId::编辑框_目录路径)), boxBefore);
    EXPECT_EQ(mainWindow->status.Text(0), part0Before);
    return;
  }
  const std::string box = below(*GetParam().chosen);
  EXPECT_EQ(WindowTextOf(Control(ControlId::编辑框_目录路径)), box);
  EXPECT_EQ(searchState.searchFolder, box + "\\");
  EXPECT_EQ(mainWindow->status.Text(0), box + "\\");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Drops, DropTest,
    testing::Values(
        DropCase{"Folder", {"sub"}, "sub"},
        DropCase{"CjkFolder", {"数据"}, "数据"},
        DropCase{"FileChoosesItsFolder", {"sub\\b.txt"}, "sub"},
        DropCase{"CjkFileChoosesItsFolder", {"数据\\文件.txt"}, "数据"},
        DropCase{"FirstOfSeveralDecides", {"a.txt", "sub"}, ""},
        DropCase{"TextChangesNothing", {"text:needle in a haystack"}, std::nullopt},
        DropCase{"MissingFileChangesNothing", {"missing.txt"}, std::nullopt}),
    [](const testing::TestParamInfo<DropCase>& info) { return info.param.name; });
// clang-format on

TEST(Copy, CtrlCPutsTheSelectedRowsPathsOnTheClipboard) {
  OpenWindow window;
  SearchIn("C:\\data files");
  for (const char* caption : {"a.txt", "sub\\b.txt", "目录\\文件.txt", "d.txt"})
    AppendResult(caption);
  ASSERT_TRUE(WaitForFrame());
  const std::string folder = "C:\\data files\\";

  // A click, then a row added with Ctrl: the last one clicked is the current row.
  LeftPressOnRow(0);
  LeftPressOnRow(2, MK_CONTROL);
  EXPECT_EQ(GetCurrentResultIndex(), 2);
  EXPECT_EQ(mainWindow->status.Text(0), "目录\\文件.txt");
  EXPECT_EQ(GetSelectedResultIndexes(), (std::vector<int32_t>{0, 2}));
  PressKey(ResultList(), 'C', true);
  EXPECT_EQ(ClipboardText(), folder + "a.txt\r\n" + folder + "目录\\文件.txt");

  // The menu still acts on the current row alone, and keeps the selection.
  ShellLog log;
  RightPressOnRow(2, ControlId::默认方式打开);
  ASSERT_EQ(log.Launches().size(), 1u);
  EXPECT_EQ(log.Launches()[0].arguments, std::vector<std::string>{folder + "目录\\文件.txt"});
  EXPECT_EQ(GetSelectedResultIndexes(), (std::vector<int32_t>{0, 2}));

  // A range with Shift, in the order of the rows.
  LeftPressOnRow(3);
  LeftPressOnRow(1, MK_SHIFT);
  PressKey(ResultList(), 'C', true);
  EXPECT_EQ(ClipboardText(),
            folder + "sub\\b.txt\r\n" + folder + "目录\\文件.txt\r\n" + folder + "d.txt");

  // C alone is no copy.
  LeftPressOnRow(0);
  PressKey(ResultList(), 'C');
  EXPECT_EQ(ClipboardText(),
            folder + "sub\\b.txt\r\n" + folder + "目录\\文件.txt\r\n" + folder + "d.txt");

  // Every row, with Ctrl+A first.
  PressKey(ResultList(), 'A', true);
  EXPECT_EQ(GetSelectedResultIndexes(), (std::vector<int32_t>{0, 1, 2, 3}));
  PressKey(ResultList(), 'C', true);
  EXPECT_EQ(ClipboardText(), folder + "a.txt\r\n" + folder + "sub\\b.txt\r\n" + folder +
                                 "目录\\文件.txt\r\n" + folder + "d.txt");
}

TEST(ToolTips, SayWhatTheButtonsAndDropDownListsDo) {
  OpenWindow window;
  ASSERT_NE(mainWindow->toolTips, nullptr);
  const std::pair<ControlId, const char*> tips[] = {
      {ControlId::图形按钮选择, "选择要搜索的文件夹，也可以把文件夹拖进窗口"},
      {ControlId::图形按钮开始, "开始搜索，也可以在搜索文本框中按回车键"},
      {ControlId::图形按钮停止, "停止正在进行的搜索（Esc 键）"},
      {ControlId::组合框_最大线程组, "同时搜索的文件数"},
      {ControlId::组合框_单线内存, "每个文件每次读取的大小"},
  };
  // And part 0 of the status bar, whose tip the unsearched notice's tests check.
  EXPECT_EQ(SendMessageW(mainWindow->toolTips, TTM_GETTOOLCOUNT, 0, 0),
            static_cast<LRESULT>(std::size(tips) + 1));
  for (const auto& [control, tip] : tips) EXPECT_EQ(ToolTipOf(control), tip);
}

TEST(ToolTips, ShowWhenThePointerRestsOnAButton) {
  OpenWindow window;
  const HWND button = Control(ControlId::图形按钮停止);
  RECT area;
  GetWindowRect(button, &area);
  const POINT centre = {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  const PointerAt pointer(centre);
  POINT inButton = centre;
  ScreenToClient(button, &inButton);
  SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(inButton.x, inButton.y));
  ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(mainWindow->toolTips) != FALSE; }));
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  EXPECT_TRUE(
      SendMessageW(mainWindow->toolTips, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool)));
  EXPECT_EQ(tool.uId, reinterpret_cast<UINT_PTR>(button));
}

TEST(Keyboard, ImageButtonsClickOnSpaceAndEnter) {
  OpenWindow window;
  int dialogs = 0;
  ReplaceFolderDialog([&](const std::string&) {
    ++dialogs;
    return std::string();
  });
  const HWND button = Control(ControlId::图形按钮选择);
  SetFocus(button);
  PressKey(button, VK_SPACE);
  EXPECT_EQ(dialogs, 1);
  PressKey(button, VK_RETURN);
  EXPECT_EQ(dialogs, 2);
}

TEST(Keyboard, SearchStartedFromTheButtonLeavesTheFocusInTheSearchBox) {
  TempTree tree;
  tree.AddFiles({{"a.txt", "needle"}, {"b.txt", "needle"}});
  OpenWindow window;
  ChooseFolder(WithoutSeparator(tree));
  SetEditText(ControlId::文本查找框, "needle");
  const HWND start = Control(ControlId::图形按钮开始);
  SetFocus(start);

  PressKey(start, VK_SPACE);

  EXPECT_EQ(CountResults(), 2);
  EXPECT_EQ(GetFocus(), Control(ControlId::文本查找框));
  EXPECT_EQ(GetCurrentResultIndex(), -1);
  EXPECT_EQ(SummaryCount(mainWindow->status.Text(0)), 2);
}

}  // namespace
