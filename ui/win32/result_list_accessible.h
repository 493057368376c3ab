#pragma once

#include <windows.h>

#include <optional>

// The answer to WM_GETOBJECT for 超级列表框_结果列表: the system's own object for the list view,
// whose rows (child id = row + 1) take their tips as their description once read. Nothing for
// other objects, and on systems without oleacc.dll: the list view's default answer stands.
std::optional<LRESULT> AnswerResultListObjectRequest(HWND list, WPARAM flags, LPARAM objectId);
