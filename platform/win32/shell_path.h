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
