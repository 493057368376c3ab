#pragma once

// The window's layout is designed in pixels at 96 DPI and scaled to the DPI of the monitor the
// window stands on. Where Windows lacks a per-monitor call (before Windows 10), the monitor's DPI
// (Windows 8.1), else the system's DPI, and the plain calls stand in.

#include <windows.h>

inline constexpr UINT kDesignDpi = 96;

// The DPI the window is shown at.
UINT DpiOf(HWND window);
// The DPI of the monitor the window stands on, as Windows 8.1 and later give it to a program aware
// of each monitor's DPI (Windows 8.1 has no GetDpiForWindow); 0 where the system lacks the call.
UINT MonitorDpiOf(HWND window);
// The DPI the system's own fonts and metrics were made for.
UINT SystemDpi();
// A length in design pixels at `dpi`.
int DpiScale(UINT dpi, int designPixels);
// A length the system made for its own DPI (a stock font's height, a metric), at `dpi`.
int FromSystemDpi(UINT dpi, int systemPixels);

int SystemMetricForDpi(int index, UINT dpi);
// The window rectangle whose client area is `client`, for a window of these styles at `dpi`.
RECT WindowRectForDpi(RECT client, DWORD style, DWORD extendedStyle, UINT dpi);
// The font Windows' own dialogs and message boxes use, at `dpi`.
LOGFONTW MessageFontForDpi(UINT dpi);
