#include "engine/file_matcher.h"

#include <memory>
#include <optional>

#include "engine/batch_wait.h"
#include "engine/block_loop.h"
#include "engine/search_state.h"
#include "engine/search_terms.h"
#include "engine/search_thread.h"
#include "engine/slot_worker.h"
#include "engine/window_ops.h"
#include "platform/file_reader.h"
#include "platform/file_system_redirection.h"
#include "platform/path_separator.h"

namespace {

char FoldAsciiCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::shared_ptr<SlotWorker> MakeSlotWorker(int32_t slot) {
  auto worker = std::make_shared<SlotWorker>();
  worker->terms = searchState.terms;
  worker->slotText = searchState.slotPaths[slot - 1];
  worker->block = searchState.slotBuffers[slot - 1];
  // Only the window's thread moves the batch on, and this runs there.
  worker->batch = searchState.currentBatch;
  return worker;
}

// Searches the worker's file, appends its row on a match, and reports.
void SearchWorkerFile(SlotWorker& worker) {
  const SearchTerms& terms = *worker.terms;
  const bool isFullPath = worker.slotText.find(kPathSeparator) != std::string::npos;
  const std::string joinedPath = isFullPath ? std::string() : terms.folder + worker.slotText;
  const std::string& path = isFullPath ? worker.slotText : joinedPath;

  bool appended = false;
  {
    ReadOnlyFile file(path);
    const auto readBlock = [&file](char* destination, int64_t size) {
      return file.Read(destination, size);
    };
    const std::optional<uint64_t> match =
        file.IsOpen() ? FindFirstMatchOffset(readBlock, *worker.block, terms.blockSize,
                                             terms.patternBytes, terms.giveUp)
                      : std::nullopt;
    if (match && BeginAppend(worker)) {
      AppendResult(DisplayedPath(worker.slotText, terms.folder), *match);
      appended = true;
    }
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

std::string DisplayedPath(const std::string& path, const std::string& folder) {
  if (folder.empty() || path.size() < folder.size()) return path;
  for (size_t i = 0; i < folder.size(); ++i) {
    if (FoldAsciiCase(path[i]) != FoldAsciiCase(folder[i])) return path;
  }
  return path.substr(folder.size());
}
