#include "engine/file_matcher.h"

#include <atomic>

#include "engine/batch_wait.h"
#include "engine/block_loop.h"
#include "engine/search_state.h"
#include "engine/window_ops.h"
#include "platform/file_reader.h"
#include "platform/path_separator.h"
#include "platform/threads.h"

namespace {

void RunWorker(int32_t slot) {
  SearchSlotFile(slot);
  searchState.runningWorkers.fetch_sub(1);
}

char FoldAsciiCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Until workers can be asked to give up (a Stop during a large file), every file is read to its
// first match or its end.
const std::atomic<bool> kNeverGiveUp = false;

}  // namespace

void StartSlotWorker(int32_t slot) {
  searchState.runningWorkers.fetch_add(1);
  if (!StartDetachedThread(RunWorker, slot)) {
    // The scan counts this worker as started and waits for its report, so it must still come.
    searchState.runningWorkers.fetch_sub(1);
    SearchSlotFile(slot);
  }
}

void SearchSlotFile(int32_t slot) {
  // The scans change a slot's text only once its worker has reported, so no copy is needed.
  const std::string& slotText = searchState.slotPaths[slot - 1];
  // Taken at Start and left alone until every worker of the search has reported.
  const std::string& folder = searchState.scannedFolder;
  const bool isFullPath = slotText.find(kPathSeparator) != std::string::npos;
  const std::string joinedPath = isFullPath ? std::string() : folder + slotText;
  const std::string& path = isFullPath ? slotText : joinedPath;

  {
    ReadOnlyFile file(path);
    const auto readBlock = [&file](char* destination, int64_t size) {
      return file.Read(destination, size);
    };
    if (file.IsOpen()) {
      if (const std::optional<uint64_t> matchOffset = FindFirstMatchOffset(
              readBlock, searchState.slotBuffers[slot - 1],
              static_cast<size_t>(searchState.blockSize), searchState.patternBytes, kNeverGiveUp))
        AppendResult(DisplayedPath(slotText, folder), *matchOffset);
    }
  }

  ReportWorkerFinished();
}

std::string DisplayedPath(const std::string& path, const std::string& folder) {
  if (folder.empty() || path.size() < folder.size()) return path;
  for (size_t i = 0; i < folder.size(); ++i) {
    if (FoldAsciiCase(path[i]) != FoldAsciiCase(folder[i])) return path;
  }
  return path.substr(folder.size());
}
