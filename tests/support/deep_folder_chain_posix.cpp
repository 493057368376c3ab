/*
 * Makes and removes the folder chain through directory descriptors, one name per call. The
 * constructor walks down, holding little more than the current folder. The destructor reopens
 * every level at once, because removal runs from the bottom up.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/support/deep_folder_chain.h"

namespace {

// Each step is opened relative to the one above it, so no call sees more than one name.
std::vector<int> OpenChain(const std::string& folder, const std::vector<std::string>& names) {
  // The result holds one more entry than `names`: index 0 is `folder`, and index i + 1 is
  // names[i]. A failed open stores -1, which makes the deeper ones fail too.
  std::vector<int> fds{open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
  for (const std::string& name : names) {
    fds.push_back(openat(fds.back(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  }
  return fds;
}

void CloseChain(const std::vector<int>& fds) {
  for (int fd : fds) {
    if (fd >= 0) close(fd);
  }
}

}  // namespace

DeepFolderChain::DeepFolderChain(const std::string& folder, int levels, int nameLength,
                                 const std::string& fileName, const std::string& bytes)
    : folder_(folder), fileName_(fileName) {
  for (int level = 0; level < levels; ++level)
    names_.emplace_back(static_cast<size_t>(nameLength), static_cast<char>('a' + level % 26));
  int parent = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (const std::string& name : names_) {
    // A failure here is not checked: it leaves `parent` at -1, and the file's open then fails.
    mkdirat(parent, name.c_str(), 0700);
    const int child = openat(parent, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    close(parent);
    parent = child;
  }
  const int file = openat(parent, fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  close(parent);
  const bool written =
      file >= 0 && write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  if (file >= 0) close(file);
  if (!written) throw std::runtime_error("cannot make the deep folder chain under " + folder);
}

DeepFolderChain::~DeepFolderChain() {
  const std::vector<int> fds = OpenChain(folder_, names_);
  unlinkat(fds.back(), fileName_.c_str(), 0);
  // Only empty folders can be removed; with three levels, names_[2] goes first, from fds[2].
  for (size_t level = names_.size(); level-- > 0;)
    unlinkat(fds[level], names_[level].c_str(), AT_REMOVEDIR);
  CloseChain(fds);
}
