#include "platform/shell_services.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/posix/shell_commands.h"
#include "platform/shell_seams.h"

namespace {

// ---- Paths and texts

// Rows of a search begun before any folder was chosen are relative to the current folder. An
// absolute path also keeps a file named like an option ("-x") from being read as one.
std::string AbsolutePath(const std::string& nativePath) {
  if (!nativePath.empty() && nativePath.front() == '/') return nativePath;
  std::error_code ignored;
  std::string current = std::filesystem::current_path(ignored).native();
  if (current.empty() || current.back() != '/') current += '/';
  return current + nativePath;
}

// Spelled out rather than std::isalnum, whose answer depends on the locale.
bool IsUnreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

std::vector<std::string> NonEmptyParts(std::string_view text, char separator) {
  std::vector<std::string> parts;
  while (!text.empty()) {
    const size_t end = std::min(text.find(separator), text.size());
    if (end > 0) parts.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return parts;
}

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string EnvironmentText(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool IsRegularFile(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool IsFolder(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Inside double quotes a backslash escapes these; any other backslash stands for itself.
bool IsQuotedEscape(char letter) {
  return letter == '"' || letter == '`' || letter == '$' || letter == '\\';
}

// ---- The desktop's folders and files, as the XDG base directory rules place them

// The user's folder first, then the system's. An unset or empty variable takes its default, and
// relative entries are ignored, as the rules require.
std::vector<std::string> XdgFolders(const char* userVariable, const char* underHome,
                                    const char* systemVariable, const char* systemDefault) {
  std::vector<std::string> folders;
  const std::string user = EnvironmentText(userVariable);
  const std::string home = EnvironmentText("HOME");
  if (user.starts_with('/'))
    folders.push_back(user);
  else if (!home.empty())
    folders.push_back(home + underHome);
  std::string system = EnvironmentText(systemVariable);
  if (system.empty()) system = systemDefault;
  for (std::string& folder : NonEmptyParts(system, ':'))
    if (folder.starts_with('/')) folders.push_back(std::move(folder));
  return folders;
}

std::vector<std::string> ConfigFolders() {
  return XdgFolders("XDG_CONFIG_HOME", "/.config", "XDG_CONFIG_DIRS", "/etc/xdg");
}

std::vector<std::string> ApplicationFolders() {
  std::vector<std::string> folders =
      XdgFolders("XDG_DATA_HOME", "/.local/share", "XDG_DATA_DIRS", "/usr/local/share:/usr/share");
  for (std::string& folder : folders) folder += "/applications";
  return folders;
}

// In each folder the lists of the running desktops ("gnome-mimeapps.list") come before the
// shared one.
std::vector<std::string> MimeAppsListNames() {
  std::vector<std::string> names;
  for (std::string desktop : NonEmptyParts(EnvironmentText("XDG_CURRENT_DESKTOP"), ':')) {
    for (char& letter : desktop)
      if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    names.push_back(desktop + "-mimeapps.list");
  }
  names.push_back("mimeapps.list");
  return names;
}

// The value of `key` in the group `[group]` of a desktop-entry style file, as it stands; empty
// when the file, the group or the key is missing.
std::string IniValue(const std::string& path, std::string_view group, std::string_view key) {
  std::ifstream file(path);
  std::string line;
  bool inGroup = false;
  while (std::getline(file, line)) {
    const std::string_view text = Trimmed(line);
    if (text.starts_with('[')) {
      inGroup = text.size() == group.size() + 2 && text.substr(1, group.size()) == group &&
                text.back() == ']';
      continue;
    }
    const size_t equals = text.find('=');
    if (inGroup && equals != std::string_view::npos && Trimmed(text.substr(0, equals)) == key)
      return std::string(Trimmed(text.substr(equals + 1)));
  }
  return std::string();
}

// String values escape \s \n \t \r and \\; the Exec quoting rules apply to the result, so the
// backslashes they use stay in place.
std::string WithoutStringEscapes(std::string_view value) {
  std::string text;
  for (size_t at = 0; at < value.size(); ++at) {
    if (value[at] != '\\' || at + 1 == value.size()) {
      text += value[at];
      continue;
    }
    switch (value[++at]) {
      case 's': text += ' '; break;
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      case 'r': text += '\r'; break;
      case '\\': text += '\\'; break;
      default: text += '\\'; text += value[at];
    }
  }
  return text;
}

// A desktop-file id is the entry's path below an applications folder with each '/' turned into
// '-', so "vendor-editor.desktop" may also be vendor/editor.desktop.
std::string DesktopEntryIn(const std::string& folder, std::string_view id) {
  const std::string path = folder + '/' + std::string(id);
  if (IsRegularFile(path)) return path;
  for (size_t dash = id.find('-'); dash != std::string_view::npos; dash = id.find('-', dash + 1)) {
    const std::string subfolder = folder + '/' + std::string(id.substr(0, dash));
    if (!IsFolder(subfolder)) continue;
    std::string found = DesktopEntryIn(subfolder, id.substr(dash + 1));
    if (!found.empty()) return found;
  }
  return std::string();
}

// The Exec value of the entry `id`; the first folder that holds the id hides the later ones.
std::string ExecLineOf(std::string_view id, const std::vector<std::string>& applicationFolders) {
  for (const std::string& folder : applicationFolders) {
    const std::string entry = DesktopEntryIn(folder, id);
    if (!entry.empty()) return WithoutStringEscapes(IniValue(entry, "Desktop Entry", "Exec"));
  }
  return std::string();
}

// The Exec value of the default application for text/plain: the lists in the config folders,
// then the older ones in the applications folders; in each, the first installed entry counts.
std::string TextEditorExecLine() {
  const std::vector<std::string> applicationFolders = ApplicationFolders();
  std::vector<std::string> listFolders = ConfigFolders();
  listFolders.insert(listFolders.end(), applicationFolders.begin(), applicationFolders.end());
  for (const std::string& folder : listFolders) {
    for (const std::string& listName : MimeAppsListNames()) {
      const std::string ids =
          IniValue(folder + '/' + listName, "Default Applications", "text/plain");
      for (const std::string& id : NonEmptyParts(ids, ';')) {
        std::string exec = ExecLineOf(id, applicationFolders);
        if (!exec.empty()) return exec;
      }
    }
  }
  return std::string();
}

// ---- Starting a program in the background

bool IsRunnableFile(const std::string& path) {
  return IsRegularFile(path) && access(path.c_str(), X_OK) == 0;
}

// The file execvp would run for `program`, found before forking: the child of a threaded program
// may only make async-signal-safe calls. Empty PATH entries, the current folder in old shells,
// are skipped. Empty when nothing is found.
std::string ProgramPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return IsRunnableFile(program) ? program : "";
  const char* searchPath = std::getenv("PATH");
  for (const std::string& folder : NonEmptyParts(searchPath ? searchPath : "/bin:/usr/bin", ':')) {
    std::string candidate = folder + '/' + program;
    if (IsRunnableFile(candidate)) return candidate;
  }
  return std::string();
}

// Runs in the grandchild, so only async-signal-safe calls.
[[noreturn]] void ExecInOwnSession(const char* path, char* const* arguments,
                                   char* const* environment) {
  // Hang-ups and signals meant for our terminal or process group must not reach the program.
  setsid();
  const int nothing = open("/dev/null", O_RDONLY);
  if (nothing > 0) {
    dup2(nothing, STDIN_FILENO);
    close(nothing);
  }
  // Descriptors opened anywhere in our process without close-on-exec must not leak into it.
  close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  // Signals a thread of ours blocks are none of the program's business.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execve(path, arguments, environment);
  _exit(127);
}

// The go-between child exits at once and is reaped here, so the program belongs to init, which
// reaps it in turn: nothing waits for it and no zombie stays behind. False when the program is
// not found or no process could be made.
bool StartDetached(const ShellLaunch& launch) {
  const std::string path = ProgramPath(launch.program);
  if (path.empty()) return false;
  std::vector<char*> arguments;
  arguments.push_back(const_cast<char*>(launch.program.c_str()));
  for (const std::string& argument : launch.arguments)
    arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  char* const* environment = environ;

  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (fork() == 0) ExecInOwnSession(path.c_str(), arguments.data(), environment);
    _exit(0);
  }
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  return true;
}

// ---- Launching, unless a launcher is installed in place of the system

bool Launch(const ShellLaunch& launch) {
  return InstalledLauncher() ? InstalledLauncher()(launch) : StartDetached(launch);
}

}  // namespace

std::optional<std::vector<std::string>> SplitExecLine(std::string_view execLine) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (size_t at = 0; at < execLine.size(); ++at) {
    const char letter = execLine[at];
    if (quoted) {
      if (letter == '"')
        quoted = false;
      else if (letter == '\\' && at + 1 < execLine.size() && IsQuotedEscape(execLine[at + 1]))
        word += execLine[++at];
      else
        word += letter;
    } else if (letter == ' ' || letter == '\t' || letter == '\n') {
      if (inWord) words.push_back(std::exchange(word, std::string()));
      inWord = false;
    } else {
      // A quoted word may be empty ("") and is still a word.
      inWord = true;
      if (letter == '"')
        quoted = true;
      else
        word += letter;
    }
  }
  if (quoted) return std::nullopt;
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::optional<ShellLaunch> DesktopEntryCommand(std::string_view execLine,
                                               const std::string& target) {
  const std::optional<std::vector<std::string>> words = SplitExecLine(execLine);
  if (!words || words->empty()) return std::nullopt;
  const std::string path = AbsolutePath(target);
  ShellLaunch launch{words->front(), {}};
  bool targetPlaced = false;
  for (size_t index = 1; index < words->size(); ++index) {
    const std::string& word = (*words)[index];
    std::string argument;
    bool codeDropped = false;
    for (size_t at = 0; at < word.size(); ++at) {
      if (word[at] != '%' || at + 1 == word.size()) {
        argument += word[at];
        continue;
      }
      switch (word[++at]) {
        case '%': argument += '%'; break;
        case 'f':
        case 'F':
          argument += path;
          targetPlaced = true;
          break;
        case 'u':
        case 'U':
          argument += FileUrlOf(path);
          targetPlaced = true;
          break;
        // Icons, names and the entry's own location carry nothing a file needs.
        default: codeDropped = true;
      }
    }
    if (argument.empty() && codeDropped) continue;
    launch.arguments.push_back(std::move(argument));
  }
  if (!targetPlaced) launch.arguments.push_back(path);
  return launch;
}

ShellLaunch ShellCommandFor(ShellAction action, const std::string& target) {
  if (action == ShellAction::Edit) {
    if (std::optional<ShellLaunch> editor = DesktopEntryCommand(TextEditorExecLine(), target))
      return *std::move(editor);
  }
  // xdg-open hands a file to its associated application and a folder to the file manager.
  return ShellLaunch{"xdg-open", {FileUrlOf(target)}};
}

std::string FileUrlOf(const std::string& nativePath) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char letter : AbsolutePath(nativePath)) {
    const auto byte = static_cast<unsigned char>(letter);
    if (IsUnreserved(byte) || byte == '/') {
      url += letter;
    } else {
      url += '%';
      url += kHexDigits[byte >> 4];
      url += kHexDigits[byte & 0xF];
    }
  }
  return url;
}

std::string BrowseForFolder(const std::string& title) {
  return InstalledFolderDialog() ? InstalledFolderDialog()(title) : std::string();
}

bool ShellRun(ShellAction action, const std::string& target) {
  return Launch(ShellCommandFor(action, target));
}

void OpenWebPageFile(const std::string& nativePath) {
  Launch(ShellLaunch{"xdg-open", {FileUrlOf(nativePath)}});
}
