#include "platform/folder_listing.h"

#include <windows.h>

#include "platform/win32/system_path.h"
#include "platform/win32/utf16.h"

struct FindState::Impl {
  ~Impl() {
    if (handle != INVALID_HANDLE_VALUE) FindClose(handle);
  }
  HANDLE handle = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAW entry;
};

FindState::FindState() = default;
FindState::~FindState() = default;

namespace {

// A folder reached through a reparse point (a junction or a link) is left out: following those
// could make a walk of the tree endless. A file without the archive attribute is still searched.
bool Passes(const WIN32_FIND_DATAW& entry, EntryFilter filter) {
  const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (filter != EntryFilter::Folders) return !isFolder;
  return isFolder && (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// Walks from the entry the listing holds to the first that passes, and hands out its name.
// Once the listing runs out its handle is closed, so every later call finds nothing.
std::string NextPassing(FindState::Impl& listing, EntryFilter filter) {
  while (listing.handle != INVALID_HANDLE_VALUE) {
    const bool passes = Passes(listing.entry, filter);
    std::string name = passes ? FromUtf16(listing.entry.cFileName) : std::string();
    if (!FindNextFileW(listing.handle, &listing.entry)) {
      FindClose(listing.handle);
      listing.handle = INVALID_HANDLE_VALUE;
    }
    if (passes) return name;
  }
  return std::string();
}

}  // namespace

std::string FindFirstEntry(FindState& state, const std::string& pattern, EntryFilter filter) {
  state.impl = std::make_unique<FindState::Impl>();
  state.impl->handle =
      FindFirstFileExW(ToSystemPath(pattern).c_str(), FindExInfoBasic, &state.impl->entry,
                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  return NextPassing(*state.impl, filter);
}

std::string FindNextEntry(FindState& state, EntryFilter filter) {
  if (state.impl == nullptr) return std::string();
  return NextPassing(*state.impl, filter);
}

void CloseFindState(FindState& state) { state.impl.reset(); }
