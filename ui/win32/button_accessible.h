#pragma once

// What screen readers learn about an image button. A window class of our own looks like an
// unnamed pane to MSAA and UI Automation, so the button answers WM_GETOBJECT with an object that
// presents it as a push button: its window text as name, "Press" as its default action (a click,
// as BM_CLICK gives one), unavailable while disabled. Everything else comes from the system's
// standard object for the window (standard_accessible.h).

#include <windows.h>

// The answer to WM_GETOBJECT for `button`; requests for other objects, and systems without
// oleacc.dll, get the default answer.
LRESULT AnswerButtonObjectRequest(HWND button, WPARAM flags, LPARAM objectId);
