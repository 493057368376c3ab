#pragma once

// A stand-in for the window: the tests set the controls' content here and read back what the
// engine and the window's routines did to the window.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/window_ops.h"

struct ResultRow {
  std::string caption;
  uint64_t matchOffset = 0;
  std::thread::id appendedBy;
  // Whether the appending thread listed and read without a 32-bit program's redirection.
  bool appendedInNativeFileSystem = false;
};

struct FakeWindow {
  // Content of the controls.
  std::string searchText;
  int32_t blockSizeIndex = 0;
  int32_t threadCountIndex = 4;
  bool includeSubfolders = false;

  // What the engine did, window's thread only, in order: "SetEnabled 图形按钮停止 1",
  // "ClearResults", "SoundBeep", "SetStatusText 0 <text>", ...
  std::vector<std::string> calls;
  // Controls not named here are enabled, as when the window opens.
  std::map<WindowControl, bool> enabled;
  std::string statusText[2];
  // The notice of files not searched: none while the count is 0.
  int64_t unsearchedCount = 0;
  std::string unsearchedTip;
  int32_t pumpCount = 0;
  // Runs inside every PumpMessages, as a click handled there would (e.g. OnStopClick).
  std::function<void()> onPump;

  // The window's own routines: the result list's current and selected rows, the folder box, what
  // runs while the menu "操作" is up (the routine of the item the user picks), the clipboard's
  // text and files.
  int32_t currentRow = -1;
  std::vector<int32_t> selectedRows;
  std::string folderBoxText;
  std::function<void()> onMenu;
  std::string clipboardText;
  std::vector<std::string> clipboardFiles;
};

extern FakeWindow fakeWindow;

// Puts the fake back to a window that was just opened, with no rows.
void ResetFakeWindow();
// The rows appended so far, from any thread, in order.
std::vector<ResultRow> ResultRows();
std::vector<std::string> ResultCaptions();
// How often WakeWorkerWait was called since the window was opened, from any thread.
int32_t WakeCount();
// The calls recorded whose text starts with `prefix`.
std::vector<std::string> CallsStartingWith(const std::string& prefix);
// Waits until every worker has returned, not only reported: the lock they use to the last must
// outlive them, into the next test and to the end of the test program.
void AwaitReturningWorkers();
