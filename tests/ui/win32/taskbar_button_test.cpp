// The taskbar button during and after a search: busy progress while it runs, none once it ended,
// and flashing when it ended behind another window. Wine's taskbar draws neither, so the window's
// requests are recorded; the shell's own object is checked to take them.

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "tests/support/temp_tree.h"
#include "tests/ui/win32/window_test_fixture.h"
#include "ui/win32/main_window.h"
#include "ui/win32/taskbar_button.h"

namespace {

struct TaskbarRequests {
  std::vector<std::pair<HWND, TBPFLAG>> progress;
  std::vector<FLASHWINFO> flashes;
};

class RecordingTaskbarButton : public TaskbarButton {
 public:
  explicit RecordingTaskbarButton(TaskbarRequests& requests) : requests_(requests) {}
  bool SetProgressState(HWND window, TBPFLAG state) override {
    requests_.progress.emplace_back(window, state);
    return true;
  }
  void Flash(const FLASHWINFO& flash) override { requests_.flashes.push_back(flash); }

 private:
  TaskbarRequests& requests_;
};

// A top-level window of another program, as far as MainWindow can tell.
struct OtherWindow {
  OtherWindow()
      : handle(CreateWindowExW(0, L"STATIC", L"elsewhere", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                               200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {}
  ~OtherWindow() { DestroyWindow(handle); }
  OtherWindow(const OtherWindow&) = delete;
  OtherWindow& operator=(const OtherWindow&) = delete;
  const HWND handle;
};

class TaskbarButtonTest : public testing::TestWithParam<bool> {};

TEST_P(TaskbarButtonTest, ShowsProgressWhileSearchingAndFlashesOnlyWhenEndedBehindAnother) {
  const bool endsBehindAnother = GetParam();
  TempTree tree;
  tree.AddFiles({{"a.txt", "needle"}, {"b.txt", "nothing"}});
  OpenWindow window;
  ChooseFolder(WithoutSeparator(tree));
  TaskbarRequests requests;
  mainWindow->taskbarButton = std::make_unique<RecordingTaskbarButton>(requests);
  OtherWindow other;
  std::vector<std::pair<HWND, TBPFLAG>> progressDuringSearch;
  bool otherInFront = false;
  // The user turns to another window while the search runs.
  RunFromMessageLoop([&] {
    progressDuringSearch = requests.progress;
    if (endsBehindAnother) SetForegroundWindow(other.handle);
    otherInFront = GetForegroundWindow() == other.handle;
  });

  SearchFromControls("needle", false);

  ASSERT_EQ(SummaryCount(mainWindow->status.Text(0)), 1);
  ASSERT_EQ(otherInFront, endsBehindAnother);
  const std::vector<std::pair<HWND, TBPFLAG>> indeterminate = {
      {window.Handle(), TBPF_INDETERMINATE}};
  EXPECT_EQ(progressDuringSearch, indeterminate);
  const std::vector<std::pair<HWND, TBPFLAG>> busyThenNone = {{window.Handle(), TBPF_INDETERMINATE},
                                                              {window.Handle(), TBPF_NOPROGRESS}};
  EXPECT_EQ(requests.progress, busyThenNone);
  if (endsBehindAnother) {
    ASSERT_EQ(requests.flashes.size(), 1u);
    const FLASHWINFO& flash = requests.flashes[0];
    EXPECT_EQ(flash.cbSize, sizeof(FLASHWINFO));
    EXPECT_EQ(flash.hwnd, window.Handle());
    EXPECT_EQ(flash.dwFlags, static_cast<DWORD>(FLASHW_ALL | FLASHW_TIMERNOFG));
    // Flashing on until the window comes to the front, at the system's own rate.
    EXPECT_EQ(flash.uCount, 0u);
    EXPECT_EQ(flash.dwTimeout, 0u);
  } else {
    EXPECT_TRUE(requests.flashes.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Front, TaskbarButtonTest, testing::Values(false, true),
                         [](const auto& info) {
                           return info.param ? "EndsBehindAnotherWindow" : "EndsInFront";
                         });

// The shell's object is made from the right identifiers and takes both states for the window.
TEST(SystemTaskbarButton, TakesBusyAndNoProgressForTheWindow) {
  OpenWindow window;
  const std::unique_ptr<TaskbarButton> shell = SystemTaskbarButton();
  EXPECT_TRUE(shell->SetProgressState(window.Handle(), TBPF_INDETERMINATE));
  EXPECT_TRUE(shell->SetProgressState(window.Handle(), TBPF_NOPROGRESS));
}

}  // namespace
