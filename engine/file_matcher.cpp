#include "engine/file_matcher.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/batch_wait.h"
#include "engine/block_search.h"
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

// Reads `file` block by block into `buffer` until `pattern` turns up. Each block is searched
// together with the last (pattern length - 1) bytes before it, so an occurrence that straddles
// two blocks, or is longer than a block, is still found; reading stops in the block where the
// first occurrence ends.
bool FileContains(ReadOnlyFile& file, ByteBuffer& buffer, size_t blockSize,
                  std::string_view pattern) {
  const size_t carryLimit = pattern.empty() ? 0 : pattern.size() - 1;
  if (buffer.size() < carryLimit + blockSize) buffer.resize(carryLimit + blockSize);
  size_t carried = 0;
  for (;;) {
    const int64_t got = file.Read(buffer.data() + carried, static_cast<int64_t>(blockSize));
    if (got <= 0) return false;
    const size_t filled = carried + static_cast<size_t>(got);
    if (FindPattern(std::string_view(buffer.data(), filled), pattern) != nullptr) return true;
    // Read fills a whole block unless the file ended; asking again would only return 0.
    if (static_cast<size_t>(got) < blockSize) return false;
    carried = std::min(carryLimit, filled);
    std::memmove(buffer.data(), buffer.data() + filled - carried, carried);
  }
}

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
    if (file.IsOpen() &&
        FileContains(file, searchState.slotBuffers[slot - 1],
                     static_cast<size_t>(searchState.blockSize), searchState.patternBytes)) {
      AppendResult(DisplayedPath(slotText, folder));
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
