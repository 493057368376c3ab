// velquist.exe: the Win32 window over the engine.

#include <windows.h>

#include "ui/start_program.h"

namespace {

// The installer and the uninstaller refuse to run while this exists (packaging/windows), as
// Windows locks a running program's file. A mutex rather than the window, which exists only later.
constexpr wchar_t kRunningMutexName[] = L"Local\\Velquist.Running";

}  // namespace

int wmain() {
  // Before anything can load a DLL: from the system folder only, never from the program's own
  // folder (such as Downloads) or the current one, where a planted DLL may wait.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  // Never closed: the process holds it until it ends.
  CreateMutexW(nullptr, FALSE, kRunningMutexName);
  StartProgram();
}
