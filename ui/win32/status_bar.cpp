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

// The system's own warning picture, its image of the DPI's size taken from the resource rather
// than scaled from 16 pixels. The copy is the bar's own; the shared system icon is never freed.
void StatusBar::ShowNoticeIcon() {
  IconHandle icon;
  if (noticeShown_) {
    const int side = SystemMetricForDpi(SM_CXSMICON, dpi_);
    icon.reset(static_cast<HICON>(CopyImage(LoadIconW(nullptr, IDI_WARNING), IMAGE_ICON, side,
                                            side, LR_COPYFROMRESOURCE)));
  }
  SendMessageW(bar_, SB_SETICON, 0, reinterpret_cast<LPARAM>(icon.get()));
  // The bar no longer shows the icon it had, which goes now.
  noticeIcon_ = std::move(icon);
}
