#pragma once

#include <cstdint>
#include <memory>

#include "engine/search_state.h"
#include "platform/file_system_redirection.h"
#include "platform/threads.h"

namespace search_thread_detail {

template <class Shared, void (*Run)(Shared&)>
void RunSharing(intptr_t argument) {
  const std::unique_ptr<std::shared_ptr<Shared>> share(
      reinterpret_cast<std::shared_ptr<Shared>*>(argument));
  {
    const NativeFileSystemScope nativeFileSystem;
    Run(**share);
  }
  searchState.runningWorkers.fetch_sub(1);
}

}  // namespace search_thread_detail

// Starts a detached thread of a search that runs Run(*shared) and holds a share of `shared` until
// it returns: what it uses stays alive even when the search has left it behind. It counts in
// runningWorkers meanwhile, so the state it reaches is never released under it. It lists and reads
// the folders as they are, without a 32-bit program's redirection (NativeFileSystemScope). False,
// with nothing run, when no thread could be made.
template <class Shared, void (*Run)(Shared&)>
bool StartSearchThread(const std::shared_ptr<Shared>& shared, RunningThread* started) {
  auto share = std::make_unique<std::shared_ptr<Shared>>(shared);
  searchState.runningWorkers.fetch_add(1);
  if (!StartDetachedThread(search_thread_detail::RunSharing<Shared, Run>,
                           reinterpret_cast<intptr_t>(share.get()), started)) {
    searchState.runningWorkers.fetch_sub(1);
    return false;
  }
  share.release();  // the thread owns it now
  return true;
}
