#pragma once

// The operations the engine calls on the window. The program's window (ui/) defines them; the
// engine tests link a fake that records what the engine did.

#include <cstdint>
#include <string>

// The controls the engine reads or switches.
enum class WindowControl {
  图形按钮开始,
  图形按钮停止,
  文本查找框,
  组合框_单线内存,
  组合框_最大线程组,
  选择框_含子目录,
};

// The content of 文本查找框, as UTF-8.
std::string GetSearchText();
// The 0-based selected item of a drop-down list, -1 when none is selected.
int32_t GetChoiceIndex(WindowControl dropDown);
bool IsChecked(WindowControl checkBox);
// A disabled button delivers no click.
void SetEnabled(WindowControl control, bool enabled);

void ClearResults();
// Adds a row at the end of the result list. Callable from any thread; when it returns, the row is
// counted by CountResults. `caption` is a native path (raw bytes on POSIX, UTF-8 on Windows);
// `matchOffset` is the byte offset of the first match in the file, which the row's tip shows.
void AppendResult(const std::string& caption, uint64_t matchOffset = 0);
int32_t CountResults();

// Replaces part 0 (messages) or part 1 (count of examined files) of the status bar. UTF-8.
void SetStatusText(int32_t part, const std::string& text);

// Tells, beside part 0 of the status bar, that `count` files or folders of the search were not
// searched: the system's small warning icon, and `tip` as part 0's tip (also for assistive
// tools). A count of 0 takes both away.
void ShowUnsearchedNotice(int64_t count, const std::string& tip);

// Handles every pending event of the window's thread, then returns without waiting for more.
void PumpMessages();
// The sleep of a batch wait: returns after `maxMilliseconds`, or earlier as soon as a worker
// called WakeWorkerWait or handed over a row since the last wait.
void WaitForWorkerReport(int32_t maxMilliseconds);
// Ends a WaitForWorkerReport that runs or the next one that starts. Callable from any thread.
void WakeWorkerWait();

void SoundBeep();

// A search runs: the window shows it outside itself too (Windows: busy progress on its taskbar
// button), as a long search goes on while the user works elsewhere.
void ShowSearchRunning();
// The search ended: that sign goes, and a window that is not the active one asks for the user's
// attention until they come back to it (Windows: its taskbar button flashes).
void ShowSearchEnded();

// Shows `message` in an error box and ends the program with a non-zero exit code.
[[noreturn]] void ShowFatalError(const std::string& message);
