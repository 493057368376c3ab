#include "engine/file_matcher.h"

#include <memory>
#include <new>
#include <optional>
#include <string>

#include "engine/batch_wait.h"
#include "engine/block_loop.h"
#include "engine/byte_buffer.h"
#include "engine/displayed_path.h"
#include "engine/search_state.h"
#include "engine/search_terms.h"
#include "engine/search_thread.h"
#include "engine/slot_worker.h"
#include "engine/unsearched_files.h"
#include "engine/window_ops.h"
#include "platform/file_reader.h"
#include "platform/file_system_redirection.h"
#include "platform/path_separator.h"

namespace {

std::shared_ptr<SlotWorker> MakeSlotWorker(int32_t slot) {
  auto worker = std::make_shared<SlotWorker>();
  worker->terms = searchState.terms;
  worker->slotText = searchState.slotPaths[slot - 1];
  worker->block = searchState.slotBuffers[slot - 1];
  // Only the window's thread moves the batch on, and this runs there.
  worker->batch = searchState.currentBatch;
  return worker;
}

// The worker's block, made now when the search could not give its slot one: memory freed since
// may allow it. Sized in full, so reading never allocates.
ByteBuffer* WorkerBlock(SlotWorker& worker) {
  if (worker.block == nullptr) {
    const SearchTerms& terms = *worker.terms;
    const size_t carryLimit = terms.patternBytes.empty() ? 0 : terms.patternBytes.size() - 1;
    worker.block = TryMakeBlock(terms.blockSize, carryLimit);
  }
  return worker.block.get();
}

// Searches the worker's file and appends its row on a match. Gives why the file was not searched,
// if it was not: the bytes that arrived before a failed read are searched all the same, and a
// match among them is a row like any other.
std::optional<UnsearchedReason> SearchFile(SlotWorker& worker, const std::string& path,
                                           bool& appended) {
  const SearchTerms& terms = *worker.terms;
  ReadOnlyFile file(path);
  if (!file.IsOpen()) return ReasonOfOpenOutcome(file.Outcome());
  ByteBuffer* block = WorkerBlock(worker);
  if (block == nullptr) return UnsearchedReason::NoMemory;
  const auto readBlock = [&file](char* destination, int64_t size) {
    return file.Read(destination, size);
  };
  const std::optional<uint64_t> match =
      FindFirstMatchOffset(readBlock, *block, terms.blockSize, terms.patternBytes, terms.giveUp);
  if (match && BeginAppend(worker)) {
    // Set first: the report must end the hand-over that BeginAppend began, whatever happens.
    appended = true;
    AppendResult(DisplayedPath(worker.slotText, terms.folder), *match);
  }
  if (!match && file.ReadFailed()) return UnsearchedReason::ReadFailed;
  return std::nullopt;
}

// Searches the worker's file, appends its row on a match, and reports, whatever happened.
void SearchWorkerFile(SlotWorker& worker) {
  bool appended = false;
  try {
    const SearchTerms& terms = *worker.terms;
    const bool isFullPath = worker.slotText.find(kPathSeparator) != std::string::npos;
    worker.unsearched =
        SearchFile(worker, isFullPath ? worker.slotText : terms.folder + worker.slotText, appended);
  } catch (const std::bad_alloc&) {
    // A path or a row that memory could not hold: the file is accounted for, the program goes on.
    worker.unsearched = UnsearchedReason::NoMemory;
  }
  ReportWorkerFinished(worker, appended);
}

}  // namespace

void StartSlotWorker(int32_t slot) {
  std::shared_ptr<SlotWorker> worker = MakeSlotWorker(slot);
  searchState.slotWorkers[slot - 1] = worker;
  if (StartSearchThread<SlotWorker, SearchWorkerFile>(worker, &worker->thread)) return;
  // The scan counts this worker as started and waits for its report, so it must still come.
  const NativeFileSystemScope nativeFileSystem;
  SearchWorkerFile(*worker);
}

void SearchSlotFile(int32_t slot) { SearchWorkerFile(*MakeSlotWorker(slot)); }
