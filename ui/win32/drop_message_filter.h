#pragma once

#include <windows.h>

// Lets drops from the file manager reach `window` when the program runs elevated: Windows keeps
// messages from programs of a lower integrity level away from it, the drop's three included.
void AllowDropsFromLowerIntegrity(HWND window);
