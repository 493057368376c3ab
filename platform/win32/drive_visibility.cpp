#include "platform/drive_visibility.h"

#include <windows.h>

#include <cctype>

#include "platform/win32/token_elevation.h"

namespace {

// "Z:\" of "Z:\folder\"; empty for a path that does not start with a drive letter.
std::wstring DriveRoot(const std::string& folder) {
  if (folder.size() < 2 || !std::isalpha(static_cast<unsigned char>(folder[0])) || folder[1] != ':')
    return std::wstring();
  return {static_cast<wchar_t>(folder[0]), L':', L'\\'};
}

}  // namespace

bool DriveHiddenByElevation(const std::string& nativeFolder) {
  const std::wstring root = DriveRoot(nativeFolder);
  return !root.empty() && GetDriveTypeW(root.c_str()) == DRIVE_NO_ROOT_DIR && ProcessIsElevated();
}
