#pragma once

#include <string>
#include <vector>

// Native paths dropped onto MainWindow from the file manager, in the order the drag gave them.
// The first that names a folder chooses it, as the folder dialog would; the first that names a
// file chooses the folder that holds it. Paths that name nothing are passed over; when none is
// left, nothing changes.
void OnPathsDropped(const std::vector<std::string>& nativePaths);

// The folder that holds a file, without a final separator unless it is a root ("/", "C:\"),
// as the folder dialog gives folders; the empty text for a bare name.
std::string ContainingFolder(const std::string& nativeFilePath);
