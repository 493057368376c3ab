#pragma once

// The one door through which the shell services reach ShellExecuteExW. Tests replace it to see
// exactly what Windows would be handed, flags included, and to answer as Windows would.

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <functional>

using ShellExecuteCall = std::function<BOOL(SHELLEXECUTEINFOW& request)>;

// ShellExecuteExW, or the replacement installed in its place.
BOOL ShellExecuteRequest(SHELLEXECUTEINFOW& request);
// Installs `call` in place of ShellExecuteExW and returns the one it replaces, to be put back; an
// empty function stands for ShellExecuteExW itself.
ShellExecuteCall ReplaceShellExecute(ShellExecuteCall call);
