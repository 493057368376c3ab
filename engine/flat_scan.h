#pragma once

#include <cstdint>

// Searches the files directly in searchState.scannedFolder.
void RunFlatScan();

// Beeps and shows the end-of-search line for a search that started at `startTick`.
void ShowSearchSummary(uint32_t startTick);
