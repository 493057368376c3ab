#pragma once

#include <atomic>
#include <cstddef>
#include <string>

// What every worker of one search reads, taken at Start and shared with them: a worker left
// behind after Stop keeps its search's terms while the next search makes its own.
struct SearchTerms {
  std::string folder;
  std::string patternBytes;
  size_t blockSize = 0;
  // Stop was clicked or the search is over: workers give up after the block they are reading.
  std::atomic<bool> giveUp = false;
};
