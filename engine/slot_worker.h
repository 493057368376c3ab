#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/byte_buffer.h"
#include "engine/search_terms.h"
#include "engine/unsearched_files.h"
#include "platform/threads.h"

// One worker and everything it uses, shared by the worker and the scan that started it: a worker
// left behind after Stop owns its file's text, its block and its search's terms, so nothing a
// later search re-creates or frees is ever touched by it.
struct SlotWorker {
  std::shared_ptr<SearchTerms> terms;
  std::string slotText;
  std::shared_ptr<ByteBuffer> block;
  // The batch whose count this worker's report adds to (searchState.currentBatch when started).
  uint32_t batch = 0;
  // Under searchLock: the worker hands its row to the window, which takes it; it has reported,
  // so its thread may be gone.
  bool appending = false;
  bool reported = false;
  // Under searchLock: the report counted for its batch, so what it found out about its file
  // belongs to the search.
  bool counted = false;
  // Written by the worker before it reports: why its file was not searched, if it was not.
  std::optional<UnsearchedReason> unsearched;
  // Window's thread only: the worker's thread, to interrupt it when it is left behind.
  RunningThread thread;
};
