#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/support/sparse_file.h"

void WriteSparseFile(const std::filesystem::path& path, uint64_t size, uint64_t offset,
                     const std::string& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const bool written = fd >= 0 &&
                       pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)) ==
                           static_cast<ssize_t>(bytes.size()) &&
                       ftruncate(fd, static_cast<off_t>(size)) == 0;
  if (fd >= 0) close(fd);
  if (!written) throw std::runtime_error("cannot write sparse file " + path.string());
}
