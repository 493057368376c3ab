// Runs one whole search with the real engine (Start click, scans, workers, batch wait) behind a
// headless window, and prints what the result list would show.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "bench/headless_window.h"
#include "engine/block_search.h"
#include "engine/commands.h"
#include "engine/search_state.h"
#include "engine/window_ops.h"
#include "platform/file_reader.h"
#include "platform/folder_listing.h"
#include "platform/path_separator.h"
#include "platform/threads.h"

namespace {

struct Options {
  std::string folder;
  bool list = false;
  bool count = false;
  bool time = false;
  bool breakdown = false;
  bool floor = false;
};

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: bench_search [--flat] [--block-index N] [--threads-index N] [--list]\n"
               "                    [--count] [--time] [--breakdown] [--floor] FOLDER TEXT\n"
               "  --flat             search FOLDER only, not its subfolders\n"
               "  --block-index N    block size choice (0 = 256K, 1 = 512k, 2 = 1M, 3 = 2M,\n"
               "                     4 = 10M, 5 = 1K); default 0\n"
               "  --threads-index N  files at once (0 = 1, 1 = 2, 2 = 5, 3 = 10, 4 = 20);\n"
               "                     default 4\n"
               "  --list             print each result as the list shows it, one per line\n"
               "  --count            print the number of results\n"
               "  --time             print the search's wall time and batch waits to stderr\n"
               "  --breakdown        also time listing, reading and thread start-up alone\n"
               "  --floor            search nothing: only time starting and awaiting as many\n"
               "                     empty threads as the search would start, in its batches\n");
  std::exit(2);
}

Options ParseCommandLine(int argc, char** argv) {
  Options options;
  std::vector<std::string> operands;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    auto number = [&] {
      if (++i >= argc) Usage();
      return std::atoi(argv[i]);
    };
    if (argument == "--flat") {
      headlessControls.includeSubfolders = false;
    } else if (argument == "--block-index") {
      headlessControls.blockSizeIndex = number();
    } else if (argument == "--threads-index") {
      headlessControls.threadCountIndex = number();
    } else if (argument == "--list") {
      options.list = true;
    } else if (argument == "--count") {
      options.count = true;
    } else if (argument == "--time") {
      options.time = true;
    } else if (argument == "--breakdown") {
      options.breakdown = options.time = true;
    } else if (argument == "--floor") {
      options.floor = true;
    } else if (argument == "--") {
      operands.insert(operands.end(), argv + i + 1, argv + argc);
      break;
    } else if (argument.starts_with("--")) {
      Usage();
    } else {
      operands.push_back(argument);
    }
  }
  if (operands.size() != 2) Usage();
  options.folder = operands[0];
  // The folder chooser stores the folder ending in the separator.
  if (options.folder.empty() || options.folder.back() != kPathSeparator)
    options.folder += kPathSeparator;
  headlessControls.searchText = operands[1];
  headlessControls.keepRows = options.list;
  return options;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The files the subfolder scan would search, in its order, found with the same listing calls.
std::vector<std::string> ListLikeTheScan(const std::string& top, bool includeSubfolders) {
  std::vector<std::string> files;
  std::vector<std::string> pending{top};
  FindState listing;
  while (!pending.empty()) {
    std::string folder = pending.back();
    pending.pop_back();
    if (folder.back() != kPathSeparator) folder += kPathSeparator;
    const std::string pattern = folder + "*.*";
    if (includeSubfolders) {
      for (std::string name = FindFirstEntry(listing, pattern, EntryFilter::Folders); !name.empty();
           name = FindNextEntry(listing, EntryFilter::Folders)) {
        if (name != "." && name != "..") pending.push_back(folder + name);
      }
    }
    for (std::string name = FindFirstEntry(listing, pattern, EntryFilter::AllFiles); !name.empty();
         name = FindNextEntry(listing, EntryFilter::AllFiles)) {
      files.push_back(folder + name);
    }
  }
  CloseFindState(listing);
  return files;
}

int32_t ReadAndMatch(const std::vector<std::string>& files, const std::string& pattern,
                     size_t blockSize) {
  std::vector<char> buffer(blockSize + pattern.size());
  int32_t matched = 0;
  for (const std::string& path : files) {
    ReadOnlyFile file(path);
    size_t carried = 0;
    for (;;) {
      const int64_t got = file.Read(buffer.data() + carried, static_cast<int64_t>(blockSize));
      if (got <= 0) break;
      const size_t filled = carried + static_cast<size_t>(got);
      if (FindPattern(std::string_view(buffer.data(), filled), pattern) != nullptr) {
        ++matched;
        break;
      }
      if (got < static_cast<int64_t>(blockSize)) break;
      carried = std::min(pattern.size() - 1, filled);
      std::memmove(buffer.data(), buffer.data() + filled - carried, carried);
    }
  }
  return matched;
}

std::mutex emptyMutex;
std::condition_variable emptySignal;
int32_t emptyFinished = 0;

void EmptyWorker(intptr_t) {
  std::lock_guard lock(emptyMutex);
  ++emptyFinished;
  emptySignal.notify_one();
}

// Starts `total` threads that do nothing, `perBatch` at a time, each batch awaited like a scan's.
void StartEmptyThreads(size_t total, int32_t perBatch) {
  for (size_t started = 0; started < total;) {
    int32_t batch = 0;
    {
      std::lock_guard lock(emptyMutex);
      emptyFinished = 0;
    }
    for (; batch < perBatch && started < total; ++batch, ++started) {
      if (!StartDetachedThread(EmptyWorker, batch)) EmptyWorker(batch);
    }
    std::unique_lock lock(emptyMutex);
    emptySignal.wait(lock, [&] { return emptyFinished == batch; });
  }
}

int32_t FilesAtOnce() { return ThreadCountChoices[headlessControls.threadCountIndex].maxThreads; }

// What the search cannot go below: one thread started and awaited per file, in its batches, by a
// thread at the workers' priority, as the search starts them.
double FloorMs(size_t fileCount) {
  const WorkerPriorityScope asTheWorkers;
  const auto start = std::chrono::steady_clock::now();
  StartEmptyThreads(fileCount, FilesAtOnce());
  return MillisecondsSince(start);
}

void PrintFloor(const Options& options) {
  const size_t fileCount =
      ListLikeTheScan(options.folder, headlessControls.includeSubfolders).size();
  std::fprintf(stderr, "floor: %.1f ms for %zu empty threads %d at a time\n", FloorMs(fileCount),
               fileCount, FilesAtOnce());
}

void PrintBreakdown(const Options& options, double searchMs) {
  const size_t blockSize =
      static_cast<size_t>(BlockSizeChoices[headlessControls.blockSizeIndex].blockSize);
  auto start = std::chrono::steady_clock::now();
  const std::vector<std::string> files =
      ListLikeTheScan(options.folder, headlessControls.includeSubfolders);
  const double listMs = MillisecondsSince(start);

  start = std::chrono::steady_clock::now();
  const int32_t matched = ReadAndMatch(files, headlessControls.searchText, blockSize);
  const double readMs = MillisecondsSince(start);

  const double threadMs = FloorMs(files.size());

  std::fprintf(stderr,
               "breakdown: search %.1f ms; alone, on one thread: listing %.1f ms (%zu files), "
               "open+read+match %.1f ms (%d found), starting and awaiting %zu empty threads "
               "%d at a time %.1f ms\n",
               searchMs, listMs, files.size(), readMs, matched, files.size(), FilesAtOnce(),
               threadMs);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseCommandLine(argc, argv);
  if (options.floor) {
    PrintFloor(options);
    return 0;
  }

  InitSearchState();
  searchState.searchLock = CreateSearchLock();
  searchState.searchFolder = options.folder;

  const auto start = std::chrono::steady_clock::now();
  MarkSearchStart();
  OnStartClick();
  const double searchMs = MillisecondsSince(start);
  const HeadlessTally tally = TakeTally();

  if (options.list) {
    for (const std::string& row : TakeRows()) {
      std::fwrite(row.data(), 1, row.size(), stdout);
      std::fputc('\n', stdout);
    }
  }
  if (options.count) std::printf("%d\n", CountResults());
  if (options.time) {
    std::fprintf(stderr,
                 "search: %.1f ms, of which preparing %.1f ms; %lld batch waits %.1f ms, %lld "
                 "pumps; %lld not searched\n",
                 searchMs, tally.prepareNanoseconds / 1e6, static_cast<long long>(tally.waitCount),
                 tally.waitNanoseconds / 1e6, static_cast<long long>(tally.pumpCount),
                 static_cast<long long>(tally.unsearchedCount));
  }
  if (options.breakdown) PrintBreakdown(options, searchMs);
  std::fflush(stdout);
  // Workers may still be running past their report; end without freeing what they use.
  std::_Exit(0);
}
