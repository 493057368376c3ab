#include "tests/ui/win32/status_bar_watch.h"

#include <memory>

#include "platform/win32/utf16.h"
#include "tests/ui/win32/window_test_fixture.h"
#include "ui/win32/main_window.h"
#include "ui/win32/status_bar_accessible.h"

namespace {

constexpr DWORD kLiveRegionChanged = 0x8019;

HWND StatusBarWindow() { return Control(ControlId::状态条1); }

class Recorder : public StatusBarAccessible {
 public:
  explicit Recorder(StatusBarProperties& recorded) : recorded_(recorded) {}
  void SetPartDescription(HWND bar, LONG child, const std::wstring& text) override {
    if (bar == StatusBarWindow()) recorded_.descriptions.emplace_back(child, FromUtf16(text));
  }
  void SetPoliteLiveRegion(HWND bar) override { recorded_.liveRegions.push_back(bar); }

 private:
  StatusBarProperties& recorded_;
};

std::vector<LiveRegionEvent>& SeenEvents() {
  static std::vector<LiveRegionEvent> seen;
  return seen;
}

void CALLBACK OnLiveRegionChanged(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                                  DWORD, DWORD) {
  if (event != kLiveRegionChanged) return;
  SeenEvents().push_back(
      {window, object, child, ShownStatusText(0), ShownStatusText(1), StatusTip()});
}

}  // namespace

std::optional<TOOLINFOW> StatusTipTool() {
  const HWND tips = mainWindow->toolTips;
  const auto count = static_cast<int>(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0));
  for (int index = 0; index < count; ++index) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    if (SendMessageW(tips, TTM_ENUMTOOLSW, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&tool)) != FALSE &&
        tool.hwnd == StatusBarWindow())
      return tool;
  }
  return std::nullopt;
}

std::string StatusTip() {
  std::optional<TOOLINFOW> tool = StatusTipTool();
  if (!tool) return "(no tool)";
  std::wstring text(8192, L'\0');
  tool->lpszText = text.data();
  SendMessageW(mainWindow->toolTips, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&*tool));
  text.resize(wcslen(text.c_str()));
  return FromUtf16(text);
}

RECT StatusPartRect(int part) {
  RECT rect{};
  SendMessageW(StatusBarWindow(), SB_GETRECT, static_cast<WPARAM>(part),
               reinterpret_cast<LPARAM>(&rect));
  return rect;
}

RecordedStatusBarProperties::RecordedStatusBarProperties() {
  ReplaceStatusBarAccessible(std::make_unique<Recorder>(recorded_));
}

RecordedStatusBarProperties::~RecordedStatusBarProperties() { ReplaceStatusBarAccessible(nullptr); }

LiveRegionEvents::LiveRegionEvents()
    : hook_(SetWinEventHook(kLiveRegionChanged, kLiveRegionChanged, GetModuleHandleW(nullptr),
                            OnLiveRegionChanged, GetCurrentProcessId(), 0, WINEVENT_INCONTEXT)) {
  SeenEvents().clear();
}

LiveRegionEvents::~LiveRegionEvents() {
  if (hook_ != nullptr) UnhookWinEvent(hook_);
}

const std::vector<LiveRegionEvent>& LiveRegionEvents::Seen() const { return SeenEvents(); }
