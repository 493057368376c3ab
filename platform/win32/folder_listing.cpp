#include "platform/folder_listing.h"

#include <windows.h>

#include "platform/win32/listing_seam.h"
#include "platform/win32/open_errors.h"
#include "platform/win32/system_path.h"
#include "platform/win32/utf16.h"

struct FindState::Impl {
  ~Impl() {
    if (handle != INVALID_HANDLE_VALUE) FindClose(handle);
  }
  HANDLE handle = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAW entry;
  OpenOutcome outcome = OpenOutcome::Opened;
  // The attributes of the entry last handed out.
  DWORD handedOutAttributes = 0;
};

FindState::FindState() = default;
FindState::~FindState() = default;

namespace {

// Not in every SDK's headers yet.
constexpr DWORD kRecallOnOpen = 0x00040000;
constexpr DWORD kRecallOnDataAccess = 0x00400000;

ListedEntryAdjuster installedAdjuster = nullptr;

// Whether a reparse point names another place (a junction, a symbolic link, a mount point):
// following those could make the walk endless. A listing gives the tag in dwReserved0. Wine lists
// a Linux symbolic link to a folder as a reparse point without a tag, which is a link too.
bool NamesAnotherPlace(const WIN32_FIND_DATAW& entry) {
  if ((entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return false;
  const DWORD tag = entry.dwReserved0;
  return tag == 0 || IsReparseTagNameSurrogate(tag);
}

// A cloud or virtualised folder (OneDrive, VFS for Git) is a reparse point too, and holds the
// user's own files: it is walked. A file without the archive attribute is still searched.
bool Passes(const WIN32_FIND_DATAW& entry, EntryFilter filter) {
  const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (filter != EntryFilter::Folders) return !isFolder;
  return isFolder && !NamesAnotherPlace(entry);
}

bool ListNext(FindState::Impl& listing) {
  if (!FindNextFileW(listing.handle, &listing.entry)) return false;
  if (installedAdjuster != nullptr) installedAdjuster(listing.entry);
  return true;
}

// Walks from the entry the listing holds to the first that passes, and hands out its name.
// Once the listing runs out its handle is closed, so every later call finds nothing.
std::string NextPassing(FindState::Impl& listing, EntryFilter filter) {
  while (listing.handle != INVALID_HANDLE_VALUE) {
    const bool passes = Passes(listing.entry, filter);
    std::string name = passes ? FromUtf16(listing.entry.cFileName) : std::string();
    if (passes) listing.handedOutAttributes = listing.entry.dwFileAttributes;
    if (!ListNext(listing)) {
      // The names listed before a failure are still listed.
      const DWORD error = GetLastError();
      if (error != ERROR_NO_MORE_FILES) listing.outcome = OutcomeOfOpenError(error);
      FindClose(listing.handle);
      listing.handle = INVALID_HANDLE_VALUE;
    }
    if (passes) return name;
  }
  return std::string();
}

}  // namespace

void InstallListedEntryAdjuster(ListedEntryAdjuster adjust) { installedAdjuster = adjust; }

std::string FindFirstEntry(FindState& state, const std::string& pattern, EntryFilter filter) {
  state.impl = std::make_unique<FindState::Impl>();
  FindState::Impl& listing = *state.impl;
  listing.handle = FindFirstFileExW(ToSystemPath(pattern).c_str(), FindExInfoBasic, &listing.entry,
                                    FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (listing.handle == INVALID_HANDLE_VALUE) {
    // A folder without entries (the root of an empty drive) was listed all the same.
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_NO_MORE_FILES)
      listing.outcome = OutcomeOfOpenError(error);
  } else if (installedAdjuster != nullptr) {
    installedAdjuster(listing.entry);
  }
  return NextPassing(listing, filter);
}

std::string FindNextEntry(FindState& state, EntryFilter filter) {
  if (state.impl == nullptr) return std::string();
  return NextPassing(*state.impl, filter);
}

OpenOutcome ListingOutcome(const FindState& state) {
  return state.impl == nullptr ? OpenOutcome::Skipped : state.impl->outcome;
}

// Opening such a file downloads it, which may fill the disk without asking.
bool LastEntryIsCloudOnly(const FindState& state) {
  return state.impl != nullptr &&
         (state.impl->handedOutAttributes &
          (kRecallOnOpen | kRecallOnDataAccess | FILE_ATTRIBUTE_OFFLINE)) != 0;
}

void CloseFindState(FindState& state) { state.impl.reset(); }
