#include "platform/shell_services.h"

#include <windows.h>
// After windows.h, which they need.
#include <objbase.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <memory>
#include <optional>
#include <utility>

#include "platform/shell_seams.h"
#include "platform/win32/com_ptr.h"
#include "platform/win32/shell_associations.h"
#include "platform/win32/shell_desktop.h"
#include "platform/win32/shell_execute.h"
#include "platform/win32/shell_path.h"
#include "platform/win32/token_elevation.h"
#include "platform/win32/utf16.h"

namespace {

struct CoTaskMemFreer {
  void operator()(wchar_t* text) const { CoTaskMemFree(text); }
};

// COM is up on the window's thread from its start (CreateMainWindow); elsewhere the dialog cannot
// be made, which answers as a cancel.
std::string SystemFolderDialog(const std::string& title) {
  IFileOpenDialog* created = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&created))))
    return std::string();
  const ComPtr<IFileOpenDialog> dialog(created);
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM);
  dialog->SetTitle(ToUtf16(title).c_str());
  // Cancelling is a failure too, and answers the empty text like any other.
  if (FAILED(dialog->Show(GetActiveWindow()))) return std::string();
  IShellItem* chosen = nullptr;
  if (FAILED(dialog->GetResult(&chosen))) return std::string();
  const ComPtr<IShellItem> item(chosen);
  wchar_t* path = nullptr;
  if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) return std::string();
  const std::unique_ptr<wchar_t, CoTaskMemFreer> owned(path);
  return FromUtf16(path);
}

enum class HandOver { Taken, NoProgramForVerb, Failed };

// What the shell acts on: a path it takes, or else the item list of one it does not.
struct ShellTarget {
  std::wstring path;
  ItemList item;
};

std::optional<ShellTarget> TargetOf(const std::string& path) {
  if (std::optional<std::wstring> accepted = ShellAcceptedPath(path))
    return ShellTarget{*std::move(accepted), nullptr};
  if (ItemList item = ShellItemOf(path)) return ShellTarget{std::wstring(), std::move(item)};
  return std::nullopt;
}

// Hands `target` to the shell. NOASYNC: the hand-over is complete when this returns, which the
// close relies on, as the process ends right after. NO_UI: a failure shows no message box; the
// caller says what failed.
HandOver Execute(const std::wstring& verb, const ShellTarget& target,
                 const std::wstring& parameters = std::wstring()) {
  SHELLEXECUTEINFOW request{};
  request.cbSize = sizeof request;
  request.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  request.hwnd = GetActiveWindow();
  request.lpVerb = verb.empty() ? nullptr : verb.c_str();
  if (target.item) {
    request.fMask |= SEE_MASK_IDLIST;
    request.lpIDList = target.item.get();
  } else {
    request.lpFile = target.path.c_str();
  }
  request.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
  request.nShow = SW_SHOWNORMAL;
  SetLastError(ERROR_SUCCESS);
  if (ShellExecuteRequest(request)) return HandOver::Taken;
  // On failure hInstApp holds an SE_ERR_ code and the last error a system one; which of them
  // names the missing program differs between Windows versions and Wine.
  const bool noProgram = reinterpret_cast<INT_PTR>(request.hInstApp) == SE_ERR_NOASSOC ||
                         GetLastError() == ERROR_NO_ASSOCIATION;
  return noProgram ? HandOver::NoProgramForVerb : HandOver::Failed;
}

// One argument as Windows programs split their command line (CommandLineToArgvW, the C runtime):
// in double quotes, with the backslashes before a quote, and before the closing one, doubled.
std::wstring QuotedArgument(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L'"';
}

// Notepad from the system folder, never one found along a search path.
std::wstring TextEditorPath() {
  std::wstring folder(MAX_PATH, L'\0');
  folder.resize(GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size())));
  return folder + L"\\notepad.exe";
}

bool SystemRun(const std::wstring& verb, const ShellTarget& target) {
  switch (Execute(verb, target)) {
    case HandOver::Taken: return true;
    case HandOver::Failed: return false;
    case HandOver::NoProgramForVerb: break;
  }
  // A type that registers no editor is edited in the system's text editor, as on Linux.
  if (verb == L"edit")
    return !target.item && Execute(std::wstring(), ShellTarget{TextEditorPath(), nullptr},
                                   QuotedArgument(target.path)) == HandOver::Taken;
  // A type with no program at all is offered the "Open with" dialog, as Explorer does.
  if (verb.empty()) return Execute(L"openas", target) == HandOver::Taken;
  return false;
}

// The desktop's shell answers nothing a missing edit verb could be told from: a type known to have
// none goes to the system's text editor from here, as SystemRun's does.
DesktopAnswer RunUnelevated(const std::wstring& verb, const std::wstring& inProcessPath) {
  const std::wstring path = DesktopShellPath(inProcessPath);
  if (verb == L"edit" && RegistersNoEditVerb(inProcessPath))
    return DesktopShellExecute(DesktopShellRequest{TextEditorPath(), QuotedArgument(path), L""});
  return DesktopShellExecute(DesktopShellRequest{path, L"", verb});
}

// What an elevated process does with a request when the desktop's shell does not answer: run it
// itself, elevated, or drop it.
enum class WithoutDesktopShell { RunElevated, Drop };

// An elevated process starts what the user asked for through the desktop's shell, which runs
// with the user's own token. Explorer opens folders in its own process, whoever asks.
bool Launch(const ShellLaunch& launch, WithoutDesktopShell fallback) {
  if (InstalledLauncher()) return InstalledLauncher()(launch);
  const std::wstring verb = ToUtf16(launch.program);
  const std::optional<ShellTarget> target = TargetOf(InProcessShellPath(launch.arguments.at(0)));
  if (!target) return false;
  if (verb != L"explore" && ProcessIsElevated()) {
    // The desktop's shell takes text only: an item list is a request it cannot take.
    const DesktopAnswer answer =
        target->item ? DesktopAnswer::NoDesktopShell : RunUnelevated(verb, target->path);
    if (answer != DesktopAnswer::NoDesktopShell) return answer == DesktopAnswer::Taken;
    if (fallback == WithoutDesktopShell::Drop) return false;
  }
  return SystemRun(verb, *target);
}

const char* VerbOf(ShellAction action) {
  switch (action) {
    case ShellAction::Edit: return "edit";
    case ShellAction::Explore: return "explore";
    case ShellAction::Default: break;
  }
  return "";
}

// "C:\…" and "\\server\share\…" stand as they are; anything else is resolved against the current
// folder (and the current drive).
bool IsFullyQualified(const std::string& path) {
  const auto separator = [](char c) { return c == '\\' || c == '/'; };
  if (path.size() >= 2 && separator(path[0]) && separator(path[1])) return true;
  return path.size() >= 3 && path[1] == ':' && separator(path[2]);
}

std::string FullPath(const std::string& path) {
  if (IsFullyQualified(path)) return path;
  const std::wstring relative = ToUtf16(path);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFullPathNameW(relative.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return path;
    if (length < full.size()) {
      full.resize(length);
      return FromUtf16(full);
    }
    full.resize(length);
  }
}

bool IsKeptAsItIs(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~' ||
         byte == '/' || byte == ':';
}

}  // namespace

std::string BrowseForFolder(const std::string& title) {
  if (InstalledFolderDialog()) return InstalledFolderDialog()(title);
  return SystemFolderDialog(title);
}

bool ShellRun(ShellAction action, const std::string& target) {
  return Launch(ShellLaunch{VerbOf(action), {target}}, WithoutDesktopShell::RunElevated);
}

// The plain path: before Windows 8 the shell decodes a file URL's escapes in the ANSI code page,
// which turns a user name such as 张三 (UTF-8 escapes) into another folder. The program is
// closing: when elevated and no desktop shell answers, the page is not opened at all.
void OpenWebPageFile(const std::string& nativePath) {
  Launch(ShellLaunch{"open", {nativePath}}, WithoutDesktopShell::Drop);
}

std::string FileUrlOf(const std::string& nativePath) {
  std::string path = FullPath(nativePath);
  for (char& c : path)
    if (c == '\\') c = '/';
  // A drive path gets the empty host ("file:///C:/…"); a UNC path names its server as the host.
  std::string url = path.starts_with("//") ? "file:" : "file:///";
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsKeptAsItIs(byte)) {
      url += c;
    } else {
      url += '%';
      url += kHexDigits[byte >> 4];
      url += kHexDigits[byte & 0xF];
    }
  }
  return url;
}
