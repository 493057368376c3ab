#pragma once

// What the status bar tells a mouse user and a screen reader: part 0's tip as the window's
// tooltip control holds it, the properties the bar's object was given (recorded), and the live
// region's events as a screen reader receives them.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Part 0's tool among the window's tooltip control's tools: the one over the status bar.
std::optional<TOOLINFOW> StatusTipTool();
// Its text (UTF-8), "(no tool)" without one.
std::string StatusTip();
// Part 0's rectangle in the status bar.
RECT StatusPartRect(int part);

// What the window gave the status bar's object for screen readers, recorded for a scope.
struct StatusBarProperties {
  // (child, description) in the order set; the empty text took it away.
  std::vector<std::pair<LONG, std::string>> descriptions;
  std::vector<HWND> liveRegions;
};
class RecordedStatusBarProperties {
 public:
  RecordedStatusBarProperties();
  ~RecordedStatusBarProperties();
  RecordedStatusBarProperties(const RecordedStatusBarProperties&) = delete;
  RecordedStatusBarProperties& operator=(const RecordedStatusBarProperties&) = delete;
  const StatusBarProperties& Recorded() const { return recorded_; }

 private:
  StatusBarProperties recorded_;
};

// One EVENT_OBJECT_LIVEREGIONCHANGED, with what the status bar showed when it came.
struct LiveRegionEvent {
  HWND window;
  LONG object;
  LONG child;
  std::string part0;
  std::string part1;
  std::string tip;
};
// The live-region events of this process for a scope, received in the raising call itself
// (in context), as a screen reader's hook in the process would.
class LiveRegionEvents {
 public:
  LiveRegionEvents();
  ~LiveRegionEvents();
  LiveRegionEvents(const LiveRegionEvents&) = delete;
  LiveRegionEvents& operator=(const LiveRegionEvents&) = delete;
  bool Hooked() const { return hook_ != nullptr; }
  const std::vector<LiveRegionEvent>& Seen() const;

 private:
  HWINEVENTHOOK hook_;
};
