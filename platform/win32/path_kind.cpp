#include "platform/path_kind.h"

#include <windows.h>

#include "platform/win32/system_path.h"

PathKind KindOfPath(const std::string& nativePath) {
  // The system would look only at the part before a zero byte.
  if (nativePath.empty() || nativePath.find('\0') != std::string::npos) return PathKind::Nothing;
  const DWORD attributes = GetFileAttributesW(ToSystemPath(nativePath).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Nothing;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Folder : PathKind::File;
}
