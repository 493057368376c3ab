#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

#include "ui/win32/gdi_handles.h"

// The two parts of 状态条1. A part's text changes at once and is shown at the next frame, because
// a search may rewrite it for every file it examines.
class StatusBar {
 public:
  // Splits the bar into its parts: the first ends at `firstPartRight`, the second at the bar's end;
  // the notice's icon takes the size of `dpi`. Part 0's tip is a tool of `tips`, the window's
  // tooltip control. Called again when the DPI changes.
  void Attach(HWND statusBar, HWND tips, int32_t firstPartRight, UINT dpi);
  // Keeps part 0's tip over part 0 once the bar was moved or resized.
  void OnResized() const;

  // Window's thread only. Returns whether the text changed.
  bool SetText(int32_t part, std::string text);
  // The text as last set (UTF-8), shown or not yet.
  const std::string& Text(int32_t part) const { return texts_.at(static_cast<size_t>(part)); }
  // Shows every part whose text changed since it was last shown.
  void ShowChanges();
  // Shows the system's small warning icon in the first part with `tip` as its tip and its
  // description for screen readers; the empty tip takes all three away.
  void SetNotice(const std::string& tip);
  // Shows what changed and has screen readers speak it, politely: the end of a search.
  void Announce();

 private:
  void AddTip();
  void PlaceTip() const;
  void ShowNoticeIcon();

  HWND bar_ = nullptr;
  HWND tips_ = nullptr;
  UINT dpi_ = 96;
  std::wstring tip_;
  bool liveRegion_ = false;
  IconHandle noticeIcon_;
  std::array<std::string, 2> texts_;
  std::array<bool, 2> changed_{};
};
