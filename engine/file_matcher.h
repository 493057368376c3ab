#pragma once

#include <cstdint>

// Starts a detached worker thread that searches the file of slot `slot` (1-based) as
// SearchSlotFile does. The caller counts the worker as started when this returns; if no thread can
// be made, the file is searched here instead.
void StartSlotWorker(int32_t slot);

// Searches the file of slot `slot` for the search's pattern on the calling thread, appends one
// result row on the first match, and ends by reporting to its batch, whatever happened to the file.
void SearchSlotFile(int32_t slot);
