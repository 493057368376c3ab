// Closing the real program, in a child process: the maker's web page is handed to the shell, which
// has COM on the window's thread and is waited for, and the process ends with exit code 0, idle or
// in the middle of a search.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/win32/utf16.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/win32/window_test_fixture.h"
#include "ui/maker_web_page.h"

namespace {

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

constexpr DWORD kChildPatienceMs = 120000;

struct ChildResult {
  DWORD exitCode = STILL_ACTIVE;
  std::string output;
};

std::wstring Quoted(const std::wstring& argument) { return L"\"" + argument + L"\""; }

// A launcher started with `arguments`, writing into a pipe that only it holds.
struct Launcher {
  Handle process;
  Handle output;
  DWORD processId = 0;
};

Launcher StartLauncher(const std::wstring& arguments) {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return {};
  Launcher launcher;
  launcher.output.reset(readEnd);
  Handle writing(writeEnd);
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  std::wstring commandLine =
      Quoted(ProgramBesideThisOne(L"win32_close_launcher.exe")) + L" " + arguments;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process))
    return {};
  launcher.process.reset(process.hProcess);
  launcher.processId = process.dwProcessId;
  CloseHandle(process.hThread);
  return launcher;
}

// Runs the launcher with `arguments` and collects what it writes until it ends.
ChildResult RunLauncher(const std::wstring& arguments) {
  const Launcher launcher = StartLauncher(arguments);
  if (launcher.process == nullptr) return {};
  const HANDLE child = launcher.process.get();
  const HANDLE readEnd = launcher.output.get();

  // The launcher ends by itself in any case; this only keeps a broken one from stalling the tests.
  if (WaitForSingleObject(child, kChildPatienceMs) != WAIT_OBJECT_0) TerminateProcess(child, 255);
  ChildResult result;
  GetExitCodeProcess(child, &result.exitCode);
  // Its few lines fit the pipe's buffer, so it never waited for this reading.
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0)
    result.output.append(buffer, got);
  // Its stdout is in text mode.
  std::erase(result.output, '\r');
  return result;
}

struct CloseCase {
  const char* name;
  bool duringSearch;
  const char* expectedLine;
};

class CloseTest : public testing::TestWithParam<CloseCase> {};

TEST_P(CloseTest, CloseRequestOpensTheWebPageAndEndsWithZero) {
  const CloseCase& closeCase = GetParam();
  TempTree tree;
  std::wstring arguments = L"idle";
  if (closeCase.duringSearch) {
    for (int i = 0; i < 2000; ++i) tree.AddFile(SpreadFilePath(i, 40), "a needle");
    // Without the final separator, which would escape the closing quote.
    std::string folder = tree.Folder();
    folder.pop_back();
    arguments = L"search " + Quoted(ToUtf16(folder));
  }

  const ChildResult child = RunLauncher(arguments);

  EXPECT_EQ(child.exitCode, 0u) << child.output;
  EXPECT_NE(child.output.find(closeCase.expectedLine), std::string::npos) << child.output;
  EXPECT_NE(child.output.find("COM on the window's thread: single-threaded apartment\n"),
            std::string::npos)
      << child.output;
  EXPECT_NE(child.output.find("shell: [open] [" + MakerWebPagePath() +
                              "]\nwaits for the hand-over: yes\nhanded over\n"),
            std::string::npos)
      << child.output;
  EXPECT_EQ(child.output.find("search ended"), std::string::npos) << child.output;
  EXPECT_EQ(child.output.find("ignored"), std::string::npos) << child.output;
}

INSTANTIATE_TEST_SUITE_P(
    IdleAndSearching, CloseTest,
    testing::Values(CloseCase{"Idle", false, "closing, search running: 0"},
                    CloseCase{"DuringSearch", true, "closing, search running: 1"}),
    [](const testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

}  // namespace

namespace {

// What EnumWindows looks for: a visible window of one process.
struct VisibleWindowSearch {
  DWORD processId;
  bool found;
};

BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<VisibleWindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId && IsWindowVisible(window)) search->found = true;
  return !search->found;
}

// Whether a process shows a window on the screen.
bool ShowsAWindow(DWORD processId) {
  VisibleWindowSearch search{processId, false};
  EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

struct HungReadCase {
  const char* name;
  const char* folder;
};

class CloseDuringAHungRead : public testing::TestWithParam<HungReadCase> {};

// A thread stuck in a read the file system will not give up keeps the process until the read
// returns; the window must be gone before that.
TEST_P(CloseDuringAHungRead, TakesTheWindowAwayAtOnceAndEndsWithZero) {
  const std::string root = StallFolderUnderWine();
  if (root.empty())
    GTEST_SKIP() << "no stalling file system is mounted (tests/support/with-stall-fs)";
  const Launcher launcher = StartLauncher(L"stalled " + Quoted(ToUtf16(root + GetParam().folder)));
  ASSERT_NE(launcher.process, nullptr);
  const HANDLE child = launcher.process.get();
  const HANDLE readEnd = launcher.output.get();

  // What the launcher wrote so far, read without waiting for more.
  std::string output;
  const auto readUntil = [&](const std::string& text, DWORD patienceMs) {
    const ULONGLONG giveUp = GetTickCount64() + patienceMs;
    while (output.find(text) == std::string::npos && GetTickCount64() < giveUp) {
      DWORD waiting = 0;
      char buffer[512];
      DWORD got = 0;
      if (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0 &&
          ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr))
        output.append(buffer, got);
      else
        Sleep(5);
    }
    return output.find(text) != std::string::npos;
  };
  ASSERT_TRUE(readUntil("closing, search running: 1", 20000)) << output;
  const ULONGLONG closedAt = GetTickCount64();
  while (ShowsAWindow(launcher.processId) && GetTickCount64() - closedAt < 2000) Sleep(5);
  EXPECT_LT(GetTickCount64() - closedAt, 1000u) << "the window stayed after the close";

  // Wine reports the process ended even while a thread of it still waits in a read that ignores
  // interrupts; with-stall-fs lets that read go when the tests are done.
  ASSERT_EQ(WaitForSingleObject(child, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
  DWORD exitCode = STILL_ACTIVE;
  GetExitCodeProcess(child, &exitCode);
  EXPECT_EQ(exitCode, 0u) << output;
}

INSTANTIATE_TEST_SUITE_P(
    FileSystems, CloseDuringAHungRead,
    testing::Values(HungReadCase{"ReadThatGivesUpWhenInterrupted", "hang-first"},
                    HungReadCase{"ReadThatIgnoresInterrupts", "hang-ignoring-interrupts"}),
    [](const testing::TestParamInfo<HungReadCase>& info) { return info.param.name; });

}  // namespace
