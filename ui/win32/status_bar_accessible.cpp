#include "ui/win32/status_bar_accessible.h"

// After windows.h, which it needs.
#include <oleacc.h>

#include <utility>

#include "platform/win32/com_ptr.h"
#include "ui/win32/accessible_property_ids.h"

namespace {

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
