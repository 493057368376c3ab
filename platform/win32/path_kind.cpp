#include "platform/path_kind.h"

#include <windows.h>

#include "platform/win32/system_path.h"

PathKind KindOfPath(const std::string& nativePath) {
  if (nativePath.empty()) return PathKind::Nothing;
  const DWORD attributes = GetFileAttributesW(ToSystemPath(nativePath).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Nothing;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Folder : PathKind::File;
}
