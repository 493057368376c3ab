#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/byte_buffer.h"
#include "engine/left_behind.h"
#include "engine/status_texts.h"
#include "engine/unsearched_files.h"
#include "platform/lock.h"

struct SearchTerms;
struct SlotWorker;

struct SearchState {
  // Guards what a batch's workers and the window's thread both change: currentBatch, each
  // worker's report (slot_worker.h), and finishedCount and appendingCount as a report changes them.
  std::unique_ptr<Lock> searchLock;
  // Stop was clicked and no scan has acted on it yet. Window's thread only.
  int32_t stopRequested = 0;
  // Stop was clicked during this search, at stopTick: from then on the search waits a short
  // while at most for a worker or a listing (stop_request.h). Window's thread only; cleared at
  // Start.
  bool stopClicked = false;
  uint32_t stopTick = 0;
  // OnStartClick is running. Window's thread only: a click that reaches it meanwhile (a screen
  // reader's delayed Press, Enter) must not start a search inside the search.
  bool startRunning = false;
  // The folder the next search takes, ending in the path separator once chosen. Window's thread
  // only: the folder chooser and drops replace it at any time, also during a search.
  std::string searchFolder;
  // The folder of the search that runs or ran last, taken from searchFolder at Start. Its workers
  // join their files to it and the result rows' actions join their captions to it, so a folder
  // chosen meanwhile never changes what a search lists or which file a row names. Written only
  // while no worker reads it.
  std::string scannedFolder;
  // Workers of the current batch that have finished.
  std::atomic<int32_t> finishedCount = 0;
  // Under searchLock: the batch whose workers' reports count. A batch left behind after Stop is
  // given up by moving this on, so a worker that reports later never counts for a later batch.
  uint32_t currentBatch = 0;
  // Workers of the current batch that are handing a row to the window; a batch is left behind
  // only once they are done, so no row of it reaches the list after its search has ended.
  std::atomic<int32_t> appendingCount = 0;
  // How many finished workers the batch wait is waiting for, INT32_MAX outside the wait.
  std::atomic<int32_t> awaitedCount = INT32_MAX;
  int32_t blockSize = 0;
  int32_t maxThreads = 0;
  int32_t noMoreFiles = 0;
  std::string patternBytes;
  // The folder, pattern and block size of the running search as its workers share them.
  std::shared_ptr<SearchTerms> terms;
  // Per slot (slot s at index s - 1): the block its worker read last, the file it searches, and
  // its worker (window's thread only). A worker shares its block, so one left behind keeps it.
  std::vector<std::shared_ptr<ByteBuffer>> slotBuffers;
  std::vector<std::string> slotPaths;
  std::vector<std::shared_ptr<SlotWorker>> slotWorkers;
  // What the running or last search could not search. Window's thread only.
  UnsearchedFiles unsearched;
  // Worker and listing threads that have not yet returned; state they use is never released
  // while any run.
  std::atomic<int32_t> runningWorkers = 0;
  // Window's thread only: the threads given up while they may still block.
  LeftBehindThreads leftBehind;
};

extern SearchState searchState;

struct BlockSizeChoice {
  const char* caption;
  int32_t blockSize;
};
inline constexpr std::array<BlockSizeChoice, 6> BlockSizeChoices = {{
    {"256K", 262144},
    {"512k", 524288},
    {"1M", 1048576},
    {"2M", 2097152},
    {"10M", 10485760},
    {"1K", 1024},
}};

struct ThreadCountChoice {
  const char* caption;
  int32_t maxThreads;
};
inline constexpr std::array<ThreadCountChoice, 5> ThreadCountChoices = {{
    {"1", 1},
    {"2", 2},
    {"5", 5},
    {"10", 10},
    {"20", 20},
}};

// The smallest block a search falls back to when the chosen one cannot be had.
inline constexpr size_t kSmallestFallbackBlockSize = 64 * 1024;
// Empties every field; searchLock is not usable until CreateSearchLock.
void InitSearchState();
std::unique_ptr<Lock> CreateSearchLock();

// Sets up a search from the window's controls. Only while no worker runs. A search text that the
// system's code page cannot hold would be searched with '?' in place of the lacking characters:
// then nothing changes but part 0, which shows kUnrepresentableTextHint, and the result is false.
// Blocks of the chosen size that cannot be had are made smaller, down to
// kSmallestFallbackBlockSize, which finds the same files; a slot that cannot get even that is left
// without a block.
bool PrepareSearch();
// Releases the state at program end, except while workers still run: the process is ending then,
// and they must not see their data vanish. Threads left behind are interrupted once more first.
void FreeSearchState();
