#pragma once

#include <cstdint>
#include <string>

// Starts a detached worker thread that runs SearchSlotFile(slot). The caller counts the worker as
// started when this returns; if no thread can be made, the file is searched here instead.
void StartSlotWorker(int32_t slot);

// Searches the file of slot `slot` (1-based) for searchState.patternBytes, appends one result row
// on the first match, and ends by adding 1 to finishedCount, whatever happened to the file.
void SearchSlotFile(int32_t slot);

// `path` without a leading `folder` (letter case ignored), as the result list shows it.
std::string DisplayedPath(const std::string& path, const std::string& folder);
