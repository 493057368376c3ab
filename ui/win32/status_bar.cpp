#include "ui/win32/status_bar.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "platform/win32/loaded_function.h"
#include "platform/win32/utf16.h"
#include "ui/win32/dpi.h"
#include "ui/win32/status_bar_accessible.h"

namespace {

// Part 0's tool among the tooltip's tools over the bar.
constexpr UINT_PTR kPart0Tool = 0;
// Design pixels: the notice's lines break only once a tooltip has a width to break at.
constexpr int kTipMaxWidth = 480;
// Part 0 is the bar's object's first child.
constexpr LONG kPart0Child = 1;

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

void StatusBar::Attach(HWND statusBar, HWND tips, int32_t firstPartRight, UINT dpi) {
  bar_ = statusBar;
  dpi_ = dpi;
  if (tips_ != tips) {
    tips_ = tips;
    AddTip();
  }
  int rightEdges[] = {firstPartRight, -1};
  SendMessageW(bar_, SB_SETPARTS, std::size(rightEdges), reinterpret_cast<LPARAM>(rightEdges));
  PlaceTip();
  SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, DpiScale(dpi_, kTipMaxWidth));
  ShowNoticeIcon();
}

void StatusBar::OnResized() const { PlaceTip(); }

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
  std::wstring text = ToUtf16(tip);
  if (text == tip_) return;
  tip_ = std::move(text);
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = bar_;
  tool.uId = kPart0Tool;
  tool.lpszText = tip_.data();
  SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  InstalledStatusBarAccessible().SetPartDescription(bar_, kPart0Child, tip_);
  ShowNoticeIcon();
}

void StatusBar::Announce() {
  ShowChanges();
  // Set when first needed, so that oleacc is loaded only by a run that searches.
  if (!liveRegion_) {
    liveRegion_ = true;
    InstalledStatusBarAccessible().SetPoliteLiveRegion(bar_);
  }
  AnnounceStatusBar(bar_);
}

// comctl32 shows a part's own tip (SBARS_TOOLTIPS) only while the part's text is cut off, which
// the summary never is: the window's tooltip control shows it, with line breaks and the window's
// font.
void StatusBar::AddTip() {
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = bar_;
  tool.uId = kPart0Tool;
  tool.lpszText = tip_.data();
  SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void StatusBar::PlaceTip() const {
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = bar_;
  tool.uId = kPart0Tool;
  SendMessageW(bar_, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&tool.rect));
  SendMessageW(tips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The system's own warning picture, drawn for the DPI rather than scaled from 16 pixels.
void StatusBar::ShowNoticeIcon() {
  IconHandle icon;
  if (!tip_.empty()) icon.reset(LoadWarningIcon(SystemMetricForDpi(SM_CXSMICON, dpi_)));
  SendMessageW(bar_, SB_SETICON, 0, reinterpret_cast<LPARAM>(icon.get()));
  // The bar no longer shows the icon it had, which goes now.
  noticeIcon_ = std::move(icon);
}
