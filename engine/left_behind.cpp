#include "engine/left_behind.h"

#include <utility>
#include <vector>

#include "engine/flat_scan.h"
#include "engine/search_state.h"
#include "platform/timing.h"

void LeaveThreadBehind(std::function<bool()> interruptUnlessEnded) {
  if (!interruptUnlessEnded()) return;
  searchState.leftBehind.push_back(std::move(interruptUnlessEnded));
  searchState.leftBehindTick = TickMs();
}

void ReinterruptLeftBehind() {
  if (searchState.leftBehind.empty() ||
      ElapsedMs(searchState.leftBehindTick, TickMs()) < kReinterruptMs)
    return;
  InterruptLeftBehindNow();
}

void InterruptLeftBehindNow() {
  std::erase_if(searchState.leftBehind, [](const std::function<bool()>& interruptUnlessEnded) {
    return !interruptUnlessEnded();
  });
  searchState.leftBehindTick = TickMs();
}
