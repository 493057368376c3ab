#include "ui/dropped_paths.h"

#include "platform/path_kind.h"
#include "platform/path_separator.h"
#include "ui/folder_chooser.h"

void OnPathsDropped(const std::vector<std::string>& nativePaths) {
  for (const std::string& path : nativePaths) {
    switch (KindOfPath(path)) {
      case PathKind::Folder: ChooseSearchFolder(path); return;
      case PathKind::File: {
        const std::string folder = ContainingFolder(path);
        if (!folder.empty()) ChooseSearchFolder(folder);
        return;
      }
      case PathKind::Nothing: break;
    }
  }
}

std::string ContainingFolder(const std::string& nativeFilePath) {
  const size_t lastSeparator = nativeFilePath.rfind(kPathSeparator);
  if (lastSeparator == std::string::npos) return std::string();
  const bool inRoot = lastSeparator == 0 ||
                      (kPathSeparator == '\\' && lastSeparator == 2 && nativeFilePath[1] == ':');
  return nativeFilePath.substr(0, inRoot ? lastSeparator + 1 : lastSeparator);
}
