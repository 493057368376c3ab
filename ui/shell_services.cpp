/*
 * Passes files, folders and web addresses to the desktop, and asks the user for a folder. On
 * Windows the system is called directly. Elsewhere each request first becomes a DetachedCommand,
 * built without starting anything, and StartDetached then runs it or gives it to the replacement
 * starter. For Edit, the command comes from the desktop's own settings: mimeapps.list names an
 * entry, its Exec line is split into words, and the target takes the place of the field code.
 */
#include "ui/shell_services.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>
#include <filesystem>

#include "ui/main_window.h"
#include "ui/native_text.h"

#ifdef _WIN32
#include <shellapi.h>
#include <windows.h>
#include <QDesktopServices>
#endif

namespace {

// Returned by reference so that ReplaceFolderDialog can assign to it. As a local static it is
// constructed on first use, whatever the order in which other statics are set up. An empty
// function means the real dialog.
std::function<QString(const QString&)>& FolderDialog() {
  static std::function<QString(const QString&)> dialog;
  return dialog;
}

std::function<void(const DetachedCommand&)>& CommandStarter() {
  static std::function<void(const DetachedCommand&)> starter;
  return starter;
}

// The Windows branches below never call this, hence maybe_unused; a replaced starter therefore
// sees commands only on the other platforms.
[[maybe_unused]] void StartDetached(const DetachedCommand& command) {
  if (CommandStarter()) {
    CommandStarter()(command);
    return;
  }
  QProcess::startDetached(command.program, command.arguments);
}

#ifndef _WIN32

// The value of `key` in `group` of a desktop-entry style file; empty when absent.
QString IniValue(const QString& path, const QString& group, const QString& key) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
  QTextStream in(&file);
  bool inGroup = false;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.startsWith(u'[')) {
      // Every header line sets the flag anew, so a later group such as "[Desktop Action new]" ends
      // "[Desktop Entry]" and its own Exec is not taken.
      inGroup = line == u'[' + group + u']';
    } else if (inGroup && line.startsWith(key + u'=')) {
      // The '=' is part of the match, so "Exec" does not take "ExecX=..." or "Exec[de]=...". Only
      // the first '=' divides the line: "Exec=app --mode=x" gives "app --mode=x".
      return line.mid(key.size() + 1).trimmed();
    }
  }
  return QString();
}

// The Exec line of the default application for text/plain, as the desktop's mimeapps.list files
// name it (user settings first, then the system's).
QString TextEditorExecLine() {
  QStringList lists;
  for (const QString& folder :
       QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
    lists << folder + QStringLiteral("/mimeapps.list");
  for (const QString& folder :
       QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
    lists << folder + QStringLiteral("/mimeapps.list");
  // The first entry that yields an Exec line wins, so the order of `lists` decides. A list whose
  // ids are all uninstalled or lack an Exec does not end the search; the next list is tried.
  for (const QString& list : lists) {
    const QString ids =
        IniValue(list, QStringLiteral("Default Applications"), QStringLiteral("text/plain"));
    // The value may hold several ids in order of preference: "a.desktop;b.desktop;" tries a, then
    // b, and the empty part after the last ';' is skipped.
    for (const QString& id : ids.split(u';', Qt::SkipEmptyParts)) {
      const QString entry = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
      if (entry.isEmpty()) continue;
      const QString exec = IniValue(entry, QStringLiteral("Desktop Entry"), QStringLiteral("Exec"));
      if (!exec.isEmpty()) return exec;
    }
  }
  return QString();
}

#endif

}  // namespace

void ReplaceFolderDialog(std::function<QString(const QString& title)> dialog) {
  FolderDialog() = std::move(dialog);
}

void ReplaceCommandStarter(std::function<void(const DetachedCommand&)> starter) {
  CommandStarter() = std::move(starter);
}

std::string BrowseForFolder(const std::string& title) {
  const QString caption = Utf8ToQString(title);
  // A replaced dialog's answer goes through the same conversion as a real one. Cancelling gives an
  // empty QString, which stays empty.
  const QString chosen = FolderDialog()
                             ? FolderDialog()(caption)
                             : QFileDialog::getExistingDirectory(mainWindow, caption, QString(),
                                                                 QFileDialog::ShowDirsOnly);
  return QStringToNative(QDir::toNativeSeparators(chosen));
}

#ifdef _WIN32

void ShellRun(ShellAction action, const std::string& target) {
  const std::wstring path = NativeToQString(target).toStdWString();
  // A null verb asks for the default action of the target's type, the same as a double click.
  const wchar_t* verb = action == ShellAction::Edit      ? L"edit"
                        : action == ShellAction::Explore ? L"explore"
                                                         : nullptr;
  ShellExecuteW(nullptr, verb, path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void OpenWebPage(const QString& address) { QDesktopServices::openUrl(QUrl(address)); }

#else

// Rows of a search begun before any folder was chosen are relative to the current folder. An
// absolute path also keeps a file named like an option ("-x") from being read as one.
std::string AbsolutePath(const std::string& nativePath) {
  if (!nativePath.empty() && nativePath.front() == '/') return nativePath;
  std::error_code ignored;
  std::string current = std::filesystem::current_path(ignored).native();
  // In the root folder the current path is already "/", so "a" becomes "/a" and not "//a".
  if (current.empty() || current.back() != '/') current += '/';
  return current + nativePath;
}

QString FileUrlOf(const std::string& nativePath) {
  const std::string absolute = AbsolutePath(nativePath);
  const QByteArray bytes(absolute.data(), qsizetype(absolute.size()));
  return QStringLiteral("file://") + QString::fromLatin1(QUrl::toPercentEncoding(bytes, "/"));
}

std::optional<DetachedCommand> DesktopEntryCommand(const QString& execLine,
                                                   const std::string& target) {
  const QStringList words = QProcess::splitCommand(execLine);
  // This is also the way out when no editor is known: TextEditorExecLine then gives an empty text,
  // which splits into no words, and ShellCommand falls back to xdg-open.
  if (words.isEmpty()) return std::nullopt;
  const QString path = NativeToQString(AbsolutePath(target));
  DetachedCommand command{words.front(), {}};
  bool targetPlaced = false;
  for (qsizetype i = 1; i < words.size(); ++i) {
    const QString& word = words[i];
    if (word == u"%f" || word == u"%F") {
      command.arguments << path;
      targetPlaced = true;
    } else if (word == u"%u" || word == u"%U") {
      command.arguments << FileUrlOf(target);
      targetPlaced = true;
    } else if (word.size() == 2 && word.front() == u'%') {
      // Field codes for icons, names and the like carry nothing we need.
    } else {
      // A copy, since replace() changes the string in place and `words` is const. "100%%" is
      // passed as "100%".
      QString plain = word;
      command.arguments << plain.replace(QStringLiteral("%%"), QStringLiteral("%"));
    }
  }
  // An Exec line without a file code, such as plain "edit", still gets the file, as its last
  // argument.
  if (!targetPlaced) command.arguments << path;
  return command;
}

DetachedCommand ShellCommand(ShellAction action, const std::string& target) {
  if (action == ShellAction::Edit) {
    // The settings are read again at each Edit, so a changed default editor counts without a
    // restart.
    if (auto editor = DesktopEntryCommand(TextEditorExecLine(), target)) return *editor;
  }
  // xdg-open hands a file to its associated application and a folder to the file manager.
  return DetachedCommand{QStringLiteral("xdg-open"), {FileUrlOf(target)}};
}

void ShellRun(ShellAction action, const std::string& target) {
  StartDetached(ShellCommand(action, target));
}

void OpenWebPage(const QString& address) {
  // xdg-open works under every Qt platform plugin; QDesktopServices does nothing under some.
  StartDetached(DetachedCommand{QStringLiteral("xdg-open"), {address}});
}

#endif
