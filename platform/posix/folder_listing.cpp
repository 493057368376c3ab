#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <string_view>
#include <vector>

struct FindState::Impl {
  std::vector<std::string> names;
  size_t next = 0;
};

FindState::FindState() = default;
FindState::~FindState() = default;

namespace {

constexpr std::string_view kEveryEntry = "*.*";

enum class Kind { Folder, File, Link, Other };

Kind KindOfMode(mode_t mode) {
  if (S_ISDIR(mode)) return Kind::Folder;
  if (S_ISREG(mode)) return Kind::File;
  if (S_ISLNK(mode)) return Kind::Link;
  return Kind::Other;
}

// Most file systems fill in d_type, which saves a stat call per entry.
Kind KindOf(int folder, const dirent& entry) {
  switch (entry.d_type) {
    case DT_DIR: return Kind::Folder;
    case DT_REG: return Kind::File;
    case DT_LNK: return Kind::Link;
    case DT_UNKNOWN: break;
    default: return Kind::Other;
  }
  struct stat status;
  if (fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) return Kind::Other;
  return KindOfMode(status.st_mode);
}

// A link counts as the regular file it leads to, but never as a folder: following links to
// folders could make a walk of the tree endless.
bool LeadsToFile(int folder, const char* name) {
  struct stat target;
  return fstatat(folder, name, &target, 0) == 0 && S_ISREG(target.st_mode);
}

// "." and ".." stay in: callers skip them, as they do for a Windows listing.
std::vector<std::string> ListFolder(const std::string& folderPath, EntryFilter filter) {
  std::vector<std::string> names;
  DIR* folder = opendir(folderPath.c_str());
  if (folder == nullptr) return names;
  const Kind wanted = filter == EntryFilter::Folders ? Kind::Folder : Kind::File;
  while (const dirent* entry = readdir(folder)) {
    const Kind kind = KindOf(dirfd(folder), *entry);
    if (kind == wanted ||
        (kind == Kind::Link && wanted == Kind::File && LeadsToFile(dirfd(folder), entry->d_name))) {
      names.emplace_back(entry->d_name);
    }
  }
  closedir(folder);
  // Byte order, whatever the locale, so that every run lists the same folder the same way.
  std::sort(names.begin(), names.end());
  return names;
}

std::string FolderOfPattern(std::string_view pattern) {
  if (pattern.ends_with(kEveryEntry)) pattern.remove_suffix(kEveryEntry.size());
  return pattern.empty() ? std::string(".") : std::string(pattern);
}

}  // namespace

std::string FindFirstEntry(FindState& state, const std::string& pattern, EntryFilter filter) {
  state.impl = std::make_unique<FindState::Impl>();
  state.impl->names = ListFolder(FolderOfPattern(pattern), filter);
  return FindNextEntry(state, filter);
}

// The filter was applied when the folder was read; every call of one listing passes the same.
std::string FindNextEntry(FindState& state, EntryFilter) {
  FindState::Impl* listing = state.impl.get();
  if (listing == nullptr || listing->next == listing->names.size()) return std::string();
  return std::move(listing->names[listing->next++]);
}

void CloseFindState(FindState& state) { state.impl.reset(); }
