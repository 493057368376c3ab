#include "platform/path_kind.h"

#include <sys/stat.h>

PathKind KindOfPath(const std::string& nativePath) {
  struct stat status {};
  if (nativePath.empty() || stat(nativePath.c_str(), &status) != 0) return PathKind::Nothing;
  return S_ISDIR(status.st_mode) ? PathKind::Folder : PathKind::File;
}
