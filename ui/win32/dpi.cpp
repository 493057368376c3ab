#include "ui/win32/dpi.h"

#include "platform/win32/loaded_function.h"
#include "ui/win32/gdi_handles.h"

namespace {

// Windows 10 1607 and later; looked up by name so that the program still starts on Windows 7.
template <typename Function>
Function* User32Function(const char* name) {
  return LoadedFunction<Function>(L"user32.dll", name);
}

}  // namespace

UINT SystemDpi() {
  const WindowDc screen(nullptr);
  return static_cast<UINT>(GetDeviceCaps(screen.get(), LOGPIXELSY));
}

UINT MonitorDpiOf(HWND window) {
  // shcore's, which the program does not import; the effective DPI is what the scaling asks for.
  using GetDpiForMonitorCall = HRESULT WINAPI(HMONITOR, int, UINT*, UINT*);
  constexpr int kEffectiveDpi = 0;
  static const auto getDpiForMonitor =
      SystemLibraryFunction<GetDpiForMonitorCall>(L"shcore.dll", "GetDpiForMonitor");
  UINT x = 0;
  UINT y = 0;
  if (getDpiForMonitor == nullptr ||
      FAILED(getDpiForMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), kEffectiveDpi,
                              &x, &y)))
    return 0;
  return y;
}

UINT DpiOf(HWND window) {
  static const auto getDpiForWindow = User32Function<decltype(GetDpiForWindow)>("GetDpiForWindow");
  UINT dpi = getDpiForWindow != nullptr ? getDpiForWindow(window) : 0;
  if (dpi == 0) dpi = MonitorDpiOf(window);
  return dpi != 0 ? dpi : SystemDpi();
}

int DpiScale(UINT dpi, int designPixels) {
  return MulDiv(designPixels, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

int FromSystemDpi(UINT dpi, int systemPixels) {
  return MulDiv(systemPixels, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

int SystemMetricForDpi(int index, UINT dpi) {
  static const auto forDpi =
      User32Function<decltype(GetSystemMetricsForDpi)>("GetSystemMetricsForDpi");
  if (forDpi != nullptr) return forDpi(index, dpi);
  return FromSystemDpi(dpi, GetSystemMetrics(index));
}

RECT WindowRectForDpi(RECT client, DWORD style, DWORD extendedStyle, UINT dpi) {
  static const auto forDpi =
      User32Function<decltype(AdjustWindowRectExForDpi)>("AdjustWindowRectExForDpi");
  RECT rect = client;
  if (forDpi == nullptr || !forDpi(&rect, style, FALSE, extendedStyle, dpi)) {
    rect = client;
    AdjustWindowRectEx(&rect, style, FALSE, extendedStyle);
  }
  return rect;
}

LOGFONTW MessageFontForDpi(UINT dpi) {
  static const auto forDpi =
      User32Function<decltype(SystemParametersInfoForDpi)>("SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof metrics;
  if (forDpi != nullptr &&
      forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi) != FALSE)
    return metrics.lfMessageFont;
  metrics = {};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTW font = metrics.lfMessageFont;
  font.lfHeight = FromSystemDpi(dpi, font.lfHeight);
  return font;
}
