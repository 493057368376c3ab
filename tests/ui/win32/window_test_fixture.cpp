/*
 * Drives the main window from the test's own thread, as a user would, and reads back what its
 * controls show. Input helpers find a control by its id and send it messages, so what a handler
 * does directly is done when they return, while keys and queued actions are posted and wait for a
 * message loop to take them. A test opens the window first, then chooses a folder, sets the
 * controls and starts the search. Results come from the list and status bar themselves, usually
 * after waiting until these have caught up with the search's data.
 */
#include "tests/ui/win32/window_test_fixture.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <regex>
#include <utility>

#include "engine/search_state.h"
#include "platform/win32/utf16.h"
#include "ui/win32/image_button.h"
#include "ui/window_ops.h"

namespace {

constexpr ULONGLONG kPatienceMs = 20000;
constexpr UINT kRunActionMessage = WM_APP;

// Holds one entry for each posted kRunActionMessage, in posting order, so that each message runs
// the action queued with it.
std::deque<std::function<void()>>& PendingActions() {
  static std::deque<std::function<void()>> actions;
  return actions;
}

LRESULT CALLBACK ActionWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRunActionMessage) return DefWindowProcW(window, message, wParam, lParam);
  // Moved out and removed before it runs, because an action may pump messages or queue another
  // action itself, and a nested message must find its own action at the front.
  std::function<void()> action = std::move(PendingActions().front());
  PendingActions().pop_front();
  action();
  return 0;
}

// A message-only window of the test thread whose posted messages run the queued actions.
HWND ActionWindow() {
  // Made once, at the first call, and owned by the calling thread; only that thread's message loop
  // runs the actions.
  static const HWND window = [] {
    WNDCLASSW actionClass{};
    actionClass.lpfnWndProc = ActionWindowProcedure;
    actionClass.hInstance = GetModuleHandleW(nullptr);
    actionClass.lpszClassName = L"VelquistTestActions";
    RegisterClassW(&actionClass);
    return CreateWindowW(actionClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                         actionClass.hInstance, nullptr);
  }();
  return window;
}

bool IsImageButton(HWND control) {
  wchar_t className[64] = {};
  GetClassNameW(control, className, static_cast<int>(std::size(className)));
  return std::wstring_view(className) == kImageButtonClass;
}

LPARAM CentreOf(HWND control) {
  RECT area;
  GetClientRect(control, &area);
  return MAKELPARAM((area.right - area.left) / 2, (area.bottom - area.top) / 2);
}

void PostKey(UINT key) {
  // Posted, not sent, so that a menu's modal loop can take them from the queue. 0xC0000001 marks
  // the key as previously down and now released.
  PostMessageW(MainWindowHandle(), WM_KEYDOWN, key, 1);
  PostMessageW(MainWindowHandle(), WM_KEYUP, key, 0xC0000001);
}

int MenuPosition(std::optional<ControlId> item) {
  // -1 stands for no item as well as for one that is not in the menu; RightPressOnRow then closes
  // the menu with Escape.
  if (!item) return -1;
  switch (*item) {
    case ControlId::默认方式打开: return 0;
    case ControlId::默认编辑器打开: return 1;
    case ControlId::浏览所在文件夹: return 2;
    default: return -1;
  }
}

}  // namespace

OpenWindow::OpenWindow() {
  InitSearchState();
  CreateMainWindow();
}

// Draining the queue dispatches messages instead of dropping them, so actions still waiting run
// here and the action queue stays in step with its messages.
OpenWindow::~OpenWindow() {
  DestroyMainWindow();
  ReplaceFolderDialog(nullptr);
  // Nothing queued for this window may reach the next one.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

ShellLog::ShellLog() {
  // The launcher keeps a pointer to this log, so the destructor has to take it out again before
  // the log is gone.
  ReplaceShellLauncher([this](const ShellLaunch& launch) {
    launches_.push_back(launch);
    return true;
  });
}

ShellLog::~ShellLog() { ReplaceShellLauncher(nullptr); }

// Reads an uncompressed 24 or 32 bit bitmap into pixels ordered from the top row down, each row
// from left to right. Other formats and data too short for its headers or rows give an empty
// Picture.
Picture Decoded(const std::vector<uint8_t>& bmp) {
  BITMAPFILEHEADER file;
  BITMAPINFOHEADER header;
  if (bmp.size() < sizeof file + sizeof header) return Picture();
  std::memcpy(&file, bmp.data(), sizeof file);
  std::memcpy(&header, bmp.data() + sizeof file, sizeof header);
  const int bytesPerPixel = header.biBitCount / 8;
  if (file.bfType != 0x4D42 || header.biCompression != BI_RGB ||
      (bytesPerPixel != 3 && bytesPerPixel != 4))
    return Picture();
  Picture picture;
  picture.width = header.biWidth;
  picture.height = std::abs(header.biHeight);
  // Bitmap rows are padded to a multiple of four bytes: 5 pixels of 3 bytes take 15, stored as 16.
  const size_t stride = (static_cast<size_t>(picture.width) * bytesPerPixel + 3) / 4 * 4;
  if (bmp.size() < file.bfOffBits + stride * static_cast<size_t>(picture.height)) return Picture();
  for (int y = 0; y < picture.height; ++y) {
    // A positive height means the bottom row is stored first: with 10 rows, y = 0 reads stored row
    // 9. A negative height means top row first.
    const int row = header.biHeight > 0 ? picture.height - 1 - y : y;
    const uint8_t* line = bmp.data() + file.bfOffBits + stride * static_cast<size_t>(row);
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* pixel = line + x * bytesPerPixel;
      // The bytes are stored as blue, green, red; a fourth byte is ignored.
      picture.pixels.push_back(RGB(pixel[2], pixel[1], pixel[0]));
    }
  }
  return picture;
}

UINT ScreenDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return static_cast<UINT>(dpi);
}

// MulDiv rounds to the nearest pixel: 16 at 144 DPI gives 24, and 399 gives 599 from 598.5.
int Scaled(int designPixels, UINT dpi) { return MulDiv(designPixels, static_cast<int>(dpi), 96); }

// The frame is this system's own, which Wine does not scale per monitor.
void MoveToDpi(UINT dpi) {
  const HWND window = MainWindowHandle();
  RECT outer;
  RECT client;
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  // A client rectangle starts at 0,0, so its right and bottom are its width and height.
  const int frameWidth = outer.right - outer.left - client.right;
  const int frameHeight = outer.bottom - outer.top - client.bottom;
  RECT suggested = {outer.left, outer.top, outer.left + Scaled(399, dpi) + frameWidth,
                    outer.top + Scaled(378, dpi) + frameHeight};
  // Sent, so the window has handled the change before this returns and the rectangle on the stack
  // is still there while it does.
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

HWND Control(ControlId id) { return ControlOf(id); }

bool Enabled(ControlId control) { return IsWindowEnabled(Control(control)) != FALSE; }

std::string WindowTextOf(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  // The reported length may exceed the real one, so the text is cut to the count actually copied,
  // which also drops the terminator.
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return FromUtf16(text);
}

RECT RectIn(HWND control, HWND container) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, container, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void LeftPress(ControlId id) {
  const HWND control = Control(id);
  const LPARAM centre = CentreOf(control);
  SendMessageW(control, WM_MOUSEMOVE, 0, centre);
  SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, centre);
  SendMessageW(control, WM_LBUTTONUP, 0, centre);
}

void Click(ControlId button) {
  const HWND control = Control(button);
  // The window system delivers no mouse input to a disabled window.
  if (!IsWindowEnabled(control)) return;
  // BM_CLICK is a message of the standard button class; an image button has a class of its own and
  // is pressed with mouse messages instead.
  if (IsImageButton(control))
    LeftPress(button);
  else
    SendMessageW(control, BM_CLICK, 0, 0);
}

void SetEditText(ControlId edit, const std::string& text) {
  SetWindowTextW(Control(edit), ToUtf16(text).c_str());
}

void SelectChoice(ControlId dropDown, int index) {
  // CB_SETCURSEL sends the parent no CBN_SELCHANGE, so the choice counts only where the window
  // reads the drop-down itself.
  SendMessageW(Control(dropDown), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::string ChooseFolder(const std::string& answer) {
  std::string shownTitle;
  ReplaceFolderDialog([&](const std::string& title) {
    shownTitle = title;
    return answer;
  });
  Click(ControlId::图形按钮选择);
  ReplaceFolderDialog(nullptr);
  return shownTitle;
}

void SearchFromControls(const std::string& text, bool includeSubfolders, int threadCountIndex) {
  SetEditText(ControlId::文本查找框, text);
  const bool checked =
      SendMessageW(Control(ControlId::选择框_含子目录), BM_GETCHECK, 0, 0) == BST_CHECKED;
  // A click toggles the box, so it is clicked only when its state differs from the wanted one.
  if (checked != includeSubfolders) Click(ControlId::选择框_含子目录);
  SelectChoice(ControlId::组合框_最大线程组, threadCountIndex);
  Click(ControlId::图形按钮开始);
}

void SearchIn(const std::string& folder) {
  ChooseFolder(folder);
  SearchFromControls("", false);
}

// Returns before the action has run. Queued ahead of SearchFromControls, the action runs while the
// search handles messages, which lets a test look at the window mid-search. The action is stored
// before its message is posted, so the window procedure finds it.
void RunFromMessageLoop(std::function<void()> action) {
  PendingActions().push_back(std::move(action));
  PostMessageW(ActionWindow(), kRunActionMessage, 0, 0);
}

// Tests the condition first, so one that already holds returns true without handling any message.
// The time limit is checked only between rounds, so a slow handler can overrun it.
bool PumpUntil(const std::function<bool()>& done) {
  const ULONGLONG giveUp = GetTickCount64() + kPatienceMs;
  while (!done()) {
    if (GetTickCount64() > giveUp) return false;
    // As the batch wait does: a worker handing over a row ends the wait, as messages do.
    WaitForWorkerReport(10);
    PumpMessages();
  }
  return true;
}

bool WaitForFrame() {
  const HWND list = Control(ControlId::超级列表框_结果列表);
  // The list's row count and both status texts must match the program's own data, since the
  // controls can lag behind it.
  return PumpUntil([list] {
    return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == CountResults() &&
           ShownStatusText(0) == mainWindow->status.Text(0) &&
           ShownStatusText(1) == mainWindow->status.Text(1);
  });
}

std::string WithoutSeparator(const TempTree& tree) {
  std::string folder = tree.Folder();
  // Relies on the folder's name ending with a separator.
  folder.pop_back();
  return folder;
}

// The whole text must be the finished summary; anything else gives -1, which keeps "not finished"
// apart from 0 files found.
int SummaryCount(const std::string& part0) {
  static const std::regex summary("^  搜索完毕，总耗时[0-9]+毫秒。找到文件总数([0-9]+)$");
  std::smatch match;
  return std::regex_match(part0, match, summary) ? std::stoi(match[1]) : -1;
}

std::string SpreadFilePath(int file, int folders) {
  // Appended piece by piece: GCC 12 warns falsely about "literal" + std::string.
  std::string path = "d";
  // File 7 of 3 folders becomes "d1/f7.txt"; the file number keeps the names distinct.
  path.append(std::to_string(file % folders)).append("/f").append(std::to_string(file));
  return path.append(".txt");
}

std::string ListedCaption(int row) {
  std::wstring buffer(4096, L'\0');
  LVITEMW item{};
  item.iSubItem = 0;
  item.pszText = buffer.data();
  item.cchTextMax = static_cast<int>(buffer.size());
  const auto length =
      static_cast<size_t>(SendMessageW(Control(ControlId::超级列表框_结果列表), LVM_GETITEMTEXTW,
                                       static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
  return FromUtf16(std::wstring_view(buffer.data(), length));
}

std::vector<std::string> ListedCaptions() {
  const auto count = static_cast<int>(
      SendMessageW(Control(ControlId::超级列表框_结果列表), LVM_GETITEMCOUNT, 0, 0));
  std::vector<std::string> captions;
  for (int row = 0; row < count; ++row) captions.push_back(ListedCaption(row));
  return captions;
}

std::string ShownStatusText(int part) {
  const HWND bar = Control(ControlId::状态条1);
  // The low word is the text's length and the high word its drawing style. The buffer has one more
  // character for the terminator, which is cut off afterwards.
  const auto length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0));
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(bar, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.data()));
  text.resize(length);
  return FromUtf16(text);
}

POINT RowPoint(int row) {
  const HWND list = Control(ControlId::超级列表框_结果列表);
  // A negative row asks for a point near the bottom left of the list, which is blank only while
  // the rows do not reach that far down.
  if (row < 0) {
    RECT area;
    GetClientRect(list, &area);
    return {20, area.bottom - 4};
  }
  RECT rowRect{};
  // LVM_GETITEMRECT reads from left which part of the row is wanted, then overwrites it with the
  // result.
  rowRect.left = LVIR_LABEL;
  SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rowRect));
  return {(rowRect.left + rowRect.right) / 2, (rowRect.top + rowRect.bottom) / 2};
}

void RightPressOnRow(int row, std::optional<ControlId> item) {
  const HWND list = Control(ControlId::超级列表框_结果列表);
  const POINT point = RowPoint(row);
  // Queued before the press: the menu's own loop takes them as the keys a user would press.
  const int position = MenuPosition(item);
  if (position < 0) {
    PostKey(VK_ESCAPE);
  } else {
    // The first Down selects the first item, so position 1 takes two Downs before Return.
    for (int step = 0; step <= position; ++step) PostKey(VK_DOWN);
    PostKey(VK_RETURN);
  }
  SendMessageW(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(point.x, point.y));
  SendMessageW(list, WM_RBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

void HandleQueuedMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) HandleMessage(message);
}

void PressKey(HWND target, UINT key, bool withControl) {
  // Posted messages leave the keyboard state alone, which the window reads for Ctrl.
  BYTE keys[256];
  GetKeyboardState(keys);
  const BYTE control = keys[VK_CONTROL];
  if (withControl) {
    // The high bit marks a key as held down.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
  }
  PostMessageW(target, WM_KEYDOWN, key, 1);
  PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
  // The key must be handled while Ctrl still reads as down; restoring the state first would make
  // it a plain key press.
  HandleQueuedMessages();
  keys[VK_CONTROL] = control;
  SetKeyboardState(keys);
}

std::wstring ProgramBesideThisOne(const std::wstring& fileName) {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  // Keeps the path up to and including its last backslash, then adds the file name.
  return path.substr(0, path.rfind(L'\\') + 1) + fileName;
}

std::string StallFolderUnderWine() {
  const char* mounted = std::getenv("VELQUIST_STALL_FS");
  // Empty tells the caller that no such file system is mounted. Otherwise "/mnt/x" becomes
  // "Z:\mnt\x\", ending in one backslash whether or not the variable had a slash there.
  if (mounted == nullptr || *mounted == '\0') return std::string();
  std::string folder = std::string("Z:") + mounted;
  std::replace(folder.begin(), folder.end(), '/', '\\');
  if (folder.back() != '\\') folder += '\\';
  return folder;
}

void ReleaseHeldCalls(const std::string& stallFolder) {
  // Opens only an existing control file, so a folder without one is left unchanged and the call
  // does nothing.
  const HANDLE control = CreateFileW(ToUtf16(stallFolder + ".stall-control").c_str(), GENERIC_WRITE,
                                     0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (control == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(control, "release", 7, &written, nullptr);
  CloseHandle(control);
}
