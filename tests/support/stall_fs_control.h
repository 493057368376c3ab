#pragma once

#include <string>
#include <string_view>

#include "tests/support/stall_fs_entries.h"
#include "tests/support/stall_fs_gate.h"

// What reading the control file gives, one "key value" line each, for tests to time their actions:
//   blocked N           requests waiting for a release now (reads of hang files, hangdir listings)
//   crawling N          reads of crawl files being throttled now
//   released-all 0|1    whether "release-all" was written
//   entry CALLS ACTIVE NAME
//                       for each stalled path: the reads (files) or listings (folders) it
//                       received, those being served now, and its name as the command line gave
//                       it (a folder's with a trailing '/')
std::string ControlReport(const StallTree& tree, const StallGate& gate);

// Runs a command written to the control file, "release" or "release-all" (surrounding white space,
// such as the line end of `echo`, ignored); false when the text is no command.
bool RunControlCommand(std::string_view text, StallGate& gate);
