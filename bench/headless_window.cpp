#include "bench/headless_window.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "engine/window_ops.h"

HeadlessControls headlessControls;

namespace {

std::mutex rowsMutex;
std::vector<std::string> rows;
int32_t rowCount = 0;

std::mutex wakeMutex;
std::condition_variable wakeSignal;
bool wakePending = false;
// Set while the window's thread sleeps, so a worker skips the notify when nobody waits.
bool waiting = false;

// Window's thread only.
HeadlessTally tally;
std::string statusTexts[2];
std::chrono::steady_clock::time_point searchStart;

int64_t NanosecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                              start)
      .count();
}

}  // namespace

void MarkSearchStart() { searchStart = std::chrono::steady_clock::now(); }

HeadlessTally TakeTally() { return std::exchange(tally, HeadlessTally{}); }

std::vector<std::string> TakeRows() {
  std::lock_guard lock(rowsMutex);
  return std::exchange(rows, {});
}

std::string StatusText(int32_t part) { return statusTexts[part]; }

std::string GetSearchText() { return headlessControls.searchText; }

int32_t GetChoiceIndex(WindowControl dropDown) {
  return dropDown == WindowControl::组合框_单线内存 ? headlessControls.blockSizeIndex
                                                    : headlessControls.threadCountIndex;
}

bool IsChecked(WindowControl) { return headlessControls.includeSubfolders; }

void SetEnabled(WindowControl, bool) {}

void ClearResults() {
  tally.prepareNanoseconds = NanosecondsSince(searchStart);
  std::lock_guard lock(rowsMutex);
  rows.clear();
  rowCount = 0;
}

void AppendResult(const std::string& caption, uint64_t) {
  {
    std::lock_guard lock(rowsMutex);
    if (headlessControls.keepRows) rows.push_back(caption);
    ++rowCount;
  }
  WakeWorkerWait();
}

int32_t CountResults() {
  std::lock_guard lock(rowsMutex);
  return rowCount;
}

void SetStatusText(int32_t part, const std::string& text) { statusTexts[part] = text; }

void ShowUnsearchedNotice(int64_t count, const std::string&) { tally.unsearchedCount = count; }

void PumpMessages() { ++tally.pumpCount; }

void WaitForWorkerReport(int32_t maxMilliseconds) {
  const auto start = std::chrono::steady_clock::now();
  {
    std::unique_lock lock(wakeMutex);
    waiting = true;
    wakeSignal.wait_for(lock, std::chrono::milliseconds(maxMilliseconds),
                        [] { return wakePending; });
    waiting = false;
    wakePending = false;
  }
  ++tally.waitCount;
  tally.waitNanoseconds += NanosecondsSince(start);
}

void WakeWorkerWait() {
  bool sleeping;
  {
    std::lock_guard lock(wakeMutex);
    wakePending = true;
    sleeping = waiting;
  }
  if (sleeping) wakeSignal.notify_one();
}

void SoundBeep() {}

void ShowSearchRunning() {}

void ShowSearchEnded() {}

void ShowFatalError(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(EXIT_FAILURE);
}
