#pragma once

// The window's button on the taskbar: the progress it shows and its flashing. The window reaches
// it only through this, so that tests can record what was asked (Wine's taskbar draws neither).

#include <windows.h>
// After windows.h, which it needs.
#include <shobjidl.h>

#include <memory>

class TaskbarButton {
 public:
  virtual ~TaskbarButton() = default;
  // True when the shell took the state.
  virtual bool SetProgressState(HWND window, TBPFLAG state) = 0;
  virtual void Flash(const FLASHWINFO& flash) = 0;
};

// The shell's: ITaskbarList3, made at its first use on the window's thread, and FlashWindowEx.
std::unique_ptr<TaskbarButton> SystemTaskbarButton();
