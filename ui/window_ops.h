#pragma once

// The window operations that only the window's own routines use, beside those the engine calls.
// All run on the window's thread.

#include <cstdint>
#include <string>

#include "engine/window_ops.h"

// The 0-based current row of the result list, -1 when there is none.
int32_t GetCurrentResultIndex();
// The native path of a row; the empty text when `row` names no row.
std::string GetResultCaption(int32_t row);
// Shows a native path in 编辑框_目录路径.
void SetFolderBoxText(const std::string& nativePath);
// Shows the menu "操作" at the mouse pointer and returns when it closes.
void PopupResultMenu();
