#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// A folder made for one test under the system's temporary folder and removed with everything in
// it when the test ends.
class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // The root as a native text that ends with the path separator, as a chosen folder does.
  std::string Folder() const;

  // Writes `bytes` to the file at `relativePath` ('/'-separated), making its folders.
  void AddFile(const std::string& relativePath, const std::string& bytes);
  void AddFiles(const std::vector<std::pair<std::string, std::string>>& files);
  void AddFolder(const std::string& relativePath);
  std::filesystem::path PathOf(const std::string& relativePath) const;

 private:
  std::filesystem::path root_;
};
