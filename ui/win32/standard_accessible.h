#pragma once

// What screen readers learn about a window of ours: the system's standard object for its client
// area (location, parent, navigation, visibility, children), with the questions a window knows
// better answered by the window. MSAA asks through WM_GETOBJECT; UI Automation reads it through its
// MSAA bridge.

#include <windows.h>
// After windows.h, which it needs.
#include <oleacc.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/win32/com_ptr.h"

// Answers every question from the standard object; a window's class overrides what it knows.
class StandardAccessible : public IAccessible {
 public:
  explicit StandardAccessible(ComPtr<IAccessible> standard) : standard_(std::move(standard)) {}
  virtual ~StandardAccessible() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* dispatchIds) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argumentError) override;
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

 protected:
  IAccessible& Standard() const { return *standard_; }
  // `text` as a string the caller frees; an empty text is none at all.
  static HRESULT Text(std::wstring_view text, BSTR* out);
  static bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
  }

 private:
  std::atomic<ULONG> references_ = 1;
  const ComPtr<IAccessible> standard_;
};

using MakeAccessible =
    std::function<std::unique_ptr<StandardAccessible>(HWND window, ComPtr<IAccessible> standard)>;

// The answer to WM_GETOBJECT for the client area of `window`: the object `make` builds over the
// standard one, new for each request. Nothing for other objects, and on systems without
// oleacc.dll: the window's default answer stands.
std::optional<LRESULT> AnswerClientObjectRequest(HWND window, WPARAM flags, LPARAM objectId,
                                                 const MakeAccessible& make);
