#pragma once

// Work handed to the desktop shell and the default web browser. Paths pass as file URLs or as
// single arguments, never through a shell command line. All calls run on the window's thread.

#include <functional>
#include <string>
#include <vector>

enum class ShellAction { Default, Edit, Explore };

// The system's modal folder dialog with `title` (UTF-8), owned by the active window. Returns the
// chosen folder as a native path, which may or may not end with the separator; the empty text
// when the user cancels. On POSIX the dialog belongs to the window's toolkit, which installs it
// with ReplaceFolderDialog; without one the answer is a cancel.
std::string BrowseForFolder(const std::string& title);
// Hands a native path to the shell and returns without waiting for what it starts. False when
// the system took none of the forms it was offered (nothing was started).
bool ShellRun(ShellAction action, const std::string& target);
// Opens the web page file at `nativePath` in the default web browser.
void OpenWebPageFile(const std::string& nativePath);

// A native path as a file URL (UTF-8); every byte outside the unreserved set is percent-encoded,
// so any file name survives. A relative path is taken from the current folder.
std::string FileUrlOf(const std::string& nativePath);

// What is handed to the system. POSIX: a program started in the background and its arguments,
// each passed as it stands. Windows: the shell verb ("" for the file's default action, "edit",
// "explore", "open") and, as the one argument, the path it acts on.
struct ShellLaunch {
  std::string program;
  std::vector<std::string> arguments;
  bool operator==(const ShellLaunch&) const = default;
};

using FolderDialog = std::function<std::string(const std::string& title)>;
// Answers whether the system took the launch.
using ShellLauncher = std::function<bool(const ShellLaunch&)>;

// Replace the folder dialog and the launcher, so that tests answer the dialog and record what
// would have been started. Each returns the one it replaces, to be put back; an empty function
// stands for the system's own.
FolderDialog ReplaceFolderDialog(FolderDialog dialog);
ShellLauncher ReplaceShellLauncher(ShellLauncher launcher);
