// velquist.exe: the Win32 window over the engine.

#include "ui/start_program.h"

int wmain() { StartProgram(); }
