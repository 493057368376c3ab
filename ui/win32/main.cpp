// velquist.exe: the Win32 window over the engine.

#include <windows.h>

#include "platform/win32/loaded_function.h"
#include "ui/start_program.h"

namespace {

// The installer and the uninstaller refuse to run while this exists (packaging/windows), as
// Windows locks a running program's file. A mutex rather than the window, which exists only later.
constexpr wchar_t kRunningMutexName[] = L"Local\\Velquist.Running";

// DLLs from the system folder only, never from the program's own folder (such as Downloads) or
// the current one, where a planted DLL may wait. Looked up by name: Windows 7 has the call only
// with update KB2533623, and a program that imports it does not start without it; there the
// current folder at least leaves the search order.
void LoadDllsFromTheSystemFolderOnly() {
  const auto setDefaultDllDirectories =
      LoadedFunction<BOOL WINAPI(DWORD)>(L"kernel32.dll", "SetDefaultDllDirectories");
  if (setDefaultDllDirectories != nullptr && setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32))
    return;
  SetDllDirectoryW(L"");
}

}  // namespace

int wmain() {
  // Before anything can load a DLL.
  LoadDllsFromTheSystemFolderOnly();
  // Never closed: the process holds it until it ends.
  CreateMutexW(nullptr, FALSE, kRunningMutexName);
  StartProgram();
}
