#pragma once

#include <string>

// `path` without a leading `folder` (letter case ignored), as the result list shows it.
std::string DisplayedPath(const std::string& path, const std::string& folder);
