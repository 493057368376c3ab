#pragma once

#include <windows.h>

// A function of a DLL the program has loaded already, looked up by name: one that older Windows
// lack, or that MinGW's import libraries do not name. nullptr where it is missing.
template <typename Function>
Function* LoadedFunction(const wchar_t* module, const char* name) {
  return reinterpret_cast<Function*>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(module), name)));
}
