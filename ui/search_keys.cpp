#include "ui/search_keys.h"

#include "engine/commands.h"
#include "ui/window_ops.h"

void OnSearchBoxEnter() {
  // Start is disabled while a search runs: Enter must not start another inside it.
  if (IsEnabled(WindowControl::图形按钮开始)) OnStartClick();
}

void OnEscapeKey() {
  // Stop is also enabled before the first search; only a disabled Start tells a search runs.
  if (IsEnabled(WindowControl::图形按钮停止) && !IsEnabled(WindowControl::图形按钮开始))
    OnStopClick();
}
