#include "ui/win32/result_tips.h"

// After windows.h, which they need.
#include <commctrl.h>
#include <oleacc.h>

#include <string>

#include "platform/win32/utf16.h"
#include "ui/win32/dpi.h"
#include "ui/win32/result_list.h"

namespace {

// Wide enough for the tip's line of about 120 characters; the path and the line each get one.
constexpr int kTipWidth = 900;

TOOLINFOW TipTool(HWND owner, HWND list) {
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = owner;
  tool.uId = reinterpret_cast<UINT_PTR>(list);
  return tool;
}

// The work area of the monitor that shows most of `rect`: the screen less the taskbar.
RECT WorkAreaOf(const RECT& rect) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcWork;
}

// Where a tip of `size` wanted at `wanted`, below `row`, stands inside `work`: moved left as far as
// it would pass the right edge, and above the row where it would pass the bottom.
POINT InsideWorkArea(POINT wanted, SIZE size, const RECT& row, const RECT& work) {
  POINT at = wanted;
  if (at.x + size.cx > work.right) at.x = work.right - size.cx;
  if (at.x < work.left) at.x = work.left;
  if (at.y + size.cy > work.bottom) at.y = row.top - size.cy;
  if (at.y < work.top) at.y = work.top;
  return at;
}

}  // namespace

void ResultTips::Attach(HWND owner, HWND list, ResultList* rows) {
  owner_ = owner;
  list_ = list;
  rows_ = rows;
  tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
  TOOLINFOW tool = TipTool(owner, list);
  tool.lpszText = const_cast<wchar_t*>(L"");
  SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  OnDpiChanged(DpiOf(owner));
  // Posted from the reading thread; a window that is gone by then takes nothing.
  reader_ =
      std::make_unique<RowTipReader>([owner] { PostMessageW(owner, kRowTipArrivedMessage, 0, 0); });
}

void ResultTips::OnDpiChanged(UINT dpi) {
  // A width limit lets the tip break its lines at "\n".
  SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, DpiScale(dpi, kTipWidth));
}

int ResultTips::RowAt(POINT point) const {
  LVHITTESTINFO hit{};
  hit.pt = point;
  return static_cast<int>(SendMessageW(list_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

void ResultTips::OnPointerMoved(POINT point) {
  const int row = RowAt(point);
  if (place_ == Place::AtPointer && row != wantedRow_) Hide();
  if (shownRow_ >= 0 && row != shownRow_) Hide();
  // Rests are timed from the last move, by the tip's own delay.
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_HOVER | TME_LEAVE;
  track.hwndTrack = list_;
  track.dwHoverTime = static_cast<DWORD>(SendMessageW(tip_, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
  TrackMouseEvent(&track);
}

void ResultTips::OnPointerRested(POINT point) {
  const int row = RowAt(point);
  if (row < 0 || row == shownRow_) return;
  pointer_ = point;
  ClientToScreen(list_, &pointer_);
  Read(row, Place::AtPointer);
}

void ResultTips::OnPointerLeft() {
  if (place_ == Place::AtPointer || shownRow_ >= 0) Hide();
}

void ResultTips::OnCurrentChanged(int row) {
  Hide();
  Read(row, Place::Nowhere);
}

void ResultTips::OnKeyMovedCurrent() {
  place_ = Place::BesideRow;
  SetTimer(owner_, kKeyboardTipTimer,
           static_cast<UINT>(SendMessageW(tip_, TTM_GETDELAYTIME, TTDT_INITIAL, 0)), nullptr);
}

void ResultTips::Read(int row, Place place) {
  KillTimer(owner_, kKeyboardTipTimer);
  wantedRow_ = row;
  place_ = place;
  arrived_ = false;
  delayOver_ = false;
  reader_->Read(row);
}

void ResultTips::OnArrived() {
  const std::optional<RowTip> tip = reader_->Take();
  if (!tip || tip->row != wantedRow_) return;
  rows_->SetTip(tip->row, tip->text);
  NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, list_, OBJID_CLIENT, tip->row + 1);
  arrived_ = true;
  if (place_ == Place::AtPointer || (place_ == Place::BesideRow && delayOver_)) Show();
}

void ResultTips::OnKeyboardDelayOver() {
  KillTimer(owner_, kKeyboardTipTimer);
  delayOver_ = true;
  if (place_ == Place::BesideRow && arrived_) Show();
}

void ResultTips::Show() {
  RECT row{};
  row.left = LVIR_BOUNDS;
  SendMessageW(list_, LVM_GETITEMRECT, static_cast<WPARAM>(wantedRow_),
               reinterpret_cast<LPARAM>(&row));
  MapWindowPoints(list_, nullptr, reinterpret_cast<POINT*>(&row), 2);
  // Below the row: at the pointer, or from the row's start.
  const LONG left = place_ == Place::AtPointer ? pointer_.x : row.left;
  std::wstring text = ToUtf16(rows_->Caption(wantedRow_) + "\n" + rows_->Tip(wantedRow_));
  TOOLINFOW tool = TipTool(owner_, list_);
  tool.lpszText = text.data();
  SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(left, row.bottom));
  SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  // An absolute tip stands where it is told, also past the screen's edge; its size is known
  // once it shows, before it is painted.
  RECT shown{};
  GetWindowRect(tip_, &shown);
  const POINT at =
      InsideWorkArea({left, row.bottom}, {shown.right - shown.left, shown.bottom - shown.top}, row,
                     WorkAreaOf(row));
  if (at.x != shown.left || at.y != shown.top)
    SendMessageW(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
  shownRow_ = wantedRow_;
  place_ = Place::Nowhere;
}

void ResultTips::OnRowsCleared() {
  Hide();
  reader_->Cancel();
  wantedRow_ = -1;
}

void ResultTips::Hide() {
  KillTimer(owner_, kKeyboardTipTimer);
  if (place_ != Place::Nowhere) reader_->Cancel();
  place_ = Place::Nowhere;
  if (shownRow_ < 0) return;
  TOOLINFOW tool = TipTool(owner_, list_);
  SendMessageW(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  shownRow_ = -1;
}
