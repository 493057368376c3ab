#include "engine/search_state.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/search_terms.h"
#include "engine/window_ops.h"
#include "platform/text_encoding.h"

SearchState searchState;

namespace {

int32_t ChoiceIndex(WindowControl dropDown, size_t choiceCount, const char* dropDownName) {
  const int32_t index = GetChoiceIndex(dropDown);
  if (index < 0 || static_cast<size_t>(index) >= choiceCount) {
    ShowFatalError(std::string("Choice ") + std::to_string(index) + " of " + dropDownName +
                   " is outside its table of " + std::to_string(choiceCount) + " items.");
  }
  return index;
}

// One block per slot, each of `blockSize` bytes with room for the carried-over bytes; nullptr
// where one cannot be had.
std::vector<std::shared_ptr<ByteBuffer>> MakeSlotBlocks(size_t slotCount, size_t blockSize,
                                                        size_t carryLimit) {
  std::vector<std::shared_ptr<ByteBuffer>> blocks(slotCount);
  for (std::shared_ptr<ByteBuffer>& block : blocks) block = TryMakeBlock(blockSize, carryLimit);
  return blocks;
}

bool AllBlocksMade(const std::vector<std::shared_ptr<ByteBuffer>>& blocks) {
  for (const std::shared_ptr<ByteBuffer>& block : blocks)
    if (block == nullptr) return false;
  return true;
}

}  // namespace

void InitSearchState() {
  searchState.searchLock.reset();
  searchState.stopRequested = 0;
  searchState.stopClicked = false;
  searchState.startRunning = false;
  searchState.searchFolder.clear();
  searchState.scannedFolder.clear();
  searchState.finishedCount = 0;
  searchState.blockSize = 0;
  searchState.maxThreads = 0;
  searchState.noMoreFiles = 0;
  searchState.patternBytes.clear();
  searchState.terms.reset();
  searchState.slotBuffers.clear();
  searchState.slotPaths.clear();
  searchState.slotWorkers.clear();
  searchState.unsearched.Clear();
  searchState.leftBehind.Clear();
}

std::unique_ptr<Lock> CreateSearchLock() { return std::make_unique<Lock>(); }

bool PrepareSearch() {
  std::optional<std::string> patternBytes = ToSystemCodePage(GetSearchText());
  if (!patternBytes) {
    SetStatusText(0, kUnrepresentableTextHint);
    return false;
  }
  SetEnabled(WindowControl::图形按钮停止, true);
  SetEnabled(WindowControl::图形按钮开始, false);
  searchState.finishedCount = 0;
  searchState.blockSize = BlockSizeChoices[ChoiceIndex(WindowControl::组合框_单线内存,
                                                       BlockSizeChoices.size(), "组合框_单线内存")]
                              .blockSize;
  searchState.maxThreads =
      ThreadCountChoices[ChoiceIndex(WindowControl::组合框_最大线程组, ThreadCountChoices.size(),
                                     "组合框_最大线程组")]
          .maxThreads;
  searchState.noMoreFiles = 0;
  searchState.patternBytes = std::move(*patternBytes);
  searchState.scannedFolder = searchState.searchFolder;
  // Slot buffers are allocated in full before any file is opened, with room for the bytes a
  // worker carries over from one block to the next, so reading allocates nothing more. Smaller
  // blocks find the same files, only with more reads: memory that is short (20 blocks of 10M in
  // a crowded 32-bit process) halves them rather than ending the program.
  size_t blockSize = static_cast<size_t>(searchState.blockSize);
  const size_t carryLimit =
      searchState.patternBytes.empty() ? 0 : searchState.patternBytes.size() - 1;
  const size_t slotCount = static_cast<size_t>(searchState.maxThreads);
  searchState.slotBuffers.clear();
  std::vector<std::shared_ptr<ByteBuffer>> slotBuffers =
      MakeSlotBlocks(slotCount, blockSize, carryLimit);
  while (!AllBlocksMade(slotBuffers) && blockSize > kSmallestFallbackBlockSize) {
    slotBuffers.clear();
    blockSize = std::max(blockSize / 2, kSmallestFallbackBlockSize);
    slotBuffers = MakeSlotBlocks(slotCount, blockSize, carryLimit);
  }
  searchState.blockSize = static_cast<int32_t>(blockSize);
  searchState.slotBuffers = std::move(slotBuffers);
  searchState.unsearched.Clear();
  ShowUnsearchedNotice(0, std::string());
  searchState.slotPaths = std::vector<std::string>(slotCount);
  searchState.slotWorkers = std::vector<std::shared_ptr<SlotWorker>>(slotCount);
  searchState.terms = std::make_shared<SearchTerms>();
  searchState.terms->folder = searchState.scannedFolder;
  searchState.terms->patternBytes = searchState.patternBytes;
  searchState.terms->blockSize = blockSize;
  ClearResults();
  return true;
}

void FreeSearchState() {
  searchState.leftBehind.InterruptNow();
  if (searchState.runningWorkers > 0) return;
  searchState.searchLock.reset();
  std::string().swap(searchState.searchFolder);
  std::string().swap(searchState.scannedFolder);
  std::string().swap(searchState.patternBytes);
  searchState.terms.reset();
  std::vector<std::shared_ptr<ByteBuffer>>().swap(searchState.slotBuffers);
  std::vector<std::string>().swap(searchState.slotPaths);
  std::vector<std::shared_ptr<SlotWorker>>().swap(searchState.slotWorkers);
  searchState.leftBehind.Clear();
}
