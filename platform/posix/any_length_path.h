#pragma once

#include <string>

// open(2) for a path of any length. A path the system refuses as too long (PATH_MAX bytes or
// more) is opened relative to folders opened along it, each step shorter than the limit, as deep
// trees such as a package cache's reach it. Returns the descriptor, or -1 with errno set.
int OpenAnyLengthPath(const std::string& path, int flags);
