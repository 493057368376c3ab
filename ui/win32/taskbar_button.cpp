#include "ui/win32/taskbar_button.h"

#include "platform/win32/com_ptr.h"

namespace {

class ShellTaskbarButton : public TaskbarButton {
 public:
  bool SetProgressState(HWND window, TBPFLAG state) override {
    ITaskbarList3* list = List();
    return list != nullptr && SUCCEEDED(list->SetProgressState(window, state));
  }

  void Flash(const FLASHWINFO& flash) override {
    FLASHWINFO request = flash;
    FlashWindowEx(&request);
  }

 private:
  // Made when first needed rather than with the window: most runs never search, and the taskbar
  // may not be up yet when the window opens at logon. A failure is tried again at the next use.
  ITaskbarList3* List() {
    if (list_ != nullptr) return list_.get();
    // The identifiers from the interface declarations: MinGW's uuid library gets some wrong.
    ITaskbarList3* made = nullptr;
    if (FAILED(CoCreateInstance(__uuidof(TaskbarList), nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(ITaskbarList3), reinterpret_cast<void**>(&made))))
      return nullptr;
    list_.reset(made);
    if (FAILED(list_->HrInit())) list_.reset();
    return list_.get();
  }

  ComPtr<ITaskbarList3> list_;
};

}  // namespace

std::unique_ptr<TaskbarButton> SystemTaskbarButton() {
  return std::make_unique<ShellTaskbarButton>();
}

void TaskbarProgress::Show(TaskbarButton& button, HWND window, TBPFLAG state) {
  state_ = state;
  if (buttonMade_) button.SetProgressState(window, state_);
}

void TaskbarProgress::OnButtonCreated(TaskbarButton& button, HWND window) {
  buttonMade_ = true;
  button.SetProgressState(window, state_);
}

UINT TaskbarButtonCreatedMessage(HWND window) {
  const UINT message = RegisterWindowMessageW(L"TaskbarButtonCreated");
  ChangeWindowMessageFilterEx(window, message, MSGFLT_ALLOW, nullptr);
  return message;
}
