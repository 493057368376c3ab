#include "platform/win32/shell_desktop.h"

#include <windows.h>
// After windows.h, which they need.
#include <exdisp.h>
#include <servprov.h>
#include <shldisp.h>
#include <shobjidl.h>

#include <memory>
#include <utility>

#include "platform/win32/com_ptr.h"
#include "platform/win32/loaded_function.h"

namespace {

// {9BA05972-F6A8-11CF-A442-00A0C90A8F39}
constexpr CLSID kShellWindows = {
    0x9ba05972, 0xf6a8, 0x11cf, {0xa4, 0x42, 0x00, 0xa0, 0xc9, 0x0a, 0x8f, 0x39}};
// {4C96BE40-915C-11CF-99D3-00AA004AE837}: the browser a view belongs to, the desktop's for its own.
constexpr GUID kTopLevelBrowserService = {
    0x4c96be40, 0x915c, 0x11cf, {0x99, 0xd3, 0x00, 0xaa, 0x00, 0x4a, 0xe8, 0x37}};

DesktopShellCall& Slot() {
  static DesktopShellCall call;
  return call;
}

// oleaut32 is loaded when first needed, not imported: the program's imports stay what every run
// needs.
struct StringCalls {
  decltype(&SysAllocString) allocate =
      SystemLibraryFunction<decltype(SysAllocString)>(L"oleaut32.dll", "SysAllocString");
  decltype(&SysFreeString) free =
      SystemLibraryFunction<decltype(SysFreeString)>(L"oleaut32.dll", "SysFreeString");
};

const StringCalls& Strings() {
  static const StringCalls calls;
  return calls;
}

struct StringFreer {
  void operator()(BSTR text) const { Strings().free(text); }
};
using OwnedString = std::unique_ptr<OLECHAR, StringFreer>;

template <class Interface>
ComPtr<Interface> Queried(IUnknown* object) {
  Interface* result = nullptr;
  if (object == nullptr || FAILED(object->QueryInterface(IID_PPV_ARGS(&result)))) return nullptr;
  return ComPtr<Interface>(result);
}

// The shell's automation object behind the desktop's view: the desktop window among the shell's
// windows, its browser, the browser's view, and the view's background object.
ComPtr<IShellDispatch2> DesktopShellDispatch() {
  IShellWindows* created = nullptr;
  if (FAILED(CoCreateInstance(kShellWindows, nullptr, CLSCTX_ALL, IID_PPV_ARGS(&created))))
    return nullptr;
  const ComPtr<IShellWindows> windows(created);
  VARIANT anywhere{};
  anywhere.vt = VT_EMPTY;
  LONG desktopWindow = 0;
  IDispatch* found = nullptr;
  if (windows->FindWindowSW(&anywhere, &anywhere, SWC_DESKTOP, &desktopWindow, SWFO_NEEDDISPATCH,
                            &found) != S_OK ||
      found == nullptr)
    return nullptr;
  const ComPtr<IDispatch> desktop(found);
  // The program it starts may take the foreground, which only the foreground process can give.
  DWORD shellProcess = 0;
  GetWindowThreadProcessId(reinterpret_cast<HWND>(static_cast<LONG_PTR>(desktopWindow)),
                           &shellProcess);
  AllowSetForegroundWindow(shellProcess);

  const ComPtr<IServiceProvider> services = Queried<IServiceProvider>(desktop.get());
  IShellBrowser* browser = nullptr;
  if (!services || FAILED(services->QueryService(kTopLevelBrowserService, IID_PPV_ARGS(&browser))))
    return nullptr;
  const ComPtr<IShellBrowser> desktopBrowser(browser);
  IShellView* view = nullptr;
  if (FAILED(desktopBrowser->QueryActiveShellView(&view))) return nullptr;
  const ComPtr<IShellView> desktopView(view);
  IDispatch* background = nullptr;
  if (FAILED(desktopView->GetItemObject(SVGIO_BACKGROUND, IID_PPV_ARGS(&background))))
    return nullptr;
  const ComPtr<IShellFolderViewDual> folderView =
      Queried<IShellFolderViewDual>(ComPtr<IDispatch>(background).get());
  IDispatch* application = nullptr;
  if (!folderView || FAILED(folderView->get_Application(&application))) return nullptr;
  return Queried<IShellDispatch2>(ComPtr<IDispatch>(application).get());
}

VARIANT TextVariant(const OwnedString& text) {
  VARIANT variant{};
  variant.vt = VT_BSTR;
  variant.bstrVal = text.get();
  return variant;
}

DesktopAnswer SystemDesktopShellExecute(const DesktopShellRequest& request) {
  if (Strings().allocate == nullptr || Strings().free == nullptr)
    return DesktopAnswer::NoDesktopShell;
  const ComPtr<IShellDispatch2> shell = DesktopShellDispatch();
  if (!shell) return DesktopAnswer::NoDesktopShell;
  const OwnedString file(Strings().allocate(request.file.c_str()));
  const OwnedString parameters(Strings().allocate(request.parameters.c_str()));
  const OwnedString folder(Strings().allocate(L""));
  const OwnedString verb(Strings().allocate(request.verb.c_str()));
  if (!file || !parameters || !folder || !verb) return DesktopAnswer::Refused;
  VARIANT show{};
  show.vt = VT_I4;
  show.lVal = SW_SHOWNORMAL;
  const HRESULT result = shell->ShellExecute(file.get(), TextVariant(parameters),
                                             TextVariant(folder), TextVariant(verb), show);
  return SUCCEEDED(result) ? DesktopAnswer::Taken : DesktopAnswer::Refused;
}

}  // namespace

DesktopAnswer DesktopShellExecute(const DesktopShellRequest& request) {
  return Slot() ? Slot()(request) : SystemDesktopShellExecute(request);
}

DesktopShellCall ReplaceDesktopShellExecute(DesktopShellCall call) {
  return std::exchange(Slot(), std::move(call));
}
