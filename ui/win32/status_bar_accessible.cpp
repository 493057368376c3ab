#include "ui/win32/status_bar_accessible.h"

// After windows.h, which it needs.
#include <oleacc.h>

#include <utility>

#include "platform/win32/com_ptr.h"

namespace {

// From the declarations of oleacc and UI Automation; MinGW's libraries lack or misname them.
constexpr CLSID kAccPropServices = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr IID kIAccPropServices = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr MSAAPROPID kDescriptionProperty = {
    0x4d48dfe4, 0xbd3f, 0x491f, {0xa6, 0x48, 0x49, 0x2d, 0x6f, 0x20, 0xc5, 0x88}};
constexpr MSAAPROPID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPoliteLiveSetting = 1;
constexpr DWORD kLiveRegionChangedEvent = 0x8019;

class SystemPropertyServices : public StatusBarAccessible {
 public:
  void SetPartDescription(HWND bar, LONG child, const std::wstring& text) override {
    IAccPropServices* services = Services();
    if (services == nullptr) return;
    const auto childId = static_cast<DWORD>(child);
    if (text.empty())
      services->ClearHwndProps(bar, static_cast<DWORD>(OBJID_CLIENT), childId,
                               &kDescriptionProperty, 1);
    else
      services->SetHwndPropStr(bar, static_cast<DWORD>(OBJID_CLIENT), childId, kDescriptionProperty,
                               text.c_str());
  }

  void SetPoliteLiveRegion(HWND bar) override {
    IAccPropServices* services = Services();
    if (services == nullptr) return;
    // Filled by hand: VariantInit is oleaut32's, which the program does not import.
    VARIANT polite{};
    polite.vt = VT_I4;
    polite.lVal = kPoliteLiveSetting;
    services->SetHwndProp(bar, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, kLiveSettingProperty,
                          polite);
  }

 private:
  // oleacc comes in through COM, from System32 as registered, only once a property is set: most
  // runs never need it. A failure is tried again at the next call.
  IAccPropServices* Services() {
    if (services_ != nullptr) return services_.get();
    void* made = nullptr;
    if (SUCCEEDED(CoCreateInstance(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   kIAccPropServices, &made)))
      services_.reset(static_cast<IAccPropServices*>(made));
    return services_.get();
  }

  ComPtr<IAccPropServices> services_;
};

std::unique_ptr<StatusBarAccessible>& Slot() {
  static std::unique_ptr<StatusBarAccessible> installed = SystemStatusBarAccessible();
  return installed;
}

}  // namespace

std::unique_ptr<StatusBarAccessible> SystemStatusBarAccessible() {
  return std::make_unique<SystemPropertyServices>();
}

StatusBarAccessible& InstalledStatusBarAccessible() { return *Slot(); }

std::unique_ptr<StatusBarAccessible> ReplaceStatusBarAccessible(
    std::unique_ptr<StatusBarAccessible> accessible) {
  if (accessible == nullptr) accessible = SystemStatusBarAccessible();
  return std::exchange(Slot(), std::move(accessible));
}

void AnnounceStatusBar(HWND bar) {
  NotifyWinEvent(kLiveRegionChangedEvent, bar, OBJID_CLIENT, CHILDID_SELF);
}
