#pragma once

// Work handed to the desktop shell and the default web browser. Paths pass as file URLs or as
// single arguments, never through a shell command line.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

enum class ShellAction { Default, Edit, Explore };

// The platform's modal folder dialog with `title` (UTF-8). Returns the chosen folder as a native
// path, which may or may not end with the separator; the empty text when the user cancels.
std::string BrowseForFolder(const std::string& title);
// Hands a native path to the shell and returns without waiting for what it starts.
void ShellRun(ShellAction action, const std::string& target);
// Opens `address` in the default web browser.
void OpenWebPage(const QString& address);

// A program started in the background with its arguments, each passed as it stands.
struct DetachedCommand {
  QString program;
  QStringList arguments;
  bool operator==(const DetachedCommand&) const = default;
};

// The answer of the folder dialog and the start of background programs can be replaced, so that
// tests answer the dialog and record what would have been started. An empty function restores
// the real one.
void ReplaceFolderDialog(std::function<QString(const QString& title)> dialog);
void ReplaceCommandStarter(std::function<void(const DetachedCommand&)> starter);

#ifndef _WIN32
// A native path as a file URL; every byte outside the unreserved set is percent-encoded, so any
// file name survives. A relative path is taken from the current folder.
QString FileUrlOf(const std::string& nativePath);
// The command for `action` on `target`: the desktop's text editor for Edit when one is known
// (the default application of text/plain), xdg-open otherwise.
DetachedCommand ShellCommand(ShellAction action, const std::string& target);
// The command a desktop entry's Exec line makes for one file; none when the line is unusable.
std::optional<DetachedCommand> DesktopEntryCommand(const QString& execLine,
                                                   const std::string& target);
#endif
