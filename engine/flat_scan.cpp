#include "engine/flat_scan.h"

#include "engine/batch_wait.h"
#include "engine/file_matcher.h"
#include "engine/search_state.h"
#include "engine/window_ops.h"
#include "platform/folder_listing.h"
#include "platform/timing.h"

void RunFlatScan() {
  FindState listing;
  searchState.slotPaths[0] =
      FindFirstEntry(listing, searchState.scannedFolder + "*.*", EntryFilter::ArchiveFiles);
  const uint32_t startTick = TickMs();

  if (!searchState.slotPaths[0].empty()) {
    SearchSlotFile(1);
    searchState.finishedCount = 0;
  }

  int32_t launchedCount = 0;
  while (searchState.noMoreFiles == 0) {
    for (int32_t slot = 1; slot <= searchState.maxThreads; ++slot) {
      searchState.slotPaths[slot - 1] = FindNextEntry(listing, EntryFilter::ArchiveFiles);
      if (searchState.slotPaths[slot - 1].empty()) {
        searchState.noMoreFiles = 1;
        continue;
      }
      StartSlotWorker(slot);
      ++launchedCount;
      PumpMessages();
    }
    WaitForBatch(launchedCount);
    searchState.finishedCount = 0;
    launchedCount = 0;
    if (searchState.stopRequested != 0) {
      searchState.stopRequested = 0;
      break;
    }
  }

  ShowSearchSummary(startTick);
  CloseFindState(listing);
}

int32_t ElapsedMs(uint32_t startTick, uint32_t nowTick) {
  return static_cast<int32_t>(nowTick - startTick);
}

std::string SearchSummaryText(int32_t elapsedMs, int32_t resultCount) {
  return "  搜索完毕，总耗时" + std::to_string(elapsedMs) + "毫秒。找到文件总数" +
         std::to_string(resultCount);
}

void ShowSearchSummary(uint32_t startTick) {
  const int32_t elapsedMs = ElapsedMs(startTick, TickMs());
  const int32_t resultCount = CountResults();
  SoundBeep();
  SetStatusText(0, SearchSummaryText(elapsedMs, resultCount));
}
