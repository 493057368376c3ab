#pragma once

// The window's two fonts, made for the DPI the window is shown at.

#include <windows.h>

#include "ui/win32/gdi_handles.h"

// The controls' font: the system's message font, as Windows' own dialogs use.
Font ControlFont(UINT dpi);
// The button faces' caption font: the default GUI font, at its size scaled from the system's DPI.
Font FaceCaptionFont(UINT dpi);
