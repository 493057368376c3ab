#pragma once

#include <string>

// Whether `nativeFolder` lies on a drive letter that this process cannot see because it runs
// elevated: Windows keeps the drives a user mapped out of the view of programs run as
// administrator. False where there are no drive letters.
bool DriveHiddenByElevation(const std::string& nativeFolder);
