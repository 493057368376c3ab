#pragma once

// The folder dialog and launcher installed in place of the system's (by tests, or on POSIX by the
// window's toolkit); each platform's shell services ask here first.

#include "platform/shell_services.h"

// Empty when none is installed.
const FolderDialog& InstalledFolderDialog();
const ShellLauncher& InstalledLauncher();
