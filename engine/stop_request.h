#pragma once

#include <cstdint>

// What a click on Stop does to a search: the scan ends at its next check of stopRequested, the
// workers give up after the block they are reading, and from then on the search waits a short
// while at most for a worker or a listing.

// How long a search still waits for its workers and its listing once Stop was clicked. Those that
// have not reported by then (a read from a dead network share) are left behind, so that Stop
// gives the window back within a second whatever the files.
inline constexpr int32_t kStopGraceMs = 700;

// Asks the running search, if any, to end.
void RequestStop();

// Forgets a Stop that no scan acted on (clicked while idle, or during a subfolder scan's last
// batch): it belongs to no running search and must not cut the next one short.
void ClearStopRequest();

// Whether Stop was clicked during this search longer ago than kStopGraceMs.
bool StopGraceIsOver();

// Workers of the search end after the block they are reading. Only once the search is prepared.
void GiveUpReads();
