#include "platform/timing.h"

#include <windows.h>

// Sleep takes an unsigned count, so a negative one would sleep for weeks.
void SleepMs(int32_t milliseconds) {
  Sleep(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0);
}

uint32_t TickMs() { return GetTickCount(); }
