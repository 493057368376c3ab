#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "platform/posix/any_length_path.h"
#include "platform/posix/interrupted_calls.h"
#include "platform/posix/kernel_file_systems.h"
#include "platform/posix/open_errors.h"

struct FindState::Impl {
  std::vector<std::string> names;
  size_t next = 0;
  OpenOutcome outcome = OpenOutcome::Opened;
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

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Only a subfolder on another device than its folder can be where a kernel file system is
// mounted, so an ordinary tree costs one stat per subfolder and nothing more.
bool IsKernelFileSystemMount(int folder, dev_t folderDevice, const char* name) {
  struct stat status;
  if (IsDotOrDotDot(name) || fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
      status.st_dev == folderDevice || !MayBeOnKernelFileSystem(status.st_dev)) {
    return false;
  }
  const int subfolder = openat(folder, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (subfolder < 0) return false;
  const bool onKernelFileSystem = IsOnKernelFileSystem(subfolder);
  close(subfolder);
  return onKernelFileSystem;
}

bool Passes(int folder, dev_t folderDevice, const dirent& entry, EntryFilter filter) {
  const Kind kind = KindOf(folder, entry);
  if (filter == EntryFilter::Folders)
    return kind == Kind::Folder && !IsKernelFileSystemMount(folder, folderDevice, entry.d_name);
  return kind == Kind::File || (kind == Kind::Link && LeadsToFile(folder, entry.d_name));
}

// "." and ".." stay in: callers skip them, as they do for a Windows listing.
void ListFolder(const std::string& folderPath, EntryFilter filter, FindState::Impl& listing) {
  std::vector<std::string>& names = listing.names;
  // A listing thread that was told to give up lists nothing more.
  if (BlockingCallsInterrupted()) {
    listing.outcome = OpenOutcome::Skipped;
    return;
  }
  const int fd = OpenAnyLengthPath(folderPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    listing.outcome = OutcomeOfOpenError(errno);
    return;
  }
  DIR* folder = fdopendir(fd);
  if (folder == nullptr) {
    listing.outcome = OutcomeOfOpenError(errno);
    close(fd);
    return;
  }
  struct stat folderStatus;
  const dev_t folderDevice = fstat(fd, &folderStatus) == 0 ? folderStatus.st_dev : 0;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(folder);
    if (entry == nullptr) break;
    if (Passes(fd, folderDevice, *entry, filter)) names.emplace_back(entry->d_name);
  }
  // The names read before a failure are still listed.
  if (errno != 0) listing.outcome = OutcomeOfOpenError(errno);
  closedir(folder);
  // Byte order, whatever the locale, so that every run lists the same folder the same way.
  std::sort(names.begin(), names.end());
}

std::string FolderOfPattern(std::string_view pattern) {
  if (pattern.ends_with(kEveryEntry)) pattern.remove_suffix(kEveryEntry.size());
  return pattern.empty() ? std::string(".") : std::string(pattern);
}

}  // namespace

std::string FindFirstEntry(FindState& state, const std::string& pattern, EntryFilter filter) {
  state.impl = std::make_unique<FindState::Impl>();
  ListFolder(FolderOfPattern(pattern), filter, *state.impl);
  return FindNextEntry(state, filter);
}

// The filter was applied when the folder was read; every call of one listing passes the same.
std::string FindNextEntry(FindState& state, EntryFilter) {
  FindState::Impl* listing = state.impl.get();
  if (listing == nullptr || listing->next == listing->names.size()) return std::string();
  return std::move(listing->names[listing->next++]);
}

OpenOutcome ListingOutcome(const FindState& state) {
  return state.impl == nullptr ? OpenOutcome::Skipped : state.impl->outcome;
}

// POSIX file systems keep no placeholders that download when opened.
bool LastEntryIsCloudOnly(const FindState&) { return false; }

void CloseFindState(FindState& state) { state.impl.reset(); }
