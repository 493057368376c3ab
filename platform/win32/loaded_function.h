#pragma once

#include <windows.h>

// A function of a DLL the program has loaded already, looked up by name: one that older Windows
// lack, or that MinGW's import libraries do not name. nullptr where it is missing.
template <typename Function>
Function* LoadedFunction(const wchar_t* module, const char* name) {
  return reinterpret_cast<Function*>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(module), name)));
}

// A function of a DLL in the system folder, which is loaded on first use and stays loaded: for a
// DLL only some runs need, so that the program's imports stay what every run needs and a copy of
// the DLL planted beside the program is never picked up. nullptr where it is missing, and on
// Windows 7 without KB2533623, which refuses the System32 flag.
template <class Function>
Function SystemFunction(const wchar_t* library, const char* name) {
  const HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module == nullptr) return nullptr;
  // Through the generic function type, which any function pointer may be cast to and back.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}
