#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/open_outcome.h"

// One folder as the scans take it: its text and the names of the files to search in it; why it
// could not be listed, if it could not (its names are then those listed before the failure); and
// the names of its files that are only in the cloud, which are not searched.
struct ListedFolder {
  std::string folder;
  std::vector<std::string> fileNames;
  OpenOutcome listing = OpenOutcome::Opened;
  std::vector<std::string> cloudOnlyNames;
};

// Notes in searchState.unsearched what the scan cannot search of a folder it takes: the folder
// itself when it could not be listed, and its files that are only in the cloud.
void RecordUnsearchedOfFolder(const ListedFolder& listed);

// The folders of a scan, listed on a thread of its own a few folders ahead of the scan: a listing
// that hangs (a dead network share) never holds the window's thread, and listing costs the
// scan's thread no more than taking the names.
class FolderWalk {
 public:
  enum class Depth {
    // The folder alone, its files as the flat scan searches them.
    FolderOnly,
    // The folder and every folder below it, depth first in pre-order: a folder's subfolders are
    // taken in the reverse of the order in which its listing gave them.
    WithSubfolders,
  };

  FolderWalk(const std::string& root, Depth depth);
  // Ends the listing; a listing that still hangs is left behind and asked to give up.
  ~FolderWalk();
  FolderWalk(const FolderWalk&) = delete;
  FolderWalk& operator=(const FolderWalk&) = delete;

  // Waits for the next folder of the walk while keeping the window responsive, as a batch wait
  // does. False once the walk is over, or when Stop's grace ran out while a listing hung.
  bool Next(ListedFolder& next);

  struct Channel;

 private:
  std::shared_ptr<Channel> channel_;
};
