#include "platform/path_kind.h"

#include <sys/stat.h>

PathKind KindOfPath(const std::string& nativePath) {
  struct stat status {};
  // The system would look only at the part before a zero byte: a dropped "folder\0name" is not the
  // folder.
  if (nativePath.empty() || nativePath.find('\0') != std::string::npos ||
      stat(nativePath.c_str(), &status) != 0)
    return PathKind::Nothing;
  return S_ISDIR(status.st_mode) ? PathKind::Folder : PathKind::File;
}
