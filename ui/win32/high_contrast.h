#pragma once

// Windows' high-contrast mode, in which programs draw with the system's colour pairs and put no
// picture behind text. Read at start and whenever the system says its look changed.

#include <functional>

bool HighContrastOn();
// Installs the question HighContrastOn asks (nullptr: the system's again), for tests; returns the
// one installed before.
std::function<bool()> ReplaceHighContrastQuery(std::function<bool()> query);
