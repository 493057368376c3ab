#include "ui/win32/main_window.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/commands.h"
#include "engine/search_state.h"
#include "platform/win32/utf16.h"
#include "ui/control_tips.h"
#include "ui/dropped_paths.h"
#include "ui/folder_chooser.h"
#include "ui/maker_web_page.h"
#include "ui/result_actions.h"
#include "ui/search_keys.h"
#include "ui/start_program.h"
#include "ui/win32/dpi.h"
#include "ui/win32/drop_message_filter.h"
#include "ui/win32/high_contrast.h"
#include "ui/win32/image_button.h"
#include "ui/win32/result_list_accessible.h"
#include "ui/win32/row_drag.h"
#include "ui/win32/window_fonts.h"
#include "ui/window_ops.h"

std::unique_ptr<MainWindow> mainWindow;

namespace {

constexpr wchar_t kPanelClass[] = L"VelquistPanel";
constexpr UINT_PTR kFrameTimer = 1;
constexpr DWORD kMainWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// Room for the items of an open drop-down list below its closed box.
constexpr int kDroppedListHeight = 150;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// How Windows makes a control of each kind; Tab stops at those the control table gives a place
// in its order.
struct WindowClass {
  const wchar_t* name;
  DWORD style;
  DWORD extendedStyle;
};

WindowClass WindowClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Panel: return {kPanelClass, kChild | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    case ControlKind::EditBox: return {WC_EDITW, kChild | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::ImageButton: return {kImageButtonClass, kChild, 0};
    case ControlKind::CheckBox: return {WC_BUTTONW, kChild | BS_AUTOCHECKBOX, 0};
    // A caption that does not fit its width is clipped, not wrapped onto a line nobody sees.
    case ControlKind::Label: return {WC_STATICW, kChild | SS_LEFTNOWORDWRAP, 0};
    case ControlKind::DropDownList:
      return {WC_COMBOBOXW, kChild | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
    case ControlKind::ReportList:
      return {WC_LISTVIEWW, kChild | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
              WS_EX_CLIENTEDGE};
    // The hidden view only holds the address; no browser engine is loaded for it.
    case ControlKind::HtmlView: return {WC_STATICW, WS_CHILD | SS_LEFT, 0};
    case ControlKind::StatusBar: return {STATUSCLASSNAMEW, kChild | CCS_BOTTOM | CCS_NORESIZE, 0};
  }
  return {};
}

struct PaintScope {
  explicit PaintScope(HWND window) : window_(window) { dc = BeginPaint(window_, &paint); }
  ~PaintScope() { EndPaint(window_, &paint); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HWND window_;
  PAINTSTRUCT paint{};
  HDC dc;
};

HINSTANCE ProgramInstance() { return GetModuleHandleW(nullptr); }

void OnDpiChanged(MainWindow& window, UINT dpi, const RECT& suggested);
void OnLookChanged(MainWindow& window, UINT message, WPARAM wParam, LPARAM lParam);

// Along the bottom edge, as wide as the window, at the design's height for the window's DPI: a
// status bar sizing itself would keep a least height of the system's DPI, which on a monitor of
// lower DPI covers the result panel.
void DockStatusBar(const MainWindow& window) {
  if (window.状态条1 == nullptr) return;
  RECT client;
  GetClientRect(window.handle, &client);
  const int height = DpiScale(window.dpi, RowOf(ControlName::状态条1).rect.height);
  SetWindowPos(window.状态条1, nullptr, 0, client.bottom - height, client.right, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  window.status.OnResized();
}

// A panel's face: the dialog colour under a thin sunken frame drawn inside its rectangle, so that
// its controls stand at their design positions from its outer corner.
void DrawPanel(HWND panel, HDC dc) {
  RECT area;
  GetClientRect(panel, &area);
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &area, BDR_SUNKENOUTER, BF_RECT);
}

LRESULT CALLBACK PanelProcedure(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
      // A panel only holds controls; their clicks and notifications are MainWindow's.
      return SendMessageW(GetParent(panel), message, wParam, lParam);
    // Kept for the asking, as every control keeps its font; a panel draws no text.
    case WM_SETFONT: SetWindowLongPtrW(panel, 0, static_cast<LONG_PTR>(wParam)); return 0;
    case WM_GETFONT: return GetWindowLongPtrW(panel, 0);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PaintScope scope(panel);
      DrawPanel(panel, scope.dc);
      return 0;
    }
    // Image buttons ask for the panel behind their see-through corners.
    case WM_PRINTCLIENT: DrawPanel(panel, reinterpret_cast<HDC>(wParam)); return 0;
  }
  return DefWindowProcW(panel, message, wParam, lParam);
}

LRESULT CALLBACK SearchBoxSubclass(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR) {
  if (message == WM_LBUTTONDOWN) OnSearchBoxLeftDown();
  return DefSubclassProc(box, message, wParam, lParam);
}

// Sets `state` (within `mask`) on one row, or on every row for -1.
void SetRowState(HWND list, int row, UINT mask, UINT state) {
  LVITEMW item{};
  item.stateMask = mask;
  item.state = state;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// A right press makes the row under the pointer current, then pops up "操作". A row outside the
// selection becomes the only one selected; within it, the selection stays for copying. A press
// below the rows keeps the current row: the menu then acts on the row that is highlighted.
void OnResultListRightPress(HWND list, POINT point) {
  SetFocus(list);
  LVHITTESTINFO hit{};
  hit.pt = point;
  const int row =
      static_cast<int>(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  if (row >= 0) {
    if (SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) == 0)
      SetRowState(list, -1, LVIS_SELECTED, 0);
    SetRowState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  OnResultRightDown();
}

// Ctrl with a letter, neither Alt nor Shift held: the list's copy and select-all keys.
bool IsControlKey(WPARAM key, wchar_t letter) {
  return key == static_cast<WPARAM>(letter) && GetKeyState(VK_CONTROL) < 0 &&
         GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_SHIFT) >= 0;
}

int FocusedRow(HWND list) {
  return static_cast<int>(
      SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

std::string ResultListDescription(HWND list, LONG child) {
  if (mainWindow == nullptr || mainWindow->超级列表框_结果列表 != list) return std::string();
  if (child == CHILDID_SELF) return mainWindow->results.Description();
  return mainWindow->results.Tip(static_cast<int32_t>(child - 1));
}

LRESULT CALLBACK ResultListSubclass(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR) {
  ResultTips& tips = mainWindow->resultTips;
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_MOUSEMOVE: tips.OnPointerMoved(point); break;
    case WM_MOUSEHOVER: tips.OnPointerRested(point); break;
    case WM_MOUSELEAVE: tips.OnPointerLeft(); break;
    case WM_KILLFOCUS: tips.Hide(); break;
    // The rows' descriptions are their tips, which no system's own object for a list view knows.
    case WM_GETOBJECT:
      if (const std::optional<LRESULT> answer =
              AnswerResultListObjectRequest(list, ResultListDescription, wParam, lParam))
        return *answer;
      break;
  }
  if (message == WM_RBUTTONDOWN) {
    // The list view's own handling would wait for the release and a drag first.
    OnResultListRightPress(list, point);
    return 0;
  }
  // Shift+F10 or the Menu key, which the system reports at no point (-1, -1).
  if (message == WM_CONTEXTMENU && point.x == -1 && point.y == -1) {
    OnResultMenuKey();
    return 0;
  }
  // Reported here as the system would; its own handling would also take the release of F10, when
  // no menu opened, as the key that enters the window's menu mode.
  if (message == WM_SYSKEYDOWN && wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0) {
    SendMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), -1);
    return 0;
  }
  if (message == WM_KEYDOWN && IsControlKey(wParam, L'C')) {
    OnCopyResultPaths();
    return 0;
  }
  if (message == WM_KEYDOWN && IsControlKey(wParam, L'A')) {
    SetRowState(list, -1, LVIS_SELECTED, LVIS_SELECTED);
    return 0;
  }
  if (message == WM_KEYDOWN) {
    const int before = FocusedRow(list);
    const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
    if (FocusedRow(list) != before && FocusedRow(list) >= 0) tips.OnKeyMovedCurrent();
    return result;
  }
  return DefSubclassProc(list, message, wParam, lParam);
}

void OnCommand(ControlId control, UINT code) {
  // Any program may send a click; a disabled button's routine never runs.
  if (code != BN_CLICKED || !IsWindowEnabled(ControlOf(control))) return;
  switch (control) {
    case ControlId::图形按钮选择: OnSelectFolderClick(); break;
    case ControlId::选择框_含子目录: OnSubfoldersClick(); break;
    case ControlId::图形按钮开始: OnStartClick(); break;
    case ControlId::图形按钮停止: OnStopClick(); break;
    default: break;
  }
}

// Enter and Esc, as the dialog manager reports them: IDOK and IDCANCEL.
void OnDialogKey(WORD command) {
  if (command == IDCANCEL) {
    OnEscapeKey();
    return;
  }
  const HWND focus = GetFocus();
  if (focus == mainWindow->文本查找框)
    OnSearchBoxEnter();
  else if (focus == mainWindow->超级列表框_结果列表)
    OnOpenDefault();
}

void OnResultListNotify(NMHDR& header) {
  switch (header.code) {
    case LVN_GETDISPINFOW:
      mainWindow->results.FillDisplayInfo(*reinterpret_cast<NMLVDISPINFOW*>(&header));
      break;
    case LVN_ITEMCHANGED: {
      // The current row is the focused one; the selection around it may hold more rows.
      const auto& change = *reinterpret_cast<NMLISTVIEW*>(&header);
      const bool focused = (change.uNewState & LVIS_FOCUSED) != 0;
      const bool wasFocused = (change.uOldState & LVIS_FOCUSED) != 0;
      if ((change.uChanged & LVIF_STATE) != 0 && change.iItem >= 0 && focused && !wasFocused) {
        OnResultCurrentChanged();
        mainWindow->resultTips.OnCurrentChanged(change.iItem);
      }
      break;
    }
    case LVN_BEGINDRAG: DragSelectedRows(mainWindow->handle); break;
    case NM_DBLCLK:
      // The press before made the row under the pointer current.
      if (reinterpret_cast<NMITEMACTIVATE*>(&header)->iItem >= 0) OnOpenDefault();
      break;
  }
}

struct DropFinisher {
  void operator()(HDROP drop) const { DragFinish(drop); }
};
using DropHandle = std::unique_ptr<std::remove_pointer_t<HDROP>, DropFinisher>;

std::vector<std::string> DroppedPaths(const DropHandle& drop) {
  const UINT count = DragQueryFileW(drop.get(), 0xFFFFFFFF, nullptr, 0);
  std::vector<std::string> paths;
  for (UINT index = 0; index < count; ++index) {
    std::wstring path(DragQueryFileW(drop.get(), index, nullptr, 0) + 1, L'\0');
    path.resize(DragQueryFileW(drop.get(), index, path.data(), static_cast<UINT>(path.size())));
    paths.push_back(FromUtf16(path));
  }
  return paths;
}

void OnDropFiles(HDROP drop) {
  // The drop is released with this statement, before the choice.
  const std::vector<std::string> paths = DroppedPaths(DropHandle(drop));
  OnPathsDropped(paths);
}

void OnFrame(HWND window) {
  KillTimer(window, kFrameTimer);
  mainWindow->framePending = false;
  const auto start = std::chrono::steady_clock::now();
  mainWindow->results.AnnounceRows();
  mainWindow->status.ShowChanges();
  mainWindow->frameIntervalMs = NextFrameInterval(
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

void OnActivate(WPARAM state) {
  // As a dialog does: the focus leaves with the window and comes back to the same control.
  if (LOWORD(state) == WA_INACTIVE) {
    const HWND focus = GetFocus();
    if (focus != nullptr && IsChild(mainWindow->handle, focus)) mainWindow->lastFocus = focus;
    return;
  }
  SetFocus(mainWindow->lastFocus != nullptr ? mainWindow->lastFocus : mainWindow->编辑框_目录路径);
}

LRESULT CALLBACK MainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (mainWindow == nullptr || mainWindow->handle != window)
    return DefWindowProcW(window, message, wParam, lParam);
  if (message == mainWindow->taskbarButtonCreated) {
    mainWindow->taskbarProgress.OnButtonCreated(*mainWindow->taskbarButton, window);
    return 0;
  }
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
        OnDialogKey(LOWORD(wParam));
      else
        OnCommand(static_cast<ControlId>(LOWORD(wParam)), HIWORD(wParam));
      return 0;
    case WM_NOTIFY: {
      auto& header = *reinterpret_cast<NMHDR*>(lParam);
      if (header.idFrom == static_cast<UINT_PTR>(ControlId::超级列表框_结果列表))
        OnResultListNotify(header);
      return 0;
    }
    case WM_TIMER:
      if (wParam == kFrameTimer) OnFrame(window);
      if (wParam == kKeyboardTipTimer) mainWindow->resultTips.OnKeyboardDelayOver();
      return 0;
    case kRowTipArrivedMessage: mainWindow->resultTips.OnArrived(); return 0;
    case WM_SIZE: DockStatusBar(*mainWindow); return 0;
    case WM_DPICHANGED:
      OnDpiChanged(*mainWindow, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_ACTIVATE: OnActivate(wParam); return 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED: OnLookChanged(*mainWindow, message, wParam, lParam); return 0;
    case WM_DROPFILES: OnDropFiles(reinterpret_cast<HDROP>(wParam)); return 0;
    case WM_CLOSE: OnWindowCloseQuery();
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterWindowClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterImageButtonClass();

  WNDCLASSEXW panel{};
  panel.cbSize = sizeof panel;
  panel.lpfnWndProc = PanelProcedure;
  panel.cbWndExtra = sizeof(HFONT);
  panel.hInstance = ProgramInstance();
  panel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  panel.lpszClassName = kPanelClass;
  RegisterClassExW(&panel);

  WNDCLASSEXW main{};
  main.cbSize = sizeof main;
  main.lpfnWndProc = MainWindowProcedure;
  main.hInstance = ProgramInstance();
  main.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  main.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  main.lpszClassName = kMainWindowClass;
  // Shared: the system frees them with the program, and programs without the icon get none. The
  // window itself shows icons made for its own DPI.
  const auto icon = [](int sizeMetric) {
    return static_cast<HICON>(LoadImageW(ProgramInstance(), MAKEINTRESOURCEW(kIconResourceId),
                                         IMAGE_ICON, GetSystemMetrics(sizeMetric),
                                         GetSystemMetrics(sizeMetric), LR_SHARED));
  };
  main.hIcon = icon(SM_CXICON);
  main.hIconSm = icon(SM_CXSMICON);
  RegisterClassExW(&main);
}

// At the size the DPI asks for: the icon's own image where it has one of that size.
IconHandle IconForDpi(int sizeMetric, UINT dpi) {
  const int side = SystemMetricForDpi(sizeMetric, dpi);
  return IconHandle(static_cast<HICON>(
      LoadImageW(ProgramInstance(), MAKEINTRESOURCEW(kIconResourceId), IMAGE_ICON, side, side, 0)));
}

void SetIcons(MainWindow& window) {
  IconHandle big = IconForDpi(SM_CXICON, window.dpi);
  IconHandle small = IconForDpi(SM_CXSMICON, window.dpi);
  SendMessageW(window.handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
  SendMessageW(window.handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
  // The window no longer shows the icons it had, which go now.
  window.bigIcon = std::move(big);
  window.smallIcon = std::move(small);
}

int WindowHeight(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return rect.bottom - rect.top;
}

// A drop-down list is created tall enough for its open list; its closed box gets the height of
// the design. The selection field's share of that box differs between systems, so the field is
// corrected by what the box measures, from the height last asked for.
void FitClosedHeight(HWND dropDown, int height) {
  auto field =
      static_cast<int>(SendMessageW(dropDown, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  for (int attempt = 0; attempt < 2 && WindowHeight(dropDown) != height; ++attempt) {
    field += height - WindowHeight(dropDown);
    SendMessageW(dropDown, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  }
}

bool IsDropDown(const ControlRow& row) { return row.kind == ControlKind::DropDownList; }

// A row's rectangle at `dpi`: its edges are scaled, so that controls that meet in the design
// still meet and never overlap.
RECT ScaledRect(const ControlRow& row, UINT dpi) {
  const DesignRect& design = row.rect;
  return {DpiScale(dpi, design.left), DpiScale(dpi, design.top),
          DpiScale(dpi, design.left + design.width), DpiScale(dpi, design.top + design.height)};
}

// The window size the row asks for: a drop-down list's includes its open list.
int CreatedHeight(const ControlRow& row, UINT dpi) {
  const RECT rect = ScaledRect(row, dpi);
  return rect.bottom - rect.top + (IsDropDown(row) ? DpiScale(dpi, kDroppedListHeight) : 0);
}

// The status bar is docked, not placed: the window's size decides where it stands.
bool IsPlaced(const ControlRow& row) { return row.kind != ControlKind::StatusBar; }

// Puts a control at its row's rectangle for `dpi`.
void PlaceControl(HWND control, const ControlRow& row, UINT dpi) {
  const RECT rect = ScaledRect(row, dpi);
  SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left,
               CreatedHeight(row, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
  if (IsDropDown(row)) FitClosedHeight(control, rect.bottom - rect.top);
}

void CreateControl(MainWindow& window, const ControlRow& row) {
  const WindowClass windowClass = WindowClassOf(row.kind);
  const DWORD style = windowClass.style | (row.tabOrder ? WS_TABSTOP : 0);
  const HWND container = row.container ? window.Control(*row.container) : window.handle;
  const HWND control = CreateWindowExW(
      windowClass.extendedStyle, windowClass.name, ToUtf16(row.text).c_str(), style, 0, 0, 0, 0,
      container, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdOf(row.name))), ProgramInstance(),
      nullptr);
  if (control == nullptr) ShowFatalError("A control of the main window could not be created.");
  window.Control(row.name) = control;
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(window.controlFont.get()), FALSE);
  if (IsPlaced(row)) PlaceControl(control, row, window.dpi);
}

template <size_t N, typename Choice>
void FillDropDown(HWND dropDown, const std::array<Choice, N>& choices, int selected) {
  for (const Choice& choice : choices) {
    const std::wstring caption = ToUtf16(choice.caption);
    SendMessageW(dropDown, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(caption.c_str()));
  }
  SendMessageW(dropDown, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void SetUpResultList(MainWindow& window) {
  const HWND list = window.超级列表框_结果列表;
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = DpiScale(window.dpi, kResultColumnWidth);
  column.pszText = const_cast<wchar_t*>(L"搜寻结果");
  SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  window.results.Attach(list);
  window.resultTips.Attach(window.handle, list, &window.results);
  SetWindowSubclass(list, ResultListSubclass, 0, 0);
}

void SetUpMenu(MainWindow& window) {
  window.menuBar.reset(CreateMenu());
  window.操作 = CreatePopupMenu();
  for (auto [item, caption] : {std::pair{ControlId::默认方式打开, L"默认方式打开"},
                               std::pair{ControlId::默认编辑器打开, L"默认编辑器打开"},
                               std::pair{ControlId::浏览所在文件夹, L"浏览所在文件夹"}}) {
    AppendMenuW(window.操作, MF_STRING, static_cast<UINT_PTR>(item), caption);
  }
  // From here on the bar owns "操作" and destroys it with itself.
  AppendMenuW(window.menuBar.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(window.操作), L"操作");
}

void SetUpToolTips(MainWindow& window) {
  window.toolTips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                    WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window.handle,
                                    nullptr, ProgramInstance(), nullptr);
  const std::pair<HWND, const char*> tips[] = {
      {window.图形按钮选择, kControlTips.图形按钮选择},
      {window.图形按钮开始, kControlTips.图形按钮开始},
      {window.图形按钮停止, kControlTips.图形按钮停止},
      {window.组合框_最大线程组, kControlTips.组合框_最大线程组},
      {window.组合框_单线内存, kControlTips.组合框_单线内存},
  };
  for (const auto& [control, tip] : tips) {
    std::wstring text = ToUtf16(tip);
    // The tooltip copies the text, and watches the control's mouse messages itself.
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window.handle;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text.data();
    SendMessageW(window.toolTips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

// Tooltips keep the font comctl32 gave them when they were made, for the system's DPI: they get
// the controls' font, made for the window's.
void SetTipFonts(const MainWindow& window, HFONT font) {
  for (const HWND tips : {window.toolTips, window.resultTips.TipWindow()})
    SendMessageW(tips, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

// The message font made again, for the window's DPI, and given to every control and tip.
void ApplyFonts(MainWindow& window) {
  Font font = ControlFont(window.dpi);
  for (const ControlRow& row : kControlTable)
    SendMessageW(window.Control(row.name), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  SetTipFonts(window, font.get());
  // No control or tip uses the old font any more.
  window.controlFont = std::move(font);
}

void ShowImageButtonsInSystemColours(bool on) {
  for (const ImageButtonId button :
       {ImageButtonId::图形按钮选择, ImageButtonId::图形按钮开始, ImageButtonId::图形按钮停止})
    SetImageButtonSystemColours(ImageButtonOf(button), on);
}

// Every control, its children's children too.
BOOL CALLBACK PassColourChange(HWND control, LPARAM) {
  SendMessageW(control, WM_SYSCOLORCHANGE, 0, 0);
  return TRUE;
}

// The user changed colours, high contrast, the text size or the theme while the window runs.
// Common controls hear of new colours only from their top-level window, which must pass it on;
// fonts, faces and the contrast mode are taken again.
// WM_SETTINGCHANGE comes for every setting of the system (the environment, the wallpaper, ...):
// only the fonts and high contrast change how the window looks.
bool ChangesTheLook(UINT message, WPARAM wParam) {
  return message != WM_SETTINGCHANGE || wParam == SPI_SETNONCLIENTMETRICS ||
         wParam == SPI_SETHIGHCONTRAST;
}

void OnLookChanged(MainWindow& window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!ChangesTheLook(message, wParam)) return;
  if (message == WM_SYSCOLORCHANGE) {
    EnumChildWindows(window.handle, PassColourChange, 0);
    for (const HWND tips : {window.toolTips, window.resultTips.TipWindow()})
      SendMessageW(tips, message, wParam, lParam);
  }
  ApplyFonts(window);
  ShowImageButtonsInSystemColours(HighContrastOn());
  PaintButtonFaces();
  RedrawWindow(window.handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void SetUpContent(MainWindow& window) {
  FillDropDown(window.组合框_最大线程组, ThreadCountChoices, 4);
  FillDropDown(window.组合框_单线内存, BlockSizeChoices, 0);
  SetUpResultList(window);
  SetWindowTextW(window.超文本浏览框1, ToUtf16(MakerWebPageAddress()).c_str());
  SetWindowSubclass(window.文本查找框, SearchBoxSubclass, 0, 0);
  SetUpMenu(window);
  SetUpToolTips(window);
  SetTipFonts(window, window.controlFont.get());
  window.status.Attach(window.状态条1, window.toolTips, DpiScale(window.dpi, kStatusPart0Width),
                       window.dpi);
  window.taskbarButtonCreated = TaskbarButtonCreatedMessage(window.handle);
  ShowImageButtonsInSystemColours(HighContrastOn());
  // Folders and files dropped from the file manager, also onto the controls, arrive here.
  DragAcceptFiles(window.handle, TRUE);
  AllowDropsFromLowerIntegrity(window.handle);
}

// The outer size that leaves the design's client area, scaled, inside this system's frame.
SIZE WindowSizeForDpi(UINT dpi) {
  const RECT client = {0, 0, DpiScale(dpi, kDesignClientSize.width),
                       DpiScale(dpi, kDesignClientSize.height)};
  const RECT outer = WindowRectForDpi(client, kMainWindowStyle, 0, dpi);
  return {outer.right - outer.left, outer.bottom - outer.top};
}

// Everything made for the old DPI is made again for the new one: the font, the rectangles, the
// status part, the column (as wide, scaled, as the user left it), the icons and the faces.
void OnDpiChanged(MainWindow& window, UINT dpi, const RECT& suggested) {
  const UINT previous = window.dpi;
  window.dpi = dpi;
  SetWindowPos(window.handle, nullptr, suggested.left, suggested.top,
               suggested.right - suggested.left, suggested.bottom - suggested.top,
               SWP_NOZORDER | SWP_NOACTIVATE);

  ApplyFonts(window);
  for (const ControlRow& row : kControlTable)
    if (IsPlaced(row)) PlaceControl(window.Control(row.name), row, dpi);
  window.status.Attach(window.状态条1, window.toolTips, DpiScale(dpi, kStatusPart0Width), dpi);
  DockStatusBar(window);
  const HWND list = window.超级列表框_结果列表;
  const auto columnWidth = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 0,
               MulDiv(columnWidth, static_cast<int>(dpi), static_cast<int>(previous)));
  SetIcons(window);
  PaintButtonFaces();
  window.resultTips.OnDpiChanged(dpi);
  RedrawWindow(window.handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace

HWND& MainWindow::Control(ControlName name) {
  switch (name) {
    case ControlName::外形框1: return 外形框1;
    case ControlName::编辑框_目录路径: return 编辑框_目录路径;
    case ControlName::图形按钮选择: return 图形按钮选择;
    case ControlName::选择框_含子目录: return 选择框_含子目录;
    case ControlName::标签7: return 标签7;
    case ControlName::组合框_最大线程组: return 组合框_最大线程组;
    case ControlName::图形按钮开始: return 图形按钮开始;
    case ControlName::标签5: return 标签5;
    case ControlName::标签_单线内存: return 标签_单线内存;
    case ControlName::组合框_单线内存: return 组合框_单线内存;
    case ControlName::图形按钮停止: return 图形按钮停止;
    case ControlName::文本查找框: return 文本查找框;
    case ControlName::外形框4: return 外形框4;
    case ControlName::超级列表框_结果列表: return 超级列表框_结果列表;
    case ControlName::超文本浏览框1: return 超文本浏览框1;
    case ControlName::状态条1: return 状态条1;
  }
  ShowFatalError("Unknown control.");
}

HWND MainWindowHandle() { return mainWindow ? mainWindow->handle : nullptr; }

HWND ControlOf(ControlId id) {
  if (mainWindow == nullptr) return nullptr;
  for (const ControlRow& row : kControlTable)
    if (IdOf(row.name) == id) return mainWindow->Control(row.name);
  return nullptr;
}

HWND ImageButtonOf(ImageButtonId button) {
  switch (button) {
    case ImageButtonId::图形按钮选择: return ControlOf(ControlId::图形按钮选择);
    case ImageButtonId::图形按钮开始: return ControlOf(ControlId::图形按钮开始);
    case ImageButtonId::图形按钮停止: return ControlOf(ControlId::图形按钮停止);
  }
  return nullptr;
}

void BuildMainWindow() {
  // The list view and status bar classes must exist before the controls are made.
  EnableVisualStyles();
  RegisterWindowClasses();
  mainWindow = std::make_unique<MainWindow>();
  MainWindow& window = *mainWindow;
  window.threadId = GetCurrentThreadId();
  window.handle =
      CreateWindowExW(0, kMainWindowClass, kMainWindowCaption, kMainWindowStyle, kDesignWindow.left,
                      kDesignWindow.top, 0, 0, nullptr, nullptr, ProgramInstance(), nullptr);
  if (window.handle == nullptr) ShowFatalError("The main window could not be created.");
  // Its DPI is known once the window stands on a monitor.
  window.dpi = DpiOf(window.handle);
  const SIZE size = WindowSizeForDpi(window.dpi);
  SetWindowPos(window.handle, nullptr, 0, 0, size.cx, size.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  window.controlFont = ControlFont(window.dpi);
  SetIcons(window);
  // Tab follows the order the controls are made in.
  for (const ControlName name : ReadingOrder()) CreateControl(window, RowOf(name));
  DockStatusBar(window);
  SetUpContent(window);
}

void ShowMainWindow() {
  ShowWindow(mainWindow->handle, SW_SHOWNORMAL);
  UpdateWindow(mainWindow->handle);
}

void DestroyMainWindow() {
  if (mainWindow == nullptr) return;
  DestroyWindow(mainWindow->handle);
  mainWindow.reset();
}

void RequestFrame() {
  if (mainWindow->framePending) return;
  mainWindow->framePending = true;
  SetTimer(mainWindow->handle, kFrameTimer, mainWindow->frameIntervalMs, nullptr);
}

void HandleMessage(MSG& message) {
  // Tab and the arrow keys move between the controls, as in a dialog.
  if (mainWindow != nullptr && IsDialogMessageW(mainWindow->handle, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}
