#pragma once

// Run as administrator, the process holds the full token that UAC split from the user's own, and
// every program it starts directly inherits that token.

#include <windows.h>

#include <functional>

// Whether the process runs with that full token (TokenElevationTypeFull). An administrator
// without UAC, or a standard user, holds the same token as the desktop's shell: false.
bool ProcessIsElevated();

using ElevationTypeRead = std::function<TOKEN_ELEVATION_TYPE()>;
// Installs `read` in place of the process token's elevation type and returns the one it replaces,
// to be put back; an empty function stands for the token itself.
ElevationTypeRead ReplaceElevationTypeRead(ElevationTypeRead read);
