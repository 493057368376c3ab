#include "tests/ui/win32/accessible_description.h"

// After windows.h, which it needs.
#include <oleacc.h>

#include "platform/win32/com_ptr.h"
#include "platform/win32/utf16.h"

std::string AccessibleDescription(HWND window, LONG child) {
  void* object = nullptr;
  // The interface's identifier from its declaration: MinGW's libuuid holds a wrong one.
  if (AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible), &object) != S_OK)
    return "(no object)";
  const ComPtr<IAccessible> accessible(static_cast<IAccessible*>(object));
  VARIANT which;
  which.vt = VT_I4;
  which.lVal = child;
  BSTR text = nullptr;
  const HRESULT result = accessible->get_accDescription(which, &text);
  std::string description = result == S_OK && text != nullptr
                                ? FromUtf16(std::wstring_view(text, SysStringLen(text)))
                                : "(none)";
  SysFreeString(text);
  return description;
}
