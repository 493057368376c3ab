// The window operations on the real window.

#include "ui/window_ops.h"

#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <objbase.h>
#include <ole2.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <vector>

#include "engine/unsearched_files.h"
#include "platform/win32/utf16.h"
#include "ui/control_table.h"
#include "ui/result_actions.h"
#include "ui/start_program.h"
#include "ui/win32/main_window.h"
#include "ui/win32/row_formats.h"
#include "ui/win32/row_hand_over.h"

namespace {

MainWindow& Window() {
  if (mainWindow == nullptr) ShowFatalError("The main window does not exist.");
  return *mainWindow;
}

HWND Control(WindowControl control) { return Window().Control(NameOf(control)); }

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Asking the window system for messages costs more than the rest of a pump, and a scan pumps
// after every file it places, so it asks at most this often: a delay no user can notice.
constexpr auto kFullPumpInterval = std::chrono::milliseconds(10);

// The batch wait's wake-up. It lives as long as the process: a worker may report after a window
// is gone. A worker signals the event only while the window's thread sleeps in the wait: each
// signal is a call into the system, and the window's thread is mostly busy starting workers, when
// its next pump takes any row anyway.
struct WorkerWake {
  HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  // A report came since the last wait began.
  std::atomic<bool> pending = false;
  std::atomic<bool> sleeping = false;
};

WorkerWake& Wake() {
  static WorkerWake wake;
  return wake;
}

// Window's thread only: when the window system was last asked for messages, and whether the batch
// wait ended because some arrived.
std::chrono::steady_clock::time_point lastMessagePoll;
bool messagesArrived = false;

RowHandOver& HandedOverRows() {
  static RowHandOver rows;
  return rows;
}

// Window's thread: the rows workers handed over since the last call go into the list.
void TakeHandedOverRows() {
  MainWindow& window = Window();
  if (HandedOverRows().TakeAll([&](const ListedRow& row) { window.results.Append(row); }))
    RequestFrame();
}

}  // namespace

std::string GetSearchText() { return FromUtf16(WindowText(Window().文本查找框)); }

int32_t GetChoiceIndex(WindowControl dropDown) {
  RequireKind(dropDown, ControlKind::DropDownList, "GetChoiceIndex needs a drop-down list.");
  const LRESULT index = SendMessageW(Control(dropDown), CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? -1 : static_cast<int32_t>(index);
}

bool IsChecked(WindowControl checkBox) {
  RequireKind(checkBox, ControlKind::CheckBox, "IsChecked needs a check box.");
  return SendMessageW(Control(checkBox), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetEnabled(WindowControl control, bool enabled) {
  const HWND target = Control(control);
  if (!enabled && GetFocus() == target)
    if (const std::optional<ControlName> heir = FocusHeirOf(control))
      SetFocus(Window().Control(*heir));
  EnableWindow(target, enabled);
}

void ClearResults() {
  MainWindow& window = Window();
  window.resultTips.OnRowsCleared();
  window.results.Clear();
}

void AppendResult(const std::string& caption, uint64_t matchOffset) {
  MainWindow& window = Window();
  const ListedRow row{caption, matchOffset};
  if (GetCurrentThreadId() != window.threadId) {
    // Taken by the window thread's next pump; the batch wait wakes for it.
    HandedOverRows().Give(row, WakeWorkerWait);
    return;
  }
  window.results.Append(row);
  RequestFrame();
}

int32_t CountResults() { return Window().results.Count(); }

void ShowUnsearchedNotice(int64_t count, const std::string& tip) {
  MainWindow& window = Window();
  window.status.SetNotice(tip);
  // Keyboard and screen-reader users meet the list first: it says how many were not searched.
  window.results.SetDescription(count > 0 ? UnsearchedCountText(count) : std::string());
}

void SetStatusText(int32_t part, const std::string& text) {
  RequireStatusPart(part);
  if (Window().status.SetText(part, text)) RequestFrame();
}

void PumpMessages() {
  TakeHandedOverRows();
  const auto now = std::chrono::steady_clock::now();
  if (!messagesArrived && now - lastMessagePoll < kFullPumpInterval) return;
  messagesArrived = false;
  lastMessagePoll = now;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Left for the message loop, which ends on it.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    HandleMessage(message);
  }
}

void WaitForWorkerReport(int32_t maxMilliseconds) {
  WorkerWake& wake = Wake();
  wake.sleeping = true;
  // A report since the last wait ends this one at once; one that comes later sets the event,
  // as it sees the window's thread sleeping. Messages end the wait too.
  if (!wake.pending.exchange(false)) {
    const DWORD ended = MsgWaitForMultipleObjectsEx(
        1, &wake.event, static_cast<DWORD>(maxMilliseconds), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    messagesArrived = ended == WAIT_OBJECT_0 + 1;
  }
  wake.sleeping = false;
  TakeHandedOverRows();
}

void WakeWorkerWait() {
  WorkerWake& wake = Wake();
  wake.pending = true;
  if (wake.sleeping) SetEvent(wake.event);
}

void SoundBeep() { MessageBeep(MB_OK); }

void ShowSearchRunning() {
  MainWindow& window = Window();
  window.taskbarProgress.Show(*window.taskbarButton, window.handle, TBPF_INDETERMINATE);
}

void ShowSearchEnded() {
  MainWindow& window = Window();
  // The summary, with the notice of files not searched, is spoken once, now that both are set.
  window.status.Announce();
  window.taskbarProgress.Show(*window.taskbarButton, window.handle, TBPF_NOPROGRESS);
  // Until the user brings the window to the front; no call while it, or a dialog it owns, is there.
  const HWND front = GetForegroundWindow();
  if (front == nullptr || GetAncestor(front, GA_ROOTOWNER) != window.handle) {
    const FLASHWINFO flash = {sizeof flash, window.handle, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
    window.taskbarButton->Flash(flash);
  }
}

void ShowFatalError(const std::string& message) {
  MessageBoxW(MainWindowHandle(), ToUtf16(message).c_str(), kMainWindowCaption,
              MB_OK | MB_ICONERROR);
  EndProgram(1);
}

bool IsEnabled(WindowControl control) { return IsWindowEnabled(Control(control)) != FALSE; }

int32_t GetCurrentResultIndex() {
  const LRESULT row = SendMessageW(Window().超级列表框_结果列表, LVM_GETNEXTITEM,
                                   static_cast<WPARAM>(-1), LVNI_FOCUSED);
  return static_cast<int32_t>(row);
}

std::vector<int32_t> GetSelectedResultIndexes() {
  const HWND list = Window().超级列表框_结果列表;
  std::vector<int32_t> rows;
  for (LRESULT row = -1;;) {
    row = SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED);
    if (row < 0) return rows;
    rows.push_back(static_cast<int32_t>(row));
  }
}

std::string GetResultCaption(int32_t row) { return Window().results.Caption(row); }

uint64_t GetResultMatchOffset(int32_t row) { return Window().results.MatchOffset(row); }

void SetFolderBoxText(const std::string& nativePath) {
  SetWindowTextW(Window().编辑框_目录路径, ToUtf16(nativePath).c_str());
}

namespace {

// Shows "操作" with its top left at `at` (screen coordinates), kept on the screen by the system,
// and runs the chosen item's routine.
void TrackResultMenu(POINT at) {
  MainWindow& window = Window();
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(window.操作, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                     at.x, at.y, 0, window.handle, nullptr));
  switch (static_cast<ControlId>(chosen)) {
    case ControlId::默认方式打开: OnOpenDefault(); break;
    case ControlId::默认编辑器打开: OnOpenEditor(); break;
    case ControlId::浏览所在文件夹: OnExploreFolder(); break;
    default: break;
  }
}

}  // namespace

void PopupResultMenu() {
  POINT pointer;
  GetCursorPos(&pointer);
  TrackResultMenu(pointer);
}

void PopupResultMenuAtRow(int32_t row) {
  const HWND list = Window().超级列表框_结果列表;
  SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
  RECT rowRect{};
  rowRect.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rowRect));
  // A row scrolled partly out of sight still puts the menu at the list's visible edge.
  RECT visible;
  GetClientRect(list, &visible);
  POINT at = {std::clamp(rowRect.left, visible.left, visible.right - 1),
              std::clamp(rowRect.bottom, visible.top, visible.bottom - 1)};
  ClientToScreen(list, &at);
  // The menu's own loop takes this key first, so the keys that opened it find the first item
  // selected, ready for Enter.
  PostMessageW(Window().handle, WM_KEYDOWN, VK_DOWN, 1);
  TrackResultMenu(at);
}

namespace {

// Open from construction to destruction, when opening succeeded.
struct ClipboardScope {
  explicit ClipboardScope(HWND owner) : opened(OpenClipboard(owner) != FALSE) {}
  ~ClipboardScope() {
    if (opened) CloseClipboard();
  }
  ClipboardScope(const ClipboardScope&) = delete;
  ClipboardScope& operator=(const ClipboardScope&) = delete;
  const bool opened;
};

}  // namespace

void SetClipboardRows(const HandedRows& rows) {
  std::vector<RowFormat> formats = RowFormats(rows);
  if (formats.empty()) return;
  const ClipboardScope clipboard(Window().handle);
  if (!clipboard.opened) return;
  EmptyClipboard();
  // The clipboard owns the memory it took.
  for (RowFormat& format : formats)
    if (SetClipboardData(format.format, format.memory.get()) != nullptr) format.memory.release();
}

void EnableVisualStyles() {
  INITCOMMONCONTROLSEX classes{};
  classes.dwSize = sizeof classes;
  classes.dwICC = ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES;
  InitCommonControlsEx(&classes);
}

void CreateMainWindow() {
  // Once, on the window's thread, for the life of the process: the shell's hand-overs and the
  // folder dialog run on this thread, and the shell extensions behind them are COM objects.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  // Rows are dragged out of the list with OLE's drag and drop.
  OleInitialize(nullptr);
  BuildMainWindow();
  OnWindowCreated();
  ShowMainWindow();
}

void HideMainWindow() {
  if (mainWindow != nullptr) ShowWindow(mainWindow->handle, SW_HIDE);
}

void RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) HandleMessage(message);
}
