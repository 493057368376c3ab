#pragma once

#include <cstdint>

// Runs entry(argument) on a new detached thread, one step above normal priority where the system
// allows it (best effort). Nobody joins the thread; it ends when entry returns.
// Returns false when no thread could be made; entry has then not run.
bool StartDetachedThread(void (*entry)(int32_t argument), int32_t argument);
