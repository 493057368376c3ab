#include "ui/row_tip_reader.h"

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/search_state.h"
#include "platform/file_system_redirection.h"
#include "ui/result_actions.h"
#include "ui/row_tip.h"
#include "ui/window_ops.h"

// Owned by the reader and by every reading thread, so that a thread that outlives the reader
// (held up by a slow file) still finds it.
struct RowTipReader::Shared {
  std::mutex mutex;
  // The read whose tip is wanted; a reading thread with another number drops its tip.
  uint64_t currentRead = 0;
  std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
  std::optional<RowTip> ready;
  std::function<void()> arrived;

  // With `mutex` held: the read under way is cancelled and its tip forgotten.
  void CancelCurrent() {
    cancelled->store(true);
    ++currentRead;
    ready.reset();
  }
};

RowTipReader::RowTipReader(std::function<void()> arrived) : shared_(std::make_shared<Shared>()) {
  shared_->arrived = std::move(arrived);
}

RowTipReader::~RowTipReader() {
  const std::lock_guard lock(shared_->mutex);
  shared_->CancelCurrent();
  shared_->arrived = nullptr;
}

void RowTipReader::Read(int32_t row) {
  const std::lock_guard lock(shared_->mutex);
  shared_->CancelCurrent();
  if (row < 0 || row >= CountResults()) return;
  shared_->cancelled = std::make_shared<std::atomic<bool>>(false);
  // Copies: the next search replaces the folder and the text while this file may still be read.
  const auto read = [shared = shared_, cancelled = shared_->cancelled,
                     number = shared_->currentRead, row, path = ResultFilePath(row),
                     matchOffset = GetResultMatchOffset(row), pattern = searchState.patternBytes] {
    const NativeFileSystemScope nativeFileSystem;
    std::optional<std::string> text = RowTipText(path, matchOffset, pattern, *cancelled);
    const std::lock_guard lock(shared->mutex);
    if (!text || number != shared->currentRead) return;
    shared->ready = RowTip{row, std::move(*text)};
    if (shared->arrived) shared->arrived();
  };
  try {
    std::thread(read).detach();
  } catch (const std::system_error&) {
    // No thread to read with: the row shows no tip, and the window goes on.
  }
}

void RowTipReader::Cancel() {
  const std::lock_guard lock(shared_->mutex);
  shared_->CancelCurrent();
}

std::optional<RowTip> RowTipReader::Take() {
  const std::lock_guard lock(shared_->mutex);
  return std::exchange(shared_->ready, std::nullopt);
}
