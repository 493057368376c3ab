#include "tests/support/fake_window.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/search_state.h"
#include "platform/file_system_redirection.h"

FakeWindow fakeWindow;

namespace {

// What workers touch. A detached worker may still be returning from its report when a test
// program ends, so this is never destroyed.
struct SharedWithWorkers {
  std::mutex rowsMutex;
  std::vector<ResultRow> rows;
  std::mutex wakeMutex;
  std::condition_variable wakeSignal;
  bool wakePending = false;
  std::atomic<int32_t> wakeCount = 0;
};

SharedWithWorkers& shared = *new SharedWithWorkers;
std::mutex& rowsMutex = shared.rowsMutex;
std::vector<ResultRow>& rows = shared.rows;
std::mutex& wakeMutex = shared.wakeMutex;
std::condition_variable& wakeSignal = shared.wakeSignal;
bool& wakePending = shared.wakePending;
std::atomic<int32_t>& wakeCount = shared.wakeCount;

const char* ControlName(WindowControl control) {
  switch (control) {
    case WindowControl::图形按钮开始: return "图形按钮开始";
    case WindowControl::图形按钮停止: return "图形按钮停止";
    case WindowControl::文本查找框: return "文本查找框";
    case WindowControl::组合框_单线内存: return "组合框_单线内存";
    case WindowControl::组合框_最大线程组: return "组合框_最大线程组";
    case WindowControl::选择框_含子目录: return "选择框_含子目录";
  }
  return "?";
}

}  // namespace

void ResetFakeWindow() {
  fakeWindow = FakeWindow{};
  wakeCount = 0;
  std::lock_guard lock(rowsMutex);
  rows.clear();
}

std::vector<ResultRow> ResultRows() {
  std::lock_guard lock(rowsMutex);
  return rows;
}

std::vector<std::string> ResultCaptions() {
  std::vector<std::string> captions;
  for (const ResultRow& row : ResultRows()) captions.push_back(row.caption);
  return captions;
}

std::vector<std::string> CallsStartingWith(const std::string& prefix) {
  std::vector<std::string> matching;
  for (const std::string& call : fakeWindow.calls)
    if (call.rfind(prefix, 0) == 0) matching.push_back(call);
  return matching;
}

std::string GetSearchText() { return fakeWindow.searchText; }

int32_t GetChoiceIndex(WindowControl dropDown) {
  return dropDown == WindowControl::组合框_单线内存 ? fakeWindow.blockSizeIndex
                                                    : fakeWindow.threadCountIndex;
}

bool IsChecked(WindowControl) { return fakeWindow.includeSubfolders; }

void SetEnabled(WindowControl control, bool enabled) {
  fakeWindow.enabled[control] = enabled;
  fakeWindow.calls.push_back(std::string("SetEnabled ") + ControlName(control) + " " +
                             (enabled ? "1" : "0"));
}

void ClearResults() {
  fakeWindow.calls.push_back("ClearResults");
  std::lock_guard lock(rowsMutex);
  rows.clear();
}

void AppendResult(const std::string& caption, uint64_t matchOffset) {
  {
    std::lock_guard lock(rowsMutex);
    rows.push_back(
        {caption, matchOffset, std::this_thread::get_id(), NativeFileSystemScope::Active()});
  }
  WakeWorkerWait();
}

int32_t CountResults() {
  std::lock_guard lock(rowsMutex);
  return static_cast<int32_t>(rows.size());
}

void SetStatusText(int32_t part, const std::string& text) {
  fakeWindow.statusText[part] = text;
  fakeWindow.calls.push_back("SetStatusText " + std::to_string(part) + " " + text);
}

void ShowUnsearchedNotice(int64_t count, const std::string& tip) {
  fakeWindow.unsearchedCount = count;
  fakeWindow.unsearchedTip = tip;
  fakeWindow.calls.push_back("ShowUnsearchedNotice " + std::to_string(count));
}

void PumpMessages() {
  ++fakeWindow.pumpCount;
  if (fakeWindow.onPump) fakeWindow.onPump();
}

void WaitForWorkerReport(int32_t maxMilliseconds) {
  std::unique_lock lock(wakeMutex);
  wakeSignal.wait_for(lock, std::chrono::milliseconds(maxMilliseconds), [] { return wakePending; });
  wakePending = false;
}

int32_t WakeCount() { return wakeCount; }

void WakeWorkerWait() {
  ++wakeCount;
  {
    std::lock_guard lock(wakeMutex);
    wakePending = true;
  }
  wakeSignal.notify_one();
}

void SoundBeep() { fakeWindow.calls.push_back("SoundBeep"); }

void ShowSearchRunning() { fakeWindow.calls.push_back("ShowSearchRunning"); }

void ShowSearchEnded() { fakeWindow.calls.push_back("ShowSearchEnded"); }

void ShowFatalError(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(EXIT_FAILURE);
}

void AwaitReturningWorkers() {
  while (searchState.runningWorkers > 0) std::this_thread::yield();
}
