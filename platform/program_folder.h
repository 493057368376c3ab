#pragma once

#include <string>

// The folder that holds the running program's executable, as a native path without a final
// separator; the empty text when the system cannot tell.
std::string ProgramFolder();
