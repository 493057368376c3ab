#include "ui/win32/status_bar.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "platform/win32/utf16.h"

void StatusBar::Attach(HWND statusBar, int32_t firstPartRight) {
  bar_ = statusBar;
  int rightEdges[] = {firstPartRight, -1};
  SendMessageW(bar_, SB_SETPARTS, std::size(rightEdges), reinterpret_cast<LPARAM>(rightEdges));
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
