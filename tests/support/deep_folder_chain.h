#pragma once

#include <string>
#include <vector>

#include "platform/path_separator.h"

// A chain of folders so deep that the full path of the file at its bottom passes the system's
// path limit, made and removed one step at a time, as std::filesystem cannot reach that far.
class DeepFolderChain {
 public:
  // Under `folder` (ending with the path separator): `levels` folders, each named with
  // `nameLength` copies of one letter, and at the bottom the file `fileName` holding `bytes`.
  DeepFolderChain(const std::string& folder, int levels, int nameLength,
                  const std::string& fileName, const std::string& bytes);
  ~DeepFolderChain();
  DeepFolderChain(const DeepFolderChain&) = delete;
  DeepFolderChain& operator=(const DeepFolderChain&) = delete;

  // The file's path relative to `folder`, as a result row shows it.
  std::string FileRelativePath() const {
    std::string path;
    for (const std::string& name : names_) path += name + kPathSeparator;
    return path + fileName_;
  }

 private:
  std::string folder_;
  std::vector<std::string> names_;
  std::string fileName_;
};
