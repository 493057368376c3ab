#include "ui/win32/status_bar.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "platform/win32/loaded_function.h"
#include "platform/win32/utf16.h"
#include "ui/win32/dpi.h"

namespace {

// comctl32 version 6 (the manifest's) has it, though MinGW's import library does not name it.
// Without it the icon is the system's picture stretched to the size.
HICON LoadWarningIcon(int side) {
  static const auto loadScaledDown =
      LoadedFunction<decltype(LoadIconWithScaleDown)>(L"comctl32.dll", "LoadIconWithScaleDown");
  HICON icon = nullptr;
  if (loadScaledDown != nullptr &&
      SUCCEEDED(loadScaledDown(nullptr, IDI_WARNING, side, side, &icon)))
    return icon;
  return static_cast<HICON>(LoadImageW(nullptr, IDI_WARNING, IMAGE_ICON, side, side, 0));
}

}  // namespace

void StatusBar::Attach(HWND statusBar, int32_t firstPartRight, UINT dpi) {
  bar_ = statusBar;
  dpi_ = dpi;
  int rightEdges[] = {firstPartRight, -1};
  SendMessageW(bar_, SB_SETPARTS, std::size(rightEdges), reinterpret_cast<LPARAM>(rightEdges));
  if (noticeShown_) ShowNoticeIcon();
}

bool StatusBar::SetText(int32_t part, std::string text) {
  std::string& current = texts_.at(static_cast<size_t>(part));
  if (text == current) return false;
  current = std::move(text);
  changed_[static_cast<size_t>(part)] = true;
  return true;
}

void StatusBar::ShowChanges() {
  for (size_t part = 0; part < texts_.size(); ++part) {
    if (!changed_[part]) continue;
    changed_[part] = false;
    const std::wstring text = ToUtf16(texts_[part]);
    SendMessageW(bar_, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

void StatusBar::SetNotice(const std::string& tip) {
  noticeShown_ = !tip.empty();
  const std::wstring text = ToUtf16(tip);
  SendMessageW(bar_, SB_SETTIPTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
  ShowNoticeIcon();
}

// The system's own warning picture, drawn for the DPI rather than scaled from 16 pixels.
void StatusBar::ShowNoticeIcon() {
  IconHandle icon;
  if (noticeShown_) {
    icon.reset(LoadWarningIcon(SystemMetricForDpi(SM_CXSMICON, dpi_)));
  }
  SendMessageW(bar_, SB_SETICON, 0, reinterpret_cast<LPARAM>(icon.get()));
  // The bar no longer shows the icon it had, which goes now.
  noticeIcon_ = std::move(icon);
}
