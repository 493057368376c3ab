#pragma once

// The window operations that only the window's own routines use, beside those the engine calls.
// Each window (ui/qt/, ui/win32/) defines them; the tests of ui/ link a fake. All run on the
// window's thread.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/window_ops.h"
#include "ui/handed_rows.h"

// Whether a control takes clicks and keys now (the engine switches them with SetEnabled).
bool IsEnabled(WindowControl control);

// The 0-based current row of the result list, -1 when there is none. Rows may be selected
// besides it; the menu "操作" acts on this one only.
int32_t GetCurrentResultIndex();
// The 0-based selected rows of the result list, in ascending order.
std::vector<int32_t> GetSelectedResultIndexes();
// The native path (UTF-8 text on Windows, taken as UTF-8 on POSIX) of a row; the empty text when
// `row` names no row.
std::string GetResultCaption(int32_t row);
// The byte offset of the first match in a row's file; 0 when `row` names no row.
uint64_t GetResultMatchOffset(int32_t row);
// Shows a native path (UTF-8 text on Windows, taken as UTF-8 on POSIX) in 编辑框_目录路径.
void SetFolderBoxText(const std::string& nativePath);
// Shows the menu "操作" at the mouse pointer and returns when it closes; the chosen item's
// routine has run by then.
void PopupResultMenu();
// Shows the menu "操作" as the menu keys do: at the lower left of `row`'s rectangle, kept on the
// screen, with its first item selected. Returns as PopupResultMenu does.
void PopupResultMenuAtRow(int32_t row);
// Puts result rows on the system clipboard: their text (native paths: UTF-8 on Windows, taken as
// UTF-8 on POSIX) with the system's own line breaks, and their files as files, which a file
// manager pastes as a copy, never a move.
void SetClipboardRows(const HandedRows& rows);

// Start-up: themed drawing of the standard controls on.
void EnableVisualStyles();
// Creates MainWindow with its controls, runs OnWindowCreated once they exist, and shows it.
void CreateMainWindow();
// Runs the message loop until the window system ends it.
void RunMessageLoop();
// Takes the window off the screen at once. A thread stuck in a read that the system will not
// interrupt keeps the process, and with it the window, alive after the process was ended.
void HideMainWindow();
