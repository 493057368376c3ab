#include "ui/win32/button_accessible.h"

#include <oleacc.h>

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/win32/com_ptr.h"

namespace {

// What the system's own push buttons name their action on an English system.
constexpr wchar_t kDefaultAction[] = L"Press";

// oleacc and oleaut32 are loaded from System32 when a screen reader first asks, not imported:
// the program's imports stay what every run needs, and a copy of either DLL planted beside the
// program is never picked up. They stay loaded, since the standard objects run oleacc's code.
// Windows 7 without KB2533623 refuses the System32 flag; its buttons stay unnamed panes.
struct AccessibilityCalls {
  decltype(&CreateStdAccessibleObject) createStandardObject = nullptr;
  decltype(&LresultFromObject) resultFromObject = nullptr;
  decltype(&SysAllocStringLen) allocateString = nullptr;
  bool Loaded() const {
    return createStandardObject != nullptr && resultFromObject != nullptr &&
           allocateString != nullptr;
  }
};

template <class Function>
Function SystemFunction(const wchar_t* library, const char* name) {
  const HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module == nullptr) return nullptr;
  // Through the generic function type, which any function pointer may be cast to and back.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

const AccessibilityCalls& Calls() {
  static const AccessibilityCalls calls = {
      SystemFunction<decltype(&CreateStdAccessibleObject)>(L"oleacc.dll",
                                                           "CreateStdAccessibleObject"),
      SystemFunction<decltype(&LresultFromObject)>(L"oleacc.dll", "LresultFromObject"),
      SystemFunction<decltype(&SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen"),
  };
  return calls;
}

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// A push button over the standard object of the button's client area, which answers the rest.
class ButtonAccessible final : public IAccessible {
 public:
  ButtonAccessible(HWND button, ComPtr<IAccessible> standard)
      : button_(button), standard_(std::move(standard)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (id != __uuidof(IUnknown) && id != __uuidof(IDispatch) && id != __uuidof(IAccessible)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) {
      const std::unique_ptr<ButtonAccessible> last(this);
    }
    return left;
  }

  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child)) return standard_->get_accRole(child, role);
    if (role == nullptr) return E_POINTER;
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_PUSHBUTTON;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!IsSelf(child)) return standard_->get_accName(child, name);
    if (name == nullptr) return E_POINTER;
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(button_)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(button_, text.data(), static_cast<int>(text.size()))));
    return Text(text, name);
  }

  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!IsSelf(child)) return standard_->get_accDefaultAction(child, action);
    if (action == nullptr) return E_POINTER;
    return Text(kDefaultAction, action);
  }

  // Posted, as UI Automation asks of an invoke: the client waits for this call, and a click on
  // Start runs a whole search before it returns. BM_CLICK checks again that the button is
  // enabled when it arrives.
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!IsSelf(child)) return standard_->accDoDefaultAction(child);
    if (!IsWindowEnabled(button_)) return E_FAIL;
    return PostMessageW(button_, BM_CLICK, 0, 0) ? S_OK : E_FAIL;
  }

  // Visibility and the rest as the standard object sees them; enabled and focus from the button.
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!IsSelf(child)) return standard_->get_accState(child, state);
    if (state == nullptr) return E_POINTER;
    VARIANT standardState;
    standardState.vt = VT_EMPTY;
    LONG flags = 0;
    if (SUCCEEDED(standard_->get_accState(child, &standardState)) && standardState.vt == VT_I4)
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

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* dispatchIds) override {
    return standard_->GetIDsOfNames(id, names, count, locale, dispatchIds);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argumentError) override {
    return standard_->Invoke(member, id, locale, flags, parameters, result, exception,
                             argumentError);
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return standard_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return standard_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // The caller frees the string; an empty text is no name at all.
  static HRESULT Text(std::wstring_view text, BSTR* out) {
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    *out = Calls().allocateString(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  std::atomic<ULONG> references_ = 1;
  HWND button_;
  const ComPtr<IAccessible> standard_;
};

}  // namespace

LRESULT AnswerButtonObjectRequest(HWND button, WPARAM flags, LPARAM objectId) {
  // Compared as a DWORD: 64-bit Windows may sign-extend the identifier into lParam.
  if (static_cast<DWORD>(objectId) != static_cast<DWORD>(OBJID_CLIENT) || !Calls().Loaded())
    return DefWindowProcW(button, WM_GETOBJECT, flags, objectId);
  const AccessibilityCalls& calls = Calls();
  void* created = nullptr;
  if (FAILED(calls.createStandardObject(button, OBJID_CLIENT, __uuidof(IAccessible), &created)))
    return DefWindowProcW(button, WM_GETOBJECT, flags, objectId);
  ComPtr<IAccessible> standard(static_cast<IAccessible*>(created));
  // A new object per request, as the answer must be; the client's reference is then its only one.
  const ComPtr<ButtonAccessible> object(
      std::make_unique<ButtonAccessible>(button, std::move(standard)).release());
  return calls.resultFromObject(__uuidof(IAccessible), flags, object.get());
}
