#pragma once

#include <windows.h>

#include <optional>
#include <string>

// The description of row `child` - 1 of the result list `list`, or of the list itself for
// CHILDID_SELF: its tip once read, or the list's own description; empty where there is none (a row
// not read yet, a list whose window is gone).
using ResultListDescriber = std::string (*)(HWND list, LONG child);

// The answer to WM_GETOBJECT for 超级列表框_结果列表: the system's own object for the list view,
// whose rows (child id = row + 1) take the descriptions `describe` gives. Nothing for other
// objects, and on systems without oleacc.dll: the list view's default answer stands.
std::optional<LRESULT> AnswerResultListObjectRequest(HWND list, ResultListDescriber describe,
                                                     WPARAM flags, LPARAM objectId);
