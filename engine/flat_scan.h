#pragma once

#include <cstdint>
#include <string>

// Searches the files directly in searchState.scannedFolder.
void RunFlatScan();

// Milliseconds from `startTick` to `nowTick`, true across a wrap of the 32-bit tick.
int32_t ElapsedMs(uint32_t startTick, uint32_t nowTick);
// The end-of-search line of status part 0.
std::string SearchSummaryText(int32_t elapsedMs, int32_t resultCount);
// Beeps and shows the end-of-search line for a search that started at `startTick`.
void ShowSearchSummary(uint32_t startTick);
