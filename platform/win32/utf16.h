#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// `bytes` in `codePage` as UTF-16. With MB_ERR_INVALID_CHARS in `flags`, malformed bytes give the
// empty text instead of U+FFFD in their place.
inline std::wstring ToWide(std::string_view bytes, UINT codePage, DWORD flags = 0) {
  if (bytes.empty()) return std::wstring();
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), length);
  return wide;
}

// Paths are UTF-8 inside the program and UTF-16 at the system's door, so that names outside the
// ANSI code page still open.
inline std::wstring ToUtf16(std::string_view utf8Text) { return ToWide(utf8Text, CP_UTF8); }

inline std::string FromUtf16(std::wstring_view wideText) {
  if (wideText.empty()) return std::string();
  const int size = static_cast<int>(wideText.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wideText.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wideText.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}
