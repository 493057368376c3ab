#pragma once

#include <windows.h>

// A function of a DLL the program has loaded already, looked up by name: one that older Windows
// lack, or that MinGW's import libraries do not name. nullptr where it is missing.
template <typename Function>
Function* LoadedFunction(const wchar_t* module, const char* name) {
  return reinterpret_cast<Function*>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(module), name)));
}

// A function of a DLL from System32, loaded for it if need be and kept loaded: never a copy planted
// beside the program. nullptr where it is missing, or where Windows 7 without KB2533623 refuses
// the System32 flag.
template <typename Function>
Function* SystemLibraryFunction(const wchar_t* library, const char* name) {
  const HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
