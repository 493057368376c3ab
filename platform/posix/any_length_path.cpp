#include "platform/posix/any_length_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

int OpenAnyLengthPath(const std::string& path, int flags) {
  int base = AT_FDCWD;
  size_t start = 0;
  while (path.size() - start >= PATH_MAX) {
    // The longest run of whole folder names that fits; a single name never exceeds NAME_MAX.
    const size_t cut = path.rfind('/', start + PATH_MAX - 1);
    if (cut == std::string::npos || cut <= start) {
      if (base != AT_FDCWD) close(base);
      errno = ENAMETOOLONG;
      return -1;
    }
    const std::string step = path.substr(start, cut - start);
    const int folder = openat(base, step.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int openError = errno;
    if (base != AT_FDCWD) close(base);
    if (folder < 0) {
      errno = openError;
      return -1;
    }
    base = folder;
    start = cut + 1;
  }
  const int fd = openat(base, path.c_str() + start, flags);
  const int openError = errno;
  if (base != AT_FDCWD) close(base);
  errno = openError;
  return fd;
}
