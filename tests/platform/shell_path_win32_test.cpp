// Paths of MAX_PATH characters or more, which the shell does not take: handed over in their 8.3
// form, else as an item list, else not at all, and then the answer says so.
#include <windows.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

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
