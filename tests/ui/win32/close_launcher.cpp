// Runs the real program (StartProgram) and then asks its window to close the way the window system
// does, through its system menu's Close: either at once while idle, or in the middle of a search
// started from the controls. It writes to stdout what it did, whether COM is up on the window's
// thread, and what ShellExecuteExW was handed, and ends with exit code 3 when the window outlived
// the request; the close tests start it as a child process.
//
//   win32_close_launcher idle
//   win32_close_launcher search FOLDER    closes once 20 rows are listed
//   win32_close_launcher stalled FOLDER   closes half a second into a flat search, one file at a
//                                         time

#include <windows.h>
// After windows.h, which they need.
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "platform/win32/shell_execute.h"
#include "platform/win32/token_elevation.h"
#include "platform/win32/utf16.h"
#include "tests/ui/win32/window_test_fixture.h"
#include "ui/start_program.h"
#include "ui/window_ops.h"

namespace {

std::string mode;
std::string folder;

// Whether COM is already up on this thread as a single-threaded apartment: setting it up again then
// only counts up (S_FALSE), which is undone at once. (Wine's input method makes the thread look
// like an apartment to CoGetApartmentType without setting COM up.)
bool ComAlreadyUpHere() {
  const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (SUCCEEDED(result)) CoUninitialize();
  return result == S_FALSE;
}

void RequestClose() {
  std::printf("closing, search running: %d, rows: %d\n",
              !IsWindowEnabled(Control(ControlId::图形按钮开始)), CountResults());
  std::printf("COM on the window's thread: %s\n",
              ComAlreadyUpHere() ? "single-threaded apartment" : "none");
  std::fflush(stdout);
  SendMessageW(MainWindowHandle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  std::printf("close request ignored\n");
  EndProgram(3);
}

void CALLBACK CloseOnceRowsArrive(HWND, UINT, UINT_PTR timer, DWORD) {
  if (CountResults() < 20) return;
  KillTimer(nullptr, timer);
  RequestClose();
}

void CALLBACK CloseNow(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  RequestClose();
}

// Runs from the program's own message loop once the window is shown.
void CALLBACK Drive(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (mode == "idle") {
    RequestClose();
    return;
  }
  ChooseFolder(folder);
  SetEditText(ControlId::文本查找框, "needle");
  if (mode == "search") Click(ControlId::选择框_含子目录);
  SelectChoice(ControlId::组合框_最大线程组, 0);
  // Checked from the search's own message pumping, as a user's click would arrive.
  if (mode == "search")
    SetTimer(nullptr, 0, 5, CloseOnceRowsArrive);
  else
    SetTimer(nullptr, 0, 500, CloseNow);
  Click(ControlId::图形按钮开始);
  std::printf("search ended\n");
  EndProgram(3);
}

}  // namespace

int wmain(int argumentCount, wchar_t** arguments) {
  if (argumentCount < 2) return 2;
  mode = FromUtf16(arguments[1]);
  if (argumentCount > 2) folder = FromUtf16(arguments[2]);
  // Wine runs every process with the full token, which would hand the page to the desktop's shell
  // (a synchronous call): this route shows whether the close waits for the hand-over.
  ReplaceElevationTypeRead([] { return TokenElevationTypeDefault; });
  ReplaceShellExecute([](SHELLEXECUTEINFOW& request) {
    std::printf("shell: [%s] [%s]\n", FromUtf16(request.lpVerb ? request.lpVerb : L"").c_str(),
                FromUtf16(request.lpFile).c_str());
    std::printf("waits for the hand-over: %s\n",
                (request.fMask & SEE_MASK_NOASYNC) != 0 ? "yes" : "no");
    std::fflush(stdout);
    // A slow shell: the process must not end before the hand-over returns.
    Sleep(300);
    std::printf("handed over\n");
    std::fflush(stdout);
    return TRUE;
  });
  SetTimer(nullptr, 0, 0, Drive);
  StartProgram();
}
