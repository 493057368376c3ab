// The window as it opens: every control of the layout where the layout puts it, with its class,
// control ID and content; the frame, the font, the menu "操作" and keyboard navigation.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/win32/utf16.h"
#include "tests/ui/win32/window_test_fixture.h"
#include "ui/maker_web_page.h"
#include "ui/win32/image_button.h"
#include "ui/window_ops.h"

namespace {

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return name;
}

struct ControlCase {
  const char* name;
  ControlId id;
  std::wstring className;
  // The container: a panel, or null for MainWindow.
  std::optional<ControlId> container;
  RECT rect;  // left, top, right, bottom in the container's client area
  bool visible;
};

std::ostream& operator<<(std::ostream& out, const ControlCase& control) {
  return out << control.name;
}

// clang-format off
const ControlCase kControls[] = {
    {"外形框1", ControlId::外形框1, L"VelquistPanel", std::nullopt, {4, 3, 397, 128}, true},
    {"编辑框_目录路径", ControlId::编辑框_目录路径, L"Edit", ControlId::外形框1, {7, 5, 280, 37}, true},
    {"图形按钮选择", ControlId::图形按钮选择, kImageButtonClass, ControlId::外形框1, {286, 5, 386, 37}, true},
    {"选择框_含子目录", ControlId::选择框_含子目录, L"Button", ControlId::外形框1, {11, 40, 83, 60}, true},
    {"标签7", ControlId::标签7, L"Static", ControlId::外形框1, {145, 40, 207, 58}, true},
    {"组合框_最大线程组", ControlId::组合框_最大线程组, L"ComboBox", ControlId::外形框1, {208, 40, 276, 60}, true},
    {"图形按钮开始", ControlId::图形按钮开始, kImageButtonClass, ControlId::外形框1, {286, 43, 386, 75}, true},
    {"标签5", ControlId::标签5, L"Static", ControlId::外形框1, {14, 64, 76, 82}, true},
    {"标签_单线内存", ControlId::标签_单线内存, L"Static", ControlId::外形框1, {143, 65, 202, 83}, true},
    {"组合框_单线内存", ControlId::组合框_单线内存, L"ComboBox", ControlId::外形框1, {208, 65, 274, 85}, true},
    {"图形按钮停止", ControlId::图形按钮停止, kImageButtonClass, ControlId::外形框1, {286, 83, 386, 115}, true},
    {"文本查找框", ControlId::文本查找框, L"Edit", ControlId::外形框1, {4, 88, 283, 117}, true},
    {"外形框4", ControlId::外形框4, L"VelquistPanel", std::nullopt, {4, 129, 396, 353}, true},
    {"超级列表框_结果列表", ControlId::超级列表框_结果列表, L"SysListView32", ControlId::外形框4, {3, 5, 389, 214}, true},
    {"超文本浏览框1", ControlId::超文本浏览框1, L"Static", ControlId::外形框4, {132, 39, 244, 95}, false},
};
// clang-format on

class ControlTableTest : public testing::TestWithParam<ControlCase> {
 protected:
  OpenWindow window_;
};

TEST_P(ControlTableTest, ControlStandsWhereTheLayoutPutsIt) {
  const ControlCase& expected = GetParam();
  const HWND control = Control(expected.id);
  ASSERT_NE(control, nullptr);
  const HWND container = expected.container ? Control(*expected.container) : window_.Handle();
  EXPECT_EQ(ClassOf(control), expected.className);
  EXPECT_EQ(GetDlgCtrlID(control), IdNumber(expected.id));
  EXPECT_EQ(GetParent(control), container);
  const RECT rect = RectIn(control, container);
  EXPECT_EQ(rect.left, expected.rect.left);
  EXPECT_EQ(rect.top, expected.rect.top);
  EXPECT_EQ(rect.right, expected.rect.right);
  EXPECT_EQ(rect.bottom, expected.rect.bottom);
  EXPECT_EQ(IsWindowVisible(control) != FALSE, expected.visible);
  EXPECT_TRUE(IsWindowEnabled(control));
  // Every control in the default GUI font.
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)),
            GetStockObject(DEFAULT_GUI_FONT));
}

INSTANTIATE_TEST_SUITE_P(EveryControl, ControlTableTest, testing::ValuesIn(kControls));

std::vector<std::string> DropDownItems(HWND dropDown) {
  std::vector<std::string> items;
  const auto count = static_cast<int>(SendMessageW(dropDown, CB_GETCOUNT, 0, 0));
  for (int item = 0; item < count; ++item) {
    std::wstring text(static_cast<size_t>(SendMessageW(dropDown, CB_GETLBTEXTLEN, item, 0)), L'\0');
    SendMessageW(dropDown, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text.data()));
    items.push_back(FromUtf16(text));
  }
  return items;
}

int StatusPartRight(HWND bar, int part) {
  int rights[4] = {};
  const auto parts = static_cast<int>(
      SendMessageW(bar, SB_GETPARTS, std::size(rights), reinterpret_cast<LPARAM>(rights)));
  return part < parts ? rights[part] : -2;
}

TEST(WindowAtStart, ControlsHoldTheirFirstContent) {
  OpenWindow window;
  EXPECT_EQ(WindowTextOf(Control(ControlId::编辑框_目录路径)), "C:\\");
  EXPECT_EQ(WindowTextOf(Control(ControlId::文本查找框)), "");
  EXPECT_EQ(WindowTextOf(Control(ControlId::选择框_含子目录)), "含子目录");
  EXPECT_EQ(SendMessageW(Control(ControlId::选择框_含子目录), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(WindowTextOf(Control(ControlId::标签7)), "最大线程：");
  EXPECT_EQ(WindowTextOf(Control(ControlId::标签5)), "搜索文本：");
  EXPECT_EQ(WindowTextOf(Control(ControlId::标签_单线内存)), "单线内存：");

  const HWND threads = Control(ControlId::组合框_最大线程组);
  EXPECT_EQ(DropDownItems(threads), (std::vector<std::string>{"1", "2", "5", "10", "20"}));
  EXPECT_EQ(SendMessageW(threads, CB_GETCURSEL, 0, 0), 4);
  EXPECT_EQ(GetWindowLongW(threads, GWL_STYLE) & 3, CBS_DROPDOWNLIST);
  const HWND blocks = Control(ControlId::组合框_单线内存);
  EXPECT_EQ(DropDownItems(blocks),
            (std::vector<std::string>{"256K", "512k", "1M", "2M", "10M", "1K"}));
  EXPECT_EQ(SendMessageW(blocks, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(GetWindowLongW(blocks, GWL_STYLE) & 3, CBS_DROPDOWNLIST);

  // The hidden view holds the maker's page address and nothing else.
  EXPECT_EQ(WindowTextOf(Control(ControlId::超文本浏览框1)), MakerWebPageAddress());
}

TEST(WindowAtStart, ResultListIsAVirtualReportWithOneColumn) {
  OpenWindow window;
  const HWND list = Control(ControlId::超级列表框_结果列表);
  const auto style = static_cast<DWORD>(GetWindowLongW(list, GWL_STYLE));
  EXPECT_EQ(style & LVS_TYPEMASK, static_cast<DWORD>(LVS_REPORT));
  EXPECT_TRUE(style & LVS_OWNERDATA);
  // Several rows may be selected, for copying their paths.
  EXPECT_FALSE(style & LVS_SINGLESEL);
  EXPECT_TRUE(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);

  const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 1);
  wchar_t caption[32] = {};
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = caption;
  column.cchTextMax = static_cast<int>(std::size(caption));
  ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column)));
  EXPECT_EQ(FromUtf16(caption), "搜寻结果");
  EXPECT_EQ(column.cx, 307);
}

TEST(WindowAtStart, StatusBarDocksAtTheBottomWithTwoParts) {
  OpenWindow window;
  const HWND bar = Control(ControlId::状态条1);
  EXPECT_EQ(ClassOf(bar), L"msctls_statusbar32");
  EXPECT_EQ(GetDlgCtrlID(bar), IdNumber(ControlId::状态条1));
  EXPECT_EQ(GetParent(bar), window.Handle());
  RECT client;
  GetClientRect(window.Handle(), &client);
  const RECT rect = RectIn(bar, window.Handle());
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.right, client.right);
  EXPECT_EQ(rect.bottom, client.bottom);
  EXPECT_EQ(StatusPartRight(bar, 0), 300);
  EXPECT_EQ(StatusPartRight(bar, 1), -1);
  // The created routine's first hint; the count part stays empty.
  ASSERT_TRUE(WaitForFrame());
  EXPECT_EQ(ShownStatusText(0), "  先设置要搜索的文件夹！@@。");
  EXPECT_EQ(ShownStatusText(1), "");
}

TEST(WindowAtStart, FrameIsAFixedCaptionedWindow) {
  OpenWindow window;
  EXPECT_EQ(ClassOf(window.Handle()), L"VelquistMainWindow");
  EXPECT_EQ(WindowTextOf(window.Handle()), "Velquist");
  RECT outer;
  GetWindowRect(window.Handle(), &outer);
  EXPECT_EQ(outer.left, 50);
  EXPECT_EQ(outer.top, 50);
  EXPECT_EQ(outer.right - outer.left, 405);
  EXPECT_EQ(outer.bottom - outer.top, 403);
  const auto style = static_cast<DWORD>(GetWindowLongW(window.Handle(), GWL_STYLE));
  const DWORD wanted = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE;
  EXPECT_EQ(style & wanted, wanted);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CHILD), 0u);
  EXPECT_NE(GetClassLongPtrW(window.Handle(), GCLP_HICON), 0u);
  EXPECT_NE(GetClassLongPtrW(window.Handle(), GCLP_HICONSM), 0u);
}

TEST(WindowAtStart, ManifestBringsVersion6OfTheCommonControls) {
  OpenWindow window;
  // The program's manifest makes the system load comctl32.dll as the side-by-side version 6,
  // which draws the controls themed.
  ACTCTX_SECTION_KEYED_DATA redirection{};
  redirection.cbSize = sizeof redirection;
  EXPECT_TRUE(FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                       L"comctl32.dll", &redirection));
}

TEST(WindowAtStart, MenuOperationHoldsItsThreeItems) {
  OpenWindow window;
  const HMENU bar = mainWindow->menuBar.get();
  wchar_t text[64] = {};
  GetMenuStringW(bar, 0, text, static_cast<int>(std::size(text)), MF_BYPOSITION);
  EXPECT_EQ(FromUtf16(text), "操作");
  const HMENU menu = GetSubMenu(bar, 0);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu), 3);
  const std::pair<ControlId, const char*> items[] = {{ControlId::默认方式打开, "默认方式打开"},
                                                     {ControlId::默认编辑器打开, "默认编辑器打开"},
                                                     {ControlId::浏览所在文件夹, "浏览所在文件夹"}};
  for (int position = 0; position < 3; ++position) {
    const auto [id, caption] = items[position];
    EXPECT_EQ(GetMenuItemID(menu, position), static_cast<UINT>(IdNumber(id)));
    GetMenuStringW(menu, static_cast<UINT>(position), text, static_cast<int>(std::size(text)),
                   MF_BYPOSITION);
    // No shortcut key: no mnemonic, no accelerator text.
    EXPECT_EQ(FromUtf16(text), caption);
    EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) &
                  (MF_GRAYED | MF_DISABLED | MF_CHECKED),
              0u);
  }
}

TEST(WindowAtStart, TabMovesThroughTheControlsInTheOrderOfASearch) {
  OpenWindow window;
  // With rows, so that Tab must leave the list rather than move between its rows.
  for (const char* caption : {"a.txt", "b.txt"}) AppendResult(caption);
  ASSERT_TRUE(WaitForFrame());
  const ControlId order[] = {ControlId::编辑框_目录路径,     ControlId::图形按钮选择,
                             ControlId::选择框_含子目录,     ControlId::组合框_最大线程组,
                             ControlId::组合框_单线内存,     ControlId::文本查找框,
                             ControlId::图形按钮开始,        ControlId::图形按钮停止,
                             ControlId::超级列表框_结果列表, ControlId::编辑框_目录路径};
  SetFocus(Control(order[0]));
  for (size_t step = 1; step < std::size(order); ++step) {
    MSG tab{GetFocus(), WM_KEYDOWN, VK_TAB, 0x000F0001, 0, {}};
    HandleMessage(tab);
    EXPECT_EQ(GetFocus(), Control(order[step])) << "Tab number " << step;
  }
}

}  // namespace
