// The window as it opens: every control of the layout where the layout puts it, scaled to the
// screen's DPI, with its class, control ID and content; the frame, the font, the menu "操作" and
// keyboard navigation; and the same layout after the window moved to a screen of another DPI.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/win32/utf16.h"
#include "tests/ui/win32/window_test_fixture.h"
#include "ui/button_faces.h"
#include "ui/maker_web_page.h"
#include "ui/win32/dpi.h"
#include "ui/win32/gdi_handles.h"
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
  RECT rect;  // left, top, right, bottom in the container's client area, in pixels at 96 DPI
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

HWND ContainerOf(const ControlCase& control) {
  return control.container ? Control(*control.container) : MainWindowHandle();
}

// Scaled rectangles may round either way by a pixel.
void ExpectScaledRect(const ControlCase& control, UINT dpi) {
  SCOPED_TRACE(control.name);
  const RECT rect = RectIn(Control(control.id), ContainerOf(control));
  EXPECT_NEAR(rect.left, Scaled(control.rect.left, dpi), 1);
  EXPECT_NEAR(rect.top, Scaled(control.rect.top, dpi), 1);
  EXPECT_NEAR(rect.right, Scaled(control.rect.right, dpi), 1);
  EXPECT_NEAR(rect.bottom, Scaled(control.rect.bottom, dpi), 1);
}

// The system's message font, as SystemParametersInfo gives it at the screen's DPI, at `dpi`.
LOGFONTW MessageFontAt(UINT dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTW font = metrics.lfMessageFont;
  font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(ScreenDpi()));
  return font;
}

void ExpectMessageFont(HWND control, UINT dpi) {
  const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  LOGFONTW used{};
  ASSERT_EQ(GetObjectW(font, sizeof used, &used), static_cast<int>(sizeof used));
  const LOGFONTW wanted = MessageFontAt(dpi);
  EXPECT_EQ(std::wstring(used.lfFaceName), std::wstring(wanted.lfFaceName));
  // The system's own size for that DPI may round differently from scaling the screen's.
  EXPECT_NEAR(used.lfHeight, wanted.lfHeight, 1);
}

class ControlTableTest : public testing::TestWithParam<ControlCase> {
 protected:
  OpenWindow window_;
};

TEST_P(ControlTableTest, ControlStandsWhereTheLayoutPutsIt) {
  const ControlCase& expected = GetParam();
  const HWND control = Control(expected.id);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(ClassOf(control), expected.className);
  EXPECT_EQ(GetDlgCtrlID(control), IdNumber(expected.id));
  EXPECT_EQ(GetParent(control), ContainerOf(expected));
  ExpectScaledRect(expected, ScreenDpi());
  EXPECT_EQ(IsWindowVisible(control) != FALSE, expected.visible);
  EXPECT_TRUE(IsWindowEnabled(control));
  // Every control in the font of the system's dialogs.
  ExpectMessageFont(control, ScreenDpi());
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
  EXPECT_EQ(column.cx, Scaled(307, ScreenDpi()));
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
  EXPECT_EQ(rect.bottom - rect.top, Scaled(20, ScreenDpi()));
  EXPECT_EQ(StatusPartRight(bar, 0), Scaled(300, ScreenDpi()));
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
  const UINT dpi = ScreenDpi();
  RECT client;
  GetClientRect(window.Handle(), &client);
  EXPECT_EQ(client.right, Scaled(399, dpi));
  EXPECT_EQ(client.bottom, Scaled(378, dpi));
  RECT outer;
  GetWindowRect(window.Handle(), &outer);
  EXPECT_EQ(outer.left, 50);
  EXPECT_EQ(outer.top, 50);
  // The classic frame around that client area: the design's outer size at 96 DPI.
  if (dpi == 96) {
    EXPECT_EQ(outer.right - outer.left, 405);
    EXPECT_EQ(outer.bottom - outer.top, 403);
  }
  const auto style = static_cast<DWORD>(GetWindowLongW(window.Handle(), GWL_STYLE));
  const DWORD wanted = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE;
  EXPECT_EQ(style & wanted, wanted);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CHILD), 0u);
  EXPECT_NE(GetClassLongPtrW(window.Handle(), GCLP_HICON), 0u);
  EXPECT_NE(GetClassLongPtrW(window.Handle(), GCLP_HICONSM), 0u);
}

int IconSide(HWND window, WPARAM which) {
  const auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
  ICONINFO info{};
  if (icon == nullptr || !GetIconInfo(icon, &info)) return 0;
  const Bitmap mask(info.hbmMask);
  const Bitmap colour(info.hbmColor);
  BITMAP bitmap{};
  GetObjectW(colour.get(), sizeof bitmap, &bitmap);
  return bitmap.bmWidth;
}

int DropDownFieldWidth(HWND dropDown, RECT& field) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!GetComboBoxInfo(dropDown, &info)) return 0;
  field = info.rcItem;
  return field.right - field.left;
}

SIZE TextExtent(HWND control, const std::string& text) {
  const WindowDc dc(control);
  const Selection font(dc.get(),
                       reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  const std::wstring wide = ToUtf16(text);
  SIZE extent{};
  GetTextExtentPoint32W(dc.get(), wide.data(), static_cast<int>(wide.size()), &extent);
  return extent;
}

// Every item of a drop-down list fits its closed field whole ("256K", not "256").
void ExpectItemsFit(HWND dropDown) {
  RECT field{};
  const int fieldWidth = DropDownFieldWidth(dropDown, field);
  for (const std::string& item : DropDownItems(dropDown)) {
    const SIZE extent = TextExtent(dropDown, item);
    EXPECT_LE(extent.cx, fieldWidth) << item;
    EXPECT_LE(extent.cy, field.bottom - field.top) << item;
  }
}

// How the whole window fits together at `dpi`: the client area, no two visible controls overlap,
// each stays inside its container, the status bar leaves the result panel free, every drop-down
// item fits, the status part, the column, the faces and the icons have their sizes at that DPI.
void ExpectFitsTogether(UINT dpi) {
  const HWND window = MainWindowHandle();
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, Scaled(399, dpi));
  EXPECT_EQ(client.bottom, Scaled(378, dpi));
  for (const ControlCase& control : kControls) {
    const RECT rect = RectIn(Control(control.id), ContainerOf(control));
    RECT container;
    GetClientRect(ContainerOf(control), &container);
    EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= container.right &&
                rect.bottom <= container.bottom)
        << control.name << " runs out of its container";
    for (const ControlCase& other : kControls) {
      if (&other <= &control || other.container != control.container || !control.visible ||
          !other.visible)
        continue;
      const RECT otherRect = RectIn(Control(other.id), ContainerOf(other));
      RECT common;
      EXPECT_FALSE(IntersectRect(&common, &rect, &otherRect))
          << control.name << " overlaps " << other.name;
    }
  }
  const RECT bar = RectIn(Control(ControlId::状态条1), window);
  EXPECT_GE(bar.top, RectIn(Control(ControlId::外形框4), window).bottom);
  EXPECT_EQ(bar.bottom, client.bottom);
  EXPECT_LE(TextExtent(Control(ControlId::状态条1), "  先设置要搜索的文件夹！@@。").cy,
            bar.bottom - bar.top);
  EXPECT_NEAR(StatusPartRight(Control(ControlId::状态条1), 0), Scaled(300, dpi), 1);
  EXPECT_NEAR(SendMessageW(Control(ControlId::超级列表框_结果列表), LVM_GETCOLUMNWIDTH, 0, 0),
              Scaled(307, dpi), 1);
  ExpectItemsFit(Control(ControlId::组合框_最大线程组));
  ExpectItemsFit(Control(ControlId::组合框_单线内存));

  const int width = Scaled(100, dpi);
  const int height = Scaled(32, dpi);
  for (const ControlId button :
       {ControlId::图形按钮选择, ControlId::图形按钮开始, ControlId::图形按钮停止}) {
    for (const FaceState state : {FaceState::Normal, FaceState::Hover, FaceState::Pressed}) {
      const Picture face = Decoded(ImageButtonFace(Control(button), state));
      ASSERT_EQ(face.width, width);
      ASSERT_EQ(face.height, height);
      for (const POINT corner :
           {POINT{0, 0}, POINT{width - 1, 0}, POINT{0, height - 1}, POINT{width - 1, height - 1}})
        EXPECT_EQ(face.At(corner.x, corner.y), kTransparentColour);
    }
  }
  EXPECT_EQ(IconSide(window, ICON_BIG), Scaled(32, dpi));
  EXPECT_EQ(IconSide(window, ICON_SMALL), Scaled(16, dpi));
}

// A run that sets up a DPI names it here: a Wine folder that kept another would quietly test that
// one instead.
TEST(WindowLayout, ScreenDpiIsTheOneTheRunSetUp) {
  const char* expected = std::getenv("VELQUIST_WINE_DPI");
  if (expected == nullptr) GTEST_SKIP() << "the run names no DPI";
  EXPECT_EQ(std::to_string(ScreenDpi()), expected);
}

// Windows 8.1 has no DPI of a window, only of its monitor: asked the way it is asked there, the
// monitor gives the DPI the window is shown at.
TEST(WindowLayout, MonitorsDpiIsTheWindowsWhereOnlyTheMonitorCanBeAsked) {
  OpenWindow window;
  EXPECT_EQ(MonitorDpiOf(window.Handle()), ScreenDpi());
  EXPECT_EQ(MonitorDpiOf(window.Handle()), DpiOf(window.Handle()));
}

TEST(WindowLayout, FitsTogetherAtTheScreensDpi) {
  OpenWindow window;
  ExpectFitsTogether(ScreenDpi());
}

TEST(WindowLayout, MovedToAnotherDpiLaysItselfOutAsIfOpenedThere) {
  OpenWindow window;
  for (const UINT dpi : {144u, 96u, 120u, 192u}) {
    SCOPED_TRACE(std::to_string(dpi) + " DPI");
    MoveToDpi(dpi);
    for (const ControlCase& control : kControls) {
      ExpectScaledRect(control, dpi);
      ExpectMessageFont(Control(control.id), dpi);
    }
    ExpectFitsTogether(dpi);
  }
}

// comctl32 makes a tooltip's font for the system's DPI once, when the tooltip is made.
TEST(WindowLayout, TipsUseTheMessageFontOfTheWindowsDpi) {
  OpenWindow window;
  const HWND tips[] = {mainWindow->toolTips, mainWindow->resultTips.TipWindow()};
  for (const HWND tip : tips) ExpectMessageFont(tip, ScreenDpi());
  for (const UINT dpi : {144u, 96u, 192u}) {
    SCOPED_TRACE(std::to_string(dpi) + " DPI");
    MoveToDpi(dpi);
    for (const HWND tip : tips) ExpectMessageFont(tip, dpi);
  }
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
