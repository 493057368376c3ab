#pragma once

#include <string>

// The wide form of a path for the file system's calls. Windows refuses a path of MAX_PATH (260)
// characters or more unless it is given in its \\?\ form, as trees such as node_modules reach
// every day; that form takes only full paths, so such a path is made full first. Shorter paths
// pass unchanged, so they keep the forms Windows accepts only without \\?\ (forward slashes,
// relative paths).
std::wstring ToSystemPath(const std::string& utf8Path);
