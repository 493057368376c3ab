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

std::wstring LauncherPath() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path.substr(0, path.rfind(L'\\') + 1) + L"win32_close_launcher.exe";
}

std::wstring Quoted(const std::wstring& argument) { return L"\"" + argument + L"\""; }

// Runs the launcher with `arguments` and collects what it writes until it ends.
ChildResult RunLauncher(const std::wstring& arguments) {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return {};
  Handle reading(readEnd);
  Handle writing(writeEnd);
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  std::wstring commandLine = Quoted(LauncherPath()) + L" " + arguments;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process))
    return {};
  Handle child(process.hProcess);
  CloseHandle(process.hThread);
  // Only the child holds the write end now, so reading ends when the child does.
  writing.reset();

  // The launcher ends by itself in any case; this only keeps a broken one from stalling the tests.
  if (WaitForSingleObject(child.get(), kChildPatienceMs) != WAIT_OBJECT_0)
    TerminateProcess(child.get(), 255);
  ChildResult result;
  GetExitCodeProcess(child.get(), &result.exitCode);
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
  EXPECT_NE(child.output.find("shell: [open] [" + MakerWebPageAddress() +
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
