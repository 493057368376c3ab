#include "ui/win32/standard_accessible.h"

#include <utility>

#include "platform/win32/loaded_function.h"

namespace {

// oleacc and oleaut32 are loaded from System32 when a screen reader first asks, not imported:
// the program's imports stay what every run needs, and a copy of either DLL planted beside the
// program is never picked up. They stay loaded, since the standard objects run oleacc's code.
// Windows 7 without KB2533623 refuses the System32 flag; its windows keep their default answers.
struct AccessibilityCalls {
  decltype(&CreateStdAccessibleObject) createStandardObject = nullptr;
  decltype(&LresultFromObject) resultFromObject = nullptr;
  decltype(&SysAllocStringLen) allocateString = nullptr;
  bool Loaded() const {
    return createStandardObject != nullptr && resultFromObject != nullptr &&
           allocateString != nullptr;
  }
};

const AccessibilityCalls& Calls() {
  static const AccessibilityCalls calls = {
      SystemLibraryFunction<decltype(CreateStdAccessibleObject)>(L"oleacc.dll",
                                                                 "CreateStdAccessibleObject"),
      SystemLibraryFunction<decltype(LresultFromObject)>(L"oleacc.dll", "LresultFromObject"),
      SystemLibraryFunction<decltype(SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen"),
  };
  return calls;
}

}  // namespace

HRESULT STDMETHODCALLTYPE StandardAccessible::QueryInterface(REFIID id, void** object) {
  if (object == nullptr) return E_POINTER;
  if (id != __uuidof(IUnknown) && id != __uuidof(IDispatch) && id != __uuidof(IAccessible)) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  *object = static_cast<IAccessible*>(this);
  AddRef();
  return S_OK;
}

ULONG STDMETHODCALLTYPE StandardAccessible::AddRef() { return ++references_; }

ULONG STDMETHODCALLTYPE StandardAccessible::Release() {
  const ULONG left = --references_;
  if (left == 0) {
    const std::unique_ptr<StandardAccessible> last(this);
  }
  return left;
}

HRESULT STDMETHODCALLTYPE StandardAccessible::GetTypeInfoCount(UINT* count) {
  return standard_->GetTypeInfoCount(count);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::GetTypeInfo(UINT index, LCID locale,
                                                          ITypeInfo** info) {
  return standard_->GetTypeInfo(index, locale, info);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count,
                                                            LCID locale, DISPID* dispatchIds) {
  return standard_->GetIDsOfNames(id, names, count, locale, dispatchIds);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::Invoke(DISPID member, REFIID id, LCID locale,
                                                     WORD flags, DISPPARAMS* parameters,
                                                     VARIANT* result, EXCEPINFO* exception,
                                                     UINT* argumentError) {
  return standard_->Invoke(member, id, locale, flags, parameters, result, exception, argumentError);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::get_accParent(IDispatch** parent) {
  return standard_->get_accParent(parent);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::get_accChildCount(LONG* count) {
  return standard_->get_accChildCount(count);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::get_accChild(VARIANT child, IDispatch** object) {
  return standard_->get_accChild(child, object);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::get_accName(VARIANT child, BSTR* name) {
  return standard_->get_accName(child, name);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::get_accValue(VARIANT child, BSTR* value) {
  return standard_->get_accValue(child, value);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::get_accDescription(VARIANT child, BSTR* description) {
  return standard_->get_accDescription(child, description);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::get_accRole(VARIANT child, VARIANT* role) {
  return standard_->get_accRole(child, role);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::get_accState(VARIANT child, VARIANT* state) {
  return standard_->get_accState(child, state);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::get_accHelp(VARIANT child, BSTR* help) {
  return standard_->get_accHelp(child, help);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::get_accHelpTopic(BSTR* file, VARIANT child,
                                                               LONG* topic) {
  return standard_->get_accHelpTopic(file, child, topic);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::get_accKeyboardShortcut(VARIANT child,
                                                                      BSTR* shortcut) {
  return standard_->get_accKeyboardShortcut(child, shortcut);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::get_accFocus(VARIANT* child) {
  return standard_->get_accFocus(child);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::get_accSelection(VARIANT* children) {
  return standard_->get_accSelection(children);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  return standard_->get_accDefaultAction(child, action);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::accSelect(LONG flags, VARIANT child) {
  return standard_->accSelect(flags, child);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::accLocation(LONG* left, LONG* top, LONG* width,
                                                          LONG* height, VARIANT child) {
  return standard_->accLocation(left, top, width, height, child);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::accNavigate(LONG direction, VARIANT start,
                                                          VARIANT* end) {
  return standard_->accNavigate(direction, start, end);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::accHitTest(LONG x, LONG y, VARIANT* child) {
  return standard_->accHitTest(x, y, child);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::accDoDefaultAction(VARIANT child) {
  return standard_->accDoDefaultAction(child);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::put_accName(VARIANT child, BSTR name) {
  return standard_->put_accName(child, name);
}
HRESULT STDMETHODCALLTYPE StandardAccessible::put_accValue(VARIANT child, BSTR value) {
  return standard_->put_accValue(child, value);
}

HRESULT StandardAccessible::Text(std::wstring_view text, BSTR* out) {
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  *out = Calls().allocateString(text.data(), static_cast<UINT>(text.size()));
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

std::optional<LRESULT> AnswerClientObjectRequest(HWND window, WPARAM flags, LPARAM objectId,
                                                 const MakeAccessible& make) {
  // Compared as a DWORD: 64-bit Windows may sign-extend the identifier into lParam.
  if (static_cast<DWORD>(objectId) != static_cast<DWORD>(OBJID_CLIENT) || !Calls().Loaded())
    return std::nullopt;
  const AccessibilityCalls& calls = Calls();
  void* created = nullptr;
  if (FAILED(calls.createStandardObject(window, OBJID_CLIENT, __uuidof(IAccessible), &created)))
    return std::nullopt;
  // The client's reference is then the object's only one.
  const ComPtr<StandardAccessible> object(
      make(window, ComPtr<IAccessible>(static_cast<IAccessible*>(created))).release());
  return calls.resultFromObject(__uuidof(IAccessible), flags, object.get());
}
