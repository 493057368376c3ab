#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// The searches that a file system whose reads and listings hang or crawl must not hold, each in a
// folder of its own of one file system made from stall_cases.txt (a read that hangs until
// released, one that ignores interrupts, a 4 GiB file read at 20 MiB/s, a listing that hangs).
struct StallCase {
  const char* name;
  // The folder searched, below the file system's root.
  const char* folder;
  bool includeSubfolders;
  // Whether a call is still held when the search has ended: a crawling read gives up by itself
  // after its block.
  bool leavesACallBehind;
  // Whether that call gives up when interrupted (on POSIX; Windows under Wine cancels none).
  bool interruptible;
  // Whether the call held is a folder's listing, not a file's read.
  bool listingHangs;
  // The files of the case that hold the search text and are never held, as the list shows them
  // once the search ran to its end; a Stop may cut the search before some of them.
  std::vector<std::string> findable;
};

const std::vector<StallCase>& StallCases();

// A case searched with a number of files at once (an index into ThreadCountChoices).
struct StallRun {
  StallCase stall;
  int32_t threadCountIndex;
};
// Every case with one file at once and with twenty.
std::vector<StallRun> StallRuns();
// "HangAsTheFirstFileWith20", a test's name.
std::string StallRunName(const StallRun& run);
// GoogleTest prints a run by that name when a case fails.
inline void PrintTo(const StallRun& run, std::ostream* os) { *os << StallRunName(run); }

// The file system's entries, read from stall_cases.txt (POSIX only: the file system is made there).
std::vector<std::string> StallCaseEntries();
