#pragma once

#include <string>

// What a native path names, links followed.
enum class PathKind { Nothing, Folder, File };

// Nothing also stands for a path that cannot be looked at.
PathKind KindOfPath(const std::string& nativePath);
