#include "engine/subfolder_scan.h"

#include <cstdint>
#include <string>

#include "engine/batch_wait.h"
#include "engine/file_matcher.h"
#include "engine/flat_scan.h"
#include "engine/path_deque.h"
#include "engine/search_state.h"
#include "engine/window_ops.h"
#include "platform/folder_listing.h"
#include "platform/path_separator.h"
#include "platform/timing.h"

namespace {

// Searches slots 1..filledCount with one worker each and returns once all of them have reported.
// The pump after each start keeps the window (and its Stop button) responsive while they start.
void SearchFilledSlots(int32_t filledCount) {
  for (int32_t slot = 1; slot <= filledCount; ++slot) {
    StartSlotWorker(slot);
    PumpMessages();
  }
  WaitForBatch(filledCount);
  // Only now has every worker of the batch reported, so no increment is lost.
  searchState.finishedCount = 0;
}

}  // namespace

void RunSubfolderScan() {
  // Folders still to be listed, taken from the end: an explicit stack, so depth costs no recursion.
  PathDeque pendingFolders;
  pendingFolders.Push(searchState.scannedFolder);
  int32_t filledCount = 0;
  int32_t examinedCount = 0;
  const uint32_t startTick = TickMs();
  FindState listing;

  while (pendingFolders.Count() > 0) {
    std::string currentFolder = pendingFolders.PopLast();
    // An empty search folder thereby starts at the root.
    if (currentFolder.empty() || currentFolder.back() != kPathSeparator)
      currentFolder += kPathSeparator;
    const std::string pattern = currentFolder + "*.*";

    // All subfolders are pushed before any file is placed: the walk is depth first, pre-order.
    for (std::string name = FindFirstEntry(listing, pattern, EntryFilter::Folders); !name.empty();
         name = FindNextEntry(listing, EntryFilter::Folders)) {
      if (name != "." && name != "..") pendingFolders.Push(currentFolder + name);
    }

    PumpMessages();

    std::string name = FindFirstEntry(listing, pattern, EntryFilter::AllFiles);
    while (!name.empty()) {
      if (filledCount < searchState.maxThreads) {
        ++filledCount;
        searchState.slotPaths[filledCount - 1] = currentFolder + name;
      } else {
        // A full batch runs only when a further file arrives; that file opens the next batch.
        SearchFilledSlots(searchState.maxThreads);
        for (std::string& slotPath : searchState.slotPaths) slotPath.clear();
        searchState.slotPaths[0] = currentFolder + name;
        filledCount = 1;
      }
      ++examinedCount;
      SetStatusText(1, std::to_string(examinedCount));
      name = FindNextEntry(listing, EntryFilter::AllFiles);
      if (searchState.stopRequested) break;
    }

    if (searchState.stopRequested) {
      searchState.stopRequested = 0;
      break;
    }
  }

  // Also after Stop: every file placed in a slot has been counted, so it is searched.
  SearchFilledSlots(filledCount);

  ShowSearchSummary(startTick);
  CloseFindState(listing);
  pendingFolders.Destroy();
}
