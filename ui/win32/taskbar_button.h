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

// What the window's button should show. ITaskbarList3 may be used only once the shell made the
// button and said so (TaskbarButtonCreated); it makes the button anew, and says so again, when
// Explorer restarts, and the button then shows nothing until told again.
class TaskbarProgress {
 public:
  void Show(TaskbarButton& button, HWND window, TBPFLAG state);
  void OnButtonCreated(TaskbarButton& button, HWND window);

 private:
  TBPFLAG state_ = TBPF_NOPROGRESS;
  bool buttonMade_ = false;
};

// The shell's message that the window's button was made, let through to `window` also when it
// runs elevated: Explorer runs at a lower integrity level.
UINT TaskbarButtonCreatedMessage(HWND window);
