// Saves a picture of the Win32 window after a real search: a small tree of notes is made in a
// temporary folder, chosen through the folder button, searched with subfolders from the Start
// button, a row is reached with the arrow key so that its tip shows, and the window is copied
// from the screen, the tip over it included. Used by
// scripts/screenshot under Wine on a virtual display; writes a 24-bit BMP.
//
//   velquist_screenshot OUTPUT.bmp

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/search_state.h"
#include "platform/shell_services.h"
#include "tests/support/screenshot_notes.h"
#include "tests/support/temp_tree.h"
#include "ui/win32/bmp_image.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/gdi_handles.h"
#include "ui/win32/main_window.h"
#include "ui/window_ops.h"

namespace {

void Settle(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < milliseconds) {
    PumpMessages();
    Sleep(10);
  }
}

// The window as the screen shows it, frame included, as a bottom-up 24-bit BMP file.
bool SaveWindowPicture(HWND window, const std::wstring& path) {
  RECT rect;
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const WindowDc screen(nullptr);
  const MemoryDc memory(CreateCompatibleDC(screen.get()));
  const Bitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
  {
    const Selection selected(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), rect.left, rect.top, SRCCOPY);
  }

  const std::vector<uint8_t> bmp = EncodeBmp(screen.get(), bitmap.get(), width, height);
  if (bmp.empty()) return false;
  std::ofstream out(std::filesystem::path(path), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
  return static_cast<bool>(out);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velquist_screenshot OUTPUT.bmp\n");
    return 2;
  }
  TempTree scratch;
  for (const auto& [path, text] : kScreenshotNotes) scratch.AddFile("notes/" + path, text);

  InitSearchState();
  CreateMainWindow();
  Settle(300);
  const std::string folder = scratch.Folder() + "notes";
  ReplaceFolderDialog([&](const std::string&) { return folder; });
  SendMessageW(ControlOf(ControlId::图形按钮选择), BM_CLICK, 0, 0);
  SetWindowTextW(ControlOf(ControlId::文本查找框), L"TODO");
  SendMessageW(ControlOf(ControlId::选择框_含子目录), BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(ControlOf(ControlId::图形按钮开始), BM_CLICK, 0, 0);
  Settle(500);

  // The arrow key down to the second row: its tip shows beside it after the tip delay.
  const HWND list = ControlOf(ControlId::超级列表框_结果列表);
  SetFocus(list);
  LVITEMW first{};
  first.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
  first.state = LVIS_FOCUSED | LVIS_SELECTED;
  SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&first));
  PostMessageW(list, WM_KEYDOWN, VK_DOWN, 1);
  PostMessageW(list, WM_KEYUP, VK_DOWN, static_cast<LPARAM>(0xC0000001u));
  Settle(1500);

  const bool saved = SaveWindowPicture(MainWindowHandle(), argv[1]);
  if (!saved) std::fprintf(stderr, "the window could not be saved\n");
  DestroyMainWindow();
  return saved ? 0 : 1;
}
