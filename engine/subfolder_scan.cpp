#include "engine/subfolder_scan.h"

#include <cstdint>
#include <string>

#include "engine/batch_wait.h"
#include "engine/file_matcher.h"
#include "engine/flat_scan.h"
#include "engine/folder_walk.h"
#include "engine/search_state.h"
#include "engine/window_ops.h"
#include "platform/timing.h"

namespace {

// Searches slots 1..filledCount with one worker each and returns once all of them have reported,
// or false once Stop's grace ran out and the batch was left behind. The pump after each start
// keeps the window (and its Stop button) responsive while they start.
bool SearchFilledSlots(int32_t filledCount) {
  for (int32_t slot = 1; slot <= filledCount; ++slot) {
    StartSlotWorker(slot);
    PumpMessages();
  }
  const bool allReported = WaitForBatch(filledCount);
  // Only now has every worker of the batch reported, so no increment is lost.
  searchState.finishedCount = 0;
  return allReported;
}

}  // namespace

void RunSubfolderScan() {
  int32_t filledCount = 0;
  int32_t examinedCount = 0;
  const uint32_t startTick = TickMs();
  FolderWalk walk(searchState.scannedFolder, FolderWalk::Depth::WithSubfolders);
  bool searching = true;

  ListedFolder listed;
  while (searching && walk.Next(listed)) {
    RecordUnsearchedOfFolder(listed);
    PumpMessages();
    for (std::string& name : listed.fileNames) {
      if (filledCount < searchState.maxThreads) {
        ++filledCount;
        searchState.slotPaths[filledCount - 1] = listed.folder + name;
      } else {
        // A full batch runs only when a further file arrives; that file opens the next batch.
        searching = SearchFilledSlots(searchState.maxThreads);
        for (std::string& slotPath : searchState.slotPaths) slotPath.clear();
        if (!searching) {
          filledCount = 0;
          break;
        }
        searchState.slotPaths[0] = listed.folder + name;
        filledCount = 1;
      }
      ++examinedCount;
      SetStatusText(1, std::to_string(examinedCount));
      if (searchState.stopRequested) break;
    }

    if (searchState.stopRequested) {
      searchState.stopRequested = 0;
      break;
    }
  }

  // Also after Stop: every file placed in a slot has been counted, so it is searched, unless a
  // batch was already left behind.
  SearchFilledSlots(filledCount);

  ShowSearchSummary(startTick);
}
