#include "engine/commands.h"

#include "engine/flat_scan.h"
#include "engine/search_state.h"
#include "engine/subfolder_scan.h"
#include "engine/window_ops.h"
#include "platform/threads.h"

void OnStartClick() {
  // A Stop that no scan acted on (clicked while idle, or during a subfolder scan's last batch)
  // belongs to no running search and must not cut this one short.
  searchState.stopRequested = 0;
  if (!PrepareSearch()) return;

  // Read once: ticking the box during the search only affects the next one.
  const bool includeSubfolders = IsChecked(WindowControl::选择框_含子目录);
  {
    const WorkerPriorityScope asTheWorkers;
    if (includeSubfolders)
      RunSubfolderScan();
    else
      RunFlatScan();
  }

  SetEnabled(WindowControl::图形按钮停止, false);
  SetEnabled(WindowControl::图形按钮开始, true);
}

void OnStopClick() { searchState.stopRequested = 1; }
