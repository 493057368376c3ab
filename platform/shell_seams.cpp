#include "platform/shell_seams.h"

#include <utility>

namespace {

FolderDialog& FolderDialogSlot() {
  static FolderDialog dialog;
  return dialog;
}

ShellLauncher& LauncherSlot() {
  static ShellLauncher launcher;
  return launcher;
}

}  // namespace

const FolderDialog& InstalledFolderDialog() { return FolderDialogSlot(); }

const ShellLauncher& InstalledLauncher() { return LauncherSlot(); }

FolderDialog ReplaceFolderDialog(FolderDialog dialog) {
  return std::exchange(FolderDialogSlot(), std::move(dialog));
}

ShellLauncher ReplaceShellLauncher(ShellLauncher launcher) {
  return std::exchange(LauncherSlot(), std::move(launcher));
}
