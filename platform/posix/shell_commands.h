#pragma once

// The commands the POSIX shell services start, made apart from starting them so that they can be
// checked without starting anything.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell_services.h"

// The words of a desktop entry's Exec value (its string escapes already undone), unquoted as
// desktop entries quote them: double quotes, and inside them a backslash before '"', '`', '$' or
// '\'. No shell is involved. Empty when an opening quote is never closed.
std::optional<std::vector<std::string>> SplitExecLine(std::string_view execLine);

// The program and arguments a desktop entry's Exec value makes for one file: %f and %F become the
// file's absolute path, %u and %U its file URL, %% a '%', and the other field codes nothing; the
// path is appended when no field code takes it. Empty when the line names no program.
std::optional<ShellLaunch> DesktopEntryCommand(std::string_view execLine,
                                               const std::string& target);

// What ShellRun starts for `action` on the native path `target`: the desktop's text editor for
// Edit when one is set, else xdg-open with the file URL.
ShellLaunch ShellCommandFor(ShellAction action, const std::string& target);
