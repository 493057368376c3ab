#pragma once

#include <windows.h>

#include <string>

// What a screen reader hears as the description of `child` of a window's client object
// (CHILDID_SELF: the object itself), in UTF-8; "(none)" when it gives none.
std::string AccessibleDescription(HWND window, LONG child);
