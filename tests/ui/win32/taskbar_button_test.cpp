// The taskbar button during and after a search: busy progress while it runs, none once it ended,
// and flashing when it ended behind another window; progress only once the shell said it made the
// button, and again whenever it makes it anew. Wine's taskbar draws neither and never says so, so
// the window's requests are recorded and the shell's message is sent by the test; the shell's own
// object is checked to take them.

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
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

// A top-level window styled as a dialog: one of another program, as far as MainWindow can tell,
// when it has no owner; one of MainWindow's own when MainWindow owns it.
struct TopLevelWindow {
  explicit TopLevelWindow(HWND owner)
      : handle(CreateWindowExW(0, L"STATIC", L"elsewhere", WS_POPUPWINDOW | WS_CAPTION | WS_VISIBLE,
                               0, 0, 200, 100, owner, nullptr, GetModuleHandleW(nullptr),
                               nullptr)) {}
  ~TopLevelWindow() { DestroyWindow(handle); }
  TopLevelWindow(const TopLevelWindow&) = delete;
  TopLevelWindow& operator=(const TopLevelWindow&) = delete;
  const HWND handle;
};

struct FrontCase {
  const char* name;
  // Which window the user turns to during the search: none (MainWindow stays in front), one that
  // MainWindow owns, or another program's.
  bool turnsAway;
  bool ownedByMainWindow;
  bool flashes;
};

class TaskbarButtonTest : public testing::TestWithParam<FrontCase> {};

// What the shell sends once the window's button stands on the taskbar, and again after Explorer
// restarted.
void ShellMadeTheButton() {
  SendMessageW(MainWindowHandle(), RegisterWindowMessageW(L"TaskbarButtonCreated"), 0, 0);
}

TEST_P(TaskbarButtonTest, ShowsProgressWhileSearchingAndFlashesOnlyWhenEndedBehindAnother) {
  const FrontCase& front = GetParam();
  TempTree tree;
  tree.AddFiles({{"a.txt", "needle"}, {"b.txt", "nothing"}});
  OpenWindow window;
  ChooseFolder(WithoutSeparator(tree));
  ShellMadeTheButton();
  TaskbarRequests requests;
  mainWindow->taskbarButton = std::make_unique<RecordingTaskbarButton>(requests);
  const TopLevelWindow other(front.ownedByMainWindow ? window.Handle() : nullptr);
  std::vector<std::pair<HWND, TBPFLAG>> progressDuringSearch;
  bool otherInFront = false;
  RunFromMessageLoop([&] {
    progressDuringSearch = requests.progress;
    if (front.turnsAway) SetForegroundWindow(other.handle);
    otherInFront = GetForegroundWindow() == other.handle;
  });

  SearchFromControls("needle", false);

  ASSERT_EQ(SummaryCount(mainWindow->status.Text(0)), 1);
  ASSERT_EQ(otherInFront, front.turnsAway);
  const std::vector<std::pair<HWND, TBPFLAG>> indeterminate = {
      {window.Handle(), TBPF_INDETERMINATE}};
  EXPECT_EQ(progressDuringSearch, indeterminate);
  const std::vector<std::pair<HWND, TBPFLAG>> busyThenNone = {{window.Handle(), TBPF_INDETERMINATE},
                                                              {window.Handle(), TBPF_NOPROGRESS}};
  EXPECT_EQ(requests.progress, busyThenNone);
  if (front.flashes) {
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

INSTANTIATE_TEST_SUITE_P(Front, TaskbarButtonTest,
                         testing::Values(FrontCase{"EndsInFront", false, false, false},
                                         FrontCase{"EndsBehindItsOwnDialog", true, true, false},
                                         FrontCase{"EndsBehindAnotherProgram", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TaskbarButton, ShowsProgressOnlyOnceTheShellMadeTheButtonAndAgainWhenItIsMadeAnew) {
  TempTree tree;
  tree.AddFiles({{"a.txt", "needle"}});
  OpenWindow window;
  ChooseFolder(WithoutSeparator(tree));
  TaskbarRequests requests;
  mainWindow->taskbarButton = std::make_unique<RecordingTaskbarButton>(requests);
  const HWND shown = window.Handle();
  using Requests = std::vector<std::pair<HWND, TBPFLAG>>;
  Requests beforeTheButton;
  Requests onceMade;
  Requests madeAnew;
  RunFromMessageLoop([&] {
    beforeTheButton = requests.progress;
    ShellMadeTheButton();
    onceMade = requests.progress;
    ShellMadeTheButton();
    madeAnew = requests.progress;
  });

  SearchFromControls("needle", false);

  EXPECT_EQ(beforeTheButton, Requests{});
  EXPECT_EQ(onceMade, (Requests{{shown, TBPF_INDETERMINATE}}));
  EXPECT_EQ(madeAnew, (Requests{{shown, TBPF_INDETERMINATE}, {shown, TBPF_INDETERMINATE}}));
  EXPECT_EQ(requests.progress, (Requests{{shown, TBPF_INDETERMINATE},
                                         {shown, TBPF_INDETERMINATE},
                                         {shown, TBPF_NOPROGRESS}}));
  // Explorer restarted after the search: the new button shows no progress either.
  ShellMadeTheButton();
  EXPECT_EQ(requests.progress.back(), std::make_pair(shown, TBPF_NOPROGRESS));
  EXPECT_EQ(requests.progress.size(), 4u);
}

// The shell's object is made from the right identifiers and takes both states for the window.
TEST(SystemTaskbarButton, TakesBusyAndNoProgressForTheWindow) {
  OpenWindow window;
  const std::unique_ptr<TaskbarButton> shell = SystemTaskbarButton();
  EXPECT_TRUE(shell->SetProgressState(window.Handle(), TBPF_INDETERMINATE));
  EXPECT_TRUE(shell->SetProgressState(window.Handle(), TBPF_NOPROGRESS));
}

}  // namespace
