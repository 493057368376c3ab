#include "tests/support/stall_cases.h"

#include <fstream>

#include "engine/search_state.h"

const std::vector<StallCase>& StallCases() {
  static const std::vector<StallCase> cases = {
      {"HangAfterTheFirstFile", "hang-after-first", false, true, true, false, {"a.txt", "c.txt"}},
      {"HangAsTheFirstFile", "hang-first", false, true, true, false, {"b.txt"}},
      {"HangThatIgnoresInterrupts",
       "hang-ignoring-interrupts",
       false,
       true,
       false,
       false,
       {"a.txt"}},
      {"CrawlAsTheFirstFile", "crawl-first", false, false, true, false, {"b.txt"}},
      {"CrawlInASubfolderSearch",
       "crawl-in-subfolder",
       true,
       false,
       true,
       false,
       {"a.txt", "sub/z.txt"}},
      {"ListingThatHangs", "listing-hangs", true, true, true, true, {"a.txt"}},
      {"ListingOfTheFolderItselfHangs",
       "listing-of-the-folder-hangs",
       false,
       true,
       false,
       true,
       {}},
  };
  return cases;
}

std::vector<StallRun> StallRuns() {
  std::vector<StallRun> runs;
  for (const StallCase& stall : StallCases()) {
    runs.push_back({stall, 0});
    runs.push_back({stall, 4});
  }
  return runs;
}

std::string StallRunName(const StallRun& run) {
  return std::string(run.stall.name) + "With" +
         std::to_string(ThreadCountChoices[run.threadCountIndex].maxThreads);
}

#ifndef _WIN32
std::vector<std::string> StallCaseEntries() {
  std::vector<std::string> entries;
  std::ifstream file(VELQUIST_STALL_CASES_FILE);
  for (std::string line; std::getline(file, line);)
    if (!line.empty()) entries.push_back(line);
  return entries;
}
#endif
