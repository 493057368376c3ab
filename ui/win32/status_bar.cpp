#include "ui/win32/status_bar.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "platform/win32/utf16.h"
#include "ui/win32/dpi.h"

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
    const int side = SystemMetricForDpi(SM_CXSMICON, dpi_);
    HICON loaded = nullptr;
    if (SUCCEEDED(LoadIconWithScaleDown(nullptr, IDI_WARNING, side, side, &loaded)))
      icon.reset(loaded);
  }
  SendMessageW(bar_, SB_SETICON, 0, reinterpret_cast<LPARAM>(icon.get()));
  // The bar no longer shows the icon it had, which goes now.
  noticeIcon_ = std::move(icon);
}
