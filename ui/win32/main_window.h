#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

#include "ui/button_faces.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/gdi_handles.h"
#include "ui/win32/result_list.h"
#include "ui/win32/result_tips.h"
#include "ui/win32/status_bar.h"
#include "ui/win32/taskbar_button.h"

// The one window, as the face painter and the tests reach it; null until CreateMainWindow.
HWND MainWindowHandle();
// One image button of MainWindow.
HWND ImageButtonOf(ImageButtonId button);

// The window class and caption of MainWindow.
inline constexpr wchar_t kMainWindowClass[] = L"VelquistMainWindow";
inline constexpr wchar_t kMainWindowCaption[] = L"Velquist";

struct MenuDestroyer {
  void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using MenuHandle = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDestroyer>;

// Lists and texts that changed are shown together at the next frame, at most once per interval.
inline constexpr UINT kFrameIntervalMs = 30;

// The interval after a frame that took `frameCostMs` to show: painting may take at most a
// twentieth of the window thread's time, which the search needs to start its workers. Where
// drawing is slow (a remote desktop, Wine on a virtual display: 10 ms for a list view's scroll
// bar) frames come less often, but at least once a second.
constexpr UINT NextFrameInterval(double frameCostMs) {
  const double interval = frameCostMs * 20;
  return interval < kFrameIntervalMs ? kFrameIntervalMs
         : interval > 1000           ? 1000
                                     : static_cast<UINT>(interval);
}

// The one window: its controls by their names, the rows and texts they show, and the menu "操作".
// Controls keep their design rectangles, scaled to the window's DPI; only a change of DPI lays
// them out again.
struct MainWindow {
  // A control by its name.
  HWND& Control(ControlName name);

  HWND handle = nullptr;
  DWORD threadId = 0;
  // The DPI the controls, fonts, faces and icons were last made for.
  UINT dpi = 96;
  // Owned here, as controls never delete the font they are given; replaced with the DPI.
  Font controlFont;
  IconHandle bigIcon;
  IconHandle smallIcon;
  HWND 外形框1 = nullptr;
  HWND 编辑框_目录路径 = nullptr;
  HWND 图形按钮选择 = nullptr;
  HWND 选择框_含子目录 = nullptr;
  HWND 标签7 = nullptr;
  HWND 组合框_最大线程组 = nullptr;
  HWND 图形按钮开始 = nullptr;
  HWND 标签5 = nullptr;
  HWND 标签_单线内存 = nullptr;
  HWND 组合框_单线内存 = nullptr;
  HWND 图形按钮停止 = nullptr;
  HWND 文本查找框 = nullptr;
  HWND 外形框4 = nullptr;
  HWND 超级列表框_结果列表 = nullptr;
  HWND 超文本浏览框1 = nullptr;
  HWND 状态条1 = nullptr;
  // The tooltips of the image buttons, the drop-down lists and part 0 of the status bar.
  HWND toolTips = nullptr;
  ResultList results;
  ResultTips resultTips;
  StatusBar status;
  // A menu bar that is never shown: it holds "操作" under its name, as a pop-up of its own.
  MenuHandle menuBar;
  HMENU 操作 = nullptr;
  // The control that had the focus when the window was last deactivated.
  HWND lastFocus = nullptr;
  bool framePending = false;
  // Grows where painting is slow; see NextFrameInterval.
  UINT frameIntervalMs = kFrameIntervalMs;
  std::unique_ptr<TaskbarButton> taskbarButton = SystemTaskbarButton();
  TaskbarProgress taskbarProgress;
  // The registered message by which the shell says the taskbar button was made.
  UINT taskbarButtonCreated = 0;
};

// The window the window operations act on; set from CreateMainWindow on.
extern std::unique_ptr<MainWindow> mainWindow;

// Creates MainWindow and its controls with their content, not yet shown.
void BuildMainWindow();
void ShowMainWindow();
// Any control of MainWindow by its ID (menu items excepted); null when there is no window.
HWND ControlOf(ControlId id);
// Destroys MainWindow and forgets its rows and texts, so that a new one can be created; for tests,
// which open a fresh window per case.
void DestroyMainWindow();

void RequestFrame();
// Handles one retrieved message, keyboard navigation between the controls included.
void HandleMessage(MSG& message);
