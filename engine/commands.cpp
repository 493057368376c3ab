#include "engine/commands.h"

#include "engine/flat_scan.h"
#include "engine/search_state.h"
#include "engine/stop_request.h"
#include "engine/subfolder_scan.h"
#include "engine/window_ops.h"
#include "platform/threads.h"

namespace {

// Shows the search outside the window from construction to destruction, so that no way out of
// OnStartClick leaves the sign behind.
struct SearchShownRunning {
  SearchShownRunning() { ShowSearchRunning(); }
  ~SearchShownRunning() { ShowSearchEnded(); }
  SearchShownRunning(const SearchShownRunning&) = delete;
  SearchShownRunning& operator=(const SearchShownRunning&) = delete;
};

// Raises a flag for as long as it lives.
class RaisedFlag {
 public:
  explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~RaisedFlag() { flag_ = false; }
  RaisedFlag(const RaisedFlag&) = delete;
  RaisedFlag& operator=(const RaisedFlag&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void OnStartClick() {
  // A search started inside this one would replace the slots under its running workers.
  if (searchState.startRunning) return;
  const RaisedFlag running(searchState.startRunning);
  ClearStopRequest();
  if (!PrepareSearch()) return;
  const SearchShownRunning shownRunning;

  // Read once: ticking the box during the search only affects the next one.
  const bool includeSubfolders = IsChecked(WindowControl::选择框_含子目录);
  {
    const WorkerPriorityScope asTheWorkers;
    if (includeSubfolders)
      RunSubfolderScan();
    else
      RunFlatScan();
  }
  // Workers left behind still reading a slow file end after their block.
  GiveUpReads();

  SetEnabled(WindowControl::图形按钮停止, false);
  SetEnabled(WindowControl::图形按钮开始, true);
}

void OnStopClick() { RequestStop(); }
