#include "tests/support/temp_tree.h"

#include <atomic>
#include <fstream>
#include <stdexcept>

#include "platform/path_separator.h"

namespace fs = std::filesystem;

TempTree::TempTree() {
  static std::atomic<int> counter = 0;
  const auto stamp = fs::file_time_type::clock::now().time_since_epoch().count();
  root_ = fs::temp_directory_path() /
          ("velquist-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
  fs::create_directories(root_);
}

TempTree::~TempTree() {
  std::error_code ignored;
  // Tests may leave folders without permissions behind; give them back so removal succeeds.
  for (auto it = fs::recursive_directory_iterator(root_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(root_, ignored);
}

namespace {

// Paths are UTF-8 inside the program; on Windows std::filesystem would read and write narrow texts
// in the ANSI code page instead.
std::string NativeText(const fs::path& path) {
#ifdef _WIN32
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
#else
  return path.string();
#endif
}

fs::path FromNativeText(const std::string& text) {
#ifdef _WIN32
  return fs::path(std::u8string(text.begin(), text.end()));
#else
  return fs::path(text);
#endif
}

}  // namespace

std::string TempTree::Folder() const {
  std::string folder = NativeText(root_);
  if (folder.back() != kPathSeparator) folder += kPathSeparator;
  return folder;
}

fs::path TempTree::PathOf(const std::string& relativePath) const {
  return root_ / FromNativeText(relativePath).make_preferred();
}

void TempTree::AddFile(const std::string& relativePath, const std::string& bytes) {
  const fs::path path = PathOf(relativePath);
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + NativeText(path));
}

void TempTree::AddFiles(const std::vector<std::pair<std::string, std::string>>& files) {
  for (const auto& [relativePath, bytes] : files) AddFile(relativePath, bytes);
}

void TempTree::AddFolder(const std::string& relativePath) {
  fs::create_directories(PathOf(relativePath));
}
