// velquist.exe: the Win32 window over the engine.

#include <windows.h>

#include "ui/start_program.h"

int wmain() {
  // Before anything can load a DLL: from the system folder only, never from the program's own
  // folder (such as Downloads) or the current one, where a planted DLL may wait.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  StartProgram();
}
