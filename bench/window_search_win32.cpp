// Runs one search through the real Win32 window, started by a click on its Start button, and
// prints the search's wall seconds and the number of rows, so the window's own cost can be set
// beside the headless driver's figure for the same tree. Runs under Wine on a virtual display.
//
//   bench_window FOLDER TEXT

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/search_state.h"
#include "engine/window_ops.h"
#include "platform/path_separator.h"
#include "platform/win32/utf16.h"
#include "ui/start_program.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/main_window.h"
#include "ui/window_ops.h"

namespace {

// Lets the window show and settle, so the search is not timed with the first paints.
void Settle(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < milliseconds) {
    PumpMessages();
    Sleep(5);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_window FOLDER TEXT\n");
    return 2;
  }
  std::string folder = FromUtf16(argv[1]);
  if (folder.back() != kPathSeparator) folder += kPathSeparator;

  InitSearchState();
  CreateMainWindow();
  Settle(200);

  searchState.searchFolder = folder;
  SetFolderBoxText(folder);
  SetWindowTextW(ControlOf(ControlId::文本查找框), argv[2]);
  SendMessageW(ControlOf(ControlId::选择框_含子目录), BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(ControlOf(ControlId::组合框_最大线程组), CB_SETCURSEL, 4, 0);  // 20 files at once
  SendMessageW(ControlOf(ControlId::组合框_单线内存), CB_SETCURSEL, 0, 0);    // 256 KiB blocks

  // The click runs the whole search before it returns.
  const auto start = std::chrono::steady_clock::now();
  SendMessageW(ControlOf(ControlId::图形按钮开始), BM_CLICK, 0, 0);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.4f %d\n", seconds, CountResults());
  std::fflush(stdout);
  // Workers may still be running past their report: end as the program does.
  EndProgram(0);
}
