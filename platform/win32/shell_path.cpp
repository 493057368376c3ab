#include "platform/win32/shell_path.h"

#include <string_view>

#include "platform/win32/system_path.h"
#include "platform/win32/utf16.h"

namespace {

constexpr std::wstring_view kExtendedPrefix = L"\\\\?\\";
constexpr std::wstring_view kExtendedUncPrefix = L"\\\\?\\UNC\\";

// "\\?\C:\…" as "C:\…", "\\?\UNC\server\…" as "\\server\…".
std::wstring WithoutExtendedPrefix(const std::wstring& path) {
  if (path.starts_with(kExtendedUncPrefix)) return L"\\\\" + path.substr(kExtendedUncPrefix.size());
  if (path.starts_with(kExtendedPrefix)) return path.substr(kExtendedPrefix.size());
  return path;
}

std::optional<std::wstring> ShortForm(const std::string& path) {
  const std::wstring systemPath = ToSystemPath(path);
  const DWORD needed = GetShortPathNameW(systemPath.c_str(), nullptr, 0);
  if (needed == 0) return std::nullopt;
  std::wstring shortPath(needed, L'\0');
  const DWORD length = GetShortPathNameW(systemPath.c_str(), shortPath.data(), needed);
  if (length == 0 || length >= needed) return std::nullopt;
  shortPath.resize(length);
  return WithoutExtendedPrefix(shortPath);
}

}  // namespace

std::optional<std::wstring> ShellAcceptedPath(const std::string& path) {
  std::wstring wide = ToUtf16(path);
  if (wide.size() < MAX_PATH) return wide;
  std::optional<std::wstring> shortPath = ShortForm(path);
  if (shortPath && shortPath->size() < MAX_PATH) return shortPath;
  return std::nullopt;
}

ItemList ShellItemOf(const std::string& path) {
  PIDLIST_ABSOLUTE parsed = nullptr;
  if (FAILED(SHParseDisplayName(ToUtf16(path).c_str(), nullptr, &parsed, 0, nullptr)))
    return nullptr;
  return ItemList(parsed);
}
