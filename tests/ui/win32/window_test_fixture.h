#pragma once

// Helpers shared by the Win32 window's tests: a freshly opened MainWindow per test, its controls
// driven by the messages a user's input would send, the folder dialog answered by the test, and a
// record of what the shell would have been handed.

#include <windows.h>
// After windows.h, which it needs.
#include <objbase.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell_services.h"
#include "tests/support/temp_tree.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/main_window.h"

// A new search state and a shown MainWindow, as at program start; destroyed at scope end.
class OpenWindow {
 public:
  OpenWindow();
  ~OpenWindow();
  OpenWindow(const OpenWindow&) = delete;
  OpenWindow& operator=(const OpenWindow&) = delete;
  HWND Handle() const { return MainWindowHandle(); }
};

// Records what would be handed to the shell (verb and target) instead of handing it over.
class ShellLog {
 public:
  ShellLog();
  ~ShellLog();
  ShellLog(const ShellLog&) = delete;
  ShellLog& operator=(const ShellLog&) = delete;
  const std::vector<ShellLaunch>& Launches() const { return launches_; }

 private:
  std::vector<ShellLaunch> launches_;
};

// The DPI windows open at on this system (under Wine, the Wine folder's LogPixels).
UINT ScreenDpi();
// A length of the design, in pixels at 96 DPI, at `dpi`.
int Scaled(int designPixels, UINT dpi);

// A face's pixels as COLORREFs, top row first, read straight from its 24- or 32-bit BMP; empty
// for bytes of any other kind.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
  COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};
Picture Decoded(const std::vector<uint8_t>& bmp);

// Sends what Windows sends when the window moves to a monitor of `dpi`: the new DPI and the
// rectangle that keeps the client area's size in design pixels.
void MoveToDpi(UINT dpi);

HWND Control(ControlId id);
bool Enabled(ControlId control);
// A window's text as UTF-8.
std::string WindowTextOf(HWND window);
// A control's rectangle in the client coordinates of `container`.
RECT RectIn(HWND control, HWND container);

// Clicks a button as the mouse would: nothing happens when it is disabled. Image buttons get a
// left press and release at their centre, the standard buttons BM_CLICK.
void Click(ControlId button);
// Replaces the text of an edit box (UTF-8).
void SetEditText(ControlId edit, const std::string& text);
// Selects an item of a drop-down list.
void SelectChoice(ControlId dropDown, int index);
// A left press and release at the centre of a control, as the mouse sends them.
void LeftPress(ControlId control);

// Clicks 图形按钮选择 with the folder dialog answering `answer` (the empty text: cancel). Returns
// the title the dialog was shown with.
std::string ChooseFolder(const std::string& answer);
// Starts a search from the controls: search text, include-subfolders tick, thread-count item,
// then a click on 图形按钮开始, which returns when the search has ended.
void SearchFromControls(const std::string& text, bool includeSubfolders, int threadCountIndex = 4);
// Chooses `folder` and searches it for nothing: rows appended next stand for rows it listed.
void SearchIn(const std::string& folder);

// Runs `action` from the window thread's own message processing once the messages queued before
// it were handled: during a search that a click runs, from the search's message pumping.
void RunFromMessageLoop(std::function<void()> action);
// Handles the window thread's messages until `done` holds; false when it still does not hold
// after several seconds.
bool PumpUntil(const std::function<bool()>& done);
// Handles messages until the list and the status bar show what the window holds (the next frame).
bool WaitForFrame();

// A fixture's root as a file manager or the folder dialog names it: without a final separator.
std::string WithoutSeparator(const TempTree& tree);
// The count of files found that a search summary reports; -1 for any other text.
int SummaryCount(const std::string& part0);

// "d<file % folders>/f<file>.txt": a fixture's many files spread over a few folders.
std::string SpreadFilePath(int file, int folders);

// What the controls show, read from them: rows of the list view, parts of the status bar.
std::vector<std::string> ListedCaptions();
std::string ListedCaption(int row);
std::string ShownStatusText(int part);

// A right press on a row of the result list (-1: below the last row), with the menu "操作"
// answered through the keyboard: `item` chosen, or the menu dismissed with Escape for none.
void RightPressOnRow(int row, std::optional<ControlId> item);
// The centre of a row of the result list (-1: a point below the last row), in its client area.
POINT RowPoint(int row);

// Puts the pointer on a screen point for a scope, then back where it was: left on a button, it
// would hover it in later tests.
class PointerAt {
 public:
  explicit PointerAt(POINT point) {
    GetCursorPos(&before_);
    SetCursorPos(point.x, point.y);
  }
  ~PointerAt() { SetCursorPos(before_.x, before_.y); }
  PointerAt(const PointerAt&) = delete;
  PointerAt& operator=(const PointerAt&) = delete;

 private:
  POINT before_{};
};

// A client's thread, as a screen reader's: in a COM apartment of its own.
class ClientApartment {
 public:
  explicit ClientApartment(DWORD model = COINIT_APARTMENTTHREADED)
      : result_(CoInitializeEx(nullptr, model)) {}
  ~ClientApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ClientApartment(const ClientApartment&) = delete;
  ClientApartment& operator=(const ClientApartment&) = delete;

 private:
  HRESULT result_;
};

// A key pressed and let go on `target`, with Ctrl held for `withControl`: the messages the
// keyboard would queue, handled as the message loop handles them (dialog keys included).
void PressKey(HWND target, UINT key, bool withControl = false);
// Handles the messages queued for the window thread, as the message loop would.
void HandleQueuedMessages();

// The full path of a program built beside this test program.
std::wstring ProgramBesideThisOne(const std::wstring& fileName);

// The root of the file system whose reads and listings hang or crawl, as Windows programs under
// Wine name it (tests/support/with-stall-fs mounts it and names it in VELQUIST_STALL_FS), with a
// final separator; "" when none is mounted.
std::string StallFolderUnderWine();
// Lets the calls that file system holds now go on, through its control file.
void ReleaseHeldCalls(const std::string& stallFolder);
