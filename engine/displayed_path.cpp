#include "engine/displayed_path.h"

namespace {

char FoldAsciiCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string DisplayedPath(const std::string& path, const std::string& folder) {
  if (folder.empty() || path.size() < folder.size()) return path;
  for (size_t i = 0; i < folder.size(); ++i) {
    if (FoldAsciiCase(path[i]) != FoldAsciiCase(folder[i])) return path;
  }
  return path.substr(folder.size());
}
