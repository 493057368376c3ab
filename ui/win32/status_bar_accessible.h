#pragma once

// What screen readers learn of the status bar beyond what comctl32 tells them: part 0's
// description, which carries the notice's tip, and that the bar is a polite live region, whose
// new text a screen reader speaks when told, without moving the focus. Windows keeps such
// properties of a window's object in oleacc (IAccPropServices); tests record them instead.

#include <windows.h>

#include <memory>
#include <string>

class StatusBarAccessible {
 public:
  virtual ~StatusBarAccessible() = default;
  // The description of `child` of the bar's object (1 is part 0); the empty text takes it away.
  virtual void SetPartDescription(HWND bar, LONG child, const std::wstring& text) = 0;
  // Marks the bar's object as a polite live region.
  virtual void SetPoliteLiveRegion(HWND bar) = 0;
};

// oleacc's property services, made at their first use on the window's thread; where the system
// lacks them the calls do nothing.
std::unique_ptr<StatusBarAccessible> SystemStatusBarAccessible();

// The one the status bar uses: the system's, unless a test installed another.
StatusBarAccessible& InstalledStatusBarAccessible();
// Installs `accessible` (nullptr: the system's again) and returns the one installed before.
std::unique_ptr<StatusBarAccessible> ReplaceStatusBarAccessible(
    std::unique_ptr<StatusBarAccessible> accessible);

// Tells screen readers that the bar's live region shows something new.
void AnnounceStatusBar(HWND bar);
