#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The controls a headless search reads, set before OnStartClick.
struct HeadlessControls {
  std::string searchText;
  int32_t blockSizeIndex = 0;
  int32_t threadCountIndex = 4;
  bool includeSubfolders = true;
  // Keep each row's caption; otherwise rows are only counted.
  bool keepRows = false;
};

extern HeadlessControls headlessControls;

// What the engine did through the window operations during the search.
struct HeadlessTally {
  int64_t waitCount = 0;
  int64_t waitNanoseconds = 0;
  int64_t pumpCount = 0;
  // Files and folders the search could not search.
  int64_t unsearchedCount = 0;
  // From MarkSearchStart to ClearResults, the last step of preparing a search.
  int64_t prepareNanoseconds = 0;
};

// Starts the clock of prepareNanoseconds.
void MarkSearchStart();
HeadlessTally TakeTally();
std::vector<std::string> TakeRows();
std::string StatusText(int32_t part);
