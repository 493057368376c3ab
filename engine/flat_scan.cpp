#include "engine/flat_scan.h"

#include <string>

#include "engine/batch_wait.h"
#include "engine/file_matcher.h"
#include "engine/folder_walk.h"
#include "engine/search_state.h"
#include "engine/status_texts.h"
#include "engine/window_ops.h"
#include "platform/timing.h"

void RunFlatScan() {
  const uint32_t startTick = TickMs();
  FolderWalk walk(searchState.scannedFolder, FolderWalk::Depth::FolderOnly);
  ListedFolder listed;
  if (walk.Next(listed)) RecordUnsearchedOfFolder(listed);
  size_t nextName = 0;
  const auto fetchName = [&]() -> std::string {
    return nextName < listed.fileNames.size() ? std::move(listed.fileNames[nextName++])
                                              : std::string();
  };

  // The first file is searched alone, before the first batch, by a worker like the others: the
  // window's thread never waits on a file itself.
  bool searching = true;
  searchState.slotPaths[0] = fetchName();
  if (!searchState.slotPaths[0].empty()) {
    StartSlotWorker(1);
    searching = WaitForBatch(1);
    searchState.finishedCount = 0;
  }

  int32_t launchedCount = 0;
  while (searching && searchState.noMoreFiles == 0) {
    for (int32_t slot = 1; slot <= searchState.maxThreads; ++slot) {
      searchState.slotPaths[slot - 1] = fetchName();
      if (searchState.slotPaths[slot - 1].empty()) {
        searchState.noMoreFiles = 1;
        continue;
      }
      StartSlotWorker(slot);
      ++launchedCount;
      PumpMessages();
    }
    searching = WaitForBatch(launchedCount);
    searchState.finishedCount = 0;
    launchedCount = 0;
    if (searchState.stopRequested != 0) {
      searchState.stopRequested = 0;
      break;
    }
  }

  ShowSearchSummary(startTick);
}

void ShowSearchSummary(uint32_t startTick) {
  const int32_t elapsedMs = ElapsedMs(startTick, TickMs());
  const int32_t resultCount = CountResults();
  SoundBeep();
  SetStatusText(0, SearchSummaryText(elapsedMs, resultCount));
  if (searchState.unsearched.Count() > 0)
    ShowUnsearchedNotice(searchState.unsearched.Count(), searchState.unsearched.TipText());
}
