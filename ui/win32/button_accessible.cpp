#include "ui/win32/button_accessible.h"

#include <memory>
#include <string>
#include <utility>

#include "ui/win32/standard_accessible.h"

namespace {

// What the system's own push buttons name their action on an English system.
constexpr wchar_t kDefaultAction[] = L"Press";

// A push button over the standard object of the button's client area, which answers the rest.
class ButtonAccessible final : public StandardAccessible {
 public:
  ButtonAccessible(HWND button, ComPtr<IAccessible> standard)
      : StandardAccessible(std::move(standard)), button_(button) {}

  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child)) return Standard().get_accRole(child, role);
    if (role == nullptr) return E_POINTER;
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_PUSHBUTTON;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!IsSelf(child)) return Standard().get_accName(child, name);
    if (name == nullptr) return E_POINTER;
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(button_)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(button_, text.data(), static_cast<int>(text.size()))));
    return Text(text, name);
  }

  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!IsSelf(child)) return Standard().get_accDefaultAction(child, action);
    if (action == nullptr) return E_POINTER;
    return Text(kDefaultAction, action);
  }

  // Posted, as UI Automation asks of an invoke: the client waits for this call, and a click on
  // Start runs a whole search before it returns. BM_CLICK checks again that the button is
  // enabled when it arrives.
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!IsSelf(child)) return Standard().accDoDefaultAction(child);
    if (!IsWindowEnabled(button_)) return E_FAIL;
    return PostMessageW(button_, BM_CLICK, 0, 0) ? S_OK : E_FAIL;
  }

  // Visibility and the rest as the standard object sees them; enabled and focus from the button.
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!IsSelf(child)) return Standard().get_accState(child, state);
    if (state == nullptr) return E_POINTER;
    VARIANT standardState;
    standardState.vt = VT_EMPTY;
    LONG flags = 0;
    if (SUCCEEDED(Standard().get_accState(child, &standardState)) && standardState.vt == VT_I4)
      flags = standardState.lVal;
    flags &= ~(STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED);
    if (!IsWindowEnabled(button_))
      flags |= STATE_SYSTEM_UNAVAILABLE;
    else
      flags |= STATE_SYSTEM_FOCUSABLE;
    if (GetFocus() == button_) flags |= STATE_SYSTEM_FOCUSED;
    state->vt = VT_I4;
    state->lVal = flags;
    return S_OK;
  }

 private:
  HWND button_;
};

std::unique_ptr<StandardAccessible> MakeButtonAccessible(HWND button,
                                                         ComPtr<IAccessible> standard) {
  return std::make_unique<ButtonAccessible>(button, std::move(standard));
}

}  // namespace

LRESULT AnswerButtonObjectRequest(HWND button, WPARAM flags, LPARAM objectId) {
  if (const std::optional<LRESULT> answer =
          AnswerClientObjectRequest(button, flags, objectId, MakeButtonAccessible))
    return *answer;
  return DefWindowProcW(button, WM_GETOBJECT, flags, objectId);
}
