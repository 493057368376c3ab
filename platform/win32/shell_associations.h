#pragma once

#include <string>

// Whether the type of the file at `path` registers no edit verb, asked of the shell's
// associations for its extension without starting anything; false where the shell cannot tell.
bool RegistersNoEditVerb(const std::wstring& path);
