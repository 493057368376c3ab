#include "platform/drive_visibility.h"

bool DriveHiddenByElevation(const std::string&) { return false; }
