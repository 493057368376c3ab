#include "engine/stop_request.h"

#include "engine/search_state.h"
#include "engine/search_terms.h"
#include "platform/timing.h"

void RequestStop() {
  searchState.stopRequested = 1;
  if (!searchState.stopClicked) {
    searchState.stopClicked = true;
    searchState.stopTick = TickMs();
  }
  // A large or slow file must not hold the Stop.
  if (searchState.terms != nullptr) GiveUpReads();
}

void ClearStopRequest() {
  searchState.stopRequested = 0;
  searchState.stopClicked = false;
}

bool StopGraceIsOver() {
  return searchState.stopClicked && ElapsedMs(searchState.stopTick, TickMs()) >= kStopGraceMs;
}

void GiveUpReads() { searchState.terms->giveUp = true; }
