#pragma once

// The shell (ShellExecuteExW, Explorer) takes no path of MAX_PATH characters or more, whether in
// its \\?\ form or not: such a path is handed over in a form the shell does take.

#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

// A 32-bit program on 64-bit Windows is shown SysWOW64 for System32 by its own shell calls, while
// the search reads the real System32: there the real folder is named by its alias Sysnative, which
// only 32-bit programs see. The desktop's shell is a 64-bit program and takes the plain path.

// `path` under `folder` (letter case ignored, also in its \\?\ form) as the same path under
// `replacement`; any other path as it is.
std::wstring RebasedPath(const std::wstring& path, const std::wstring& folder,
                         const std::wstring& replacement);
// The path (UTF-8) as this process's shell calls name the file the search read: under System32
// in its Sysnative form in a 32-bit program on 64-bit Windows, else as it is.
std::string InProcessShellPath(const std::string& path);
// A path in that form as the desktop's shell names the same file.
std::wstring DesktopShellPath(const std::wstring& inProcessPath);

// The path (UTF-8) as the shell takes it: as it is while shorter than MAX_PATH, else its 8.3
// form where the volume keeps short names and that form is short enough; nothing otherwise.
std::optional<std::wstring> ShellAcceptedPath(const std::string& path);

struct ItemListFreer {
  void operator()(PIDLIST_ABSOLUTE list) const { CoTaskMemFree(list); }
};
using ItemList = std::unique_ptr<std::remove_pointer_t<PIDLIST_ABSOLUTE>, ItemListFreer>;

// The shell's item list of a file or folder (UTF-8 path), which knows no length limit; null when
// the shell cannot name it.
ItemList ShellItemOf(const std::string& path);
