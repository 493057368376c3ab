#pragma once

#include <memory>
#include <string>

#include "platform/open_outcome.h"

// Which entries a listing returns.
enum class EntryFilter {
  Folders,       // subfolders, possibly with "." and ".."; never links to folders
  ArchiveFiles,  // files to search: every regular file (links to regular files included)
  AllFiles,      // the same files; never folders, "." or ".."
};

// One listing at a time, walked one bare entry name per call. Entries come in a fixed order
// (sorted by name on POSIX) so that results are reproducible.
class FindState {
 public:
  FindState();
  ~FindState();
  FindState(const FindState&) = delete;
  FindState& operator=(const FindState&) = delete;

  struct Impl;
  std::unique_ptr<Impl> impl;
};

// Starts a new listing of `pattern` (a folder text followed by "*.*", meaning every entry),
// replacing the one `state` held, and returns the first entry's name. A folder that does not
// exist or cannot be read (ListingOutcome says why), or holds no entry that passes the filter,
// gives the empty text.
std::string FindFirstEntry(FindState& state, const std::string& pattern, EntryFilter filter);

// The next name of the listing, or the empty text once it is exhausted (and for every call after).
std::string FindNextEntry(FindState& state, EntryFilter filter);

// How the listing that FindFirstEntry started went: Opened when its folder could be read, also
// when it is empty; otherwise why not (a listing that failed part-way gives Failed).
OpenOutcome ListingOutcome(const FindState& state);

// Whether the entry last handed out is a cloud placeholder whose content is not on this computer
// (Windows' recall and offline attributes): opening it would download it.
bool LastEntryIsCloudOnly(const FindState& state);

// Releases the listing.
void CloseFindState(FindState& state);
