#pragma once

#include <string>

// The wide form of a path for the file system's calls: always its \\?\ (or \\?\UNC\) form.
// Without it Windows takes a name such as con.txt, aux.c or com1.log for a device, drops the dots
// and spaces that end a name, and refuses a path of MAX_PATH (260) characters or more. That form
// takes only full paths with backslashes and no "." or ".." parts, so the path is made so first:
// by text, since asking Windows (GetFullPathNameW) would rewrite those names the same way.
std::wstring ToSystemPath(const std::string& utf8Path);
