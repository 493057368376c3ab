// Paths the shell does not take as they are. Paths of MAX_PATH characters or more: handed over in
// their 8.3 form, else as an item list, else not at all, and then the answer says so. Paths under
// System32 in a 32-bit program on 64-bit Windows: by their Sysnative form.
#include <windows.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/file_system_redirection.h"
#include "platform/shell_services.h"
#include "platform/win32/shell_path.h"
#include "platform/win32/system_path.h"
#include "platform/win32/utf16.h"
#include "tests/platform/recorded_shell_executes.h"
#include "tests/support/deep_folder_chain.h"
#include "tests/support/temp_tree.h"

namespace {

// Volume and file index of what `path` names, opened in whatever form it is given.
std::optional<std::pair<DWORD, ULONGLONG>> Identity(const std::wstring& path) {
  const HANDLE entry = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (entry == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  const BOOL known = GetFileInformationByHandle(entry, &information);
  CloseHandle(entry);
  if (!known) return std::nullopt;
  return std::pair{information.dwVolumeSerialNumber,
                   (ULONGLONG{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

// The file at the bottom and the folder that holds it, both longer than the shell takes.
struct DeepEntries {
  std::string file;
  std::string folder;
};

DeepEntries EntriesOf(const TempTree& tree, const DeepFolderChain& chain) {
  const std::string file = tree.Folder() + chain.FileRelativePath();
  return {file, file.substr(0, file.rfind('\\') + 1)};
}

TEST(LongPathHandOver, AFileOrFolderPastTheLimitIsHandedOverInItsShortForm) {
  TempTree tree;
  const DeepFolderChain chain(tree.Folder(), 12, 24, "a long file name.txt", "deep");
  const DeepEntries deep = EntriesOf(tree, chain);
  ASSERT_GE(ToUtf16(deep.folder).size(), size_t{MAX_PATH});

  for (const auto& [action, target] :
       {std::pair{ShellAction::Default, deep.file}, std::pair{ShellAction::Edit, deep.file},
        std::pair{ShellAction::Explore, deep.folder}}) {
    RecordedShellExecutes recorded;
    EXPECT_TRUE(ShellRun(action, target));
    ASSERT_EQ(recorded.requests().size(), 1u);
    const std::wstring& handed = recorded.requests()[0].file;
    EXPECT_LT(handed.size(), size_t{MAX_PATH}) << FromUtf16(handed);
    EXPECT_FALSE(handed.starts_with(L"\\\\?\\")) << FromUtf16(handed);
    const auto handedEntry = Identity(handed);
    ASSERT_TRUE(handedEntry.has_value()) << FromUtf16(handed);
    EXPECT_EQ(handedEntry, Identity(ToSystemPath(target))) << FromUtf16(handed);
  }
}

// So deep that even the 8.3 form passes the limit: the shell gets the item list where it can name
// the path (Windows 10 and later), and nothing where it cannot (Wine's shell32 parses paths into
// MAX_PATH buffers), and then the answer says so.
TEST(LongPathHandOver, APathWhoseShortFormIsStillTooLongGoesAsAnItemListOrNotAtAll) {
  TempTree tree;
  const DeepFolderChain chain(tree.Folder(), 32, 20, "a long file name.txt", "deep");
  const DeepEntries deep = EntriesOf(tree, chain);

  for (const auto& [action, target] :
       {std::pair{ShellAction::Default, deep.file}, std::pair{ShellAction::Explore, deep.folder}}) {
    SCOPED_TRACE(target);
    ASSERT_FALSE(ShellAcceptedPath(target).has_value());
    RecordedShellExecutes recorded;
    const bool nameable = ShellItemOf(target) != nullptr;
    EXPECT_EQ(ShellRun(action, target), nameable);
    if (!nameable) {
      EXPECT_TRUE(recorded.requests().empty());
      continue;
    }
    ASSERT_EQ(recorded.requests().size(), 1u);
    const ShellRequest& request = recorded.requests()[0];
    EXPECT_NE(request.mask & SEE_MASK_IDLIST, 0u);
    EXPECT_EQ(request.file, L"");
    std::wstring path = ToUtf16(target);
    if (path.ends_with(L'\\')) path.pop_back();
    EXPECT_EQ(request.itemPath, path);
  }
}

TEST(LongPathHandOver, APathNoFormNamesReachesNoShellAndAnswersFalse) {
  TempTree tree;
  const std::string missing =
      tree.Folder() + std::string(150, 'x') + "\\" + std::string(150, 'y') + "\\gone.txt";
  for (const ShellAction action : {ShellAction::Default, ShellAction::Edit, ShellAction::Explore}) {
    RecordedShellExecutes recorded;
    EXPECT_FALSE(ShellRun(action, missing));
    EXPECT_TRUE(recorded.requests().empty());
  }
}

}  // namespace

namespace {

struct RebaseCase {
  const char* name;
  std::wstring path;
  std::wstring expected;
};

void PrintTo(const RebaseCase& entry, std::ostream* out) { *out << entry.name; }

class RebasedPathTest : public testing::TestWithParam<RebaseCase> {};

TEST_P(RebasedPathTest, RenamesOnlyWhatLiesUnderTheFolder) {
  EXPECT_EQ(
      FromUtf16(RebasedPath(GetParam().path, L"C:\\Windows\\system32", L"C:\\Windows\\Sysnative")),
      FromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RebasedPathTest,
    testing::Values(RebaseCase{"FileBelow", L"C:\\Windows\\System32\\drivers\\etc\\hosts",
                               L"C:\\Windows\\Sysnative\\drivers\\etc\\hosts"},
                    RebaseCase{"LetterCaseIgnored", L"c:\\WINDOWS\\SYSTEM32\\说明 文件.txt",
                               L"C:\\Windows\\Sysnative\\说明 文件.txt"},
                    RebaseCase{"TheFolderItself", L"C:\\Windows\\System32",
                               L"C:\\Windows\\Sysnative"},
                    RebaseCase{"TheFolderWithItsSeparator", L"C:\\Windows\\System32\\",
                               L"C:\\Windows\\Sysnative\\"},
                    RebaseCase{"ExtendedForm", L"\\\\?\\C:\\Windows\\System32\\a.dll",
                               L"\\\\?\\C:\\Windows\\Sysnative\\a.dll"},
                    RebaseCase{"ANameThatOnlyBeginsTheSame", L"C:\\Windows\\System32x\\a.dll",
                               L"C:\\Windows\\System32x\\a.dll"},
                    RebaseCase{"TheOtherSystemFolder", L"C:\\Windows\\SysWOW64\\a.dll",
                               L"C:\\Windows\\SysWOW64\\a.dll"},
                    RebaseCase{"AnotherDrive", L"D:\\Windows\\System32\\a.dll",
                               L"D:\\Windows\\System32\\a.dll"},
                    RebaseCase{"ItsParent", L"C:\\Windows\\a.dll", L"C:\\Windows\\a.dll"}),
    [](const testing::TestParamInfo<RebaseCase>& info) { return info.param.name; });

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring FolderOf(UINT(WINAPI* query)(LPWSTR, UINT)) {
  wchar_t folder[MAX_PATH];
  const UINT length = query(folder, MAX_PATH);
  return std::wstring(folder, length < MAX_PATH ? length : 0);
}

// A folder with a file made in the real System32 for one test through its Sysnative alias, so
// that a 32-bit program sees it only there; removed when the test ends.
class OnlyInTheRealSystem32 {
 public:
  explicit OnlyInTheRealSystem32(const std::wstring& name)
      : system_(FolderOf(GetSystemDirectoryW) + L"\\" + name),
        sysnative_(FolderOf(GetSystemWindowsDirectoryW) + L"\\Sysnative\\" + name) {
    CreateDirectoryW(sysnative_.c_str(), nullptr);
    const HANDLE file = CreateFileW((sysnative_ + kFile).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
  ~OnlyInTheRealSystem32() {
    DeleteFileW((sysnative_ + kFile).c_str());
    RemoveDirectoryW(sysnative_.c_str());
  }
  OnlyInTheRealSystem32(const OnlyInTheRealSystem32&) = delete;
  OnlyInTheRealSystem32& operator=(const OnlyInTheRealSystem32&) = delete;

  // As the search lists them: under System32, read with redirection off.
  std::wstring SystemFolder() const { return system_ + L"\\"; }
  std::wstring SystemFile() const { return system_ + kFile; }
  std::wstring SysnativeFolder() const { return sysnative_ + L"\\"; }
  std::wstring SysnativeFile() const { return sysnative_ + kFile; }

 private:
  static constexpr const wchar_t* kFile = L"\\only here 仅此.txt";
  std::wstring system_;
  std::wstring sysnative_;
};

bool IsWow64() {
  BOOL wow64 = FALSE;
  return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

// The 32-bit program's own shell calls see SysWOW64 for System32: a file the search found only
// in the real System32 is handed over by its Sysnative path, which names it from the 32-bit
// program, and to the desktop's (64-bit) shell by its plain path. Runs in a 64-bit Wine folder,
// whose 32-bit programs run under WOW64 as on 64-bit Windows.
TEST(Wow64HandOver, AFileOnlyInTheRealSystem32IsHandedOverByItsSysnativePath) {
  if (!IsWow64()) {
    if (std::getenv("VELQUIST_EXPECT_WOW64") != nullptr)
      FAIL() << "expected to run as a 32-bit program on 64-bit Windows";
    GTEST_SKIP() << "not a 32-bit program on 64-bit Windows: nothing is redirected";
  }
  const OnlyInTheRealSystem32 made(L"velquist " + std::to_wstring(GetCurrentProcessId()) +
                                   L" 测试");
  ASSERT_TRUE(Exists(made.SysnativeFile())) << FromUtf16(made.SysnativeFile());
  ASSERT_FALSE(Exists(made.SystemFile())) << "the 32-bit view of System32 is SysWOW64";

  for (const auto& [action, target, expected] :
       {std::tuple{ShellAction::Default, made.SystemFile(), made.SysnativeFile()},
        std::tuple{ShellAction::Edit, made.SystemFile(), made.SysnativeFile()},
        std::tuple{ShellAction::Explore, made.SystemFolder(), made.SysnativeFolder()}}) {
    RecordedShellExecutes recorded;
    EXPECT_TRUE(ShellRun(action, FromUtf16(target)));
    ASSERT_EQ(recorded.requests().size(), 1u);
    EXPECT_EQ(FromUtf16(recorded.requests()[0].file), FromUtf16(expected));
    EXPECT_TRUE(Exists(recorded.requests()[0].file));
  }

  // The system's text editor, for a type with none, is the 32-bit one, which sees Sysnative.
  RecordedShellExecutes noEditor({SE_ERR_NOASSOC});
  EXPECT_TRUE(ShellRun(ShellAction::Edit, FromUtf16(made.SystemFile())));
  ASSERT_EQ(noEditor.requests().size(), 2u);
  EXPECT_EQ(FromUtf16(noEditor.requests()[1].parameters),
            "\"" + FromUtf16(made.SysnativeFile()) + "\"");

  RecordedShellExecutes desktop(TokenElevationTypeFull, DesktopAnswer::Taken);
  EXPECT_TRUE(ShellRun(ShellAction::Default, FromUtf16(made.SystemFile())));
  ASSERT_EQ(desktop.requests().size(), 1u);
  EXPECT_EQ(desktop.requests()[0].route, ShellRoute::Desktop);
  EXPECT_EQ(FromUtf16(desktop.requests()[0].file), FromUtf16(made.SystemFile()));
  const NativeFileSystemScope asA64BitProgramSeesIt;
  EXPECT_TRUE(Exists(desktop.requests()[0].file));
}

}  // namespace
