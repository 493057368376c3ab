// The desktop shell services on Windows: the verb and target handed to the shell for each action
// and for the web page, what reaches ShellExecuteExW (flags, and the text editor for a type
// without one), what an elevated process hands the desktop's shell instead, file URLs, the
// program's folder, and the folder dialog's seam.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <objbase.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/program_folder.h"
#include "platform/shell_services.h"
#include "platform/win32/shell_desktop.h"
#include "platform/win32/shell_execute.h"
#include "platform/win32/utf16.h"
#include "tests/platform/recorded_shell_executes.h"
#include "tests/support/temp_tree.h"

void PrintTo(const ShellLaunch& launch, std::ostream* out) {
  *out << testing::PrintToString(launch.program) << ' ' << testing::PrintToString(launch.arguments);
}

namespace {

// Records what would have been handed to the shell while it lives, then puts the launcher back.
class RecordedLaunches {
 public:
  RecordedLaunches()
      : previous_(ReplaceShellLauncher([this](const ShellLaunch& launch) {
          launches_.push_back(launch);
          return true;
        })) {}
  ~RecordedLaunches() { ReplaceShellLauncher(std::move(previous_)); }
  RecordedLaunches(const RecordedLaunches&) = delete;
  RecordedLaunches& operator=(const RecordedLaunches&) = delete;
  const std::vector<ShellLaunch>& launches() const { return launches_; }

 private:
  std::vector<ShellLaunch> launches_;
  ShellLauncher previous_;
};

struct LaunchCase {
  const char* name;
  void (*request)(const std::string& target);
  std::string target;
  ShellLaunch expected;
};

void PrintTo(const LaunchCase& launchCase, std::ostream* out) { *out << launchCase.name; }

class ShellLaunchTest : public testing::TestWithParam<LaunchCase> {};

TEST_P(ShellLaunchTest, HandsTheVerbAndTheWholeTargetToTheShell) {
  RecordedLaunches recorded;
  GetParam().request(GetParam().target);
  EXPECT_EQ(recorded.launches(), std::vector<ShellLaunch>{GetParam().expected});
}

// Names with spaces, shell metacharacters and CJK pass as one argument, unchanged.
const std::string kOddFile = "C:\\搜索 结果\\a&b \"c\" %PATH%.txt";
const std::string kOddFolder = "C:\\搜索 结果\\sub folder\\";
// The about page under a user name outside ASCII, with a space on the way.
const std::string kPageFile = "C:\\Users\\张三\\My Programs\\Velquist\\about.html";

INSTANTIATE_TEST_SUITE_P(
    Requests, ShellLaunchTest,
    testing::Values(
        LaunchCase{"DefaultOpensWithTheFilesOwnAction",
                   [](const std::string& target) { ShellRun(ShellAction::Default, target); },
                   kOddFile,
                   {"", {kOddFile}}},
        LaunchCase{"EditUsesTheEditVerb",
                   [](const std::string& target) { ShellRun(ShellAction::Edit, target); },
                   kOddFile,
                   {"edit", {kOddFile}}},
        LaunchCase{"ExploreUsesTheExploreVerbOnTheFolder",
                   [](const std::string& target) { ShellRun(ShellAction::Explore, target); },
                   kOddFolder,
                   {"explore", {kOddFolder}}},
        LaunchCase{"WebPageOpensThePlainPathOfItsFile",
                   [](const std::string& target) { OpenWebPageFile(target); },
                   kPageFile,
                   {"open", {kPageFile}}}),
    [](const testing::TestParamInfo<LaunchCase>& info) { return info.param.name; });

TEST(ShellLauncherSeam, ReplacingGivesBackTheLauncherItReplaces) {
  std::vector<std::string> seenBy;
  const ShellLauncher first = [&](const ShellLaunch&) {
    seenBy.push_back("first");
    return true;
  };
  const ShellLauncher original = ReplaceShellLauncher(first);
  EXPECT_FALSE(original) << "the system's own launcher stands as the empty function";

  const ShellLauncher replaced = ReplaceShellLauncher([&](const ShellLaunch&) {
    seenBy.push_back("second");
    return true;
  });
  OpenWebPageFile(kPageFile);
  ASSERT_TRUE(replaced);
  replaced(ShellLaunch{});
  EXPECT_EQ(seenBy, (std::vector<std::string>{"second", "first"}));
  ReplaceShellLauncher(original);
}

TEST(FolderDialogSeam, AnswersWithTheInstalledDialogAndGivesItBack) {
  std::vector<std::string> titles;
  const FolderDialog original = ReplaceFolderDialog([&](const std::string& title) {
    titles.push_back(title);
    return std::string("D:\\选择的 文件夹\\");
  });
  EXPECT_FALSE(original) << "the system's own dialog stands as the empty function";
  EXPECT_EQ(BrowseForFolder("Please choose a catalogue"), "D:\\选择的 文件夹\\");

  const FolderDialog cancelling = [](const std::string&) { return std::string(); };
  const FolderDialog replaced = ReplaceFolderDialog(cancelling);
  EXPECT_EQ(BrowseForFolder("请选择目录"), "");
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced("again"), "D:\\选择的 文件夹\\");
  EXPECT_EQ(titles, (std::vector<std::string>{"Please choose a catalogue", "again"}));
  ReplaceFolderDialog(original);
}

// Complete before ShellExecuteExW returns, as the close needs; failures show no message box.
constexpr ULONG kHandOverMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;

std::wstring SystemTextEditor() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  return std::wstring(folder, length) + L"\\notepad.exe";
}

// How the started program will split its command line.
std::vector<std::wstring> ArgumentsSplitFrom(const std::wstring& parameters) {
  int count = 0;
  wchar_t** split = CommandLineToArgvW((L"notepad.exe " + parameters).c_str(), &count);
  std::vector<std::wstring> arguments;
  if (split == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.emplace_back(split[i]);
  LocalFree(split);
  return arguments;
}

TEST(ShellExecuteHandOver, EveryRequestIsCompleteBeforeTheCallReturnsAndShowsNoErrorBox) {
  RecordedShellExecutes recorded;
  ShellRun(ShellAction::Default, kOddFile);
  ShellRun(ShellAction::Edit, kOddFile);
  ShellRun(ShellAction::Explore, kOddFolder);
  OpenWebPageFile(kPageFile);
  const std::wstring file = ToUtf16(kOddFile);
  // The page by its plain path: before Windows 8 the shell decodes a file URL's escapes in the
  // ANSI code page, not as UTF-8.
  EXPECT_EQ(recorded.requests(),
            (std::vector<ShellRequest>{
                {kHandOverMask, L"", file, L"", L"", ShellRoute::Process},
                {kHandOverMask, L"edit", file, L"", L"", ShellRoute::Process},
                {kHandOverMask, L"explore", ToUtf16(kOddFolder), L"", L"", ShellRoute::Process},
                {kHandOverMask, L"open", ToUtf16(kPageFile), L"", L"", ShellRoute::Process}}));
}

// Every request of a user: open, edit, explore, and the page on close.
void RequestEveryAction() {
  EXPECT_TRUE(ShellRun(ShellAction::Default, kOddFile));
  EXPECT_TRUE(ShellRun(ShellAction::Edit, kOddFile));
  EXPECT_TRUE(ShellRun(ShellAction::Explore, kOddFolder));
  OpenWebPageFile(kPageFile);
}

// Run as administrator (the full token), what the user opens or edits and the page on close are
// started by the desktop's shell, with the user's own token; a folder goes to Explorer as always.
// An administrator without UAC, or a standard user, has the desktop's own token.
TEST(ElevatedHandOver, OnlyTheFullTokenHandsOpenEditAndThePageToTheDesktopShell) {
  const std::wstring file = ToUtf16(kOddFile);
  const std::wstring page = ToUtf16(kPageFile);
  const std::vector<ShellRequest> asBefore = {
      {kHandOverMask, L"", file, L"", L"", ShellRoute::Process},
      {kHandOverMask, L"edit", file, L"", L"", ShellRoute::Process},
      {kHandOverMask, L"explore", ToUtf16(kOddFolder), L"", L"", ShellRoute::Process},
      {kHandOverMask, L"open", page, L"", L"", ShellRoute::Process}};
  const std::vector<ShellRequest> throughTheDesktop = {
      {0, L"", file, L"", L"", ShellRoute::Desktop},
      {0, L"edit", file, L"", L"", ShellRoute::Desktop},
      {kHandOverMask, L"explore", ToUtf16(kOddFolder), L"", L"", ShellRoute::Process},
      {0, L"open", page, L"", L"", ShellRoute::Desktop}};
  for (const auto& [type, expected] : {std::pair{TokenElevationTypeDefault, asBefore},
                                       std::pair{TokenElevationTypeLimited, asBefore},
                                       std::pair{TokenElevationTypeFull, throughTheDesktop}}) {
    RecordedShellExecutes recorded(type, DesktopAnswer::Taken);
    RequestEveryAction();
    EXPECT_EQ(recorded.requests(), expected) << "elevation type " << type;
  }
}

// Where no desktop shell answers (none runs, or Explorer is restarting), open and edit still do
// what the user asked; the page, which nobody asked for, is not opened elevated.
TEST(ElevatedHandOver, WithoutADesktopShellOpenAndEditRunAsBeforeAndThePageIsNotOpened) {
  RecordedShellExecutes recorded(TokenElevationTypeFull, DesktopAnswer::NoDesktopShell);
  RequestEveryAction();
  const std::wstring file = ToUtf16(kOddFile);
  EXPECT_EQ(recorded.requests(),
            (std::vector<ShellRequest>{
                {0, L"", file, L"", L"", ShellRoute::Desktop},
                {kHandOverMask, L"", file, L"", L"", ShellRoute::Process},
                {0, L"edit", file, L"", L"", ShellRoute::Desktop},
                {kHandOverMask, L"edit", file, L"", L"", ShellRoute::Process},
                {kHandOverMask, L"explore", ToUtf16(kOddFolder), L"", L"", ShellRoute::Process},
                {0, L"open", ToUtf16(kPageFile), L"", L"", ShellRoute::Desktop}}));
}

// A desktop shell that answers but does not take a request: nothing is run elevated instead, and
// the answer says so.
TEST(ElevatedHandOver, ARequestTheDesktopShellRefusesIsNotRunElevated) {
  for (const ShellAction action : {ShellAction::Default, ShellAction::Edit}) {
    RecordedShellExecutes recorded(TokenElevationTypeFull, DesktopAnswer::Refused);
    EXPECT_FALSE(ShellRun(action, kOddFile));
    ASSERT_EQ(recorded.requests().size(), 1u);
    EXPECT_EQ(recorded.requests()[0].route, ShellRoute::Desktop);
  }
}

// Names Windows allows, and a quote and trailing backslashes it does not, which the quoting must
// still carry through whole.
class EditWithoutEditorTest : public testing::TestWithParam<std::string> {};

TEST_P(EditWithoutEditorTest, StartsTheSystemTextEditorWithThePathAsItsOneArgument) {
  RecordedShellExecutes recorded({SE_ERR_NOASSOC});
  ShellRun(ShellAction::Edit, GetParam());
  ASSERT_EQ(recorded.requests().size(), 2u);
  const ShellRequest& editor = recorded.requests()[1];
  EXPECT_EQ(editor.mask, kHandOverMask);
  EXPECT_EQ(editor.verb, L"");
  EXPECT_EQ(editor.file, SystemTextEditor());
  EXPECT_EQ(ArgumentsSplitFrom(editor.parameters), std::vector<std::wstring>{ToUtf16(GetParam())})
      << FromUtf16(editor.parameters);
}

INSTANTIATE_TEST_SUITE_P(Paths, EditWithoutEditorTest,
                         testing::Values(kOddFile, "C:\\plain.log", "C:\\有 空格\\^&|<>()!.cfg",
                                         "C:\\ends in\\", "C:\\two\\\\", "C:\\a\\\"b\\\\\"c",
                                         "relative name.txt"));

// What follows a failure: the text editor for a type with no editor, the "Open with" dialog for a
// type with no program at all (named by hInstApp, or by the last error alone), nothing otherwise.
TEST(ShellExecuteHandOver, OnlyAMissingProgramIsFollowedByAnotherRequest) {
  struct Case {
    ShellAction action;
    INT_PTR answer;
    DWORD lastError;
    std::vector<std::wstring> verbs;
  };
  for (const Case& failure : {
           Case{ShellAction::Edit, SE_ERR_FNF, ERROR_FILE_NOT_FOUND, {L"edit"}},
           Case{ShellAction::Edit, SE_ERR_ACCESSDENIED, ERROR_ACCESS_DENIED, {L"edit"}},
           Case{ShellAction::Edit, SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION, {L"edit", L""}},
           Case{ShellAction::Default, SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION, {L"", L"openas"}},
           Case{ShellAction::Default, SE_ERR_DDEFAIL, ERROR_NO_ASSOCIATION, {L"", L"openas"}},
           Case{ShellAction::Default, SE_ERR_FNF, ERROR_FILE_NOT_FOUND, {L""}},
           Case{ShellAction::Explore, SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION, {L"explore"}},
       }) {
    RecordedShellExecutes recorded({failure.answer}, failure.lastError);
    ShellRun(failure.action, kOddFile);
    std::vector<std::wstring> verbs;
    for (const ShellRequest& request : recorded.requests()) verbs.push_back(request.verb);
    EXPECT_EQ(verbs, failure.verbs)
        << "action " << static_cast<int>(failure.action) << ", answer " << failure.answer;
  }
}

TEST(ShellExecuteHandOver, AFileWithNoProgramIsOfferedTheOpenWithDialog) {
  RecordedShellExecutes recorded({SE_ERR_NOASSOC}, ERROR_NO_ASSOCIATION);
  EXPECT_TRUE(ShellRun(ShellAction::Default, kOddFile));
  const std::wstring file = ToUtf16(kOddFile);
  EXPECT_EQ(
      recorded.requests(),
      (std::vector<ShellRequest>{{kHandOverMask, L"", file, L"", L"", ShellRoute::Process},
                                 {kHandOverMask, L"openas", file, L"", L"", ShellRoute::Process}}));
}

// True only when the shell took a request, the first or the one that followed.
TEST(ShellExecuteHandOver, AnswersWhetherTheShellTookTheRequest) {
  struct Case {
    ShellAction action;
    std::vector<INT_PTR> answers;
    bool taken;
  };
  for (const Case& run :
       {Case{ShellAction::Default, {}, true}, Case{ShellAction::Default, {SE_ERR_FNF}, false},
        Case{ShellAction::Default, {SE_ERR_NOASSOC, SE_ERR_NOASSOC}, false},
        Case{ShellAction::Default, {SE_ERR_NOASSOC}, true},
        Case{ShellAction::Edit, {SE_ERR_NOASSOC, SE_ERR_FNF}, false},
        Case{ShellAction::Edit, {SE_ERR_NOASSOC}, true},
        Case{ShellAction::Explore, {SE_ERR_ACCESSDENIED}, false}}) {
    RecordedShellExecutes recorded(run.answers);
    EXPECT_EQ(ShellRun(run.action, kOddFile), run.taken)
        << "action " << static_cast<int>(run.action) << ", answers " << run.answers.size();
  }
}

// COM as the window's thread has it, for the test's own thread.
class ScopedApartment {
 public:
  ScopedApartment() : up_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ScopedApartment() {
    if (up_) CoUninitialize();
  }
  ScopedApartment(const ScopedApartment&) = delete;
  ScopedApartment& operator=(const ScopedApartment&) = delete;

 private:
  bool up_;
};

bool AppearsWithin(const std::filesystem::path& file, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!std::filesystem::exists(file)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// Whether the shell's list of windows, which the desktop's shell serves, can be made. Wine's
// session that set its folder up (wineboot) never serves it; a later one does once its desktop
// has started.
bool DesktopShellRunsWithin(std::chrono::seconds limit) {
  // {9BA05972-F6A8-11CF-A442-00A0C90A8F39}
  constexpr CLSID kShellWindows = {
      0x9ba05972, 0xf6a8, 0x11cf, {0xa4, 0x42, 0x00, 0xa0, 0xc9, 0x0a, 0x8f, 0x39}};
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    IUnknown* windows = nullptr;
    if (SUCCEEDED(CoCreateInstance(kShellWindows, nullptr, CLSCTX_ALL, IID_PPV_ARGS(&windows)))) {
      windows->Release();
      return true;
    }
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

// For real: the desktop's shell (Wine's explorer answers as Windows' Explorer does) runs the file
// it is handed with its arguments: a batch file in a folder with a space and CJK in its name,
// which writes its argument beside itself.
TEST(ElevatedHandOver, TheDesktopShellRunsTheFileItIsHandedWithItsArguments) {
  const ScopedApartment apartment;
  TempTree tree;
  tree.AddFile("运行 目录/写 标记.bat", "@echo off\r\necho %~1> \"%~dp0started.txt\"\r\n");
  const std::wstring batch = ToUtf16(tree.Folder() + "运行 目录\\写 标记.bat");
  if (!DesktopShellRunsWithin(std::chrono::seconds(20)))
    GTEST_SKIP() << "no desktop shell runs: Wine's session that set its folder up has none";
  ASSERT_EQ(DesktopShellExecute(DesktopShellRequest{batch, L"\"two words\"", L"open"}),
            DesktopAnswer::Taken);
  const std::filesystem::path written = tree.PathOf("运行 目录/started.txt");
  ASSERT_TRUE(AppearsWithin(written, std::chrono::seconds(20)));
  // The batch file may still be writing.
  std::string text;
  for (int attempt = 0; attempt < 100 && text.find('\n') == std::string::npos; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream file(written, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  EXPECT_EQ(text, "two words\r\n");
}

// The desktop's shell cannot say that a type has no edit verb: such a type is edited in the
// system's text editor, started by the desktop's shell too; a type with one gets the verb. Wine,
// like Windows, registers an edit verb for VBScript files.
TEST(ElevatedHandOver, ATypeWithoutAnEditVerbIsEditedInTheTextEditorStartedByTheDesktopShell) {
  const ScopedApartment apartment;
  TempTree tree;
  tree.AddFiles({{"脚本 一.vbs", "WScript.Echo 1"}, {"无 编辑器.velquist-none", "text"}});
  const std::wstring script = ToUtf16(tree.Folder() + "脚本 一.vbs");
  const std::wstring unknown = ToUtf16(tree.Folder() + "无 编辑器.velquist-none");

  RecordedShellExecutes recorded(TokenElevationTypeFull, DesktopAnswer::Taken);
  EXPECT_TRUE(ShellRun(ShellAction::Edit, FromUtf16(script)));
  EXPECT_TRUE(ShellRun(ShellAction::Edit, FromUtf16(unknown)));
  ASSERT_EQ(recorded.requests().size(), 2u);
  EXPECT_EQ(recorded.requests()[0],
            (ShellRequest{0, L"edit", script, L"", L"", ShellRoute::Desktop}));
  const ShellRequest& editor = recorded.requests()[1];
  EXPECT_EQ(editor.route, ShellRoute::Desktop);
  EXPECT_EQ(editor.verb, L"");
  EXPECT_EQ(editor.file, SystemTextEditor());
  EXPECT_EQ(ArgumentsSplitFrom(editor.parameters), std::vector<std::wstring>{unknown});
}

struct UrlCase {
  const char* name;
  std::string path;
  std::string url;
};

void PrintTo(const UrlCase& urlCase, std::ostream* out) { *out << urlCase.name; }

class FileUrlTest : public testing::TestWithParam<UrlCase> {};

TEST_P(FileUrlTest, EncodesEveryByteOutsideTheUnreservedSet) {
  EXPECT_EQ(FileUrlOf(GetParam().path), GetParam().url);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FileUrlTest,
    testing::Values(UrlCase{"DriveRoot", "C:\\", "file:///C:/"},
                    UrlCase{"UnreservedStayAsTheyAre", "D:\\Az09-._~\\x.txt",
                            "file:///D:/Az09-._~/x.txt"},
                    UrlCase{"SpaceHashAndPercent", "C:\\my files\\#1 100%.txt",
                            "file:///C:/my%20files/%231%20100%25.txt"},
                    UrlCase{"ReservedAndQuotes", "C:\\a&b=c;d+e,f'g\"h?.txt",
                            "file:///C:/a%26b%3Dc%3Bd%2Be%2Cf%27g%22h%3F.txt"},
                    UrlCase{"CjkNamesAsUtf8", "C:\\搜索\\文件.txt",
                            "file:///C:/%E6%90%9C%E7%B4%A2/%E6%96%87%E4%BB%B6.txt"},
                    UrlCase{"ForwardSlashesKept", "C:/Program Files/about.html",
                            "file:///C:/Program%20Files/about.html"},
                    UrlCase{"UncPathNamesItsServer", "\\\\server\\share\\a b.txt",
                            "file://server/share/a%20b.txt"}),
    [](const testing::TestParamInfo<UrlCase>& info) { return info.param.name; });

// Runs one test in a folder of its own and puts the previous one back.
class ScopedCurrentFolder {
 public:
  explicit ScopedCurrentFolder(const wchar_t* folder) {
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    saved_.resize(length);
    saved_.resize(GetCurrentDirectoryW(length, saved_.data()));
    changed_ = SetCurrentDirectoryW(folder) != FALSE;
  }
  ~ScopedCurrentFolder() { SetCurrentDirectoryW(saved_.c_str()); }
  ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
  ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;
  bool changed() const { return changed_; }

 private:
  std::wstring saved_;
  bool changed_ = false;
};

TEST(FileUrl, TakesARelativePathFromTheCurrentFolder) {
  const ScopedCurrentFolder current(L"C:\\windows");
  ASSERT_TRUE(current.changed());
  EXPECT_EQ(FileUrlOf("system32\\a b.txt"), "file:///C:/windows/system32/a%20b.txt");
  EXPECT_EQ(FileUrlOf("结果.txt"), "file:///C:/windows/%E7%BB%93%E6%9E%9C.txt");
}

TEST(ProgramFolder, NamesTheFolderOfTheRunningProgram) {
  const std::string folder = ProgramFolder();
  ASSERT_GE(folder.size(), 3u);
  EXPECT_EQ(folder[1], ':') << folder;
  EXPECT_NE(folder.back(), '\\');
  const DWORD attributes = GetFileAttributesW(ToUtf16(folder + "\\platform_tests.exe").c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << folder;
  EXPECT_EQ(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

}  // namespace
